// Where the game keeps its files: the data folder (private file area, settings, database),
// the config folder (keys and secrets, never in the repository), the optional shared service folder
// and the content folder.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class Paths {
public:
    // The private data folder: --data-dir, else $XDG_DATA_HOME/kestrava, else ~/.local/share/kestrava.
    static const std::filesystem::path& DataDir();
    // Choosing a data folder also puts the config folder inside it (<data>/config), so a test or a
    // second player profile is isolated, unless a config folder was chosen explicitly.
    static void SetDataDir(const std::filesystem::path& dir);

    // The config folder: $XDG_CONFIG_HOME/kestrava, else ~/.config/kestrava.
    static const std::filesystem::path& ConfigDir();
    static void SetConfigDir(const std::filesystem::path& dir);

    // The shared service folder (--service-dir): when chosen, the embedded service keeps its database
    // and its configuration there, so processes given the same folder share one service; none when
    // not chosen (the database then lives in the data folder, the configuration in the config folder).
    static const std::optional<std::filesystem::path>& ServiceDir();
    static void SetServiceDir(const std::optional<std::filesystem::path>& dir);

    // The game's content (tables, texts, maps, config): --content-dir, else the source tree's content/.
    static const std::filesystem::path& ContentDir();
    static void SetContentDir(const std::filesystem::path& dir);

    // Creates the folder (and its parents) when missing; false when that fails.
    static bool EnsureDir(const std::filesystem::path& dir);
};

}  // namespace engine
