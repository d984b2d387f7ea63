// A tool command's data folder.
#include "app/RunFolder.h"

#include <unistd.h>

#include "engine/Paths.h"
#include "engine/Settings.h"

namespace app {

RunFolder::RunFolder(const std::optional<std::string>& given, const std::string& prefix) {
    if (given) {
        path_ = *given;
    } else {
        path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
        // A folder left by an earlier process that had the same id would mix its files into this
        // run, so it is cleared first.
        std::filesystem::remove_all(path_);
        owned_ = true;
    }
    std::filesystem::create_directories(path_);
    engine::Paths::SetDataDir(path_);
    engine::Settings::Reload();
}

RunFolder::~RunFolder() {
    if (!owned_)
        return;
    // The overload taking an error code reports failure without throwing, since an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
