// What the application core asks of the lobby, the tutorial, the feature locks, the feature popups, the
// battle and the backend: the calls its managers, widgets and shortcuts make into later subsystems. Every
// call does nothing (or answers "absent") by default; the game's composition root installs its own with Set.
#pragma once

#include <functional>
#include <string>

#include "core/BackendState.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/ItemType.h"

struct ShopInfo;

class CoreLinks {
public:
    virtual ~CoreLinks() = default;

    // ---- tutorial (GuideManager), absent unless it exists
    virtual bool HasGuide() const { return false; }
    virtual MissionType GuideMissionType() const { return MissionType::None; }
    // The step within the tutorial's current mission.
    virtual int GuideStep() const { return 0; }
    virtual void HideFinger() {}
    virtual void RewardNext(int /*idx*/) {}
    // Closes the tutorial's message popup when it is open.
    virtual void CloseGuideMessage() {}
    // Advances the tutorial one step.
    virtual void GuideNextStep() {}
    // Re-presents the tutorial's current step (after a layout change).
    virtual void GuideUpdateMission() {}
    // Takes the tutorial's index from the player's missions, at step 0, and re-presents it.
    virtual void GuideUpdateIdx() {}
    // Hides the finger and raises the tutorial's full-screen input blocker.
    virtual void GuideBlock() {}
    // The preset index a tutorial summon must take with this many heroes on the field; -1: no forced one.
    virtual int GuideBattleDeployIdx(int /*deployCount*/) const { return -1; }
    // A summon was made with this many heroes on the field.
    virtual void GuideRandomDeployNext(int /*deployCount*/) {}
    // The tutorial lets a press on that board cell ("x_y") lift what stands there.
    virtual bool GuideIsStartDrag(const std::string& /*cellId*/) const { return true; }
    // The tutorial lets a drag end on that board cell.
    virtual bool GuideIsFinishDrag(const std::string& /*cellId*/) const { return true; }
    // The battle screen reached its deploy view.
    virtual void GuideBattleNextStep() {}

    // ---- feature locks (ContentsLockManager)
    virtual bool HasContentsLock() const { return false; }
    virtual void UpdateContents() {}
    // What a feature's unlock condition asks of the player; empty when it is met (or nothing checks).
    virtual std::string UnlockCondition(ContentsLockType /*type*/, int /*id*/, int /*value*/) const { return {}; }
    // A recommended offer was unlocked: the lock manager re-reads its locked and unlocked offers and
    // announces this one, and the battle page rebuilds its offers.
    virtual void ShowUnlockedOffer(const ShopInfo& /*row*/) {}

    // ---- lobby (MainManager and its pages)
    virtual bool HasLobby() const { return false; }
    // Refreshes the lobby's shown page.
    virtual void RefreshLobby() {}
    // Refreshes the battle page when it is the one shown.
    virtual void RefreshBattlePage() {}
    // Refreshes the hero page when it is the one shown.
    virtual void RefreshHeroPage() {}
    // Refreshes every open stage selection.
    virtual void RefreshStageSelect() {}
    virtual void GoBattlePage() {}
    virtual void GoDungeonPage() {}
    virtual void GoHeroPage(int /*tab*/) {}
    virtual void GoShopPage(ItemType /*type*/) {}
    // 0 main, 1 produce, 2 potential, 3 break view of the artifact smelt.
    virtual void OpenArtifactSmelt(int /*view*/) {}
    // The battle page's battle button.
    virtual void ClickBattle() {}

    // ---- feature popups
    virtual void OpenMissionDailyTab() {}
    virtual void OpenAttendance() {}
    virtual void OpenRoulette() {}
    // The consent popup of the title's start-up.
    virtual void OpenTerms() {}

    // ---- battle: the silver counter while a battle runs, the board's camera, the screen's pause
    virtual bool HasBattle() const { return false; }
    virtual int BattleSilver() const { return 0; }
    virtual void UpdateBattleResolution() {}
    // The battle screen is shown.
    virtual bool HasBattleScreen() const { return false; }
    virtual bool IsBattlePaused() const { return false; }
    virtual void PauseBattle() {}
    virtual void ResumeBattle() {}
    // The developer console's battle commands, carried out by the running battle.
    virtual void CheatDeploy(int /*heroId*/) {}
    virtual void RandomDeployEquipment(EquipmentType /*type*/) {}
    virtual void RoundUp() {}
    virtual void RoundDown() {}

    // ---- backend (the start-up, the save queue, the realtime channel, the log report)
    virtual BackendState GetBackendState() const { return BackendState::NONE; }
    // The player's data is loaded.
    virtual bool IsLoadComplete() const { return false; }
    // Writes the pending player tables at once (the pause; a failed write shows the box that quits).
    virtual void FlushSaves() {}
    // Pauses or resumes the service's request queue with the application (after the pause flush).
    virtual void PauseRequests(bool /*paused*/) {}
    // The quit: writes the pending player tables at once, showing nothing, then stops the request queue.
    virtual void FlushSavesAndStop() {}
    virtual void CheckAccessToken() {}
    virtual void CheckServerStatus() {}
    virtual void ConnectNotifications() {}
    virtual void DisconnectNotifications() {}
    // Sends a report of the player's own log (the log hook's report kind).
    virtual void ReportSelf(const std::string& /*reason*/, const std::string& /*log*/) {}
    // The signed-in player's owner inDate ("" when signed out).
    virtual std::string OwnerInDate() const { return ""; }
    // Hands a store receipt to the service; the answer is the service's status ("200" accepted, "400"
    // refused, "409" used; "" when no service answers).
    virtual void VerifyPurchase(const std::string& /*receipt*/,
                                std::function<void(const std::string&)> answer) {
        if (answer)
            answer("");
    }

    // The installed links, or silent ones.
    static CoreLinks& Current();
    // Installs links (not owned); none restores the silent ones.
    static void Set(CoreLinks* links);
};
