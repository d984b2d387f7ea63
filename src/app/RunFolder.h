// The data folder of a tool command's run: the given folder, or a folder of its own under the system's
// temporary folder, removed at the end. The game's settings and files are kept there for the run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

class RunFolder {
public:
    // `prefix` names the folder made when none is given ("kestrava-play-stage-" and the process id).
    RunFolder(const std::optional<std::string>& given, const std::string& prefix);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

}  // namespace app
