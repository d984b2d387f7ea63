// The game composed and wired.
#include "app/GameLinks.h"

#include "app/CoreScenes.h"
#include "backend/BackendChatManager.h"
#include "backend/BackendManager.h"
#include "backend/BackendNotificationManager.h"
#include "backend/ChatFilterManager.h"
#include "backend/SendQueueManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/UIManager.h"
#include "core/ADManager.h"
#include "core/AnalyticsManager.h"
#include "core/CoreLoadHooks.h"
#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/GameReminders.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerTableHandlers.h"
#include "data/player/RandomBoxData.h"
#include "data/player/RouletteData.h"
#include "data/player/ShopData.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "lobby/ContentsLockManager.h"
#include "lobby/GuideManager.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageBattle.h"
#include "lobby/MainPageDungeon.h"
#include "lobby/MainPageHero.h"
#include "lobby/MainPageShop.h"
#include "popups/PopupAccountLevelup.h"
#include "popups/PopupBoxReward.h"
#include "popups/PopupFriend.h"
#include "popups/PopupMailbox.h"
#include "popups/PopupMission.h"
#include "popups/PopupOption.h"
#include "popups/PopupRoulette.h"
#include "popups/PopupStageSelect.h"
#include "popups/PopupTerms.h"
#include "popups/PopupsContent.h"
#include "service/ServiceClient.h"

namespace app {

namespace {

// Asks HasInstance first and gives null otherwise, so the callers below can test one pointer and
// turn a missing manager into a neutral answer such as NONE, 0 or false. The manager is looked up
// anew on each call and not stored, so one that starts or ends later is noticed. The three helpers
// after this one work the same way.
BackendManager* Backend() {
    return BackendManager::HasInstance() ? BackendManager::Instance() : nullptr;
}

GuideManager* Guide() {
    return GuideManager::HasInstance() ? GuideManager::Instance() : nullptr;
}

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

PopupManager* Popups() {
    return PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
}

// The player tables' wiring with the popups they refresh.
class GameTableWiring : public PlayerTableWiring {
public:
    using PlayerTableWiring::PlayerTableWiring;

