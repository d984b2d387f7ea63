// The one place where the game's scenes and templates are registered into a new world.
#pragma once

#include "engine/SceneManager.h"
#include "engine/World.h"

namespace app {

// Scene build indexes, as the game's scene switch uses them.
enum class SceneIndex { Title = 0, Main = 1, Battle = 2 };

// Registers every scene and template of the game. The scenes are empty until the subsystems that own
// them fill in their builders here (the Title scene's start-up objects, the lobby, the battle).
inline void RegisterGameContent(engine::World&) {
    engine::SceneManager::Register(static_cast<int>(SceneIndex::Title), "Title", [] {});
    engine::SceneManager::Register(static_cast<int>(SceneIndex::Main), "Main", [] {});
    engine::SceneManager::Register(static_cast<int>(SceneIndex::Battle), "Battle", [] {});
}

}  // namespace app
