// Currencies: the cap of plain credits, timers, the gem pool, timed recharge of both kinds, the time to
// the next recharge, the stored row and its changed-only writes.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/CoinData.h"

namespace {

// Drives the currency balances against a small Item table and a clock that the tests move by
// assigning now. ItemRow supplies the table's rows, SetUp loads them first, and Coins then builds
// the player's currencies from a stored row, or from the defaults when the text is empty. Recharge
// tests move the clock and call CheckCharge, which credits the periods that have passed. Save
// tests settle the pending write with Flush, as a success or a failure, and look at which columns
// the next row carries.
Cells ItemRow(int id, const char* type, int def, int max, const char* chargeType = "None",
              const char* interval = "None", int time = 0, int count = 0) {
    return {{"item_id", std::to_string(id)},
            {"item_category", "Currency"},
            {"item_type", type},
            {"count_def", std::to_string(def)},
            {"count_max", std::to_string(max)},
            {"charge_type", chargeType},
            {"charge_Interval", interval},
            {"charge_time", std::to_string(time)},
            {"charge_count", std::to_string(count)}};
}

class CoinDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        // The rows differ in the rule they exercise: caps above zero, of zero and of -1, periods
        // in seconds, days and weeks, and a period of -1. Ticket_Stage starts at 3 of 5 and gains
        // one every 600 seconds. The Hero row checks that other categories are skipped.
        Chart("Item", {ItemRow(1001, "Gold", 500, 0),
                       ItemRow(1002, "Gem", 10, 0),
                       ItemRow(1003, "Gem_Cash", 50, 0),
                       ItemRow(1004, "Ticket_Stage", 3, 5, "Account", "Sec", 600, 1),
                       ItemRow(1005, "Ticket_Gold", 0, 5, "Server", "Daily", 0, 2),
                       ItemRow(1006, "Artifact_Powder", 0, 0, "Account", "Sec", 600, 1),
                       ItemRow(1007, "Token_Event", 0, -1, "Account", "Sec", 600, 1),
                       ItemRow(1008, "Ticket_EXP_Hero", 0, 5, "Account", "Sec", -1, 1),
                       ItemRow(1009, "Ticket_Artifact", 0, 5, "Server", "Weekly", 0, 1),
                       {{"item_id", "2001"}, {"item_category", "Hero"}, {"item_type", "None"}}});
    }
    CoinData& Coins(const std::string& raw = "") { return Table<CoinData>(raw); }
};

TEST_F(CoinDataTest, NewTableStartsEveryCurrencyAtItsDefault) {
    CoinData& coins = Coins();
    EXPECT_EQ(coins.GetValueDefine(ItemType::Gold), 500);
    EXPECT_EQ(coins.GetValueDefine(ItemType::Ticket_Stage), 3);
    EXPECT_EQ(coins.hasCoin().count(ItemType::None), 0u);  // the Hero row gets no balance
    EXPECT_EQ(coins.chargeTime.at(ItemType::Gold), now);
}

TEST_F(CoinDataTest, PlainCreditStopsAtTheCapOnlyFromBelow) {
    struct Case {
        int balance, value;
        bool force;
        int expected;
    };
    // With a cap of 5, 3 + 4 is cut to 5. A balance already at the cap is not cut, so 5 + 4 gives
    // 9. A forced credit ignores the cap and gives 7, and 1 + 2 never reaches it.
    for (Case c : {Case{3, 4, false, 5}, Case{5, 4, false, 9}, Case{3, 4, true, 7}, Case{1, 2, false, 3}}) {
        CoinData& coins = Coins();
        coins.SetValue(ItemType::Ticket_Stage, c.balance);
        coins.Charge(ItemType::Ticket_Stage, c.value, c.force);
        EXPECT_EQ(coins.GetValue(ItemType::Ticket_Stage), c.expected) << c.balance << " + " << c.value;
    }
}

