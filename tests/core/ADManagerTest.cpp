// Rewarded ads: the ads-free shortcut, the test dialog, one answer per request, the load back-off.
#include "core/ADManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/CoreWorldTest.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerTableFeedback.h"
#include "engine/ui/EventSystem.h"
#include "support/ui/UiTestKit.h"

namespace {

// Drives the rewarded-ad manager through each way a request can end: at once for an ads-free
// player, by the buttons of the test dialog, through a simulated ad network, or not yet while no
// ad is loaded. The fixture gathers three kinds of evidence: the results passed to the callback,
// the Ad_Watch amount reported to the mission counter, and the log_ad_view events read back from
// the analytics file. The network's fill flag decides whether a load succeeds, and a load is
// answered only when a frame runs. The counter and the ads-free source are process-wide hooks, so
// TearDown has to remove them.
class AdWatchCounter : public PlayerTableFeedback {
public:
    void NewbieUpdateMission(MissionType type, int, int val) override {
        if (type == MissionType::Ad_Watch)
            watched += val;
    }
    int watched = 0;
};

class ADManagerTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        // Every profile is set, so the tests need not know which server is current; without fbLog
        // no event would reach the file that AdViews reads.
        for (auto& info : game->serverSettings) {
            info.fbLog = true;
            info.isAdvertiseTest = false;
        }
        engine::EventSystem::EnsureExists();
        PopupManager::Instance();
        ASSERT_TRUE(store.LoadTable(MissionData::kTableName, ""));
        PlayerTableFeedback::Set(&counter);
        ads = ADManager::Instance();
        ads->rewardId = "0123456789abcdef";
        AnalyticsManager::Instance();
        Frames(1);
    }
    void TearDown() override {
        // The registered counter is a member of this fixture, so the hook must be cleared before
        // the fixture is destroyed or it would dangle.
        PlayerTableFeedback::Set(nullptr);
        ADManager::SetAdsFreeSource({});
    }

    void SetAdvertiseTest(bool on) {
        for (auto& info : game->serverSettings)
            info.isAdvertiseTest = on;
    }
    // Reads one JSON object per line. A file that does not exist yields an empty list, while a
    // malformed line throws and fails the test.
    std::vector<nlohmann::json> AdViews() {
        std::vector<nlohmann::json> views;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == "log_ad_view")
                views.push_back(event);
        }
        return views;
    }
    static std::string Param(const nlohmann::json& event, const std::string& key) {
        for (const auto& p : event["params"]) {
            if (p["key"] == key)
                return p["value"];
        }
        // A marker instead of an empty string, so a missing key cannot pass for a parameter whose
        // value is empty.
        return "<none>";
    }
    ADManager::AdvertiseCallback Record() {
        return [this](ADManager::Result result) { answers.push_back(result); };
    }

    DataManager store;
    AdWatchCounter counter;
    GameManager* game = nullptr;
    ADManager* ads = nullptr;
    std::vector<ADManager::Result> answers;
    testing_support::UiTestKit kit{world};
};

TEST_F(ADManagerTest, AnAdsFreePlayerIsRewardedAtOnceAndTheRequestIsStillReported) {
    ADManager::SetAdsFreeSource([] { return true; });
    // Minus one means the callback never ran, which a plain 0 could not be told apart from an
    // answer given before counting.
    int watchedWhenAnswered = -1;
    ads->ShowRewardVideo("Roulette", [&](ADManager::Result result) {
        answers.push_back(result);
        watchedWhenAnswered = counter.watched;
    });
    // No frame runs between the request and this check, so the answer must come inside the call
    // itself.
    EXPECT_EQ(answers, std::vector<ADManager::Result>{ADManager::Result::SUCCESS});
    EXPECT_EQ(watchedWhenAnswered, 1);  // counted before the answer
    const auto views = AdViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(Param(views[0], "type"), "Roulette");
    EXPECT_EQ(Param(views[0], "skip_flag"), "1");
    // Nine common fields, as listed in the analytics tests, plus type and skip_flag make eleven.
    EXPECT_EQ(views[0]["params"].size(), 11u);
}

