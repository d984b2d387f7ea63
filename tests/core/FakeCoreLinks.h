// Links a core test installs in place of the game's: it answers the backend's step, the lobby, the battle
// and the tutorial as the test sets them, and counts the calls the core makes into them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreLinks.h"
#include "data/tables/Shop.h"

namespace core_test {

class FakeCoreLinks : public CoreLinks {
public:
    FakeCoreLinks() { CoreLinks::Set(this); }
    ~FakeCoreLinks() override { CoreLinks::Set(nullptr); }
    FakeCoreLinks(const FakeCoreLinks&) = delete;
    FakeCoreLinks& operator=(const FakeCoreLinks&) = delete;

    // What the links answer.
    BackendState state = BackendState::NONE;
    bool loadComplete = false;
    bool hasLobby = false;
    bool hasGuide = false;
    MissionType guideMission = MissionType::None;
    int guideStep = 0;
    // The preset index the tutorial forces on a battle summon (-1: none).
    int battleDeployIdx = -1;
    bool hasBattleScreen = false;
    bool hasBattle = false;
    bool hasContentsLock = false;
    bool battlePaused = false;
    std::string ownerInDate;
    // The service's answer to every store receipt.
    std::string purchaseStatus = "200";
    // The board cells ("x_y") the tutorial lets a drag start from and end on; empty lets every cell.
    std::vector<std::string> startDragCells;
    std::vector<std::string> finishDragCells;

    // What the core asked.
    int flushes = 0;
    int quitFlushes = 0;
    // The request queue's pause state as the core last set it.
    std::vector<bool> requestPauses;
    int tokenChecks = 0;
    int statusChecks = 0;
    int connects = 0;
    int disconnects = 0;
    int guideNextSteps = 0;
    int battleNextSteps = 0;
    int fingerHides = 0;
    // The hero page tabs the core asked for.
    std::vector<int> heroPages;
    // The field's hero count at each battle summon the tutorial was told of.
    std::vector<int> randomDeployNexts;
    int guideUpdates = 0;
    int guideIdxUpdates = 0;
    int contentsUpdates = 0;
    // The shop ids of the unlocked offers the lock manager was told of.
    std::vector<int> unlockedOffers;
    int heroPageRefreshes = 0;
    int stageSelectRefreshes = 0;
    // The battle's console commands: the heroes deployed, the equipment kinds dropped, the round steps.
    std::vector<int> cheatDeploys;
    std::vector<EquipmentType> equipmentDrops;
    int roundUps = 0;
    int roundDowns = 0;
    int lobbyRefreshes = 0;
    int battlePageRefreshes = 0;
    int resolutionUpdates = 0;
    int pauses = 0;
    int resumes = 0;
    int termsOpened = 0;
    std::vector<std::pair<std::string, std::string>> reports;
    std::vector<std::string> receipts;
    // Run inside the calls, for a test that looks at what the core did before them.
    std::function<void()> onResolutionUpdate;
    std::function<void()> onGuideUpdate;

    BackendState GetBackendState() const override { return state; }
    bool IsLoadComplete() const override { return loadComplete; }
    void FlushSaves() override { ++flushes; }
    void PauseRequests(bool paused) override { requestPauses.push_back(paused); }
    void FlushSavesAndStop() override { ++quitFlushes; }
    void CheckAccessToken() override { ++tokenChecks; }
    void CheckServerStatus() override { ++statusChecks; }
    void ConnectNotifications() override { ++connects; }
    void DisconnectNotifications() override { ++disconnects; }
    void ReportSelf(const std::string& reason, const std::string& log) override {
        reports.emplace_back(reason, log);
    }
    std::string OwnerInDate() const override { return ownerInDate; }
    void VerifyPurchase(const std::string& receipt, std::function<void(const std::string&)> answer) override {
        receipts.push_back(receipt);
        answer(purchaseStatus);
    }

    bool HasGuide() const override { return hasGuide; }
    MissionType GuideMissionType() const override { return guideMission; }
    int GuideStep() const override { return guideStep; }
    void GuideNextStep() override { ++guideNextSteps; }
    void HideFinger() override { ++fingerHides; }
    void GoHeroPage(int tab) override { heroPages.push_back(tab); }
    int GuideBattleDeployIdx(int /*deployCount*/) const override { return battleDeployIdx; }
    void GuideRandomDeployNext(int deployCount) override { randomDeployNexts.push_back(deployCount); }
    bool GuideIsStartDrag(const std::string& cellId) const override { return Allows(startDragCells, cellId); }
    bool GuideIsFinishDrag(const std::string& cellId) const override {
        return Allows(finishDragCells, cellId);
    }
    void GuideBattleNextStep() override { ++battleNextSteps; }
    void GuideUpdateMission() override {
        ++guideUpdates;
        if (onGuideUpdate)
            onGuideUpdate();
    }

    void GuideUpdateIdx() override { ++guideIdxUpdates; }
    bool HasContentsLock() const override { return hasContentsLock; }
    void UpdateContents() override { ++contentsUpdates; }
    void ShowUnlockedOffer(const ShopInfo& row) override { unlockedOffers.push_back(row.shop_id); }

    bool HasLobby() const override { return hasLobby; }
    void RefreshHeroPage() override { ++heroPageRefreshes; }
    void RefreshStageSelect() override { ++stageSelectRefreshes; }
    void RefreshLobby() override { ++lobbyRefreshes; }
    void RefreshBattlePage() override { ++battlePageRefreshes; }
    void OpenTerms() override { ++termsOpened; }

    void UpdateBattleResolution() override {
        ++resolutionUpdates;
        if (onResolutionUpdate)
            onResolutionUpdate();
    }
    bool HasBattle() const override { return hasBattle; }
    void CheatDeploy(int heroId) override { cheatDeploys.push_back(heroId); }
    void RandomDeployEquipment(EquipmentType type) override { equipmentDrops.push_back(type); }
    void RoundUp() override { ++roundUps; }
    void RoundDown() override { ++roundDowns; }
    bool HasBattleScreen() const override { return hasBattleScreen; }
    bool IsBattlePaused() const override { return battlePaused; }
    void PauseBattle() override {
        ++pauses;
        battlePaused = true;
    }
    void ResumeBattle() override {
        ++resumes;
        battlePaused = false;
    }

private:
    static bool Allows(const std::vector<std::string>& cells, const std::string& cellId) {
        return cells.empty() || std::find(cells.begin(), cells.end(), cellId) != cells.end();
    }
};

}  // namespace core_test