TEST_F(CoinDataTest, PlainCreditRestartsTheTimerAtWholeSecondsForcedDoesNot) {
    CoinData& coins = Coins();
    const engine::DateTime start = now;
    // The 700 ms are there to be dropped. The forced credit has to come first, because the plain
    // one moves the timer.
    now = engine::DateTime(2026, 12, 16, 11, 0, 5, 700);
    coins.Charge(ItemType::Ticket_Stage, 1, true);
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), start);
    coins.Charge(ItemType::Ticket_Stage, 1, false);
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), engine::DateTime(2026, 12, 16, 11, 0, 5));
    EXPECT_EQ(tableFeedback.bankGold, 0);
    coins.Charge(ItemType::Gold, 70, false);
    EXPECT_EQ(tableFeedback.bankGold, 70);
}

TEST_F(CoinDataTest, GemsArePooledAndSpentFromGemFirst) {
    CoinData& coins = Coins();
    // Either gem type sees the pool of 10 + 50, so 60 is affordable and 61 is not.
    EXPECT_TRUE(coins.Has(ItemType::Gem, 60));
    EXPECT_TRUE(coins.Has(ItemType::Gem_Cash, 60));
    EXPECT_FALSE(coins.Has(ItemType::Gem, 61));
    ASSERT_TRUE(coins.Use(ItemType::Gem, 30));
    // GetValueDefine gives one type's own balance, while GetValue gives the pool for gems.
    // Spending 30 takes the 10 in Gem and then 20 from Gem_Cash, leaving 0 and 30.
    EXPECT_EQ(coins.GetValueDefine(ItemType::Gem), 0);
    EXPECT_EQ(coins.GetValueDefine(ItemType::Gem_Cash), 30);
    // The use totals overlap: Gem counts the whole 30 and Gem_Cash its own share of 20, so they
    // must not be added up as the amount spent.
    EXPECT_EQ(coins.useCoin.at(ItemType::Gem), 30);
    EXPECT_EQ(coins.useCoin.at(ItemType::Gem_Cash), 20);
    EXPECT_EQ(feedback.missions.back(), (RecordingFeedback::Mission{5, 1002, 30}));
    EXPECT_FALSE(coins.Use(ItemType::Gem_Cash, 31));
    EXPECT_EQ(coins.GetValue(ItemType::Gem), 30);
}

TEST_F(CoinDataTest, SpendingChecksTheBalanceAndReportsTheItem) {
    CoinData& coins = Coins();
    EXPECT_FALSE(coins.Use(ItemType::Gold, 501));
    // Mileage has no Item row, so it has no balance, and even an amount of 0 is refused.
    EXPECT_FALSE(coins.Has(ItemType::Mileage, 0));  // no balance at all
    EXPECT_TRUE(feedback.missions.empty());
    const int savesBefore = saves.saveCalls;
    ASSERT_TRUE(coins.Use(ItemType::Gold, 200));
    EXPECT_EQ(coins.GetValue(ItemType::Gold), 300);
    EXPECT_EQ(coins.useCoin.at(ItemType::Gold), 200);
    EXPECT_EQ(saves.saveCalls, savesBefore + 1);
    EXPECT_EQ(feedback.missions.back(), (RecordingFeedback::Mission{5, 1001, 200}));
    EXPECT_EQ(feedback.contentUpdates, 1);
}

TEST_F(CoinDataTest, SpendingBelowTheCapStartsTheRecharge) {
    CoinData& coins = Coins();
    coins.SetValue(ItemType::Ticket_Stage, 5);
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Ticket_Stage), -1);
    // The wait is longer than one 600-second period. Time spent at the cap earns nothing: the
    // timer starts at the spend and the full 600 seconds remain.
    now = now.AddSeconds(1000);
    ASSERT_TRUE(coins.Use(ItemType::Ticket_Stage, 1));
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), now);
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Ticket_Stage), 600);
    const engine::DateTime started = now;
    now = now.AddSeconds(100);
    ASSERT_TRUE(coins.Use(ItemType::Ticket_Stage, 1));  // already below the cap: the count goes on
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), started);
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Ticket_Stage), 500);
}

