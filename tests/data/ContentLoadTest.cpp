// The shipped data set: every file of content/tables loads through the data store and builds its
// records, and the rules the game relies on hold across the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "data/DataManager.h"
#include "data/tables/AllTables.h"
#include "engine/Paths.h"

namespace {

// Binary mode keeps the bytes exactly as stored. A path that cannot be opened gives an empty
// string rather than an error, so a missing file shows up later, when its text is parsed.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path TablesDir() {
    return engine::Paths::ContentDir() / "tables";
}

// Every table of the data set, loaded once through the real store.
class ContentTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one store. A test that changed or cleared
    // it would affect the tests after it.
    static void SetUpTestSuite() {
        store_ = new DataManager();
        for (const auto& entry : std::filesystem::directory_iterator(TablesDir())) {
            if (entry.path().extension() != ".json")
                continue;
            // The file name without its extension is the table name given to the store, so a file
            // must be named exactly like the kTableName of its table.
            const std::string name = entry.path().stem().string();
            files_.insert(name);
            TableError error;
            // A failure is collected instead of asserted, so one bad file does not stop the
            // remaining files from loading. The first test reports the list.
            if (!store_->LoadChart(name, ReadFile(entry.path()), &error))
                loadFailures_.push_back(error.ToString());
        }
    }
    // The statics are emptied as well as the store, so a repeated run of the suite in one process
    // starts from nothing.
    static void TearDownTestSuite() {
        delete store_;
        store_ = nullptr;
        files_.clear();
        loadFailures_.clear();
    }

    // Gives the tests a reference they can use without a null check. A gtest ASSERT cannot be used
    // in a function that returns a value, so an absent table is thrown instead, and gtest reports
    // the exception as a failure of the running test.
    template <typename T>
    static const T& Get() {
        const T* table = store_->GetChart<T>();
        if (table == nullptr)
            throw std::runtime_error(std::string("no table ") + T::kTableName);
        return *table;
    }

    // Static because gtest builds a new fixture object for each test, while the loaded data has to
    // outlive them.
    static DataManager* store_;
    static std::set<std::string> files_;
    static std::vector<std::string> loadFailures_;
};

DataManager* ContentTest::store_ = nullptr;
std::set<std::string> ContentTest::files_;
std::vector<std::string> ContentTest::loadFailures_;

TEST_F(ContentTest, EveryFileLoadsAndBuildsItsRecords) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(loadFailures_.empty()) << loadFailures_.front();
    std::set<std::string> known;
    // The lambda receives a table object just to learn its type. An ASSERT inside it leaves this
    // one call and not the test, so the tables after a broken one are still parsed and reported.
    ForEachGameTable([&](auto table) {
        using T = decltype(table);
        known.insert(T::kTableName);
        TableError error;
        T* parsed = store_->GetChart<T>(&error);
        ASSERT_NE(parsed, nullptr) << T::kTableName << ": " << error.ToString();
        EXPECT_FALSE(parsed->rows.empty()) << T::kTableName;
    });
    // Comparing the two sets works in both directions: a table type without a file and a file
    // without a table type both fail.
    EXPECT_EQ(files_, known) << "every table has one file and every file names a table";
}

TEST_F(ContentTest, OneCurrencyRowPerBalanceAndTheStageTicketRecharges) {
    std::map<ItemType, int> currencyRows;
    for (const auto& row : Get<Item>().rows) {
        if (row.item_category == ItemCategory::Currency)
            ++currencyRows[row.item_type];
    }
    // Walks the enum by its numeric values, so the range covers whatever stands between EXP and
    // Silver. Moving an enumerator into or out of that range changes what this test demands.
    for (int type = static_cast<int>(ItemType::EXP); type <= static_cast<int>(ItemType::Silver); ++type) {
        // Indexing the map creates a zero for a type that had no row, so an absent currency fails
        // here just as a doubled one does.
        EXPECT_EQ(currencyRows[static_cast<ItemType>(type)], 1)
            << EnumNames::ToString(static_cast<ItemType>(type));
    }
    const ItemInfo* ticket = Get<Item>().GetFirst(ItemType::Ticket_Stage);
    ASSERT_NE(ticket, nullptr);
    // Recharging needs both a cap above zero and a charge time above zero, the latter counted in
    // seconds as the interval type states.
    EXPECT_GT(ticket->count_max, 0);
    EXPECT_EQ(ticket->charge_type, ItemChargeType::Account);
    EXPECT_EQ(ticket->charge_Interval, TimeType::Sec);
    EXPECT_GT(ticket->charge_time, 0);
}

