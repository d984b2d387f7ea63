// The data store: game tables parsed once, refused duplicates, player tables created or built with
// their upkeep, failures that keep the text, the sent-values cache and the upkeep of every table.
#include <gtest/gtest.h>

#include "data/DataFakes.h"
#include "data/DataManager.h"
#include "data/tables/Const.h"
#include "engine/Log.h"

namespace {

struct CountedInfo {
    int id = 0;
    // The list is a function-local static, so it is built on first use and shared by each later
    // parse.
    static const TableColumns<CountedInfo>& Columns() {
        static const TableColumns<CountedInfo> columns{{"id", &CountedInfo::id}};
        return columns;
    }
};

class Counted : public GameTable<CountedInfo> {
public:
    static constexpr const char* kTableName = "Counted";
    // Static, so the count survives the table object and also covers a table that was deleted and
    // parsed again.
    static inline int parses = 0;

protected:
    // Called after a successful parse, so a failed attempt does not raise the count.
    void OnLoaded() override { ++parses; }
};

// Same row type under another name, which lets a test load malformed text without touching
// Counted.
struct Broken : GameTable<CountedInfo> {
    static constexpr const char* kTableName = "Broken";
};

class ProgressData : public ColumnUserData<ProgressData> {
public:
    static constexpr const char* kTableName = "ProgressData";
    // One list shared with OtherData, so the order of upkeep across the two tables can be read
    // from it.
    static inline std::vector<std::string> upkeeps;

    int stage = 0;
    // The start value differs from anything a test stores, which shows whether a column missing
    // from the row was left alone.
    std::string day = "unset";
    // Not listed as a column, so it can be set by Create alone and never by a stored row.
    bool created = false;

    static const TableColumns<ProgressData>& Columns() {
        static const TableColumns<ProgressData> columns{{"stage", &ProgressData::stage},
                                                        {"day", &ProgressData::day}};
        return columns;
    }
    // The base call comes first and receives the name. The stage of 1 then tells a new player's
    // table from one merely constructed, whose stage is 0.
    UserData& Create(const std::string& name) override {
        UserData::Create(name);
        created = true;
        stage = 1;
        return *this;
    }
    void UpdateData() override { upkeeps.push_back(tableName); }
};

class OtherData : public ColumnUserData<OtherData> {
public:
    static constexpr const char* kTableName = "OtherData";
    int n = 0;
    static const TableColumns<OtherData>& Columns() {
        static const TableColumns<OtherData> columns{{"n", &OtherData::n}};
        return columns;
    }
    void UpdateData() override { ProgressData::upkeeps.push_back(tableName); }
};

// Stands in for the currency table, whose arrival may owe a pass-point reset.
class CoinStandIn : public ColumnUserData<CoinStandIn> {
public:
    static constexpr const char* kTableName = "CoinData";
    static const TableColumns<CoinStandIn>& Columns() {
        static const TableColumns<CoinStandIn> columns{};
        return columns;
    }
};

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters are static and outlive each fixture, so without this reset a test would see
        // the leftovers of the one before.
        Counted::parses = 0;
        ProgressData::upkeeps.clear();
        // The subscriber captures this fixture. TearDown must unsubscribe it, or a later log line
        // would write into a destroyed object.
        logHandle = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType) { logs.push_back(text); });
    }
    void TearDown() override { engine::Log::Unsubscribe(logHandle); }

    // Matches a whole log line, not a part of one.
    bool Logged(const std::string& text) const {
        return std::find(logs.begin(), logs.end(), text) != logs.end();
    }

    DataManager store;
    std::vector<std::string> logs;
    int logHandle = 0;
};

TEST_F(DataManagerTest, GameTableIsParsedOnceAndTheSameObjectReturned) {
    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "1"}}, {{"id", "2"}}})));
    // LoadChart keeps the text without parsing it. The first GetChart does the work, and later
    // calls return the same pointer.
    EXPECT_EQ(Counted::parses, 0);
    Counted* first = store.GetChart<Counted>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rows.size(), 2u);
    EXPECT_EQ(store.GetChart<Counted>(), first);
    EXPECT_EQ(Counted::parses, 1);
}

