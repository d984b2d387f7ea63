// Mail records: the service's answers read member by member, an attached item as a reward by its kind
// (a shop item as its row's first product), and a server mail's rewards.
#include "data/player/MailList.h"

#include <gtest/gtest.h>

#include "data/ChartFixture.h"

namespace {

using nlohmann::json;

// Loads the two charts a mail item can refer to: an item row, which gives a currency its type, and
// a shop row with two products.
class MailListTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        Load("Item", {{{"item_id", "6"}, {"item_category", "Currency"}, {"item_type", "Gem"}}});
        // The columns are read by position, so the first product is 3 of hero 12 and the second is
        // 100 of item 6.
        Load("Shop", {{{"shop_id", "501"},
                       {"product_categorys", "Hero,Currency"},
                       {"product_ids", "12,6"},
                       {"product_counts", "3,100"}}});
    }
    // Wraps the item in the shape the service sends, so each case also passes through FromJson.
    static MailList::ItemData ItemOf(json info, int count) {
        return MailList::ItemData::FromJson({{"item", std::move(info)}, {"itemCount", count}});
    }
};

TEST_F(MailListTest, AnItemBecomesTheRewardItsSetIdNames) {
    struct Case {
        const char* name;
        json info;
        CostItem::Data reward;
    };
    // The item type is looked up in the Item chart, so the chart must be loaded before this line.
    // The last check of the test confirms that the lookup worked.
    CostItem::Data gem(ItemCategory::Currency, 6, 40);
    // This reward has a kind and an amount but no id, so its fields are set one by one.
    CostItem::Data adsFree;
    adsFree.category = ItemCategory::AdsFree;
    adsFree.amount = 40;
    // A shop item takes its count from the shop row, 3 here, and ignores the 40 of the mail. An
    // unknown shop row or an item with no id set gives a default reward. When two ids are set, the
    // item id is used.
    const Case cases[] = {
        {"currency", {{"item_id", 6}}, gem},
        {"hero", {{"hero_id", 12}}, CostItem::Data(ItemCategory::Hero, 12, 40)},
        {"box", {{"randombox_id", 2}}, CostItem::Data(ItemCategory::Randombox, 2, 40)},
        {"ads-free", {{"ads_free", true}}, adsFree},
        {"shop row: its first product as listed",
         {{"shop_id", 501}},
         CostItem::Data(ItemCategory::Hero, 12, 3)},
        {"no such shop row", {{"shop_id", 999}}, CostItem::Data()},
        {"nothing set", json::object(), CostItem::Data()},
        {"the item id wins", {{"item_id", 6}, {"hero_id", 12}}, gem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CostItem::Data(ItemOf(c.info, 40)), c.reward) << c.name;
    EXPECT_EQ(gem.itemType, ItemType::Gem);
}

TEST_F(MailListTest, AnswersAreReadMemberByMemberAndBrokenOnesGiveNothing) {
    // The second list entry is a plain string, to test an element that is not an object.
    const json answer = {
        {"postList",
         {{{"inDate", "m1"},
           {"title", "Mail/Welcome/Title"},
           {"content", "Mail/Welcome/Desc"},
           {"author", "Kestrava"},
           {"sentDate", "2026-12-01T00:00:00.000Z"},
           {"expirationDate", "2099-12-31T23:59:59.000Z"},
           {"idx", "not a number"},
           {"items", json::array({json{{"item", {{"item_id", 6}}}, {"itemCount", 300}, {"chartName", "Item"}}})}},
          "not a mail"}}};
    const std::vector<MailList::Data> list = MailList::PostList(answer);
    // The broken entry is kept as a mail with default values, so the list has as many elements as
    // the answer.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].inDate, "m1");
    EXPECT_EQ(list[0].author, "Kestrava");
    EXPECT_EQ(list[0].idx, 0);  // mistyped: kept at its default
    EXPECT_FALSE(list[0].IsLocal());
    ASSERT_EQ(list[0].items.size(), 1u);
    EXPECT_EQ(list[0].items[0].chartName, "Item");
    EXPECT_EQ(list[0].GetRewardDatas(),
              (std::vector<CostItem::Data>{CostItem::Data(ItemCategory::Currency, 6, 300)}));
    EXPECT_TRUE(list[1].items.empty());
    // A mail without items has no first reward, and the result is empty instead of a default
    // reward.
    EXPECT_FALSE(list[1].GetRewardData().has_value());

    // Covers a null answer, a list in place of an object, and a known member of the wrong type.
    // Each reader gets all four, so it also meets answers that lack its own member.
    for (const json& broken : {json(), json::array(), json{{"postList", "x"}}, json{{"postItems", 3}}}) {
        EXPECT_TRUE(MailList::PostList(broken).empty()) << broken;
        EXPECT_TRUE(MailList::PostItems(broken).empty()) << broken;
        EXPECT_TRUE(MailList::PostItemsAll(broken).empty()) << broken;
    }
    // There is one inner list per mail. The empty one keeps its place, so the item with count 2 is
    // found at index 1.
    const auto all = MailList::PostItemsAll(
        {{"postItems", json::array({json::array(), json::array({json{{"itemCount", 2}}})})}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].empty());
    EXPECT_EQ(all[1][0].itemCount, 2);
}

}  // namespace
