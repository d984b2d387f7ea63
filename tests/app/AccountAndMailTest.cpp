// Mail and the account operations in the running game on the embedded service: the seeded welcome mail
// received into the reward popup and kept after a restart, a withdrawal offered back at the next start
// with its remaining time, a guest linked through the test sign-in dialog, a second device switching to
// the account that identity already has, and a nickname another account holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunningGame.h"

#include "backend/BackendManager.h"
#include "base/Util.h"
#include "core/PopupReward.h"
#include "data/player/CoinData.h"
#include "engine/Paths.h"
#include "service/LocalService.h"

namespace {

// Runs the whole game against a service whose database folder all simulated devices share, while
// each device has a data folder of its own. Device picks that folder for the next start, so Stop,
// Device and Start in this order move play to another device, and Stop and Start alone are a
// restart. Values read before a step are compared with the same values after it, often across a
// restart.
constexpr const char* kWebTime = "Fri, 15 May 2026 12:00:00 GMT";
constexpr const char* kWelcomeTitle = "Mail/Welcome/Title";

class AccountAndMailTest : public app_test::RunningGame {
protected:
    AccountAndMailTest() {
        // Devices have folders of their own; the service's database is one for all of them.
        engine::Paths::SetServiceDir(data.root / "service");
        Device("a");
    }
    ~AccountAndMailTest() override {
        // The game stops while its folders are still set; the service folder is a global setting,
        // so it is reset after that.
        Stop();
        engine::Paths::SetServiceDir(std::nullopt);
    }
    // The device the next start runs on.
    void Device(const std::string& name) {
        engine::Paths::SetDataDir(data.root / ("device-" + name));
        engine::Paths::EnsureDir(data.root / ("device-" + name));
    }

    BackendManager& Backend() { return *BackendManager::Instance(); }
    int Balance(ItemType type) { return Store().GetTable<CoinData>()->GetValue(type); }
    std::optional<MailList::Data> Welcome() {
        for (const MailList::Data& mail : Backend().GetMailDatas()) {
            // Matched by the title's text key, not by the translated title. The caller gets a
            // copy, or nothing once the mail has left the list.
            if (mail.title == kWelcomeTitle)
                return mail;
        }
        return std::nullopt;
    }
    PopupMessage& Box() { return PopupManager::Instance()->messageBox(); }
    // Links through the test sign-in dialog, answering it yes.
    void LinkWithTheTestSignIn(const std::string& shot) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so the tests check
        // the outcome of the link themselves.
        Backend().LinkFederatedPrimary();
        ASSERT_TRUE(Box().isShown());
        ASSERT_TRUE(Box().asksYesNo());
        Shot(shot);
        ASSERT_TRUE(kit->Click("Yes"));
        kit->Frames(2);
    }
    // A player of another device, signed in as a guest straight on the service.
    std::unique_ptr<service::LocalService> OtherDevice() {
        service::LocalServiceOptions options;
        // The nickname test relies on this being the database the game's service uses. The client
        // state file is a separate one, so this client signs in as a guest of its own.
        options.serverOptions.databaseFile = data.root / "service" / "service.db";
        options.clientStateFile = data.root / "bare-device" / "service_client.json";
        options.chartCacheDir = data.root / "bare-device" / "charts";
        auto other = std::make_unique<service::LocalService>(options);
        EXPECT_TRUE(other->Initialize(other->DefaultSettings()).success);
        EXPECT_TRUE(other->GuestLogin().success);
        return other;
    }
};

TEST_F(AccountAndMailTest, TheWelcomeMailIsShownCreditedAndGoneAfterARestart) {
    Start(kWebTime);
    ASSERT_TRUE(RunUntil([&] { return Welcome().has_value(); }));
    // Read before the mail is received, so the checks measure the gain and hold for whatever a new
    // player starts with.
    const int gems = Balance(ItemType::Gem);
    const int gold = Balance(ItemType::Gold);
    Backend().ReceiveMail(Welcome()->inDate);
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance()->GetCurrentPopup<PopupReward>() != nullptr; }));
    kit->Frames(30);
    Shot("mail-welcome-reward");
    EXPECT_EQ(Balance(ItemType::Gem), gems + 300);
    EXPECT_EQ(Balance(ItemType::Gold), gold + 5000);
    ASSERT_TRUE(kit->Click("Confirm"));
    Stop();

    Start(kWebTime);
    kit->Frames(10);
    // The same sums after the restart show that the credit was stored and that the mail was not
    // paid a second time.
    EXPECT_EQ(Balance(ItemType::Gem), gems + 300);
    EXPECT_EQ(Balance(ItemType::Gold), gold + 5000);
    EXPECT_FALSE(Welcome().has_value());
    EXPECT_FALSE(Backend().GetMailDatas().empty()) << "the other seeded mail is still there";
}

