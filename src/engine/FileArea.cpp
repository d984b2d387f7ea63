// The private file area: path checks, atomic writes through a temporary file, reads and deletes.
#include "engine/FileArea.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// A temporary file is named after its target: <name>.tmp. and six characters mkostemp chooses.
constexpr std::string_view kTemporaryMark = ".tmp.";
// Must match the number of X characters in WriteAtomic's template, because IsTemporaryName counts
// back from the end of the name with it.
constexpr size_t kTemporarySuffix = 6;
// A temporary file younger than this may be a write in progress.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

void SetError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}

std::string ErrnoText(int code) {
    return std::strerror(code);
}

// The path as it may appear in a log line: control characters shown as '?'.
std::string Printable(std::string_view text) {
    // Cut to 200 bytes so that an overlong path cannot flood the log.
    std::string shown(text.substr(0, 200));
    for (char& c : shown) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = '?';
    }
    return shown;
}

// write may take fewer bytes than offered, so each round continues after those already written,
// and a call interrupted by a signal is repeated. On false, errno still holds the cause, which
// WriteAtomic reads. Empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename durable; the file is complete either way, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path FileArea::Root() {
    return Paths::DataDir() / "files";
}

bool FileArea::IsSafeRelativePath(std::string_view relative) {
    if (relative.empty() || relative.front() == '/')
        return false;
    for (char c : relative) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative; without the
        // cast they would count as control characters and be refused.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\')
            return false;
    }
    size_t start = 0;
    // The bound includes size() so that the part after a trailing slash is checked too: for "a/"
    // start becomes 2, equal to the size, and the empty part is refused.
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        size_t end = slash == std::string_view::npos ? relative.size() : slash;
        std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> FileArea::Resolve(std::string_view relative) {
    if (!IsSafeRelativePath(relative)) {
        Log::Warning("File area refuses the path \"{}\"", Printable(relative));
        return std::nullopt;
    }
    return Root() / std::filesystem::path(std::string(relative));
}

bool FileArea::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                           Sync sync) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !Paths::EnsureDir(folder)) {
        SetError(error, "cannot create the folder " + folder.string());
        return false;
    }
    // The temporary file shares the target's folder because rename cannot move a file from one
    // file system to another.
    std::string temp = path.string() + std::string(kTemporaryMark) + "XXXXXX";
    // mkostemp writes the characters it chooses into its argument, so it needs a writable,
    // null-terminated buffer. Afterwards name holds the real file name for the rename or the
    // unlink.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText(errno));
        return false;
    }
    // The flush comes before the rename; in the other order a power loss could leave the target's
    // name on data that never reached the disk.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno. It has a meaning just when ok is
    // false.
    int code = errno;
    // The descriptor is closed in either case, but a failing close sets the reported cause only if
    // nothing failed before it.
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        SetError(error, ErrnoText(code));
        return false;
    }
    // A bare file name has no parent path, so the current folder is the one to sync.
    if (sync == Sync::Durable)
        SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

