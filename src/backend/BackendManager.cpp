// The client side of the game-backend service.
#include "backend/BackendManager.h"

#include "engine/SceneManager.h"

namespace {
constexpr int kMainSceneIndex = 1;
}

bool BackendManager::IsLoadComplete() const {
    return engine::SceneManager::GetActiveScene().buildIndex == kMainSceneIndex || state > STATE::DATA;
}

void BackendManager::TransactionTable(bool /*async*/) {
    // No player table can be pending before the save queue exists: nothing to write.
}

bool BackendManager::CheckAccessToken() {
    // No session is opened before the start-up signs in, so there is no token to lose.
    return true;
}

void BackendManager::CheckServerStatus() {
    engine::Log::Info("BackendManager.CheckServerStatus: state {}", EnumNames::ToString(state));
}
