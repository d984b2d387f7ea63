// Data, config and content folders.
#include "engine/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Resolves the game's folders and keeps them in one process-wide record. A getter fills an empty
// slot on first use and then returns a reference to it, and a setter overwrites the slot, so a
// reference taken earlier shows the new path too. Defaults try the XDG variable, then HOME, then
// the system's temp folder, and a variable set to an empty text counts as unset. The service
// folder alone has no default and stays empty until it is set.
std::filesystem::path FromXdg(const char* xdgVar, const char* homeSuffix) {
    if (const char* xdg = std::getenv(xdgVar); xdg && *xdg) return std::filesystem::path(xdg) / "kestrava";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / homeSuffix / "kestrava";
    }
    return std::filesystem::temp_directory_path() / "kestrava";
}

struct Folders {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> config;
    bool configChosen = false;
    std::optional<std::filesystem::path> content;
    std::optional<std::filesystem::path> service;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

}  // namespace

const std::filesystem::path& Paths::DataDir() {
    auto& f = TheFolders();
    if (!f.data) f.data = FromXdg("XDG_DATA_HOME", ".local/share");
    return *f.data;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    auto& f = TheFolders();
    f.data = dir;
    // This also replaces a default that ConfigDir has already filled in. After
    // SetDataDir("/tmp/p2") the config folder is /tmp/p2/config.
    if (!f.configChosen) f.config = dir / "config";
}

const std::filesystem::path& Paths::ConfigDir() {
    auto& f = TheFolders();
    if (!f.config) f.config = FromXdg("XDG_CONFIG_HOME", ".config");
    return *f.config;
}

void Paths::SetConfigDir(const std::filesystem::path& dir) {
    auto& f = TheFolders();
    f.config = dir;
    // The flag is needed because a filled config slot may just be a default. It makes an explicit
    // choice survive SetDataDir in either order of calls.
    f.configChosen = true;
}

const std::optional<std::filesystem::path>& Paths::ServiceDir() { return TheFolders().service; }

void Paths::SetServiceDir(const std::optional<std::filesystem::path>& dir) { TheFolders().service = dir; }

const std::filesystem::path& Paths::ContentDir() {
    auto& f = TheFolders();
    if (!f.content) f.content = std::filesystem::path(KESTRAVA_CONTENT_DIR);
    return *f.content;
}

void Paths::SetContentDir(const std::filesystem::path& dir) { TheFolders().content = dir; }

bool Paths::EnsureDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The result of create_directories is not used, as it is also false when the folder already
    // exists.
    return !ec && std::filesystem::is_directory(dir, ec);
}

}  // namespace engine
