// The local mailbox: ids, the red dot, claims, the stored row and damaged rows.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/MailData.h"

namespace {

// Loads the mailbox on its own; the tests fill it through AddData or from a stored row.
class MailDataTest : public EventTableFixture {
protected:
    MailData& Mail(const std::string& raw = "") { return Table<MailData>(raw); }
};

TEST_F(MailDataTest, IdsFollowTheLargestAndRestartWhenEmpty) {
    MailData& mail = Mail();
    for (int i = 0; i < 3; ++i)
        mail.AddData("t", {}, "");
    // The ids were 0, 1 and 2. Raising the last to 4 makes a gap, so the largest id and the number
    // of mails no longer agree.
    mail.datas[2].id = 4;
    EXPECT_TRUE(mail.ReceiveData(1));
    mail.AddData("next", {}, "");
    // The new id is the largest plus one. With mail 1 gone, the number of mails would have given
    // 2.
    EXPECT_EQ(mail.datas.back().id, 5);
    EXPECT_FALSE(mail.ReceiveData(77));  // no such mail: nothing to credit
    EXPECT_EQ(mail.datas.size(), 3u);
    mail.ReceiveAll();
    mail.AddData("again", {}, "");
    // With no mail left there is no largest id, and numbering starts again at 0.
    EXPECT_EQ(mail.datas[0].id, 0);
    // One alert for each of the five mails added; claiming raises none.
    EXPECT_EQ(events.alerts.size(), 5u);
    EXPECT_EQ(events.alerts[0], (std::pair<int, int>{7, 0}));
}

TEST_F(MailDataTest, StoredMailReadsBackWithItsCategories) {
    MailData& mail = Mail();
    CostItem::Data box;
    box.category = ItemCategory::Randombox;
    box.typeId = 3;
    box.amount = 2;
    CostItem::Data hero;
    hero.category = ItemCategory::Hero;
    hero.typeId = 7;
    hero.amount = 1;
    mail.AddData("club Reward step : 1", {box, hero}, "");
    // The rewards are stored as numbers in parallel lists, so the reload shows that kind, id and
    // count come back together.
    MailData& again = Mail(Stored(mail));
    ASSERT_EQ(again.datas.size(), 1u);
    EXPECT_EQ(again.datas[0].title, "club Reward step : 1");
    ASSERT_EQ(again.datas[0].rewards.size(), 2u);
    EXPECT_EQ(again.datas[0].rewards[0].category, ItemCategory::Randombox);
    EXPECT_EQ(again.datas[0].rewards[1].typeId, 7);
    auto list = again.GetDatas();
    // A local mail shows its own id as the text of inDate.
    EXPECT_EQ(list[0].inDate, "0");
    EXPECT_TRUE(list[0].IsLocal());
    // The kind of reward decides which id field of the shown item is filled.
    EXPECT_EQ(list[0].items[0].item.randombox_id, 3);
    EXPECT_EQ(list[0].items[1].item.hero_id, 7);
}

TEST_F(MailDataTest, ALocalMailsRewardsAreTheStoredOnesOfEveryKind) {
    MailData& mail = Mail();
    CostItem::Data spirit(ItemCategory::Spirit, 4, 9);  // a kind no mail item can name
    CostItem::Data box(ItemCategory::Randombox, 3, 2);
    mail.AddData("club Reward step : 2", {spirit, box}, "2026-12-31 00:00:00");
    const MailList::Data shown = mail.GetDatas()[0];
    EXPECT_EQ(shown.expirationDate, "2026-12-31 00:00:00");
    EXPECT_EQ(shown.idx, 0);
    ASSERT_EQ(shown.items.size(), 2u);
    // The spirit fits none of the item's id fields, so they all stay at 0 while the count of 9 is
    // kept.
    EXPECT_EQ(shown.items[0].item.ToString(), "item_id : 0 | hero_id : 0 | randombox_id : 0 | shop_id : 0");
    EXPECT_EQ(shown.items[0].itemCount, 9);
    // The rewards come from the stored list and not from the shown items, or the spirit would be
    // lost.
    EXPECT_EQ(shown.GetRewardDatas(), (std::vector<CostItem::Data>{spirit, box}));
    EXPECT_EQ(shown.GetRewardData(), spirit);
}

TEST_F(MailDataTest, DamagedRowsKeepWhatReads) {
    MailData& mail = Mail(R"({"Ids": {"L": [{"N": "2"}, {"S": "x"}]},
                              "Titles": {"L": [{"S": "a"}]},
                              "RewardCategorys": {"L": [{"L": [{"N": "1"}, {"N": "2"}]}]},
                              "RewardIds": {"L": [{"L": [{"N": "1001"}]}]},
                              "RewardCount": {"L": [{"L": [{"N": "5"}, {"N": "1"}]}]}})");
    // The number of ids decides how many mails there are. The second mail has no entry in the
    // other columns and gets an empty title and no rewards.
    ASSERT_EQ(mail.datas.size(), 2u);
    EXPECT_EQ(mail.datas[0].id, 2);
    // Two kinds and two counts but one id leave a single complete reward.
    EXPECT_EQ(mail.datas[0].rewards.size(), 1u);  // cut to the shortest inner list
    // The text where a number belongs is read as 0, and the mail is kept.
    EXPECT_EQ(mail.datas[1].id, 0);
    EXPECT_TRUE(mail.datas[1].title.empty());
    EXPECT_TRUE(mail.datas[1].rewards.empty());
    EXPECT_TRUE(Mail("{}").datas.empty());
}

}  // namespace