    // Without a popup manager there is no popup to refresh, and the table change that led here
    // goes on unaffected.
    void RefreshMissionPopup() override {
        if (PopupManager* popups = Popups())
            popups->UpdatePopup<PopupMission>();
    }
};

}  // namespace

// The constructor installs the seams first, and the content is registered after it. The seams keep
// the raw address of the object made here. Moving the returned pointer leaves that address as it
// is, but destroying it takes the seams down.
std::unique_ptr<GameLinks> GameLinks::Compose() {
    auto links = std::make_unique<GameLinks>();
    RegisterContent();
    return links;
}

// The Battle scene is registered with a builder function, so nothing of the battle is built at
// this point. Being static, this can also be called without any links, but then no seam is
// installed.
void GameLinks::RegisterContent() {
    CoreScenes::Register();
    PopupsContent::RegisterTemplates();
    engine::SceneManager::Register(CoreScenes::kBattle, "Battle", [] { BattleScene::Build(); });
    BattlePopupsOpener::RegisterTemplates();
}

// The store is made in the initializer list because the body needs it twice: the table wiring
// keeps to it by reference, and InstallSeams hands it to the hooks. The seams come last, when
// every member they point to exists.
GameLinks::GameLinks() : store_(std::make_unique<DataManager>()) {
    tableWiring_ = std::make_unique<GameTableWiring>(*store_);
    InstallSeams();
}

// The seams are cleared in the body, while the members are still alive. The members then go in
// reverse order of declaration: the battle popups, the table wiring and last the store, so the
// wiring never outlives the store it was built on.
GameLinks::~GameLinks() {
    UninstallSeams();
}

// Registers this one object under each interface it implements, as a raw pointer, which is why the
// class cannot be copied. The lambdas below capture the local reference by reference, which binds
// them to the DataManager itself and not to the local name. They therefore stay valid after this
// method returns, until store_ is destroyed. A seam added here that holds this object or the store
// also needs its clearing in UninstallSeams.
void GameLinks::InstallSeams() {
    DataManager& store = *store_;
    CoreLinks::Set(this);
    BattlePopups::Set(&battlePopups_);
    PopupLinks::Set(this);
    BackendLinks::Set(this);
    store.SetFeedback(this);
    store.SetSaveQueue(this);
    EventTableFeedback::Set(this);
    RegisterPlayerTableHandlers(store);
    InstallEventTableWiring(store, *tableWiring_);
    CoreLoadHooks::Install(store);
    ChatFilterManager::InstallLoadHook(store);
    // The check for the game manager runs at each reading, not at installation. The player tables
    // can thus ask for the time before the manager exists and get the engine's current time, and
    // they follow the manager's dateTime once it is there.
    PlayerClock::SetSource([] {
        if (GameManager::HasInstance())
            return GameManager::Instance()->dateTime;
        return engine::DateTime::Now();
    });
    // CheckPurchaseDates() gives access to the stored function itself, so it is assigned here and
    // set to null on removal, unlike the sources that have a setter. The shop table is looked up
    // on each call, because it may not be there yet at installation.
    GameClock::CheckPurchaseDates() = [&store] {
        if (ShopData* shop = store.GetTable<ShopData>())
            shop->CheckPurchaseDates();
    };
    // Reads the ids at the time of the call, so a login that comes after the wiring is picked up.
    // Without a backend the account is a default one.
    AnalyticsManager::SetAccountSource([] {
        BackendManager* backend = Backend();
        return backend ? AnalyticsManager::Account{backend->gamerId, backend->inDate}
                       : AnalyticsManager::Account{};
    });
    // A missing shop table counts as not ads-free.
    ADManager::SetAdsFreeSource([&store] {
        ShopData* shop = store.GetTable<ShopData>();
        return shop && shop->IsAdsFree();
    });
    // An empty optional means that there is no roulette table, which differs from a table whose
    // count is 0. The reminder is a copy of the two values, so its user holds no pointer into the
    // table.
    GameReminders::SetRouletteSource([&store]() -> std::optional<GameReminders::Roulette> {
        RouletteData* roulette = store.GetTable<RouletteData>();
        if (!roulette)
            return std::nullopt;
        GameReminders::Roulette reminder;
        reminder.count = roulette->count;
        reminder.lastShowTime = roulette->lastShowTime;
        return reminder;
    });
    // Returns a copy of the dates, or an empty list when there is no table; the two cases look the
    // same to the caller when no box is running.
    GameReminders::SetRandomBoxSource([&store] {
        RandomBoxData* boxes = store.GetTable<RandomBoxData>();
        return boxes ? boxes->finishDates : std::vector<std::string>();
    });
}

// Clears the sources and links before the store goes, since several of them hold a reference to
// it. The store's own save queue and feedback come last and need store_ to be alive, so this must
// run from the destructor's body and not later.
void GameLinks::UninstallSeams() {
    GameReminders::SetRandomBoxSource({});
    GameReminders::SetRouletteSource({});
    ADManager::SetAdsFreeSource({});
    AnalyticsManager::SetAccountSource({});
    GameClock::CheckPurchaseDates() = nullptr;
    PlayerClock::SetSource({});
    PlayerTableFeedback::Set(nullptr);
    EventTableFeedback::Set(nullptr);
    BackendLinks::Set(nullptr);
    PopupLinks::Set(nullptr);
    BattlePopups::Set(nullptr);
    CoreLinks::Set(nullptr);
    store_->SetSaveQueue(nullptr);
    store_->SetFeedback(nullptr);
}

// ---- tutorial

bool GameLinks::HasGuide() const {
    return GuideManager::HasInstance();
}

MissionType GameLinks::GuideMissionType() const {
    GuideManager* guide = Guide();
    return guide ? guide->currentMissionType() : MissionType::None;
}

// The answer 0 is also a real step, the one GuideUpdateIdx sets, so a caller that must tell a
// missing guide from its first step has to ask HasGuide.
int GameLinks::GuideStep() const {
    GuideManager* guide = Guide();
    return guide ? guide->currentStep : 0;
}

void GameLinks::GuideNextStep() {
    if (GuideManager* guide = Guide())
        guide->NextStep();
}

void GameLinks::GuideUpdateMission() {
    if (GuideManager* guide = Guide())
        guide->UpdateMission();
}

// Brings the guide to the mission index held in the player's mission table. Both the guide and the
// table are needed; if either is missing, the guide keeps its present state.
void GameLinks::GuideUpdateIdx() {
    GuideManager* guide = Guide();
    const MissionData* missions = store_->GetTable<MissionData>();
    if (!guide || !missions)
        return;
    // The index, the step and the flag are set before UpdateMission, so that it never meets the
    // new index together with the step of the former mission.
    guide->currentIdx = missions->guideIdx;
    guide->currentStep = 0;
    guide->isInit = true;
    guide->UpdateMission();
}

void GameLinks::GuideBlock() {
    if (GuideManager* guide = Guide())
        guide->Block();
}

// Without a guide the answer is -1, which cannot be taken for a position counted from 0.
int GameLinks::GuideBattleDeployIdx(int deployCount) const {
    GuideManager* guide = Guide();
    return guide ? guide->GetBattleDeployIdx(deployCount) : -1;
}

void GameLinks::GuideRandomDeployNext(int deployCount) {
    if (GuideManager* guide = Guide())
        guide->RandomDeployNext(deployCount);
}

// The event tables' question is answered by the same method as the core's, so both layers see the
// same mission.
MissionType GameLinks::TutorialMissionType() const {
    return GuideMissionType();
}

void GameLinks::TutorialSetStep(int step) {
    if (GuideManager* guide = Guide())
        guide->SetStep(step);
}

// ---- lobby

bool GameLinks::HasLobby() const {
    return MainManager::HasInstance();
}

void GameLinks::RefreshLobby() {
    if (MainManager::HasInstance())
        MainManager::Instance()->RefreshAll();
}

void GameLinks::RefreshBattlePage() {
    if (MainManager::HasInstance())
        MainManager::Instance()->Refresh<MainPageBattle>();
}

void GameLinks::RefreshHeroPage() {
    if (MainManager::HasInstance())
        MainManager::Instance()->Refresh<MainPageHero>();
}

// The stage select is a popup, so this depends on the popup manager and works without a lobby.
void GameLinks::RefreshStageSelect() {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->UpdatePopup<PopupStageSelect>();
}

void GameLinks::GoBattlePage() {
    if (MainManager::HasInstance())
        MainManager::Instance()->GoPage<MainPageBattle>();
}

void GameLinks::GoDungeonPage() {
    if (MainManager::HasInstance())
        MainManager::Instance()->GoPage<MainPageDungeon>();
}

// Switches to the hero page first and picks the tab on the page that GoPage returns; when it
// returns null, no tab is chosen.
void GameLinks::GoHeroPage(int tab) {
    if (!MainManager::HasInstance())
        return;
    if (MainPageHero* page = MainManager::Instance()->GoPage<MainPageHero>())
        page->GoTab(tab);
}

// Uses GetPage, not GoPage, so it does not itself ask the lobby to change pages. Views 1, 2 and 3
// open produce, poten and break; any other number, for example 0 or 7, opens the plain smelt view.
void GameLinks::OpenArtifactSmelt(int view) {
    if (!MainManager::HasInstance())
        return;
    MainPageHero* page = MainManager::Instance()->GetPage<MainPageHero>();
    if (!page)
        return;
    switch (view) {
        case 1:
            page->ClickArtifactSmeltProduce();
            break;
        case 2:
            page->ClickArtifactSmeltPoten();
            break;
        case 3:
            page->ClickArtifactSmeltBreak();
            break;
        default:
            page->ClickArtifactSmelt();
            break;
    }
}

void GameLinks::GoShopPage(ItemType type) {
    if (!MainManager::HasInstance())
        return;
    if (MainPageShop* page = MainManager::Instance()->GoPage<MainPageShop>())
        page->GoType(type);
}

// Acts on the battle page without switching to it first; GoBattlePage is the call that switches.
void GameLinks::ClickBattle() {
    if (!MainManager::HasInstance())
        return;
    if (MainPageBattle* page = MainManager::Instance()->GetPage<MainPageBattle>())
        page->ClickBattle();
}

// If the mission popup is already the current one, its tab is changed in place and no second popup
// is opened. Otherwise the tab is chosen in the callback, where the new popup is at hand, and a
// null popup is passed over.
void GameLinks::OpenMissionDailyTab() {
    PopupManager* popups = Popups();
    if (!popups)
        return;
    if (PopupMission* open = popups->GetCurrentPopup<PopupMission>()) {
        open->GoTab(static_cast<int>(MissionCategory::Daily));
        return;
    }
    popups->Open<PopupMission>([](PopupMission* popup) {
        if (popup)
            popup->GoTab(static_cast<int>(MissionCategory::Daily));
    });
}

// Goes through a static method, so no lobby instance is checked here. OpenAttendancePopup makes
// the same call for the event tables.
void GameLinks::OpenAttendance() {
    MainManager::OpenAttendanceOnce();
}

void GameLinks::OpenRoulette() {
    if (PopupManager* popups = Popups())
        popups->Open<PopupRoulette>();
}

void GameLinks::UpdatePlayer() {
    if (MainManager::HasInstance())
        MainManager::Instance()->UpdatePlayer();
}

// The level and the rewards are captured by value: the list belongs to the caller, and a reference
// to it could dangle if the callback ran after this method had returned.
void GameLinks::OpenAccountLevelup(int level, const std::vector<CostItem::Data>& rewards) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupAccountLevelup>([level, rewards](PopupAccountLevelup* popup) {
            if (popup)
                popup->SetData(level, rewards);
        });
}

