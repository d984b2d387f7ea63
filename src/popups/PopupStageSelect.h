// The stage and dungeon selection, the one popup every battle is started through from the lobby: the
// stage view on a chapter or the dungeon view of one dungeon kind, each with its entry. Opening it gives up
// an interrupted battle (the resume file goes).
#pragma once

#include "data/tables/StageEnums.h"
#include "popups/FeaturePopup.h"

class PopupStageSelect : public FeaturePopup {
public:
    // The button that enters the chosen stage.
    static constexpr const char* kEnterButton = "StageSelectEnter";

    DungeonType currentDungeonType = DungeonType::Stage;
    BattleType currentBattleType = BattleType::Easy;
    int currentChapter = 0;
    int currentStage = 1;

    // The stage view on that chapter, on its last played stage, else its last cleared one (1 when none).
    void SetChapter(int chapter);
    // The dungeon view of that kind, on the level last played.
    void SetDungeon(DungeonType type);
    // The enter button.
    void ClickBattle();
    // Enters the chosen stage: it must be open and one ticket of its kind is paid (the balance before it
    // kept in the game manager); the stage is remembered and the battle scene takes over.
    void GoBattle();

    void OpenComplete() override;

    // Registers the popup's template: the frame with the enter button.
    static void RegisterTemplate();
};