TEST_F(DataManagerTest, DuplicateLoadChartIsRefusedUntilDeleted) {
    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "1"}}})));
    TableError error;
    // The refusal leaves the first text in place, and the error carries the name with its Chart
    // prefix. Replacing a game table takes an explicit DeleteChart.
    EXPECT_FALSE(store.LoadChart("Counted", ChartText({{{"id", "7"}}}), &error));
    EXPECT_EQ(error.table, "Chart.Counted");
    EXPECT_EQ(store.GetChart<Counted>()->rows[0].id, 1);

    store.DeleteChart("Counted");
    // After the deletion both the text and the parsed records are gone, so the next GetChart reads
    // 7 instead of the earlier 1.
    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "7"}}})));
    EXPECT_EQ(store.GetChart<Counted>()->rows[0].id, 7);
}

TEST_F(DataManagerTest, MissingTableLogsAndAnswersNothingAlsoAfterClear) {
    EXPECT_EQ(store.GetChart<Counted>(), nullptr);
    EXPECT_TRUE(Logged("GetChart error : Chart.Counted"));

    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "1"}}})));
    ASSERT_TRUE(store.LoadTable("ProgressData", ""));
    // Forces the parse, so the clearing is tested on a built table and not just on stored text.
    ASSERT_NE(store.GetChart<Counted>(), nullptr);
    store.ClearAllDatas();
    EXPECT_EQ(store.GetChart<Counted>(), nullptr);
    EXPECT_EQ(store.GetTable<ProgressData>(), nullptr);
    EXPECT_EQ(store.GetTable<OtherData>(), nullptr);  // never loaded: nothing, and no crash
}

TEST_F(DataManagerTest, UnreadableTableNamesTheCellAndIsTriedAgain) {
    // Loading succeeds although the second id is no number, since cells are first read by
    // GetChart.
    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "1"}}, {{"id", "x"}}})));
    TableError error;
    EXPECT_EQ(store.GetChart<Counted>(&error), nullptr);
    EXPECT_EQ(error.table, "Chart.Counted");
    // Rows count from 0, so this is the second row.
    EXPECT_EQ(error.row, 1);
    EXPECT_EQ(error.column, "id");
    TableError again;
    // A failure is not remembered as an empty table: the second request parses again and names the
    // same cell.
    EXPECT_EQ(store.GetChart<Counted>(&again), nullptr);
    EXPECT_EQ(again.row, 1);

    ASSERT_TRUE(store.LoadChart("Broken", "{not json"));
    EXPECT_EQ(store.GetChart<Broken>(&error), nullptr);
    EXPECT_EQ(error.table, "Chart.Broken");
}

TEST_F(DataManagerTest, LoadHookParsesAtArrivalAndReportsItsFailure) {
    // Hooks are registered under the prefixed name, while LoadChart takes the bare one.
    store.SetLoadHook("Chart.Counted", DataManager::ParseAtOnce<Counted>());
    TableError error;
    // With the hook in place a bad cell already fails the load, instead of the first GetChart.
    EXPECT_FALSE(store.LoadChart("Counted", ChartText({{{"id", "None1"}}, {{"id", ""}}}), &error));
    EXPECT_EQ(error.row, 1);
    // Frees the name for the next load, since a name still held would be refused.
    store.DeleteChart("Counted");
    EXPECT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "3"}}})));
    // Two parses were tried, but just the good one reached OnLoaded.
    EXPECT_EQ(Counted::parses, 1);
}

TEST_F(DataManagerTest, PlayerWithoutRowGetsCreateWithoutUpkeep) {
    ASSERT_TRUE(store.LoadTable("ProgressData", ""));
    ProgressData* table = store.GetTable<ProgressData>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->created);
    EXPECT_EQ(table->tableName, "ProgressData");
    EXPECT_EQ(table->stage, 1);
    // Create already yields a current table, so the upkeep meant for stored rows is left out.
    EXPECT_TRUE(ProgressData::upkeeps.empty());
    EXPECT_EQ(store.GetTable<ProgressData>(), table);
}

TEST_F(DataManagerTest, StoredRowIsBuiltThenUpkeptOnce) {
    // The row also holds inDate, which is not among the columns, and the build ignores it.
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"N": "4"}, "inDate": {"S": "x"}})"));
    ProgressData* table = store.GetTable<ProgressData>();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->created);
    EXPECT_EQ(table->stage, 4);
    EXPECT_EQ(table->day, "unset");  // a column missing from the row keeps the constructor's value
    EXPECT_EQ(table->tableName, "ProgressData");
    store.GetTable<ProgressData>();
    // Asking twice gives one entry: upkeep belongs to the build, not to each access.
    EXPECT_EQ(ProgressData::upkeeps, std::vector<std::string>{"ProgressData"});
}

