// The save road: a table hands itself to the save queue, the row is taken when the batch is written,
// and a table that writes only changed values sends again what a failed write lost.
#include <gtest/gtest.h>

#include "data/DataFakes.h"
#include "data/DataManager.h"

namespace {

// Follows a table from SaveData through the queue to the written row and back. LedgerData writes
// its full column list, while ChangedOnlyData asks the store which values differ from those last
// sent. The recording queue keeps table names in pending until a test writes the batch or lets it
// fail, and the row is built only at that moment. Both tables reach the queue through the store
// that loaded them.
class LedgerData : public ColumnUserData<LedgerData> {
public:
    static constexpr const char* kTableName = "LedgerData";
    int count = 0;
    std::vector<int> marks;
    static const TableColumns<LedgerData>& Columns() {
        static const TableColumns<LedgerData> columns{{"count", &LedgerData::count},
                                                      {"marks", &LedgerData::marks}};
        return columns;
    }
    void Add() {
        ++count;
        // These arguments only put the table in the queue. The tests that pass true first get
        // their row written within the call.
        SaveData(false, true);
    }
};

// Writes only the values that changed since they were last sent, as the currency table does.
class ChangedOnlyData : public UserData {
public:
    static constexpr const char* kTableName = "ChangedOnlyData";
    int gold = 0;
    int gem = 0;
    // The store remembers what was sent for each table and column name. Unchanged values are left
    // out, so the row may hold one column or none.
    UserParam GetParam() override {
        UserParam row = UserParam::object();
        if (Store()->IsChangeUserData(tableName, "Gold", gold))
            row["Gold"] = PlayerCell::Write(gold);
        if (Store()->IsChangeUserData(tableName, "Gem", gem))
            row["Gem"] = PlayerCell::Write(gem);
        return row;
    }
};

class SaveRoadTest : public ::testing::Test {
protected:
    void SetUp() override { store.SetSaveQueue(&saves); }
    DataManager store;
    // The queue is built from the store, so the store has to be declared above it.
    RecordingSaveQueue saves{store};
};

TEST_F(SaveRoadTest, RowIsTakenAtWriteTimeAndTwoSavesAreOneEntry) {
    ASSERT_TRUE(store.LoadTable("LedgerData", R"({"count": {"N": "1"}})"));
    LedgerData* ledger = store.GetTable<LedgerData>();
    ledger->Add();
    ledger->Add();
    // Changed after the last save call, yet it must appear in the row, which proves that the queue
    // holds the table and not a copy of its values. The count is the loaded 1 plus two calls, 3.
    ledger->marks = {7};
    EXPECT_EQ(saves.pending, std::vector<std::string>{"LedgerData"});
    EXPECT_TRUE(saves.writes.empty());

    saves.TransactionTable(true);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_EQ(saves.writes[0].row["count"], UserParam({{"N", "3"}}));
    EXPECT_EQ(saves.writes[0].row["marks"], UserParam({{"L", {{{"N", "7"}}}}}));
}

TEST_F(SaveRoadTest, WrittenRowReadsBackIntoTheSameState) {
    ASSERT_TRUE(store.LoadTable("LedgerData", ""));
    LedgerData* ledger = store.GetTable<LedgerData>();
    ledger->count = 5;
    ledger->marks = {1, 2};
    ledger->SaveData(true, true);
    ASSERT_EQ(saves.writes.size(), 1u);

    // The text of the written row serves as the load text, so writing and reading must agree on
    // the cell format.
    ASSERT_TRUE(store.LoadTable("LedgerData", saves.writes[0].row.dump()));
    LedgerData* again = store.GetTable<LedgerData>();
    EXPECT_EQ(again->count, 5);
    EXPECT_EQ(again->marks, (std::vector<int>{1, 2}));
}

TEST_F(SaveRoadTest, ValuesLostByAFailedWriteAreSentAgain) {
    ASSERT_TRUE(store.LoadTable("ChangedOnlyData", ""));
    auto* coins = store.GetTable<ChangedOnlyData>();
    // Sets 0 as the last known value of both columns. From then on an untouched gem balance counts
    // as unchanged and stays out of the row.
    store.RegistUserData("ChangedOnlyData", "Gold", 0);
    store.RegistUserData("ChangedOnlyData", "Gem", 0);

    coins->gold = 100;
    coins->SaveData(false, true);
    // The failed batch leaves nothing in writes. The store must go back to treating 100 gold as
    // unsent, or the next save would skip it and the value would never arrive.
    saves.Flush(false);  // timed out
    coins->SaveData(false, true);
    saves.Flush(true);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_EQ(saves.writes[0].row, UserParam({{"Gold", {{"N", "100"}}}}));

    coins->gem = 3;
    coins->SaveData(true, true);
    ASSERT_EQ(saves.writes.size(), 2u);
    // Gold is missing here because the successful write made 100 its last sent value.
    EXPECT_EQ(saves.writes[1].row, UserParam({{"Gem", {{"N", "3"}}}}));
}

TEST_F(SaveRoadTest, TableOutsideAStoreSavesNowhere) {
    // Built directly and not loaded by a store, so it has no queue to reach. SaveData must cope
    // with that, and the count still goes up.
    LedgerData loose;
    loose.Add();
    EXPECT_EQ(loose.count, 1);
    EXPECT_EQ(saves.saveCalls, 0);
}

}  // namespace
