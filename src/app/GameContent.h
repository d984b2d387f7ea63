// The one place where the game's scenes and templates are registered into a new world.
#pragma once

#include "core/CoreScenes.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace app {

// Scene build indexes, as the game's scene switch uses them.
enum class SceneIndex { Title = 0, Main = 1, Battle = 2 };

// Registers every scene and template of the game: the core's (Title with the start-up managers and the
// title screen, Main as an empty lobby until the lobby fills it in) and the Battle scene, empty until the
// battle flow fills in its builder here.
inline void RegisterGameContent(engine::World&) {
    CoreScenes::Register();
    engine::SceneManager::Register(static_cast<int>(SceneIndex::Battle), "Battle", [] {});
}

}  // namespace app