TEST_F(AccountAndMailTest, AWithdrawalReturnsToTheTitleAndTheNextStartOffersTheRestore) {
    Start(kWebTime);
    const std::string gamerId = Backend().gamerId;
    Backend().DrawAccount();
    ASSERT_TRUE(RunUntil([&] { return Box().isShown(); }));
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/Leave/Check/Desc"));
    Shot("account-withdrawn");
    ASSERT_TRUE(kit->Click("Confirm"));
    ASSERT_TRUE(RunUntil([] { return TitleManager::HasInstance() && !InLobby(); }));
    Stop();

    StartTitle(kWebTime);
    EXPECT_FALSE(ToLobby());  // the restore question waits for the player
    ASSERT_TRUE(Box().asksYesNo());
    const int remaining = BackendManager::DrawAccountRemainSeconds(Manager().dateTime);
    // The full grace is 604800 seconds, seven days. The smallest value accepted is 604741, so up
    // to 59 seconds may have run since the withdrawal.
    EXPECT_GT(remaining, 604800 - 60);
    std::string expected = TextManager::Get("MainTitle/LoginFail/Account/Leave");
    // The placeholder is three characters long. Without the check, a text lacking it would make
    // replace throw, since npos lies past the end.
    if (const auto at = expected.find("{0}"); at != std::string::npos)
        expected.replace(at, 3, Util::GetTimeDaySecString(remaining));
    EXPECT_EQ(Box().message(), expected);
    Shot("account-restore-question");
    ASSERT_TRUE(kit->Click("Yes"));
    // The same call that failed while the question was open now succeeds, and the account is the
    // one that was withdrawn.
    ASSERT_TRUE(ToLobby());
    EXPECT_EQ(Backend().gamerId, gamerId);
}

TEST_F(AccountAndMailTest, AGuestLinkedThroughTheTestSignInShowsAsLinked) {
    Start(kWebTime);
    ASSERT_FALSE(Backend().IsAuthenticated);
    const std::string gamerId = Backend().gamerId;
    LinkWithTheTestSignIn("account-test-sign-in");
    EXPECT_TRUE(Backend().IsAuthenticated);
    EXPECT_EQ(Backend().AuthenticateID, "tester");
    // Linking adds an identity to the guest's account; it does not move the player to a new one.
    EXPECT_EQ(Backend().gamerId, gamerId);
    EXPECT_TRUE(InLobby());
}

TEST_F(AccountAndMailTest, ASecondDeviceLinkingTheSameIdentitySwitchesToThatAccountWithItsProgress) {
    Start(kWebTime);
    LinkWithTheTestSignIn("account-first-device-link");
    ASSERT_TRUE(Backend().IsAuthenticated);
    const std::string linked = Backend().gamerId;
    // Spending gold leaves progress to recognise: the balance read after it is what the second
    // device has to show.
    Store().ChargeCost(CostItem::Data(ItemType::Gold, 777), true);
    const int gold = Balance(ItemType::Gold);
    Stop();

    Device("b");
    Start(kWebTime);
    ASSERT_NE(Backend().gamerId, linked) << "a fresh guest on the second device";
    LinkWithTheTestSignIn("account-second-device-link");
    // The helper's Yes answered the sign-in dialog. This box is a second question, asked because
    // the identity already belongs to the first device's account.
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Setting/Account/ChangeLogin"));
    Shot("account-change-login");
    ASSERT_TRUE(kit->Click("Yes"));
    ASSERT_TRUE(ToLobby());
    EXPECT_EQ(Backend().gamerId, linked);
    EXPECT_TRUE(Backend().IsAuthenticated);
    EXPECT_EQ(Balance(ItemType::Gold), gold);
}

TEST_F(AccountAndMailTest, ANicknameAnotherAccountHoldsIsRefused) {
    Start(kWebTime);
    auto other = OtherDevice();
    ASSERT_TRUE(other->CreateNickname("Holder").success);
    const BackendManager::ResultCheckNickname taken = Backend().CheckNickname("Holder");
    EXPECT_FALSE(taken.success);
    EXPECT_EQ(taken.message, TextManager::Get("MainTitle/NickName/Unavailable/Desc/Already_Exists"));
    // A free name goes through the same check, so the refusal above is shown to depend on the
    // name.
    const BackendManager::ResultCheckNickname free = Backend().CheckNickname("Newcomer");
    EXPECT_TRUE(free.success);
    EXPECT_TRUE(Backend().UpdateNickName("Newcomer").success);
    EXPECT_EQ(Backend().nickName(), "Newcomer");
}

}  // namespace