void GameLinks::OpenBoxReward(int boxId, const std::vector<CostItem::Data>& rewards) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupBoxReward>([boxId, rewards](PopupBoxReward* popup) {
            if (popup)
                popup->SetData(boxId, rewards);
        });
}

// ---- feature locks

bool GameLinks::HasContentsLock() const {
    return ContentsLockManager::HasInstance();
}

// The locks' re-check as far as the lobby has it: the recommended offers and the pass's red dot.
void GameLinks::UpdateContents() {
    if (!ContentsLockManager::HasInstance())
        return;
    ContentsLockManager* locks = ContentsLockManager::Instance();
    locks->UpdateShopInfos();
    locks->UpdatePassAlert();
}

void GameLinks::ShowUnlockedOffer(const ShopInfo& row) {
    if (!ContentsLockManager::HasInstance())
        return;
    ContentsLockManager* locks = ContentsLockManager::Instance();
    // The shop infos are brought up to date before the popup opens for the row and before the
    // battle page's list is updated, so neither works from the state before the unlock.
    locks->UpdateShopInfos();
    locks->OpenUnlockPackagePopup(row);
    // Only the recommended list needs the lobby. The check stands after the popup so that the
    // offer is still opened when there is no lobby.
    if (!MainManager::HasInstance())
        return;
    if (MainPageBattle* page = MainManager::Instance()->GetPage<MainPageBattle>())
        page->UpdateRecommendShopList();
}

