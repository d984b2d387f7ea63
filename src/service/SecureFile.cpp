// Atomic private files.
#include "service/SecureFile.h"

#include "engine/Log.h"
#include "service/Crypto.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace service {

// The data goes to a temporary file beside the target and takes the target's name only after every
// step has succeeded, so a reader sees the old contents or the new ones, never a part.
bool SecureFile::Write(const std::filesystem::path& file, const std::string& contents, bool flush) {
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not checked, because the open
    // below then fails and reports it.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // Named as every atomic write of the game names its temporary file (<name>.tmp. and six
    // characters), so the start finds one a kill left behind.
    temp += ".tmp." + Crypto::Hex(Crypto::RandomBytes(3));
    // O_EXCL refuses a name that already exists, so another writer's temporary file is never
    // overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    bool ok = true;
    // One write may take only part of the data: if 4 of 10 bytes go through, the next pass sends 6
    // from offset 4.
    while (written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    ok = ok && (!flush || ::fsync(fd) == 0);
    // close stands first so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok)
        std::filesystem::remove(temp, ec);
    return ok;
}

std::optional<std::string> SecureFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.filename().string());
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt.
    text << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + file.filename().string());
    return text.str();
}

std::optional<std::string> SecureFile::ReadOrLog(const std::filesystem::path& file, std::string_view owner) {
    try {
        return Read(file);
    } catch (const std::exception& e) {
        engine::Log::Error("{}: {}", owner, e.what());
        return std::nullopt;
    }
}

}  // namespace service