TEST_F(ADManagerTest, TheTestDialogGrantsOnYesAndCancelsOnNo) {
    SetAdvertiseTest(true);
    ads->ShowRewardVideo("Mission_12", Record());
    EXPECT_TRUE(kit.IsTextOnScreen("Advertise TEST"));
    EXPECT_TRUE(kit.IsTextOnScreen("this is Advertise TEST!\nDo you want reward?"));
    ASSERT_TRUE(kit.Click("No"));
    EXPECT_EQ(answers, std::vector<ADManager::Result>{ADManager::Result::FAIL});
    EXPECT_EQ(counter.watched, 0);

    ads->ShowRewardVideo("Mission_12", Record());
    ASSERT_TRUE(kit.Click("Yes"));
    EXPECT_EQ(answers, (std::vector<ADManager::Result>{ADManager::Result::FAIL, ADManager::Result::SUCCESS}));
    EXPECT_EQ(counter.watched, 1);
    const auto views = AdViews();
    // The refused request is reported too: two requests, two events, whatever the answer was.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(Param(views[1], "skip_flag"), "2");
}

TEST_F(ADManagerTest, AShownVideoAnswersOnceThoughDisplayAndRewardBothReport) {
    // Must be set before the load is answered, otherwise the first frame would bring a failure and
    // a retry wait.
    ads->network().fill = true;
    ads->Initialize();
    Frames(1);  // the first ad arrives
    ads->ShowRewardVideo("Shop", Record());
    EXPECT_EQ(ads->network().shows(), 1);
    EXPECT_EQ(answers, std::vector<ADManager::Result>{ADManager::Result::SUCCESS});
    EXPECT_EQ(counter.watched, 1);
    // Late reports for a request that is already answered must add no second result.
    ads->CompleteVideo();
    ads->CancelVideo();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ADManagerTest, WithoutAnAdTheRequestWaitsAndAToastSaysSo) {
    ads->ShowRewardVideo("Shop", Record());
    EXPECT_TRUE(answers.empty());
    const auto toasts = PopupManager::Instance()->currentSimpleMessages();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), TextManager::Get("Popup/Notice/Shop/No_Ads_Retry")),
              toasts.end());
    // The test never calls Initialize itself, yet exactly one load has been asked for by now.
    EXPECT_EQ(ads->network().loadRequests(), 1);
}

TEST_F(ADManagerTest, FailedLoadsBackOffDoublingToSixtyFourAndALoadResetsIt) {
    ads->Initialize();
    // Needs a load in flight and leaves a new one in flight, which is why the calls can be
    // chained. For a wait of 2 it steps 1.5 seconds and expects no new load, then 0.6 more,
    // reaching 2.1, and expects exactly one.
    auto failOnce = [&](float expectedWait) {
        const int loads = ads->network().loadRequests();
        Frames(1);  // the load fails
        EXPECT_FLOAT_EQ(ads->scheduledRetryDelay(), expectedWait);
        world.Step(expectedWait - 0.5f);
        EXPECT_EQ(ads->network().loadRequests(), loads) << "retried early after " << expectedWait;
        world.Step(0.6f);
        EXPECT_EQ(ads->network().loadRequests(), loads + 1) << "no retry after " << expectedWait;
    };
    // The seventh failure repeats 64 and so proves the cap.
    for (float wait : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f})
        failOnce(wait);
    ads->network().fill = true;
    // The retry left in flight by the last failOnce now finds an ad, which clears the attempt
    // count.
    Frames(1);
    EXPECT_EQ(ads->retryAttempt, 0);
    ads->network().fill = false;
    // A successful load schedules no further one, so the next failure needs a load requested by
    // hand.
    ads->LoadRewardedAd();
    failOnce(2.0f);
}

TEST(ADManagerRetry, DelayIsTwoToTheAttemptsCappedAtSix) {
    EXPECT_FLOAT_EQ(ADManager::RetryDelaySeconds(1), 2.0f);
    EXPECT_FLOAT_EQ(ADManager::RetryDelaySeconds(3), 8.0f);
    EXPECT_FLOAT_EQ(ADManager::RetryDelaySeconds(6), 64.0f);
    // The exponent stops at six: 40 attempts still give 2 to the 6th, 64 seconds.
    EXPECT_FLOAT_EQ(ADManager::RetryDelaySeconds(40), 64.0f);
}

}  // namespace