TEST_F(ContentTest, HeroesHaveTheirAttacksAndStartingRoster) {
    bool anyDefault = false;
    bool levi = false;
    for (const auto& hero : Get<Hero>().rows) {
        anyDefault = anyDefault || hero.default_use;
        levi = levi || hero.res_name == "Levi";
        EXPECT_NE(hero.NormalAttackInfo(1), nullptr) << hero.hero_id;
        // The skill is looked up for each level up to the hero's own maximum, so raising lv_max in
        // the data also calls for attack rows for the new levels. The normal attack is checked at
        // level 1 alone.
        for (int level = 1; level <= hero.lv_max; ++level) {
            EXPECT_NE(hero.SkillAttackInfo(level), nullptr) << hero.hero_id << " level " << level;
        }
    }
    // These flags were gathered over the whole table: one default hero is enough, and the row with
    // the resource name Levi must exist.
    EXPECT_TRUE(anyDefault);
    EXPECT_TRUE(levi);
    for (const auto& enemy : Get<Enemy>().rows) {
        EXPECT_NE(enemy.NormalAttackInfo(1), nullptr) << enemy.enemy_id;
    }
}

TEST_F(ContentTest, LevelAndGradeRowsCoverOneToSeven) {
    for (int n = 1; n <= 7; ++n) {
        EXPECT_NE(Get<HeroLv>().Get(n), nullptr) << n;
        EXPECT_NE(Get<HeroRating>().Get(n), nullptr) << n;
        EXPECT_NE(Get<EnemyRating>().Get(n), nullptr) << n;
    }
}

TEST_F(ContentTest, AccountLevelsRunWithoutGapsAndGiveNoExperience) {
    const auto& rows = Get<Account>().rows;
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ties the level to the row position: row 0 is level 1, row 1 is level 2. A gap, a repeat
        // or a row out of order breaks the equality.
        EXPECT_EQ(rows[i].account_lv, static_cast<int>(i) + 1);
        // The last row is left out because it has no next level to reach. Its requirement must be
        // exactly 0, which is checked after the loop.
        if (i + 1 < rows.size()) {
            EXPECT_GT(rows[i].required_exp, 0) << rows[i].account_lv;
        }
        for (int itemId : rows[i].reward_item_id) {
            const ItemInfo* item = Get<Item>().Get(itemId);
            ASSERT_NE(item, nullptr) << itemId;
            // Charging an EXP cost adds to the account's experience, so an EXP reward for a level
            // would feed the very count that granted it.
            EXPECT_NE(item->item_type, ItemType::EXP) << "level " << rows[i].account_lv;
        }
    }
    EXPECT_EQ(rows.back().required_exp, 0);
}

TEST_F(ContentTest, ChaptersStagesAndRoundsRunWithoutGaps) {
    // per difficulty: chapter -> stage -> rounds seen
    std::map<BattleType, std::map<int, std::map<int, std::set<int>>>> seen;
    for (const auto& row : Get<Battle>().rows)
        seen[row.battle_type][row.chapter][row.stage].insert(row.round);
    // A difficulty with no rows would not appear in the map, and the loops below would pass
    // without looking at it.
    ASSERT_EQ(seen.count(BattleType::Easy), 1u);
    ASSERT_EQ(seen.count(BattleType::Hard), 1u);
    for (const auto& [type, chapters] : seen) {
        int chapter = 1;
        for (const auto& [number, stages] : chapters) {
            EXPECT_EQ(number, chapter++) << EnumNames::ToString(type);
            int stage = 1;
            for (const auto& [stageNumber, rounds] : stages) {
                EXPECT_EQ(stageNumber, stage++);
                int round = 1;
                for (int r : rounds) {
                    EXPECT_EQ(r, round++) << "chapter " << number << " stage " << stageNumber;
                }
            }
        }
    }
}

TEST_F(ContentTest, EveryUnitOfEveryBattleTableIsPlaced) {
    // Each battle table has its own row type, so the caller passes in how many units a row should
    // yield. A row with three ids must give three placed units, and a start coordinate of 0 or
    // less counts as not placed.
    auto check = [](const auto& rows, auto count) {
        for (const auto& row : rows) {
            const auto units = row.GetEnemyDatas();
            EXPECT_EQ(units.size(), count(row)) << "stage " << row.stage << " round " << row.round;
            for (const auto& unit : units) {
                EXPECT_GT(unit.startX, 0);
                EXPECT_GT(unit.startY, 0);
            }
        }
    };
    auto enemies = [](const StageInfo& row) { return row.enemy_ids.size(); };
    check(Get<Battle>().rows, enemies);
    check(Get<DungeonGold>().rows, enemies);
    check(Get<DungeonRuin>().rows, enemies);
    // This table lists its opponents as heroes, so the expected count comes from hero_ids instead
    // of enemy_ids.
    check(Get<DungeonBreak>().rows, [](const DungeonBreakInfo& row) { return row.hero_ids.size(); });
}

