// The roulette: the day's count and the cooldown, a spin from its video to its prize, the stop, a refused
// video, the close refused while spinning, a box that opens at once, and an empty table.
#include "popups/PopupRoulette.h"

#include <gtest/gtest.h>

#include "base/DateExtensions.h"
#include "data/player/RandomBoxData.h"
#include "data/player/RouletteData.h"
#include "data/tables/Roulette.h"
#include "popups/PopupBoxReward.h"
#include "popups/PopupsWorldTest.h"

namespace {

// Follows a roulette spin from the video question through the turning wheel to the payment, along
// with the daily limit and the cooldown that decide which button shows. The spin count and the
// last spin's time live in the player's table, the prizes in a chart whose weights a test can
// shift to make the draw certain. The prize is fixed when the spin starts; the count and the
// balance change only when it ends. Countdowns run on frames, while `now` moves only by hand, so
// timing tests have to advance both.
class PopupRouletteTest : public popups_test::PopupsWorldTest {
protected:
    RouletteData& Spins() { return *store.GetTable<RouletteData>(); }
    std::vector<RouletteInfo>& Rows() { return store.GetChart<Roulette>()->rows; }
    // Every weight on row `prize`.
    void Rig(int prize) {
        for (size_t i = 0; i < Rows().size(); ++i)
            Rows()[i].reward_rate = static_cast<int>(i) == prize ? 100.0f : 0.0f;
    }
    PopupRoulette* OpenRoulette() { return Open<PopupRoulette>(); }
    static bool Shown(const engine::ObjectRef<engine::GameObject>& button) { return button->activeSelf(); }
    // Answers the test advert's question.
    void AnswerVideo(bool watched) {
        ASSERT_TRUE(popups->messageBox().isShown());
        if (watched)
            popups->messageBox().ClickYes();
        else
            popups->messageBox().ClickNo();
        world.RunFrames(1);
    }
};

TEST_F(PopupRouletteTest, TheCountAndTheCooldownDecideTheButton) {
    // All 5 spins are used. The last was an hour ago, past the cooldown, so only the count can
    // hide the spin button.
    Spins().count = 5;
    Spins().lastShowTime = DateExtensions::ToAll(now.AddMinutes(-60));
    PopupRoulette* popup = OpenRoulette();
    EXPECT_EQ(popup->remainCountText->text(), "0 / 5");
    EXPECT_TRUE(Shown(popup->buttonComplete));
    EXPECT_FALSE(Shown(popup->buttonAdvertise) || Shown(popup->buttonRemainTime) || Shown(popup->buttonStop));

    Spins().count = 2;
    Spins().lastShowTime = DateExtensions::ToAll(now.AddMinutes(-10));
    // The table was changed directly, so the popup has to be redrawn. 5 - 2 = 3 spins are left,
    // and 10 of the 30 minutes have passed, which leaves 20.
    popup->UpdatePopup();
    EXPECT_EQ(popup->remainCountText->text(), "3 / 5");
    EXPECT_TRUE(Shown(popup->buttonRemainTime));
    EXPECT_EQ(popup->remainTimeText->text(), "00:20:00");
    Screenshot("popup_roulette_cooldown");
    // Just over one second of frames; `now` stands still, so the text counts down by itself.
    world.RunFrames(61);
    EXPECT_EQ(popup->remainTimeText->text(), "00:19:59");

    // Two seconds left: the countdown reaches 0 and the redraw finds the cooldown over.
    Spins().lastShowTime = DateExtensions::ToAll(now.AddSeconds(-(30 * 60 - 2)));
    // The last spin was 30 * 60 - 2 = 1798 seconds ago.
    popup->UpdatePopup();
    EXPECT_EQ(popup->remainTimeText->text(), "00:00:02");
    // Moves the clock one second past the end, because the redraw at 0 works the cooldown out from
    // `now` again. With the old time it would find two seconds still left.
    now = now.AddSeconds(3);
    world.RunFrames(70);
    EXPECT_TRUE(Shown(popup->buttonRemainTime));  // 1 shown, no redraw yet
    world.RunFrames(60);
    EXPECT_TRUE(Shown(popup->buttonAdvertise));
    EXPECT_FALSE(Shown(popup->buttonRemainTime));
}

TEST_F(PopupRouletteTest, ASpinStopsOnTheDrawnPrizeAndPaysOnceAndARefusedVideoUsesNothing) {
    Rig(1);  // 10 gems
    PopupRoulette* popup = OpenRoulette();
    ASSERT_TRUE(Shown(popup->buttonAdvertise));
    ASSERT_TRUE(Click(popup->gameObject(), PopupRoulette::kSpinButton));
    AnswerVideo(false);
    EXPECT_FALSE(popup->isWait);
    // An unwatched video costs no spin and leaves the popup ready for the next try.
    EXPECT_EQ(Spins().count, 0);

    const int gems = Balance(ItemType::Gem);
    ASSERT_TRUE(Click(popup->gameObject(), PopupRoulette::kSpinButton));
    AnswerVideo(true);
    ASSERT_TRUE(popup->isWait);
    // The wheel repeats the table listCount times, and the target is row 1 in the last copy. With
    // 6 rows and 3 copies that would be 1 + 6 * 2 = 13.
    EXPECT_EQ(popup->targetIdx, 1 + popup->length * (popup->listCount - 1));
    // Known before the stop button is touched, so the moment of the stop has no influence on the
    // prize.
    EXPECT_EQ(popup->currentReward, CostItem::Data(ItemType::Gem, 10));
    EXPECT_TRUE(Shown(popup->buttonStop));
    world.RunFrames(20);
    Screenshot("popup_roulette_spinning");
    popup->Close();  // refused while spinning
    world.RunFrames(2);
    EXPECT_EQ(popups->GetCurrentPopup<PopupRoulette>(), popup);

    ASSERT_TRUE(Click(popup->gameObject(), PopupRoulette::kStopButton));
    world.RunFrames(30);
    popup->ClickStopButton();  // a second stop changes nothing
    world.RunFrames(20);
    EXPECT_EQ(Spins().count, 0);  // paid one second after the first stop
    // 30 + 20 + 15 = 65 frames since the first stop, just over a second. Had the second stop
    // restarted the wait, only 35 would have passed and nothing would be paid yet.
    world.RunFrames(15);
    EXPECT_EQ(Spins().count, 1);
    EXPECT_EQ(Balance(ItemType::Gem), gems + 10);
    EXPECT_FALSE(popup->isWait);
    // The row in the middle must be the target, so that the wheel shows the prize that was paid.
    EXPECT_EQ(popup->rewardScroll->CentreIndex(), popup->targetIdx);
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(Shown(popup->buttonRemainTime));  // the cooldown starts
}

TEST_F(PopupRouletteTest, ABoxThatOpensAtOnceShowsItsOpeningOverTheRewardPopup) {
    Rig(4);  // the wooden box, no waiting time
    PopupRoulette* popup = OpenRoulette();
    ASSERT_TRUE(Click(popup->gameObject(), PopupRoulette::kSpinButton));
    AnswerVideo(true);
    // Stop is never pressed here: the spin ends by itself within these frames.
    world.RunFrames(90);
    ASSERT_NE(RewardPopup(), nullptr);
    ASSERT_NE(popups->GetCurrentPopup<PopupBoxReward>(), nullptr);
    // Both popups are open, and the lookup without a type gives the one in front.
    EXPECT_EQ(popups->GetCurrentPopup(), popups->GetCurrentPopup<PopupBoxReward>());
}

TEST_F(PopupRouletteTest, AnEmptyTableShowsOnlyTheCompleteButtonAndRefusesSpins) {
    Rows().clear();
    PopupRoulette* popup = OpenRoulette();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->rewardScroll->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(popup->buttonComplete));
    // Called directly, since the button is hidden. With no rows there is nothing to draw, so it
    // must return before asking for a video.
    popup->ClickAdvertise();
    world.RunFrames(2);
    EXPECT_FALSE(popups->messageBox().isShown());
    EXPECT_FALSE(popup->isWait);
}

}  // namespace