bool FileArea::IsTemporaryName(std::string_view fileName) {
    const size_t mark = kTemporaryMark.size() + kTemporarySuffix;
    // At least one character must stand before the mark. In "save.tmp.a1B2c3", 15 characters long,
    // the mark is expected at 15 - 11 = 4, where ".tmp." does begin.
    if (fileName.size() <= mark ||
        fileName.substr(fileName.size() - mark, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const std::string_view suffix = fileName.substr(fileName.size() - kTemporarySuffix);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

int FileArea::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Taken from the file clock because last_write_time answers in that clock, so the two can be
    // subtracted.
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    // An error of the walk itself ends it, and a missing folder therefore gives 0. Trouble with a
    // single file goes to fileError instead, which leaves the loop running.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || !IsTemporaryName(it->path().filename().string()))
            continue;
        const auto written = fs::last_write_time(it->path(), fileError);
        // A file dated in the future has a negative age and is kept as well.
        if (fileError || now - written < kLeftoverAge)
            continue;
        // remove answers false for a file that is already gone, so the count holds just those
        // deleted here.
        if (fs::remove(it->path(), fileError))
            ++removed;
    }
    if (removed > 0)
        Log::Info("Deleted {} temporary files left by interrupted writes in {}", removed, folder.string());
    return removed;
}

bool FileArea::WriteText(std::string_view relative, std::string_view text, std::string* error) {
    auto path = Resolve(relative);
    if (!path) {
        SetError(error, "the path leaves the file area");
        return false;
    }
    return WriteAtomic(*path, text, error);
}

std::optional<std::string> FileArea::ReadText(std::string_view relative, std::string* error) {
    auto path = Resolve(relative);
    if (!path) {
        SetError(error, "the path leaves the file area");
        return std::nullopt;
    }
    std::error_code ec;
    // Tested before opening, because on Linux a folder can be opened for reading as well. A folder
    // thus gets the same answer as a missing file.
    if (!std::filesystem::is_regular_file(*path, ec)) {
        SetError(error, "no such file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in.is_open()) {
        SetError(error, "cannot open " + path->string());
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        SetError(error, "cannot read " + path->string());
        return std::nullopt;
    }
    return text;
}

bool FileArea::Delete(std::string_view relative, std::string* error) {
    // Cleared first because false has two meanings: a caller tells a missing file from a failed
    // delete by whether error is still empty.
    if (error)
        error->clear();
    auto path = Resolve(relative);
    if (!path) {
        SetError(error, "the path leaves the file area");
        return false;
    }
    std::error_code ec;
    // Looks at a symbolic link itself, not at its target, just as unlink does; a link whose target
    // is gone can still be deleted.
    auto status = std::filesystem::symlink_status(*path, ec);
    if (!std::filesystem::exists(status))
        return false;
    if (std::filesystem::is_directory(status)) {
        SetError(error, "is a folder");
        return false;
    }
    if (::unlink(path->c_str()) != 0) {
        SetError(error, ErrnoText(errno));
        return false;
    }
    return true;
}

// A refused path answers false like a missing file, but also leaves Resolve's warning in the log.
bool FileArea::Exists(std::string_view relative) {
    auto path = Resolve(relative);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<DateTime> FileArea::LastWriteTimeUtc(std::string_view relative) {
    auto path = Resolve(relative);
    struct stat info {};
    if (!path || ::stat(path->c_str(), &info) != 0)
        return std::nullopt;
    // A tick is 100 nanoseconds, so finer detail is dropped: 1 second and 250 nanoseconds after
    // the epoch become TicksPerSecond + 2 ticks past UnixEpochTicks.
    int64_t ticks = DateTime::UnixEpochTicks +
                    static_cast<int64_t>(info.st_mtim.tv_sec) * TimeSpan::TicksPerSecond +
                    info.st_mtim.tv_nsec / 100;
    return DateTime(ticks, DateTimeKind::Utc);
}

bool FileArea::SetLastWriteTime(std::string_view relative, DateTime time) {
    auto path = Resolve(relative);
    if (!path)
        return false;
    // A time of a kind other than Local is taken as UTC without conversion.
    DateTime utc = time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time;
    int64_t sinceEpoch = utc.Ticks() - DateTime::UnixEpochTicks;
    int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
    int64_t rest = sinceEpoch % TimeSpan::TicksPerSecond;
    // Division rounds toward zero, but tv_nsec must not be negative, so a time before the epoch
    // borrows a second. One tick before it, seconds 0 and rest -1 become seconds -1 and rest
    // TicksPerSecond - 1.
    if (rest < 0) {
        rest += TimeSpan::TicksPerSecond;
        --seconds;
    }
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = static_cast<long>(rest * 100);
    // utimensat sets access and write time together, so the access time gets the same value.
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path->c_str(), times, 0) == 0;
}

}  // namespace engine
