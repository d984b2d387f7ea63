// The game clock: the web read and its retry, the player's zone, the clock step and the day change.
#include "core/GameClock.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"

namespace clock_test {

using engine::DateTime;

// Notes the clock at each popup update, so a test can tell both how often popups were updated and
// whether the new time was already stored by then.
class PopupClockWatch : public Popup {
public:
    void UpdatePopup() override { seen.push_back(GameManager::Instance()->dateTime); }
    std::vector<DateTime> seen;
};

// Builds a chart of one row in which each cell is wrapped in an object keyed by "S": the pair idx
// and 1 becomes {"rows":[{"idx":{"S":"1"}}]}.
std::string ChartText(const std::vector<std::pair<std::string, std::string>>& cells) {
    nlohmann::json row = nlohmann::json::object();
    for (const auto& [column, text] : cells)
        row[column] = {{"S", text}};
    return nlohmann::json{{"rows", nlohmann::json::array({row})}}.dump();
}

// Runs the clock against a game manager, a fake set of links and a time source that needs no
// network.
class GameClockTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        CoinlessSource("Sun, 06 Nov 1994 08:49:37 GMT");
    }
    // The hook is static and outlives the test. The one set below refers to local variables, so it
    // must not remain after they are gone.
    void TearDown() override { GameClock::CheckPurchaseDates() = nullptr; }

    // The source answers within the call itself. The header is captured by value because the
    // source runs after this function has returned.
    void CoinlessSource(std::optional<std::string> header) {
        GameClock::Of(*manager).timeSource = [header](WebTimeSource::Answer answer) { answer(header); };
    }
    void Read() {
        // The routine is stored on the manager, where CheckPause can stop it and the tests can see
        // whether it is still running.
        manager->onlineTimeRoutine = manager->StartRoutine(GameClock::UpdateOnlineTime(*manager));
        Frames(1);
    }
    PopupClockWatch* OpenWatch() {
        engine::Templates::Register("Prefabs/Popup/PopupClockWatch", [](engine::GameObject* parent) {
            auto* root = ui_build::Stretched("watch", parent);
            root->AddComponent<PopupClockWatch>();
            return root;
        });
        // The pointer is filled by the open callback. It stays null if the popup has not opened
        // within the two frames, so the caller has to check it.
        PopupClockWatch* watch = nullptr;
        PopupManager::Instance()->Open<PopupClockWatch>([&](PopupClockWatch* p) { watch = p; });
        Frames(2);
        return watch;
    }

    DataManager store;
    GameManager* manager = nullptr;
    core_test::FakeCoreLinks links;
};

TEST_F(GameClockTest, TheWebTimeIsReadInTheDeviceZoneBeforeThePlayerTableArrives) {
    Read();
    const DateTime utc(1994, 11, 6, 8, 49, 37, engine::DateTimeKind::Utc);
    // The expected time is converted with the device's own zone, so the test holds on a machine in
    // whatever zone.
    EXPECT_EQ(manager->dateTime, utc.ToLocalTime());
    EXPECT_TRUE(manager->isOnlineTime);
    EXPECT_FALSE(manager->onlineTimeRoutine.IsRunning());
}

TEST_F(GameClockTest, TheEmbeddedSourceAnswersAReadableDateHeader) {
    const auto read = DateTime::ParseHttpDate(WebTimeSource::EmbeddedDateHeader());
    ASSERT_TRUE(read.has_value());
    // An HTTP date carries whole seconds only, so even a correct answer can trail the clock by a
    // fraction of a second. The check therefore allows a tolerance.
    EXPECT_LT(std::llabs((DateTime::UtcNow() - *read).Ticks()), 20'000'000LL);
    EXPECT_FALSE(WebTimeSource::IsAllowedAddress("http://time.example/"));
    EXPECT_TRUE(WebTimeSource::IsAllowedAddress("https://time.example/"));
}

TEST_F(GameClockTest, AFailedReadAsksToRetryAndTheRetryCanBeStopped) {
    // An answer that arrives but cannot be parsed counts as a failed read.
    CoinlessSource("not a date");
    Read();
    EXPECT_FALSE(manager->isOnlineTime);
    PopupMessage& box = PopupManager::Instance()->messageBox();
    ASSERT_TRUE(box.isShown());
    EXPECT_EQ(box.message(), "Please Check Device Online");

    // The retry's routine is kept, so a pause stops it before it answers.
    bool asked = false;
    // This source never calls its answer, which leaves the routine waiting. Otherwise it would be
    // finished before the pause could stop it.
    GameClock::Of(*manager).timeSource = [&](WebTimeSource::Answer) { asked = true; };
    box.ClickYes();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(manager->onlineTimeRoutine.IsRunning());
    manager->CheckPause();
    EXPECT_FALSE(manager->onlineTimeRoutine.IsRunning());

    CoinlessSource("Sun, 06 Nov 1994 08:49:37 GMT");
    box.Close();
    PopupManager::Instance()->Message(GameClock::kOfflineMessage, nullptr);
    Read();
    EXPECT_TRUE(manager->isOnlineTime);
}

TEST_F(GameClockTest, AConfiguredAddressThatIsNotHttpsShowsTheRetryBox) {
    // The plain http address is refused, and the player gets the same retry box as after an
    // unreadable answer.
    GameClock::Of(*manager).timeSource = WebTimeSource::ForAddress("http://time.example/");
    Read();
    EXPECT_FALSE(manager->isOnlineTime);
    EXPECT_TRUE(PopupManager::Instance()->messageBox().isShown());
    EXPECT_EQ(PopupManager::Instance()->messageBox().message(), GameClock::kOfflineMessage);
}

