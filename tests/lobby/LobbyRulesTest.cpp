// The lobby pages' rules that need no screen: the season pass's step and progress, the nearest chapter,
// the daily re-roll offer, the renewal countdowns, the recommended groups' open sizes, the world tree's
// node positions, its refusals in order and its effect texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/WorldtreeData.h"
#include "engine/DateTime.h"
#include "lobby/MainPageBattle.h"
#include "lobby/MainPageWorldTree.h"
#include "lobby/MainRecommendShopGroupListItem.h"
#include "lobby/ShopGroupListItem.h"
#include "support/WorldFixture.h"

namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// Builds the JSON text that DataManager::LoadChart is given here: one object per row under "rows",
// with each cell wrapped as {"S": text}. Numbers travel as text too, so a step of 2 becomes
// {"step": {"S": "2"}}.
std::string Chart(const std::vector<Row>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const Row& row : rows) {
        // Starts as an explicit object because a default json value is null: a row without columns
        // still becomes {} instead of null.
        nlohmann::json cells = nlohmann::json::object();
        for (const auto& [column, text] : row)
            cells[column] = {{"S", text}};
        list.push_back(cells);
    }
    return nlohmann::json{{"rows", list}}.dump();
}

class LobbyRulesTest : public testing_support::WorldTest {
protected:
    // ASSERT_TRUE leaves only this helper, not the test that called it: after a failed load the
    // test is marked failed but its next statements still run.
    void LoadChart(const std::string& name, const std::vector<Row>& rows) {
        TableError error;
        ASSERT_TRUE(store.LoadChart(name, Chart(rows), &error)) << error.ToString();
    }
    // The static rules under test, such as PassProgressOf and LevelupRefusal, get no store as an
    // argument, so a test must have filled the current store before it calls them.
    DataManager store;
};

// Only the four values the progress rule depends on vary. The reward columns and the shop id are
// the same in each row, and the ids must differ between the rows of one chart.
Row PassRow(int id, const char* type, int step, int need) {
    return {{"shoppass_id", std::to_string(id)},
            {"pass_type", type},
            {"shop_id", "1"},
            {"step", std::to_string(step)},
            {"reward_category", "Currency"},
            {"reward_id", "6"},
            {"reward_count", "1"},
            {"required_pp_count", std::to_string(need)}};
}

// Each need is the cost of its own step, not a running total: 299 points less the 100 of step 1
// leave 199 of the 200 for step 2. The Gold row takes no part; if its 50 were counted, 100 points
// would not land on step 2 at 0. Past 300 points the Repeat step takes over, and rewards already
// received are subtracted: 700 - 300 - 2 * 150 = 100.
TEST_F(LobbyRulesTest, ThePassShowsTheFirstStepNotReachedOrTheRepeatStepBeyondThemAll) {
    LoadChart("ShopPass", {PassRow(1, "Normal", 1, 100), PassRow(2, "Normal", 2, 200),
                           PassRow(3, "Gold", 1, 50), PassRow(4, "Repeat", 3, 150)});
    const struct {
        int points, repeats, step, progress, need;
    } cases[] = {
        {0, 0, 1, 0, 100},      // nothing yet
        {99, 0, 1, 99, 100},    // just below the first need
        {100, 0, 2, 0, 200},    // exactly the first need: the second step at 0
        {299, 0, 2, 199, 200},  // the last Normal step almost done
        {300, 0, 3, 0, 150},    // every Normal step passed: the Repeat step
        {700, 2, 3, 100, 150},  // beyond them, less the repeat rewards received
    };
    for (const auto& c : cases) {
        // The result is optional and is dereferenced below, so the fatal assertion has to come
        // first; it ends the test at the first case without a value.
        const auto progress = MainPageBattle::PassProgressOf(c.points, c.repeats);
        ASSERT_TRUE(progress) << c.points;
        EXPECT_EQ(progress->step, c.step) << c.points;
        EXPECT_EQ(progress->progress, c.progress) << c.points;
        EXPECT_EQ(progress->need, c.need) << c.points;
        // The casts keep the expected ratio from being an integer division, which would turn 99 /
        // 100 into 0.
        EXPECT_FLOAT_EQ(progress->fill, static_cast<float>(c.progress) / static_cast<float>(c.need))
            << c.points;
    }
}

