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

#include "engine/FileArea.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

void WarnWriteFailed(const std::filesystem::path& path, const std::string& message) {
    std::string shown = path.string();
    // Only the copy for the log gets backslashes; the path used for the file stays as it is.
    std::replace(shown.begin(), shown.end(), '/', '\\');
    engine::Log::Warning("Failed To PlayerInfo Data to: {}", shown);
    engine::Log::Warning("Error: {}", message);
}

// Gives the file a last-write time from a wall-clock value taken as UTC.
bool SetLastWrite(const std::filesystem::path& path, engine::DateTime lastWrite) {
    // Ticks are units of 100 nanoseconds, 10,000,000 to the second, counted here from the start of
    // 1970.
    const int64_t sinceEpoch = lastWrite.Ticks() - engine::DateTime::UnixEpochTicks;
    int64_t seconds = sinceEpoch / 10'000'000;
    int64_t rest = sinceEpoch % 10'000'000;
    // Integer division rounds toward zero, so a time before 1970 leaves a negative rest, while
    // utimensat accepts only 0 to 999,999,999 nanoseconds. One tick before 1970 gives seconds 0
    // and rest -1, which becomes seconds -1 and rest 9,999,999, or 999,999,900 nanoseconds.
    if (rest < 0) {
        rest += 10'000'000;
        seconds -= 1;
    }
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time untouched, and the seconds beside it are ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = static_cast<long>(rest * 100);
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace

std::filesystem::path DataHandler::Folder() {
    return engine::Paths::DataDir() / "data";
}

bool DataHandler::IsPlainFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    // The length 3 is given explicitly because the set ends in a zero character; built from the
    // bare literal, the view would stop before it and such names would pass.
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void DataHandler::SaveData(std::string_view text, std::string_view fileName) {
    SaveData(text, fileName, engine::DateTime::UtcNow());
}

void DataHandler::SaveData(std::string_view text, std::string_view fileName, engine::DateTime lastWrite) {
    const std::filesystem::path folder = Folder();
    // Checked before the name is used for any write: joining an absolute path would drop the
    // folder altogether, and ".." would climb out of it.
    if (!IsPlainFileName(fileName)) {
        WarnWriteFailed(folder / std::string(fileName), "not a plain file name");
        return;
    }
    const std::filesystem::path path = folder / std::string(fileName);
    // A reader finds either the old file or the new one, never a part of it.
    std::string error;
    if (!engine::FileArea::WriteAtomic(path, text, &error)) {
        WarnWriteFailed(path, error);
        return;
    }
    // The new text is already in place at this point, so a failure here costs only the timestamp;
    // it is logged and the file stays.
    if (!SetLastWrite(path, lastWrite))
        WarnWriteFailed(path, std::strerror(errno));
}

std::optional<std::string> DataHandler::ReadData(std::string_view fileName) {
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::filesystem::path path = Folder() / std::string(fileName);
    std::error_code error;
    // The overload with an error code answers false instead of throwing, so a missing folder, a
    // missing file and a directory of that name all end as no text.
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
    // Searching backwards from position 0 can match only at the very start, so this drops a
    // leading UTF-8 byte-order mark and leaves the same bytes alone anywhere else.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return text;
}

// Both parameters are taken by value: the coroutine keeps its own copies, where a reference could
// outlive the caller's object once the routine is suspended.
engine::Routine DataHandler::LoadData(std::string fileName,
                                      std::function<void(std::optional<std::string>)> callback) {
    std::optional<std::string> text = ReadData(fileName);
    // Noted before the text is moved into the callback, so the choice to wait a frame does not
    // rest on a moved-from value.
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
    // remove also answers false without an error when the file vanished after the exists check,
    // which is why the log has its own wording for that case.
    if (!std::filesystem::remove(path, error) || error) {
        engine::Log::Warning("Failed To Delete Data: {}", error ? error.message() : "not removed");
        return false;
    }
    return true;
}

bool DataHandler::MoveData(std::string_view fileName, std::string_view newName) {
    if (!IsPlainFileName(fileName) || !IsPlainFileName(newName))
        return false;
    const std::filesystem::path from = Folder() / std::string(fileName);
    std::error_code error;
    if (!std::filesystem::exists(from, error))
        return false;
    std::filesystem::rename(from, Folder() / std::string(newName), error);
    // The error code overload reports a failed rename here instead of throwing, so the caller only
    // ever sees false.
    if (error) {
        engine::Log::Warning("Failed To Move Data: {}", error.message());
        return false;
    }
    return true;
}