TEST_F(CoinDataTest, AccountRechargeCountsWholePeriodsSinceTheTimer) {
    CoinData& coins = Coins();
    coins.SetValue(ItemType::Ticket_Stage, 0);
    // 1500 seconds hold two whole periods of 600, so the balance goes from 0 to 2.
    now = now.AddSeconds(1500);
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Stage), 2);
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), now);  // the unexpired 300 s are dropped
    // Had the 300 leftover seconds been carried over, these 599 would complete a period and credit
    // a third ticket.
    now = now.AddSeconds(599);
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Stage), 2);
}

TEST_F(CoinDataTest, ServerRechargeCountsCalendarPeriodsAndStopsAtTheCap) {
    CoinData& coins = Coins();
    // Days are counted by date, not by 24 hours: one second into the 18th already counts as the
    // second day. Two days at 2 each give 4.
    now = engine::DateTime(2026, 12, 18, 0, 0, 1);  // two calendar days later
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Gold), 4);
    // Two more days would bring 4 + 4, which is cut to the cap of 5.
    now = engine::DateTime(2026, 12, 20, 23, 0, 0);
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Gold), 5);
    // The balance must be below the cap here, since a full one reports no remaining time.
    coins.SetValue(ItemType::Ticket_Gold, 0);
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Ticket_Gold), 3600);  // to the next midnight
}

TEST_F(CoinDataTest, WeeklyServerRechargeStartsOnMonday) {
    // Set before the table is built, so that the new timers start on the Sunday.
    now = engine::DateTime(2026, 12, 20, 12, 0, 0);  // a Sunday
    CoinData& coins = Coins();
    now = engine::DateTime(2026, 12, 21, 0, 30, 0);  // the Monday after
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Artifact), 1);
    // The next credit is due at the following Monday's midnight: seven days less the 30 minutes
    // already gone.
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Ticket_Artifact), 7 * 86400 - 1800);
}

TEST_F(CoinDataTest, CapsOfZeroAndBelowAndBadPeriods) {
    CoinData& coins = Coins();
    coins.SetValue(ItemType::Artifact_Powder, 1000);
    // 6000 seconds are ten periods of 600, hence 1000 + 10 for the uncapped powder.
    now = now.AddSeconds(6000);
    coins.CheckCharge();
    EXPECT_EQ(coins.GetValue(ItemType::Artifact_Powder), 1010);  // cap 0: unlimited but recharging
    EXPECT_EQ(coins.GetValue(ItemType::Token_Event), 0);         // cap -1: never recharged
    EXPECT_EQ(coins.RemainChargeTime(ItemType::Token_Event), 0);
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_EXP_Hero), 0);  // a period of -1 never passes
    coins.Charge(ItemType::Token_Event, 99999, false);
    EXPECT_EQ(coins.GetValue(ItemType::Token_Event), 99999);
}

TEST_F(CoinDataTest, StoredRowReadsBackAndMissingColumnsTakeTheirDefault) {
    const std::string raw =
        R"({"Gold": {"N": "1234"}, "Gold_use": {"N": "66.5"}, "Ticket_StageChargeTime": {"S": "2026-12-15 08:00:00"},
            "Unknown": {"N": "5"}})";
    CoinData& coins = Coins(raw);
    EXPECT_EQ(coins.GetValue(ItemType::Gold), 1234);
    // Use totals can hold fractions, unlike the whole-number balances.
    EXPECT_EQ(coins.useCoin.at(ItemType::Gold), 66.5);
    EXPECT_EQ(coins.GetValueDefine(ItemType::Gem), 10);
    EXPECT_EQ(coins.chargeTime.at(ItemType::Ticket_Stage), engine::DateTime(2026, 12, 15, 8, 0, 0));
    const UserParam first = coins.GetParam();
    EXPECT_FALSE(first.contains("Gold"));  // loaded values count as sent
    EXPECT_FALSE(first.contains("Gold_use"));
    // Gem was not in the stored row, so its default still has to be written.
    EXPECT_EQ(first.at("Gem").at("N"), "10");
    // Loading does not mark a timer as sent, so it appears in the first row although its value is
    // unchanged.
    EXPECT_EQ(first.at("Ticket_StageChargeTime").at("S"), "2026-12-15 08:00:00");
}