TEST_F(ContentTest, ReferencesNameExistingRows) {
    for (const auto& row : Get<Battle>().rows) {
        for (int id : row.enemy_ids) {
            EXPECT_NE(Get<Enemy>().Get(id), nullptr) << id;
        }
        for (const auto& group : row.equip_ids)
            for (int id : group) {
                EXPECT_NE(Get<Equip>().Get(id), nullptr) << id;
            }
        for (int id : row.reward_item_ids) {
            EXPECT_NE(Get<Item>().Get(id), nullptr) << id;
        }
        for (int id : row.reward_randombox_item_ids)
            if (id > 0) {
                EXPECT_NE(Get<Randombox>().Get(id), nullptr) << id;
            }
    }
    for (const auto& attack : Get<Attack>().rows) {
        if (attack.attack_buff_id > 0) {
            EXPECT_NE(Get<Buff>().Find(attack.attack_buff_id), nullptr);
        }
    }
    for (const auto& equip : Get<Equip>().rows) {
        EXPECT_NE(Get<Buff>().Find(equip.buff_id), nullptr);
    }
    for (const auto& option : Get<EquipOption>().rows) {
        EXPECT_NE(Get<Buff>().Find(option.buff_id), nullptr);
    }
    for (const auto& deal : Get<Deal>().rows) {
        EXPECT_NE(Get<Buff>().Find(deal.cost_buff_id), nullptr);
    }
    for (const auto& contain : Get<RandomboxContain>().rows) {
        EXPECT_NE(Get<Randombox>().Get(contain.randombox_id), nullptr);
        for (int tier = 1; tier <= static_cast<int>(contain.hero_rates.size()); ++tier) {
            // Tiers count from 1 and the rates from index 0. With rates 0 and 0.5, tier 1 is
            // skipped and tier 2 must have at least one showing hero, or its chance would point at
            // an empty group.
            if (contain.hero_rates[static_cast<size_t>(tier - 1)] > 0.0f) {
                EXPECT_FALSE(Get<Hero>().GetShowingHeroes(tier).empty()) << "tier " << tier;
            }
        }
    }
    for (const auto& shop : Get<Shop>().rows) {
        // The three lists are read side by side by index, so they must be equally long. Two
        // comparisons are enough to tie all three together.
        EXPECT_EQ(shop.product_categorys.size(), shop.product_ids.size()) << shop.shop_id;
        EXPECT_EQ(shop.product_ids.size(), shop.product_counts.size()) << shop.shop_id;
    }
}

TEST_F(ContentTest, TuningValuesAndTimeZones) {
    std::set<std::string> keys;
    for (const auto& row : Get<Const>().rows) {
        // insert reports false for a key already present, which exposes a constant defined twice.
        EXPECT_TRUE(keys.insert(row.const_type).second) << row.const_type;
    }
    // A lookup of an absent constant answers 0 without failing, so a key lost from the data would
    // go unnoticed unless it is named here.
    for (const char* key :
         {"newbieattendance_date", "newbie_limit_time", "roulette_ad_daily_limit",
          "roulette_ad_reset_Interval", "playspeed_ad_reset_Interval", "worldtree_cost_reset",
          "Friend/Gift_Value", "Friend/Receive_Value", "unlock_gem_sec_step_1", "merchant_reset_silver",
          "merchant_da_slot_num", "shop_daily_reset_item_id"}) {
        EXPECT_EQ(keys.count(key), 1u) << key;
    }
    std::set<int> offsets;
    for (const auto& row : Get<TimeZoneTable>().rows)
        offsets.insert(row.Time);
    EXPECT_EQ(offsets.count(0), 1u);
    EXPECT_EQ(offsets.count(32400), 1u);
    // Measured against the real clock, so the result depends on the day of the run as well as on
    // the data: the table must hold a season that has not yet ended.
    EXPECT_GT(Get<Shop>().CurrentSeasonRemainTime(engine::DateTime::UtcNow()), 0)
        << "a season pass is on sale";
}

TEST_F(ContentTest, BuiltInTextsCoverEveryKeyTheTablesName) {
    const auto document = nlohmann::json::parse(ReadFile(engine::Paths::ContentDir() / "text" / "text.json"));
    std::set<std::string> keys;
    for (const auto& entry : document.at("text")) {
        // at() throws when a field is absent, which also fails the test. A present field must be
        // text in each language.
        for (const char* language : {"key", "en", "kr", "jp", "tw", "pt"})
            ASSERT_TRUE(entry.at(language).is_string()) << entry.dump();
        EXPECT_TRUE(keys.insert(entry.at("key").get<std::string>()).second) << entry.dump();
    }
    for (const auto& hero : Get<Hero>().rows) {
        EXPECT_EQ(keys.count(hero.hero_name), 1u) << hero.hero_name;
    }
    for (const auto& item : Get<Item>().rows) {
        EXPECT_EQ(keys.count(item.item_name), 1u) << item.item_name;
    }
    for (const auto& buff : Get<Buff>().rows) {
        EXPECT_EQ(keys.count(buff.buff_name), 1u) << buff.buff_name;
    }
    for (const auto& mission : Get<Mission>().rows) {
        EXPECT_EQ(keys.count(mission.mission_desc), 1u);
    }
    for (const char* key : {"Common/Reward", "Common/Notify/Lack/Curreny", "Kestrava/Title",
                            "Popup/SystemMsg/Game_Exit/Title", "Randombox/Message/NoEmptySlot"}) {
        EXPECT_EQ(keys.count(key), 1u) << key;
    }
    // The keys were proved unique above, so the size of the set equals the number of built-in
    // texts.
    size_t serverTexts = Get<String>().rows.size();
    EXPECT_EQ(serverTexts, keys.size()) << "the server text table carries the same keys";
}

}  // namespace