TEST_F(DataManagerTest, LoadTableReplacesTextAndABuiltTable) {
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"N": "4"}})"));
    ASSERT_EQ(store.GetTable<ProgressData>()->stage, 4);
    // Unlike a game table, a player table may be loaded again without deleting it. The next
    // GetTable shows the new row, so callers should ask again and not hold on to an earlier
    // pointer.
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"N": "9"}})"));
    EXPECT_EQ(store.GetTable<ProgressData>()->stage, 9);
}

TEST_F(DataManagerTest, UnreadableRowIsAnErrorNeverAFreshTable) {
    // The cell is tagged as text while the column is a number. Falling back to a new table here
    // would replace the player's stored progress with a fresh start.
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"S": "four"}})"));
    TableError error;
    EXPECT_EQ(store.GetTable<ProgressData>(&error), nullptr);
    EXPECT_EQ(error.table, "User.ProgressData");
    EXPECT_EQ(error.column, "stage");
    EXPECT_EQ(store.GetTable<ProgressData>(), nullptr);  // still the stored text, not Create's start

    ASSERT_TRUE(store.LoadTable("ProgressData", "{broken"));
    EXPECT_EQ(store.GetTable<ProgressData>(&error), nullptr);
}

// Builds balanced brackets, so a depth of 2 gives [[]].
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Texts nested too deep are refused before anything walks them; any other bad cell is shown in a
// short, shallow excerpt, however large it is.
TEST_F(DataManagerTest, DeepOrLargeTextsAreRefusedWithShortErrorTexts) {
    // Wide and fairly deep at once, yet within the limit: placed in a chart it sits at level 3 and
    // adds 60, making 63. It therefore has to fail for its shape and not for its depth.
    const std::string wide = "[\"" + std::string(20000, '1') + "\"," + Nested(60) + "]";
    const std::string longText = std::string(3000, 'x');
    struct Case {
        std::string text;
        const char* message;
    };
    // Three enclosing levels plus 60 make 63, which passes the depth check and reaches the cell
    // reader. Three plus 100 make 103 and are stopped earlier, with a different message.
    const Case charts[] = {
        {R"({"rows": [{"id": )" + Nested(100) + "}]}", "deeper than 64"},
        {R"({"rows": [{"id": )" + Nested(60) + "}]}", "not {\"S\": text}"},
        {R"({"rows": [{"id": {"S": ")" + longText + R"("}}]})", "unreadable cell"},
        {R"({"rows": [)" + wide + "]}", "a row is not an object"},
        {Nested(100000), "deeper than 64"},
    };
    for (const auto& c : charts) {
        // A held chart name would be refused, so each round frees it first. Player rows below need
        // no such step because LoadTable replaces.
        store.DeleteChart("Counted");
        ASSERT_TRUE(store.LoadChart("Counted", c.text));
        TableError error;
        EXPECT_EQ(store.GetChart<Counted>(&error), nullptr);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        // Bounds the excerpt in the error, although the inputs run to many thousands of
        // characters.
        EXPECT_LE(error.text.size(), 203u) << error.text.substr(0, 80);
    }
    const Case rows[] = {
        {R"({"stage": )" + Nested(100) + "}", "deeper than 64"},
        {R"({"stage": )" + Nested(60) + "}", "unreadable cell"},
        {R"({"stage": {"N": ")" + longText + R"("}})", "unreadable cell"},
        {wide, "the row is not an object"},
    };
    for (const auto& c : rows) {
        ASSERT_TRUE(store.LoadTable("ProgressData", c.text));
        TableError error;
        EXPECT_EQ(store.GetTable<ProgressData>(&error), nullptr);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_LE(error.text.size(), 203u) << error.text.substr(0, 80);
    }
}

TEST_F(DataManagerTest, DailyUpkeepRunsOnBuiltTablesInLoadOrder) {
    ASSERT_TRUE(store.LoadTable("OtherData", R"({"n": {"N": "1"}})"));
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"N": "1"}})"));
    ASSERT_TRUE(store.LoadTable("ThirdData", R"({})"));  // never asked for: no upkeep
    // Asked for in the opposite order to the loading, so the expected result can come from the
    // load order alone.
    store.GetTable<ProgressData>();
    store.GetTable<OtherData>();
    // Building the two tables already ran their upkeep once, and those entries would hide what
    // UpdateUserDatas does.
    ProgressData::upkeeps.clear();
    store.UpdateUserDatas();
    EXPECT_EQ(ProgressData::upkeeps, (std::vector<std::string>{"OtherData", "ProgressData"}));
}