TEST_F(CoinDataTest, ValuesCountAsSentOnlyWhenTheWriteSucceeds) {
    CoinData& coins = Coins(R"({"Gold": {"N": "100"}})");
    // Settles and forgets the writes made while the table was set up, so that the checks below see
    // only what follows.
    saves.Flush(true);
    saves.writes.clear();
    coins.Charge(ItemType::Gold, 5, false);
    // A failed write must leave 105 unsent, otherwise the next save would omit Gold and the credit
    // would be lost.
    saves.Flush(false);  // the write failed
    coins.SaveData(false, true);
    saves.Flush(true);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_EQ(saves.writes[0].row.at("Gold").at("N"), "105");
    EXPECT_TRUE(coins.GetParam().empty());  // nothing changed since
}

TEST_F(CoinDataTest, TheFullRowHoldsEveryValueAndLeavesWhatCountsAsSentAlone) {
    CoinData& coins = Coins(R"({"Gold": {"N": "100"}, "Gem": {"N": "7"}})");
    saves.Flush(true);
    saves.writes.clear();
    coins.Charge(ItemType::Gold, 5, false);
    const UserParam full = coins.GetFullParam();
    EXPECT_EQ(full.at("Gold").at("N"), "105");
    EXPECT_EQ(full.at("Gem").at("N"), "7");  // sent before, still in the full row
    // Taking the full row marked nothing as sent: the write still carries the change, and only it.
    saves.Flush(true);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_EQ(saves.writes[0].row.at("Gold").at("N"), "105");
    EXPECT_FALSE(saves.writes[0].row.contains("Gem"));
    EXPECT_EQ(coins.GetFullParam(), full);
}

TEST_F(CoinDataTest, UnreadableBalanceFailsTheRowAndKeepsIt) {
    // Goes to the store directly because Coins returns a reference and cannot report a row that
    // does not parse.
    store.LoadTable("CoinData", R"({"Gold": {"S": "lots"}})");
    TableError error;
    EXPECT_EQ(store.GetTable<CoinData>(&error), nullptr);
    EXPECT_EQ(error.column, "Gold");
}

TEST_F(CoinDataTest, ObserversHearEveryChangeOfTheirBalance) {
    CoinData& coins = Coins();
    std::vector<int> seen;
    const int handle = coins.Subscribe(ItemType::Gold, [&](ItemType, int value) { seen.push_back(value); });
    coins.Charge(ItemType::Gold, 10, false);
    coins.Use(ItemType::Gold, 5);
    coins.Charge(ItemType::Gem, 1, false);
    coins.SetValue(ItemType::Gold, 1);
    // The observer refers to seen, a local that ends before the fixture's store does, so it has to
    // be removed within the test.
    coins.Unsubscribe(handle);
    coins.SetValue(ItemType::Gold, 2);
    // 500 + 10, then minus 5, then the value set. The gem credit and the change after Unsubscribe
    // are not heard.
    EXPECT_EQ(seen, (std::vector<int>{510, 505, 1}));
}

TEST_F(CoinDataTest, CostOperationsReachTheCurrencies) {
    CoinData& coins = Coins();
    CostItem::Data gold(ItemCategory::Currency, 1001, 300);
    EXPECT_TRUE(store.HasCost(gold));
    EXPECT_TRUE(store.UseCost(gold));
    EXPECT_EQ(store.GetCost(gold), 200);
    // The forced credit passes the cap of 5: 3 + 9 gives 12.
    store.ChargeCost(CostItem::Data(1004, 9), true);
    EXPECT_EQ(coins.GetValue(ItemType::Ticket_Stage), 12);
    CostItem::Data unresolved;
    unresolved.category = ItemCategory::Currency;
    unresolved.typeId = 1002;
    unresolved.amount = 5;
    EXPECT_TRUE(coins.Use(unresolved));
    // Use works out the currency from category and id and writes it back into the cost, so the
    // caller's object changes.
    EXPECT_EQ(unresolved.itemType, ItemType::Gem);
}

}  // namespace
