// A fresh world per test with the game composed in it: the game's data store and every seam installed,
// as the running game has them. The composed game outlives the world, as it does in the executable.
#pragma once

#include <memory>

#include "app/GameLinks.h"
#include "core/CoreWorldTest.h"
#include "data/DataManager.h"

namespace app_test {

// Built before the world and dropped after it.
struct ComposedGame {
    std::unique_ptr<app::GameLinks> game = std::make_unique<app::GameLinks>();
};

class GameWorldTest : public ComposedGame, public core_test::CoreWorldTest {
protected:
    DataManager& Store() { return game->Store(); }
};

}  // namespace app_test