TEST_F(DataManagerTest, ValuesCountAsSentOnlyWhenTheWriteSucceeds) {
    RecordingSaveQueue queue(store);
    store.SetSaveQueue(&queue);
    store.RegistUserData("CoinData", "Gold", 100);
    EXPECT_FALSE(store.IsChangeUserData("CoinData", "Gold", 100));
    EXPECT_TRUE(store.IsChangeUserData("CoinData", "Gold", 100.0));  // same value, other type
    // The question has an effect: a changed value is noted as waiting, and a successful write
    // turns the waiting value into the sent one. That is why 150 counts as unchanged further down
    // without being registered.
    EXPECT_TRUE(store.IsChangeUserData("CoinData", "Gold", 150));

    store.OnTableWritten("CoinData", false);  // timed out: 150 must go out again
    // Asking again after the failed write notes 150 once more, so the successful write that
    // follows has something to confirm.
    EXPECT_TRUE(store.IsChangeUserData("CoinData", "Gold", 150));
    store.OnTableWritten("CoinData", true);
    EXPECT_FALSE(store.IsChangeUserData("CoinData", "Gold", 150));

    store.ClearAllDatas();  // the next account starts with an empty cache
    EXPECT_TRUE(store.IsChangeUserData("CoinData", "Gold", 150));
}

TEST_F(DataManagerTest, ConstValuesByExactKey) {
    ASSERT_TRUE(store.LoadChart(
        "Const", ChartText({{{"const_id", "1"}, {"const_type", "newbie_limit_time"}, {"const_val", "2.5"}},
                            {{"const_id", "2"}, {"const_type", "box_slots"}, {"const_val", "3"}}})));
    EXPECT_EQ(store.GetConstValue("newbie_limit_time"), 2.5f);
    // The key is matched with its case. A wrong or absent key answers 0, the same as a constant
    // stored as 0.
    EXPECT_EQ(store.GetConstValue("Box_slots"), 0.0f);
    EXPECT_EQ(store.GetConstValue("missing"), 0.0f);
}

TEST_F(DataManagerTest, DebugTablesLogTheirIntCells) {
    // Tables are picked by their prefixed name, and the log shows the cell as it was stored,
    // before conversion.
    store.debugChart = {"Chart.Counted"};
    ASSERT_TRUE(store.LoadChart("Counted", ChartText({{{"id", "5"}}})));
    ASSERT_NE(store.GetChart<Counted>(), nullptr);
    EXPECT_TRUE(Logged(R"(int : {"S": "5"})"));
}

TEST_F(DataManagerTest, PlayerTableHookBuildsAtArrival) {
    store.SetLoadHook("User.ProgressData", DataManager::BuildAtOnce<ProgressData>());
    ASSERT_TRUE(store.LoadTable("ProgressData", R"({"stage": {"N": "2"}})"));
    // No GetTable call was made: the hook built the table and ran its upkeep during LoadTable.
    EXPECT_EQ(ProgressData::upkeeps, std::vector<std::string>{"ProgressData"});
    TableError error;
    // A build that fails inside the hook makes LoadTable itself return false and name the column.
    EXPECT_FALSE(store.LoadTable("ProgressData", R"({"stage": {"BOOL": true}})", 0, &error));
    EXPECT_EQ(error.column, "stage");
}

TEST_F(DataManagerTest, OwedPassPointResetHappensWhenTheCurrencyTableIsBuilt) {
    std::vector<CostItem::Data> sets;
    CostHandler coins;
    coins.set = [&](const CostItem::Data& c) { sets.push_back(c); };
    store.SetCostHandler(ItemCategory::Currency, coins);
    store.needResetPassPoint = true;
    // Loading stores the text, and the owed reset waits for the build that GetTable triggers.
    ASSERT_TRUE(store.LoadTable("CoinData", "{}"));
    ASSERT_NE(store.GetTable<CoinStandIn>(), nullptr);
    // The reset goes through the set function of the currency handler once, with an amount of 0,
    // and then clears the flag so it is not repeated.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].itemType, ItemType::PP);
    EXPECT_EQ(sets[0].amount, 0);
    EXPECT_FALSE(store.needResetPassPoint);
}

TEST_F(DataManagerTest, OnlyOneStoreIsCurrent) {
    EXPECT_EQ(DataManager::Current(), &store);
    {
        DataManager second;
        // The store built last takes over as the current one.
        EXPECT_EQ(DataManager::Current(), &second);
    }
    // Ending the second store does not bring the first one back, although it still exists. A
    // short-lived extra store therefore leaves users of Current() without any.
    EXPECT_EQ(DataManager::Current(), nullptr);
}

}  // namespace
