// The stage and dungeon selection's views and entry.
#include "popups/PopupStageSelect.h"

#include <algorithm>

#include "battle/flow/LastData.h"
#include "battle/flow/StageRounds.h"
#include "core/CoreLinks.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/StageData.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/DungeonInfor.h"
#include "engine/Templates.h"

namespace {

template <typename T>
T* Table() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<T>() : nullptr;
}

void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

int LastDungeonStage(const StageData& stages, DungeonType type) {
    switch (type) {
        case DungeonType::Gold:
            return stages.lastGoldStage;
        case DungeonType::EXP_Hero:
            return stages.lastExpHeroStage;
        case DungeonType::Artifact:
            return stages.lastArtifactStage;
        default:
            return 1;
    }
}

}  // namespace

void PopupStageSelect::SetChapter(int chapter) {
    currentDungeonType = DungeonType::Stage;
    currentBattleType = BattleType::Easy;
    currentChapter = chapter;
    currentStage = 1;
    if (const StageData* stages = Table<StageData>()) {
        if (chapter == stages->lastChapterEasy)
            currentStage = stages->lastStageEasy;
        else
            currentStage = std::max(1, stages->GetClearStage(currentBattleType, chapter));
    }
    SetDesc(DescriptionFormat::Apply(TextManager::Get("Stage/Chapter"),
                                     std::vector<float>{static_cast<float>(chapter)}));
}

void PopupStageSelect::SetDungeon(DungeonType type) {
    currentDungeonType = type;
    currentBattleType = BattleType::Easy;
    currentChapter = 0;
    const StageData* stages = Table<StageData>();
    currentStage = stages ? std::max(1, LastDungeonStage(*stages, type)) : 1;
    DataManager* store = DataManager::Current();
    const DungeonInfor* dungeons = store ? store->GetChart<DungeonInfor>() : nullptr;
    const DungeonInfo* row = dungeons ? dungeons->Get(type) : nullptr;
    SetDesc(row ? TextManager::Get(row->dungeon_name) : "");
}

void PopupStageSelect::OpenComplete() {
    FeaturePopup::OpenComplete();
    // Opening the selection gives up any interrupted battle.
    DataHandler::DeleteData(LastData::fileName);
}

void PopupStageSelect::ClickBattle() {
    GoBattle();
}

void PopupStageSelect::GoBattle() {
    StageData* stages = Table<StageData>();
    CoinData* coins = Table<CoinData>();
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!stages || !coins || !game)
        return;
    if (!stages->IsEnterStage(currentDungeonType, currentBattleType, currentChapter, currentStage)) {
        Toast("Stage/Notify/Cannot/Move");
        return;
    }
    CoreLinks::Current().HideFinger();
    const ItemType ticket = StageRounds::TicketOf(currentDungeonType);
    game->lastTicket = coins->GetValue(ticket);
    if (!coins->Use(ticket, 1)) {
        Toast("Common/Notify/Lack/Ticket");
        return;
    }
    if (currentDungeonType == DungeonType::Stage)
        stages->SetLastChapterStage(currentBattleType, currentChapter, currentStage);
    else
        stages->SetLastDungeonStage(currentDungeonType, currentStage);
    game->CurrentDungeonType = currentDungeonType;
    game->CurrentBattleType = currentBattleType;
    game->CurrentChapter = currentChapter;
    game->CurrentStage = currentStage;
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Battle);
}

void PopupStageSelect::RegisterTemplate() {
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupStageSelect", [](engine::GameObject* parent) {
            PopupStageSelect* popup = nullptr;
            const Frame frame = Build(parent, "PopupStageSelect", "Popup/StageSelect/Title",
                                      [&popup](engine::GameObject* root) -> FeaturePopup* {
                                          popup = root->AddComponent<PopupStageSelect>();
                                          return popup;
                                      });
            ui_build::LabelledButton(kEnterButton, frame.panel, {0.0f, -250.0f}, {520.0f, 160.0f},
                                     TextManager::Get("Lobby/Button/Battle"),
                                     [popup] { popup->ClickBattle(); }, {0.85f, 0.45f, 0.2f, 1.0f});
            return frame.root;
        });
}
