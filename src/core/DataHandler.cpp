// The local file store: atomic text writes into the private file area's "data" folder.
#include "core/DataHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

void WarnWriteFailed(const std::filesystem::path& path, const std::string& message) {
    std::string shown = path.string();
    std::replace(shown.begin(), shown.end(), '/', '\\');
    engine::Log::Warning("Failed To PlayerInfo Data to: {}", shown);
    engine::Log::Warning("Error: {}", message);
}

// Writes every byte and flushes it to the disk; false with errno set on failure.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

// Gives the file a last-write time from a wall-clock value taken as UTC.
bool SetLastWrite(const std::filesystem::path& path, engine::DateTime lastWrite) {
    const int64_t sinceEpoch = lastWrite.Ticks() - engine::DateTime::UnixEpochTicks;
    int64_t seconds = sinceEpoch / 10'000'000;
    int64_t rest = sinceEpoch % 10'000'000;
    if (rest < 0) {
        rest += 10'000'000;
        seconds -= 1;
    }
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(rest * 100);
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path DataHandler::Folder() {
    return engine::Paths::DataDir() / "data";
}

bool DataHandler::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void DataHandler::SaveData(std::string_view text, std::string_view fileName) {
    SaveData(text, fileName, engine::DateTime::UtcNow());
}

void DataHandler::SaveData(std::string_view text, std::string_view fileName, engine::DateTime lastWrite) {
    const std::filesystem::path folder = Folder();
    if (!IsPlainFileName(fileName)) {
        WarnWriteFailed(folder / std::string(fileName), "not a plain file name");
        return;
    }
    const std::filesystem::path path = folder / std::string(fileName);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        WarnWriteFailed(path, error.message());
        return;
    }
    // The new text goes to a temporary file beside the old one and replaces it by a rename, so a
    // reader finds either the old file or the new one, never a part of it.
    const std::filesystem::path temporary = folder / ("." + std::string(fileName) + ".writing");
    if (!WriteFileDurably(temporary, text)) {
        WarnWriteFailed(path, std::strerror(errno));
        std::filesystem::remove(temporary, error);
        return;
    }
    if (!SetLastWrite(temporary, lastWrite)) {
        WarnWriteFailed(path, std::strerror(errno));
        std::filesystem::remove(temporary, error);
        return;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        WarnWriteFailed(path, error.message());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return;
    }
    SyncFolder(folder);
}

std::optional<std::string> DataHandler::ReadData(std::string_view fileName) {
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::filesystem::path path = Folder() / std::string(fileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::Log::Warning("Failed To Load Data from: {}", path.string());
        return std::nullopt;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return text;
}

engine::Routine DataHandler::LoadData(std::string fileName,
                                      std::function<void(std::optional<std::string>)> callback) {
    std::optional<std::string> text = ReadData(fileName);
    const bool found = text.has_value();
    if (callback)
        callback(std::move(text));
    if (found)
        co_await engine::NextFrame{};
}

bool DataHandler::DeleteData(std::string_view fileName) {
    if (!IsPlainFileName(fileName))
        return false;
    const std::filesystem::path path = Folder() / std::string(fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    if (!std::filesystem::remove(path, error) || error) {
        engine::Log::Warning("Failed To Delete Data: {}", error ? error.message() : "not removed");
        return false;
    }
    return true;
}