// ---- popups

void GameLinks::OpenTerms() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupTerms>();
}

void GameLinks::SimpleMessage(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(text);
}

void GameLinks::OpenReward(const std::vector<CostItem::Data>& rewards) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    popups->Open<PopupReward>([rewards](PopupReward* popup) {
        if (popup)
            popup->SetData(rewards, nullptr, "");
    });
}

void GameLinks::OpenAttendancePopup() {
    MainManager::OpenAttendanceOnce();
}

// ---- the backend's answers on screen

void GameLinks::UpdatePopup(Screen screen) {
    PopupManager* popups = Popups();
    if (!popups)
        return;
    switch (screen) {
        case Screen::Mailbox:
            popups->UpdatePopup<PopupMailbox>();
            break;
        // Both option screens are parts of one popup, so they share its refresh. The switch has no
        // default: a new Screen value does nothing until it gets a case.
        case Screen::Option:
        case Screen::OptionAccount:
            popups->UpdatePopup<PopupOption>();
            break;
        case Screen::Friend:
            popups->UpdatePopup<PopupFriend>();
            break;
    }
}

// Hands the mail over only when the mailbox is the current popup. The result false tells the
// caller that no screen took the rewards and that they are still its own to handle.
bool GameLinks::ReceiveAllUserMail(const std::vector<CostItem::Data>& rewards, const std::string& types,
                                   const std::string& idxs) {
    PopupManager* popups = Popups();
    PopupMailbox* mailbox = popups ? popups->GetCurrentPopup<PopupMailbox>() : nullptr;
    if (!mailbox)
        return false;
    mailbox->ReceiveAllUserMail(rewards, types, idxs);
    return true;
}