TEST_F(LobbyRulesTest, APassWithoutARepeatRowHasNoProgressAndANeedOfZeroFillsTheBar) {
    LoadChart("ShopPass", {PassRow(1, "Normal", 1, 100)});
    // Ten points lie well inside the Normal step of 100, yet there is no result: the Repeat row is
    // required even before it is reached.
    EXPECT_FALSE(MainPageBattle::PassProgressOf(10, 0));
    // Declared only after the check above, because that check still has to see the fixture's store
    // with its single Normal row.
    DataManager second;  // the current store from here on
    ASSERT_TRUE(
        second.LoadChart("ShopPass", Chart({PassRow(1, "Normal", 1, 100), PassRow(2, "Repeat", 2, 0)})));
    // 150 points pass the Normal step of 100 and land on the Repeat step, whose need is 0. The
    // fill must then be a full bar, not the result of dividing by zero.
    const auto progress = MainPageBattle::PassProgressOf(150, 0);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->need, 0);
    EXPECT_FLOAT_EQ(progress->fill, 1.0f);
}

// Chapter 3 is missing and equally far from 2 and 4; the tie goes to the lower one. Numbers beyond
// either end, such as 9 or -5, go to the last or first chapter.
TEST_F(LobbyRulesTest, ARememberedChapterOutsideTheCarouselGoesToTheNearestOne) {
    const std::vector<int> chapters{1, 2, 4};
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}, {0, 1}, {-5, 1}};
    for (const auto& [remembered, shown] : cases)
        EXPECT_EQ(MainPageBattle::NearestChapter(remembered, chapters), shown) << remembered;
    // With no chapters to choose from, the remembered number comes back unchanged, so a caller
    // can't take the result as proof that the chapter exists.
    EXPECT_EQ(MainPageBattle::NearestChapter(3, {}), 3);
}

// With 3 videos and a limit of 5, rerolls 0 to 2 are offered by video and 3 and 4 by the item, and
// at 5 the offer is disabled. The text shows what is left, not what was used: after 2 rerolls it
// is 5 - 2 = 3, "3 / 5".
TEST_F(LobbyRulesTest, TheDailyRerollIsPaidByVideosThenByTheItemUntilTheDaysLimit) {
    const struct {
        int rerolls;
        bool video, enabled;
        const char* text;
    } cases[] = {{0, true, true, "5 / 5"},  {1, true, true, "4 / 5"},  {2, true, true, "3 / 5"},
                 {3, false, true, "2 / 5"}, {4, false, true, "1 / 5"}, {5, true, false, "0 / 5"}};
    for (const auto& c : cases) {
        // The second argument is the number of video rerolls and the third the day's total, which
        // includes them; swapping the two would change both the switch to the item and the text.
        const auto offer = ShopGroupListItem::RefreshOfferOf(c.rerolls, 3, 5);
        EXPECT_EQ(offer.video, c.video) << c.rerolls;
        EXPECT_EQ(offer.enabled, c.enabled) << c.rerolls;
        EXPECT_EQ(offer.text, c.text) << c.rerolls;
    }
}

