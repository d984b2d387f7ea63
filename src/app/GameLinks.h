// The one place where the game is composed and wired: it creates the game's data store, registers the
// scenes and templates, and installs every seam through which a lower layer calls a higher one (the core's
// links, the data layer's feedback, save queue and cost handlers, the event tables' feedback, the player
// tables' clock, the load hooks, the clock step's purchase-date check, the analytics account, the ads-free
// state and the reminders' sources). Each of those calls is answered here by the subsystem that owns it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendLinks.h"
#include "battle/flow/BattlePopupsOpener.h"
#include "core/CoreLinks.h"
#include "data/DataFeedback.h"
#include "data/SaveQueue.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/EventTableWiring.h"
#include "popups/PopupLinks.h"

class DataManager;

namespace app {

class GameLinks : public CoreLinks,
                  public DataFeedback,
                  public EventTableFeedback,
                  public SaveQueue,
                  public PopupLinks,
                  public BackendLinks {
public:
    // Composes the game in the current world, which has no scenes yet: the game's content and every seam.
    // The links must outlive the world (its last frames still save and report through them).
    static std::unique_ptr<GameLinks> Compose();

    GameLinks();
    ~GameLinks() override;
    GameLinks(const GameLinks&) = delete;
    GameLinks& operator=(const GameLinks&) = delete;

    // The game's data store, alive as long as the links.
    DataManager& Store() { return *store_; }

    // ---- CoreLinks
    bool HasGuide() const override;
    MissionType GuideMissionType() const override;
    int GuideStep() const override;
    void GuideNextStep() override;
    void GuideUpdateMission() override;
    void GuideUpdateIdx() override;
    void GuideBlock() override;
    int GuideBattleDeployIdx(int deployCount) const override;
    void GuideRandomDeployNext(int deployCount) override;
    bool HasLobby() const override;
    void RefreshLobby() override;
    void RefreshBattlePage() override;
    void RefreshHeroPage() override;
    void RefreshStageSelect() override;
    bool HasContentsLock() const override;
    void UpdateContents() override;
    void ShowUnlockedOffer(const ShopInfo& row) override;
    void GoBattlePage() override;
    void GoDungeonPage() override;
    void GoHeroPage(int tab) override;
    void OpenArtifactSmelt(int view) override;
    void GoShopPage(ItemType type) override;
    void ClickBattle() override;
    void OpenMissionDailyTab() override;
    void OpenAttendance() override;
    void OpenRoulette() override;
    void OpenTerms() override;
    bool HasBattle() const override;
    int BattleSilver() const override;
    void UpdateBattleResolution() override;
    bool HasBattleScreen() const override;
    bool IsBattlePaused() const override;
    void PauseBattle() override;
    void ResumeBattle() override;
    void CheatDeploy(int heroId) override;
    void RandomDeployEquipment(EquipmentType type) override;
    void RoundUp() override;
    void RoundDown() override;
    BackendState GetBackendState() const override;
    bool IsLoadComplete() const override;
    void FlushSaves() override;
    void PauseRequests(bool paused) override;
    void FlushSavesAndStop() override;
    void CheckAccessToken() override;
    void CheckServerStatus() override;
    void ConnectNotifications() override;
    void DisconnectNotifications() override;
    void ReportSelf(const std::string& reason, const std::string& log) override;
    std::string OwnerInDate() const override;
    void VerifyPurchase(const std::string& receipt, std::function<void(const std::string&)> answer) override;

    // ---- DataFeedback
    void SimpleMessage(const std::string& text) override;
    void AddWaitRewards(const std::vector<CostItem::Data>& rewards) override;
    void UpdateMission(MissionType type, int id, int val) override;
    void UpdatePlayer() override;
    void OpenAccountLevelup(int level, const std::vector<CostItem::Data>& rewards) override;
    void OpenBoxReward(int boxId, const std::vector<CostItem::Data>& rewards) override;

    // ---- SaveQueue: the backend's save queue while it exists (saves before or after it are dropped)
    void SaveTable(UserData& table, bool force, bool async) override;
    void TransactionTable(bool async) override;
    std::string FreeNick() const override;
    int GetInitServer() const override;

    // ---- EventTableFeedback
    MissionType TutorialMissionType() const override;
    void TutorialSetStep(int step) override;
    void Analytics(const std::string& name, const LogParams& params) override;
    void OpenReward(const std::vector<CostItem::Data>& rewards) override;
    void OpenAttendancePopup() override;

    // ---- BackendLinks
    void UpdatePopup(Screen screen) override;
    bool ReceiveAllUserMail(const std::vector<CostItem::Data>& rewards, const std::string& types,
                            const std::string& idxs) override;

    // The game's scenes and the templates the layers register, into the current world.
    static void RegisterContent();

private:
    void InstallSeams();
    void UninstallSeams();

    std::unique_ptr<DataManager> store_;
    std::unique_ptr<PlayerTableWiring> tableWiring_;
    // The battle's offers, results and fast-speed offer as popups.
    BattlePopupsOpener battlePopups_;
};

}  // namespace app