// Appends to the rewards already waiting and keeps the order: with two waiting and three new ones,
// the list holds five, the new ones last.
void GameLinks::AddWaitRewards(const std::vector<CostItem::Data>& rewards) {
    if (GameManager* game = GameManager::Instance())
        game->waitRewards.insert(game->waitRewards.end(), rewards.begin(), rewards.end());
}

void GameLinks::UpdateMission(MissionType type, int id, int val) {
    if (MissionData* missions = store_->GetTable<MissionData>())
        missions->UpdateMission(type, id, val);
}

void GameLinks::Analytics(const std::string& name, const LogParams& params) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics)
        return;
    // The data layer's parameters are copied pair by pair into the analytics manager's own type,
    // in the order they are iterated, so neither side needs to know the other's type.
    std::vector<AnalyticsManager::LogParam> logParams;
    logParams.reserve(params.size());
    for (const auto& [key, value] : params)
        logParams.push_back({key, value});
    analytics->Log(name, logParams);
}

// ---- battle

bool GameLinks::HasBattle() const {
    return BattleManager::HasInstance();
}

// Gives 0 without a battle, the same as a battle with no silver left; HasBattle tells the two
// apart.
int GameLinks::BattleSilver() const {
    BattleManager* battle = Battle();
    return battle ? battle->hasSilver.Value() : 0;
}

void GameLinks::UpdateBattleResolution() {
    if (BattleManager* battle = Battle())
        battle->UpdateResolution();
}

bool GameLinks::HasBattleScreen() const {
    return UIManager::HasInstance();
}

bool GameLinks::IsBattlePaused() const {
    BattleManager* battle = Battle();
    return battle && battle->isPause();
}

// Pausing goes through the battle's UIManager and not BattleManager, so it depends on
// HasBattleScreen, not on HasBattle. ResumeBattle follows the same path, while IsBattlePaused
// reads the state from BattleManager.
void GameLinks::PauseBattle() {
    if (UIManager::HasInstance())
        UIManager::Instance()->ClickPause();
}

void GameLinks::ResumeBattle() {
    if (UIManager::HasInstance())
        UIManager::Instance()->ClickResume();
}

void GameLinks::CheatDeploy(int heroId) {
    if (BattleManager* battle = Battle())
        battle->CheatDeploy(heroId);
}

