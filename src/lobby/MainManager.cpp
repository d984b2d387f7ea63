// The lobby screen.
#include "lobby/MainManager.h"

#include "battle/flow/LastData.h"
#include "battle/flow/StageRounds.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "engine/Log.h"
#include "lobby/GuideManager.h"

MainPage* MainManager::CurrentPage() const {
    if (currentPageIdx < 0 || currentPageIdx >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<std::size_t>(currentPageIdx)].get();
}

void MainManager::RefreshAll() {
    if (MainPage* page = CurrentPage())
        page->Refresh();
}

void MainManager::Start() {
    // No resume offer during the tutorial: the file stays for the first lobby start after it.
    if (GuideManager::HasInstance()) {
        DataManager* store = DataManager::Current();
        const MissionData* missions = store ? store->GetTable<MissionData>() : nullptr;
        if (missions && !missions->IsClearGuideAll())
            return;
    }
    StartRoutine(DataHandler::LoadData(LastData::fileName,
                                       [this](std::optional<std::string> text) { CheckLastBattle(text); }));
}

void MainManager::CheckLastBattle(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return;
    LastData::Loaded loaded = LastData::Load(*text);
    if (!loaded.record) {
        engine::Log::Warning("The lobby offers no battle to continue: {}", loaded.reason);
        return;
    }
    if (!PopupManager::HasInstance())
        return;
    const LastData record = *loaded.record;
    PopupManager::Instance()->Message(
        TextManager::Get("Popup/AskContinueBattle"), true,
        [record](bool isYes) {
            if (!isYes) {
                DataHandler::DeleteData(LastData::fileName);
                return;
            }
            GameManager* game = GameManager::Instance();
            if (!game)
                return;
            game->CurrentDungeonType = record.dungeonType;
            game->CurrentBattleType = record.battleType;
            game->CurrentChapter = record.chapter;
            game->CurrentStage = record.stage;
            if (record.dungeonType != DungeonType::Stage) {
                DataManager* store = DataManager::Current();
                const CoinData* coins = store ? store->GetTable<CoinData>() : nullptr;
                if (coins)
                    game->lastTicket = coins->GetValue(StageRounds::TicketOf(record.dungeonType));
            }
            if (CustomSceneManager* scenes = CustomSceneManager::Instance())
                scenes->GoScene(CustomSceneManager::Scene::Battle);
        },
        nullptr);
}