// A boundary belongs to the period it opens: at Monday midnight a daily group has the full 86400
// seconds left and a weekly one seven times that, never 0. One second before Monday both stand at
// 1. Gem gives 0, as it has no countdown.
TEST_F(LobbyRulesTest, GroupsCountDownToMidnightOrToTheNextMonday) {
    const engine::DateTime monday(2026, 5, 18, 0, 0, 0);  // a Monday
    const engine::DateTime sunday(2026, 5, 24, 23, 59, 59);
    EXPECT_EQ(ShopGroupListItem::RenewSeconds(ShopSubCategory::Daily, monday), 86400);
    EXPECT_EQ(ShopGroupListItem::RenewSeconds(ShopSubCategory::AccountDaily, sunday), 1);
    EXPECT_EQ(ShopGroupListItem::RenewSeconds(ShopSubCategory::Weekly, monday), 7 * 86400);
    EXPECT_EQ(ShopGroupListItem::RenewSeconds(ShopSubCategory::Weekly, sunday), 1);
    EXPECT_EQ(ShopGroupListItem::RenewSeconds(ShopSubCategory::Gem, sunday), 0);
}

TEST_F(LobbyRulesTest, AGroupOpensToItsWidthInTimeByItsRowCount) {
    auto* group = engine::GameObject::CreateUI("group")->AddComponent<MainRecommendShopGroupListItem>();
    // The sizes are set here so that the expected widths follow from these numbers and not from
    // the component's defaults.
    group->frameSizeDefault = {220.0f, 220.0f};
    group->frameExtendPerItem = 200.0f;
    group->frameExtendMax = 900.0f;
    // Three rows give 220 + 3 * 200 = 820, still under the maximum. Six would give 1420 and are
    // cut to 900.
    EXPECT_FLOAT_EQ(group->OpenWidth(3), 820.0f);
    EXPECT_FLOAT_EQ(group->AnimationSeconds(3), 0.3f);
    EXPECT_FLOAT_EQ(group->OpenWidth(6), 900.0f);
    // Twice the rows do not take twice the time: three open in 0.3 seconds, six in 0.4.
    EXPECT_FLOAT_EQ(group->AnimationSeconds(6), 0.4f);
}

// Columns count from 1 and rows from 0, so column 1, row 0 sits exactly on rootTr. The vertical
// gap is negative, which makes rows go down, and an even column is raised by half of it: column 2,
// row 1 is at -50 - 190 + 95 = -145.
TEST_F(LobbyRulesTest, EvenColumnsSitHalfARowOffTheOddOnes) {
    MainPageWorldTree::PositionData position;
    position.rootTr = {100.0f, -50.0f};
    position.positionGap = {170.0f, -190.0f};
    const struct {
        int column, row;
        float x, y;
    } cases[] = {{1, 0, 100.0f, -50.0f},
                 {1, 2, 100.0f, -430.0f},
                 {2, 0, 270.0f, 45.0f},
                 {2, 1, 270.0f, -145.0f},
                 {3, 1, 440.0f, -240.0f}};
    for (const auto& c : cases) {
        const engine::Vector2 at = position.GetPosition(c.column, c.row);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.column << "," << c.row;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.column << "," << c.row;
    }
}