TEST_F(GameClockTest, AZoneUnknownToTheSystemComesFromTheTimeZoneTable) {
    // Time is an offset in seconds: 32400 is nine hours, so 20:00 on 1 March becomes 05:00 on 2
    // March.
    ASSERT_TRUE(store.LoadChart(
        "TimeZoneTable", ChartText({{"idx", "1"}, {"TimeZoneId", "Kestrava/Nine"}, {"Time", "32400"}})));
    const GameZone zone = GameClock::GetTimeZoneInfo("Kestrava/Nine");
    EXPECT_EQ(zone.kind(), GameZone::Kind::Fixed);
    const DateTime utc(2026, 3, 1, 20, 0, 0);
    EXPECT_EQ(zone.FromUtc(utc), DateTime(2026, 3, 2, 5, 0, 0));
    // The system's own zones need no table row. A name found in neither place, like an empty one,
    // falls back to the device zone.
    EXPECT_EQ(GameClock::GetTimeZoneInfo("Asia/Seoul").kind(), GameZone::Kind::System);
    EXPECT_EQ(GameClock::GetTimeZoneInfo("Nowhere/Else").kind(), GameZone::Kind::Device);
    EXPECT_EQ(GameClock::GetTimeZoneInfo("").kind(), GameZone::Kind::Device);
}

TEST_F(GameClockTest, TheClockMovesToThePlayersZoneOnceAndBackFromIt) {
    Read();
    const DateTime deviceTime = manager->dateTime;
    const DateTime utc(1994, 11, 6, 8, 49, 37);
    links.state = BackendState::DATA;
    // The player table has to be loaded before GetTable can hand out the object whose zone is set
    // on the next line.
    ASSERT_TRUE(store.LoadTable("PlayerData", ""));
    store.GetTable<PlayerData>()->timezone = "Asia/Seoul";
    GameClock::SetTimeZone(*manager);
    // The result is nine hours past UTC, 17:49:37, whatever zone the device was in, so the device
    // offset is taken out and not added to.
    EXPECT_EQ(manager->dateTime, utc.AddHours(9));
    // A second call (a sign-in again) does not shift the clock a second time.
    GameClock::SetTimeZone(*manager);
    EXPECT_EQ(manager->dateTime, utc.AddHours(9));
    // Back in the device zone after a sign-out.
    links.state = BackendState::NONE;
    GameClock::SetTimeZone(*manager);
    EXPECT_EQ(manager->dateTime, deviceTime);
}

TEST_F(GameClockTest, WithoutThePlayerTableTheDeviceZoneIsKept) {
    Read();
    const DateTime deviceTime = manager->dateTime;
    // The state alone is not enough to move the clock: here it says DATA, but no player table was
    // loaded.
    links.state = BackendState::DATA;
    GameClock::SetTimeZone(*manager);
    EXPECT_EQ(manager->dateTime, deviceTime);
}

TEST_F(GameClockTest, StepsBeforeTheDataIsLoadedAreDropped) {
    manager->dateTime = DateTime(2026, 5, 1, 10, 0, 0);
    links.state = BackendState::DATA;
    // DATA is still too early for the clock to run, so these five seconds are lost and not made up
    // later. After COMPLETE only the second step counts.
    GameClock::AddSeconds(*manager, 5.0);
    EXPECT_EQ(manager->dateTime, DateTime(2026, 5, 1, 10, 0, 0));
    links.state = BackendState::COMPLETE;
    GameClock::AddSeconds(*manager, 5.0);
    EXPECT_EQ(manager->dateTime, DateTime(2026, 5, 1, 10, 0, 5));
}

TEST_F(GameClockTest, ADayChangeIsAnnouncedOnceWithTheNewTimeStored) {
    links.state = BackendState::COMPLETE;
    PopupClockWatch* watch = OpenWatch();
    ASSERT_NE(watch, nullptr);
    links.hasLobby = true;
    std::vector<DateTime> seenByShop;
    GameClock::CheckPurchaseDates() = [&] { seenByShop.push_back(manager->dateTime); };

    // Half a second before midnight plus 1.2 seconds gives 00:00:00.7 on the next day, so this one
    // step crosses the date.
    const DateTime late = DateTime(2026, 5, 1, 23, 59, 59).AddMilliseconds(500);
    manager->dateTime = late;
    GameClock::AddSeconds(*manager, 1.2);
    ASSERT_EQ(watch->seen.size(), 1u);
    EXPECT_EQ(watch->seen[0], late.AddSeconds(1.2));
    // The purchase check runs while the old time is still stored, and the popups are updated after
    // the new one is. Swapping these steps would change what each of them sees.
    EXPECT_EQ(seenByShop, std::vector<DateTime>{late});
    EXPECT_EQ(links.lobbyRefreshes, 1);

    // An hour later it is 01:00:00.7 on the same day, so nothing is announced. The full day added
    // next crosses midnight once more.
    GameClock::AddSeconds(*manager, 3600.0);
    EXPECT_EQ(watch->seen.size(), 1u);
    GameClock::AddSeconds(*manager, 86400.0);
    EXPECT_EQ(watch->seen.size(), 2u);
    EXPECT_EQ(links.lobbyRefreshes, 2);
}

}  // namespace clock_test
