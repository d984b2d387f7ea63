// The lobby's battle page.
#include "lobby/MainPageBattle.h"

#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/StageData.h"
#include "engine/GameObject.h"

namespace {

void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

}  // namespace

void MainPageBattle::ClickBattle() {
    // Entering a battle gives up any interrupted one.
    DataHandler::DeleteData("LastBattleData");
    DataManager* store = DataManager::Current();
    StageData* stages = store ? store->GetTable<StageData>() : nullptr;
    CoinData* coins = store ? store->GetTable<CoinData>() : nullptr;
    GameManager* game = GameManager::Instance();
    if (!stages || !coins || !game)
        return;
    const BattleType battleType = BattleType::Easy;
    const int chapter = stages->lastChapterEasy;
    const int stage = stages->lastStageEasy;
    if (!stages->IsEnterStage(DungeonType::Stage, battleType, chapter, stage)) {
        Toast("Stage/Notify/Cannot/Move");
        return;
    }
    game->lastTicket = coins->GetValue(ItemType::Ticket_Stage);
    if (!coins->Use(ItemType::Ticket_Stage, 1)) {
        Toast("Common/Notify/Lack/Ticket");
        return;
    }
    stages->SetLastChapterStage(battleType, chapter, stage);
    game->CurrentDungeonType = DungeonType::Stage;
    game->CurrentBattleType = battleType;
    game->CurrentChapter = chapter;
    game->CurrentStage = stage;
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Battle);
}

MainPageBattle* MainPageBattle::Build(engine::GameObject* canvas) {
    engine::GameObject* object = ui_build::Stretched("MainPageBattle", canvas);
    auto* page = object->AddComponent<MainPageBattle>();
    ui_build::LabelledButton("BattleButton", object, {0.0f, -300.0f}, {520.0f, 180.0f},
                             TextManager::Get("Lobby/Button/Battle"), [page] { page->ClickBattle(); },
                             {0.85f, 0.45f, 0.2f, 1.0f});
    return page;
}