// Adds a small tree of two branches with three levels each, and the player tables that hold the
// levels, the points and the current preset.
class WorldTreeRulesTest : public LobbyRulesTest {
protected:
    void SetUp() override {
        std::vector<Row> rows;
        for (int sub = 1; sub <= 2; ++sub) {
            for (int lv = 1; lv <= 3; ++lv) {
                // The id carries branch and level: 203 is level 3 of branch 2. The tests rely on
                // this when they ask for a node by number.
                const int id = 100 * sub + lv;
                // A node needs the level before it in its own branch. The first node of branch 2
                // needs 101 instead, which links the branches, and 101 itself gets 0 and can be
                // taken from the start.
                const int before = lv > 1 ? id - 1 : (sub == 2 ? 101 : 0);
                // The cost equals the level, so 101 and 201 cost 1 point, 102 costs 2 and 103
                // costs 3. The refusal test's point balances are chosen against these costs.
                rows.push_back({{"worldtree_id", std::to_string(id)},
                                {"category", "Category_1"},
                                {"category_sub", std::to_string(sub)},
                                {"category_sub_lv", std::to_string(lv)},
                                {"unlock_worldtree_id", std::to_string(before)},
                                {"status_type", "Hero_RatingUP_Summon"},
                                {"status_rate", "0"},
                                {"status_val", "1.5"},
                                {"cost_item_id", "4"},
                                {"cost_item_count", std::to_string(lv)},
                                {"worldtree_desc", "Bonus {0}"},
                                {"worldtree_name", "Node"},
                                {"worldtree_category_name", "Roots"}});
            }
        }
        LoadChart("WorldTree", rows);
        ASSERT_TRUE(store.LoadTable("WorldtreeData", ""));
        ASSERT_TRUE(store.LoadTable("HeroData", ""));
        ASSERT_TRUE(store.LoadTable("CoinData", ""));
        tree = store.GetTable<WorldtreeData>();
        coins = store.GetTable<CoinData>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use tree without
        // checking it again.
        ASSERT_NE(tree, nullptr);
    }
    // Returns a reference into the loaded chart, so it must not outlive that chart. A reference
    // can't stand for "not found", hence the throw, which the test framework reports as a failure.
    const WorldTreeInfo& Node(int id) {
        for (const WorldTreeInfo& row : store.GetChart<WorldTree>()->rows) {
            if (row.worldtree_id == id)
                return row;
        }
        throw std::runtime_error("no node");
    }
    // Sets the balance and does not add to it: Points(1) followed by Points(3) leaves 3.
    void Points(int value) { coins->SetValue(ItemType::WorldTree_Point, value); }
    int preset() { return store.GetTable<HeroData>()->PresetNumberLast; }

    WorldtreeData* tree = nullptr;
    CoinData* coins = nullptr;
};

// Each refusal is provoked while a later one would apply too, so the order shows. With 1 point,
// node 103 costs 3 and is also unaffordable, yet the lock is reported.
TEST_F(WorldTreeRulesTest, ALevelUpIsRefusedInOrderAlreadyLockedPrerequisiteThenPoints) {
    Points(1);
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(103), preset()), "WorldTree/Lock") << "two levels ahead";
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(201), preset()), "WorldTree/Lock")
        << "prerequisite not reached";
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(101), preset()), "");
    tree->Levelup(preset(), WorldTreeCategory::Category_1, 1);
    // No point is available at this moment, but the level already reached is named first, ahead of
    // the lack of points.
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(101), preset()), "WorldTree/Message/AlreadyLevelup");
    EXPECT_EQ(MainPageWorldTree::AvailablePoint(), 0) << "the balance stays; the level uses it";
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(102), preset()), "WorldTree/Message/NotEnoughPoint");
    // The level taken uses 1 of the 3 points, which leaves exactly the 2 that node 102 costs:
    // having just enough is accepted.
    Points(3);
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(102), preset()), "");
    EXPECT_EQ(MainPageWorldTree::LevelupRefusal(Node(201), preset()), "")
        << "level 1 of the first branch suffices";
}

// The effect is filled by hand, so no chart row matters here. Level 0 wins over both numbers; from
// level 1 a rate other than 0 hides the value, and only a rate of 0 lets the 7 through. Whole
// numbers are written without decimals.
TEST_F(WorldTreeRulesTest, AnEffectAtLevelZeroFormatsZeroElseTheRateOrTheValue) {
    WorldTreeEffect effect;
    effect.desc = "Bonus {0}";
    effect.rate = 2.5f;
    effect.val = 7.0f;
    EXPECT_EQ(MainPageWorldTree::EffectDesc(effect), "Bonus 0");
    effect.level = 1;
    EXPECT_EQ(MainPageWorldTree::EffectDesc(effect), "Bonus 2.5");
    effect.rate = 0.0f;
    EXPECT_EQ(MainPageWorldTree::EffectDesc(effect), "Bonus 7");
}

}  // namespace
