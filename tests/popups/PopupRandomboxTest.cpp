// The random-box preview's ranges and its start of the waiting time, and the box-opening show: reveals
// one at a time, close requests during and after a reveal, the skip, merged and dropped rewards, a
// restart and a show with nothing left to show.
#include "popups/PopupBoxReward.h"

#include <gtest/gtest.h>

#include "base/ExtensionMethods.h"
#include "data/player/RandomBoxData.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "popups/PopupRandombox.h"
#include "popups/PopupsWorldTest.h"

namespace {

// Checks the ranges a box preview shows, the start of its waiting time, and the step-by-step show
// of opened rewards. SetData drops and merges the rewards and starts the first reveal. What Close
// does then depends on the state: it finishes a running reveal, moves on after a finished one,
// turns to the full list after the last, and closes the popup from there. The tests pick the state
// by the number of frames they run, so these numbers depend on the length of the delay and the
// fade.
class PopupRandomboxTest : public popups_test::PopupsWorldTest {
protected:
    int ItemId(ItemType type) { return store.GetChart<Item>()->GetFirst(type)->item_id; }
    // The rewards are captured by value, so the callback doesn't depend on the caller's temporary
    // list.
    PopupBoxReward* Show(const std::vector<CostItem::Data>& rewards) {
        return Open<PopupBoxReward>([rewards](PopupBoxReward* popup) { popup->SetData(7002, rewards); });
    }
    std::string Count(PopupBoxReward* popup) { return popup->rewardRemainCount->text(); }
    // Builds the expected text from the same translated template, so the checks hold in whichever
    // language is loaded.
    std::string CountOf(int left) {
        return ExtensionMethods::FormatPlaces(TextManager::Get("Popup/BoxReward/Count"),
                                              {std::to_string(left)});
    }
    // Waits out the reveal's delay and fade.
    void RevealDone() { world.RunFrames(60); }
};

TEST_F(PopupRandomboxTest, ThePreviewReadsPositionsFromTheFirstContentRowAndSpansEveryRow) {
    const int gold = ItemId(ItemType::Gold);
    const int gem = ItemId(ItemType::Gem);
    // The four lists run in parallel: position i names one item's category, id, least and greatest
    // count.
    auto content = [](std::vector<ItemCategory> categories, std::vector<int> ids, std::vector<int> least,
                      std::vector<int> most) {
        RandomboxContainInfo row;
        row.item_category = std::move(categories);
        row.item_ids = std::move(ids);
        row.item_counts_min = std::move(least);
        row.item_counts_max = std::move(most);
        return row;
    };
    const RandomboxContainInfo first =
        content({ItemCategory::Currency, ItemCategory::Spirit}, {gem, 3}, {5, 1}, {10, 1});
    const RandomboxContainInfo second =
        content({ItemCategory::Currency, ItemCategory::Currency}, {gold, gem}, {2, 1}, {20, 1});
    // The position is found in the first row but read in every row, whatever stands there. Gems
    // are at position 0 of `first`, where `second` holds gold, so gold's 2 and 20 enter the gem
    // range: min(5, 2) = 2 and max(10, 20) = 20.
    const std::vector<const RandomboxContainInfo*> rows{&first, &second};
    // Gems at position 0 of the first row: 5 (first) and 2 (second) as least, 20 as greatest.
    EXPECT_EQ(PopupRandombox::RangeAt(rows, gem, ItemCategory::Currency), "2 ~ 20");
    // Gold only in the second row: not shown.
    EXPECT_EQ(PopupRandombox::RangeAt(rows, gold, ItemCategory::Currency), std::nullopt);
    // Spirits by category at position 1: 1 everywhere gives one number.
    EXPECT_EQ(PopupRandombox::RangeAt(rows, 0, ItemCategory::Spirit), "1");
    EXPECT_EQ(PopupRandombox::RangeAt({}, gem, ItemCategory::Currency), std::nullopt);
}

TEST_F(PopupRandomboxTest, ThePreviewShowsTheBoxAndItsStartBeginsTheWaiting) {
    RandomBoxData& boxes = *store.GetTable<RandomBoxData>();
    boxes.Charge(7003, 1);
    const int slot = 0;
    ASSERT_EQ(boxes.boxIds[slot], 7003);
    const RandomboxInfo box = *store.GetChart<Randombox>()->Get(7003);
    PopupRandombox* popup = Open<PopupRandombox>([box, slot](PopupRandombox* p) { p->SetData(box, slot); });
    ASSERT_NE(popup, nullptr);
    // The wait hasn't begun, so the box's whole waiting time is shown.
    EXPECT_EQ(popup->remainTimeText->text(), "04:00:00");
    EXPECT_TRUE(popup->rewardObjHero->activeSelf());
    // A least count of 0 still makes a range: the box may hold no hero at all.
    EXPECT_EQ(popup->rewardTextHero->text(), "0 ~ 2");
    Screenshot("popup_randombox");
    ASSERT_TRUE(Click(popup->gameObject(), PopupRandombox::kOpenButton));
    world.RunFrames(2);
    // Starting the wait writes the slot's finish date, which was empty until then, and closes the
    // preview.
    EXPECT_FALSE(boxes.finishDates[slot].empty());
    EXPECT_EQ(popups->GetCurrentPopup<PopupRandombox>(), nullptr);
}

TEST_F(PopupRandomboxTest, EachCloseMovesTheShowOnAndTheLastClosesIt) {
    PopupBoxReward* popup =
        Show({CostItem::Data(ItemType::Gold, 100), CostItem::Data(ItemType::Gem, 5),
              CostItem::Data(ItemCategory::Hero, store.GetChart<Hero>()->rows.front().hero_id, 1)});
    ASSERT_NE(popup, nullptr);
    // The counter leaves out the reward being revealed: three rewards give 2, then 1, then 0.
    EXPECT_EQ(Count(popup), CountOf(2));
    RevealDone();
    EXPECT_FALSE(popup->isShowing);
    EXPECT_EQ(popup->openingRewardItemCG->alpha(), 1.0f);
    Screenshot("popup_box_reward_reveal");
    popup->Close();
    EXPECT_EQ(popup->currentIdx, 1);
    EXPECT_EQ(Count(popup), CountOf(1));
    // A Close during the fade would only finish the reveal, so each one has to run out before the
    // next step.
    RevealDone();
    popup->Close();
    EXPECT_EQ(Count(popup), CountOf(0));
    RevealDone();
    popup->Close();
    EXPECT_TRUE(popup->isComplete);
    // The final list holds all three rewards, not just the last one shown.
    EXPECT_EQ(popup->rewardList->GetDatas().size(), 3u);
    EXPECT_FALSE(popup->skipObj->activeSelf());
    world.RunFrames(2);
    Screenshot("popup_box_reward_list");
    popup->Close();
    world.RunFrames(2);
    EXPECT_EQ(popups->GetCurrentPopup<PopupBoxReward>(), nullptr);
}

TEST_F(PopupRandomboxTest, ACloseDuringTheFadeShowsTheResultAndASkipBeforeItStopsTheFade) {
    PopupBoxReward* popup = Show({CostItem::Data(ItemType::Gold, 100), CostItem::Data(ItemType::Gem, 5)});
    // Starts the show again so that the 30 frames below count from here, whatever ran while the
    // popup was opening.
    popup->SetData(7002, {CostItem::Data(ItemType::Gold, 100), CostItem::Data(ItemType::Gem, 5)});
    world.RunFrames(30);  // past the delay, inside the fade
    ASSERT_TRUE(popup->isShowing);
    popup->Close();
    EXPECT_FALSE(popup->isShowing);
    EXPECT_EQ(popup->openingRewardItemCG->alpha(), 1.0f);
    // Ending the fade early is a step of its own: the first reward stays and the show doesn't move
    // on.
    EXPECT_EQ(popup->currentIdx, 0);

    popup->SetData(7002,
                   {CostItem::Data(ItemType::Gold, 100), CostItem::Data(ItemType::Gem, 5)});  // restarts
    EXPECT_EQ(popup->currentIdx, 0);
    EXPECT_TRUE(popup->isShowing);
    world.RunFrames(5);  // still in the wait before the fade
    ASSERT_TRUE(Click(popup->gameObject(), PopupBoxReward::kSkipButton));
    EXPECT_TRUE(popup->isComplete);
    // Long enough for the wait and the fade to have run their course. A fade that survived the
    // skip would have raised the alpha above 0 by now.
    world.RunFrames(60);
    EXPECT_FALSE(popup->openingRewardItem->gameObject()->activeSelf());
    EXPECT_EQ(popup->openingRewardItemCG->alpha(), 0.0f);
}

TEST_F(PopupRandomboxTest, RewardsOfNothingAreDroppedAndLikeOnesMerged) {
    PopupBoxReward* popup = Show({CostItem::Data(ItemType::Gold, 100), CostItem::Data(ItemType::Gem, 0),
                                  CostItem::Data(ItemType::Gold, 50)});
    ASSERT_EQ(popup->rewards.size(), 1u);
    // 100 + 50 gold become one entry and the 0 gems are gone, so nothing is left after the first
    // reveal.
    EXPECT_EQ(popup->rewards[0].amount, 150);
    EXPECT_EQ(Count(popup), CountOf(0));

    // With every reward dropped there is nothing to reveal: the show is complete at once, and a
    // single Close ends it.
    popup->SetData(7002, {CostItem::Data(ItemType::Gem, 0)});
    EXPECT_TRUE(popup->isComplete);
    EXPECT_TRUE(popup->rewardList->GetDatas().empty());
    popup->Close();
    world.RunFrames(2);
    EXPECT_EQ(popups->GetCurrentPopup<PopupBoxReward>(), nullptr);
}

}  // namespace