void GameLinks::RandomDeployEquipment(EquipmentType type) {
    if (BattleManager* battle = Battle())
        battle->RandomDeployEquipment(type);
}

void GameLinks::RoundUp() {
    if (BattleManager* battle = Battle())
        battle->RoundUp();
}

void GameLinks::RoundDown() {
    if (BattleManager* battle = Battle())
        battle->RoundDown();
}

// ---- backend

BackendState GameLinks::GetBackendState() const {
    BackendManager* backend = Backend();
    return backend ? backend->state : BackendState::NONE;
}

bool GameLinks::IsLoadComplete() const {
    BackendManager* backend = Backend();
    return backend && backend->IsLoadComplete();
}

// Passes false for async, unlike TransactionTable below, which leaves that choice to its caller.
void GameLinks::FlushSaves() {
    if (BackendManager* backend = Backend())
        backend->TransactionTable(false);
}

void GameLinks::PauseRequests(bool paused) {
    if (SendQueueManager::HasInstance())
        SendQueueManager::Instance()->Pause(paused);
}

// The backend flushes before the send queue is stopped, so the last saves still find the queue
// running. The two managers are checked separately, so the queue is stopped even when there is no
// backend.
void GameLinks::FlushSavesAndStop() {
    if (BackendManager* backend = Backend())
        backend->FlushOnQuit();
    if (SendQueueManager::HasInstance())
        SendQueueManager::Instance()->Stop();
}

// ---- save queue

void GameLinks::SaveTable(UserData& table, bool force, bool async) {
    if (BackendManager* backend = Backend()) {
        backend->SaveTable(table, force, async);
        return;
    }
    // The caller gets no result from SaveTable, so this warning, with the table's name, is the
    // only sign that a save was dropped.
    engine::Log::Warning("SaveTable {}: the backend is not running; not saved", table.tableName);
}

void GameLinks::TransactionTable(bool async) {
    if (BackendManager* backend = Backend())
        backend->TransactionTable(async);
}

// FreeNickOf is static, so a nick can be formed even when no backend manager exists.
std::string GameLinks::FreeNick() const {
    BackendManager* backend = Backend();
    return backend ? backend->FreeNick() : BackendManager::FreeNickOf("");
}

int GameLinks::GetInitServer() const {
    BackendManager* backend = Backend();
    return backend ? backend->GetInitServer() : 0;
}

void GameLinks::CheckAccessToken() {
    if (BackendManager* backend = Backend())
        backend->CheckAccessToken();
}

void GameLinks::CheckServerStatus() {
    if (BackendManager* backend = Backend())
        backend->CheckServerStatus();
}

void GameLinks::ConnectNotifications() {
    if (BackendNotificationManager* notices = BackendNotificationManager::Instance())
        notices->Connect();
}

void GameLinks::DisconnectNotifications() {
    if (BackendNotificationManager* notices = BackendNotificationManager::Instance())
        notices->Disconnect();
}

void GameLinks::ReportSelf(const std::string& reason, const std::string& log) {
    if (BackendChatManager::HasInstance())
        BackendChatManager::Instance()->ReportSelf(reason, log);
}

std::string GameLinks::OwnerInDate() const {
    return BackendManager::HasInstance() ? BackendManager::Instance()->Client().OwnerInDate() : "";
}

// The answer is called in both cases, so it must hold a function; calling an empty one throws.
// Without a backend it runs at once, before this method returns, and gets an empty status. Callers
// must therefore be ready for it to run inside their own call.
void GameLinks::VerifyPurchase(const std::string& receipt, std::function<void(const std::string&)> answer) {
    if (!BackendManager::HasInstance()) {
        answer("");
        return;
    }
    // The answer is moved into the callback because the parameter ends with this method. Of the
    // result, only the status code is passed on.
    BackendManager::Instance()->Client().VerifyPurchase(
        receipt, [answer = std::move(answer)](const service::Result& result) { answer(result.statusCode); });
}

}  // namespace app
