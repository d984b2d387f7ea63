// The application core's templates and start-up managers.
#include "core/CoreContent.h"

#include "core/GameManager.h"
#include "core/OptionManager.h"
#include "core/PopupReward.h"
#include "core/SoundManager.h"

// Registers the core templates and then brings up the persistent managers through their Instance
// calls, marking the option and sound objects to survive scene changes.
void CoreContent::RegisterTemplates() {
    GameManager::RegisterTemplate();
    OptionManager::RegisterTemplate();
    PopupReward::RegisterTemplate();
}

void CoreContent::StartManagers() {
    // Called only for its effect; the returned instance isn't needed here.
    GameManager::Instance();
    if (OptionManager* options = OptionManager::Instance()) {
        engine::GameObject::DontDestroyOnLoad(options->gameObject());
    }
    if (SoundManager* sound = SoundManager::Instance())
        engine::GameObject::DontDestroyOnLoad(sound->gameObject());
}
