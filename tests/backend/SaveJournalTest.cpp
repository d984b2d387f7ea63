// The save journal: entries recorded, sent and answered, other accounts' entries expiring; and the
// start-up replaying an entry over a row that no other device wrote since, or dropping it.
#include "backend/SaveJournal.h"

#include <gtest/gtest.h>

#include "BackendFixture.h"

namespace {

using namespace backend_test;
using nlohmann::ordered_json;

// The service's typed row form, with the number kept as a decimal string: Row(3) is {"value":
// {"N": "3"}}.
ordered_json Row(int value) {
    return {{"value", {{"N", std::to_string(value)}}}};
}

class SaveJournalTest : public core_test::CoreWorldTest {
protected:
    // The entry is there with that base, sent write and row.
    void ExpectEntry(const std::string& owner, const std::string& table, const std::string& base,
                     const std::string& sent, int value) {
        // An ASSERT here leaves only this helper, not the calling test; it keeps the dereferences
        // below from reading an empty optional.
        const auto entry = journal.Find(owner, table);
        ASSERT_TRUE(entry.has_value()) << owner << " " << table;
        EXPECT_EQ(entry->base, base);
        EXPECT_EQ(entry->sent, sent);
        EXPECT_EQ(entry->row, Row(value));
    }

    // Built after the base fixture, whose data folder must exist before the file is opened in it.
    SaveJournal journal{data.root / "journal.db"};
};

TEST_F(SaveJournalTest, ASuccessRemovesTheCopiesItCarriedAndRebasesWhatChangedSince) {
    // The fourth argument is the base: the id of the write that left the service's row this change
    // was made from. An empty base means that no write of this device is known.
    const std::int64_t first = journal.Record("A", "T00", Row(1), "w0", 100);
    journal.Record("A", "T01", Row(2), "", 100);
    journal.MarkSent("A", {"T00", "T01"}, "w1");
    // T01 changes again while the write is on its way; a new entry keeps its own base.
    const std::int64_t later = journal.Record("A", "T01", Row(3), "ignored", 101);
    // Recording again replaces the row and raises the returned number, but leaves base and sent
    // alone: T01 still has base "" and sent "w1", not "ignored".
    EXPECT_GT(later, first);
    ExpectEntry("A", "T01", "", "w1", 3);

    // T00 is unchanged since w1 carried it, so its entry goes. T01 now holds 3 while w1 carried 2,
    // so it stays; its base becomes w1, the write the service's row now comes from, and its sent
    // mark is emptied.
    journal.Answered("A", "w1", true);
    EXPECT_FALSE(journal.Find("A", "T00").has_value());
    ExpectEntry("A", "T01", "w1", "", 3);
}

TEST_F(SaveJournalTest, AFailureOnlyForgetsThatTheEntriesWereSent) {
    journal.Record("A", "T00", Row(1), "w0", 100);
    journal.MarkSent("A", {"T00"}, "w1");
    journal.Answered("A", "w2", false);  // another write's answer
    ExpectEntry("A", "T00", "w0", "w1", 1);
    // The failed write left the service's row as it was, so the base stays w0 and the entry is
    // kept with its row for a later write.
    journal.Answered("A", "w1", false);
    ExpectEntry("A", "T00", "w0", "", 1);
}

TEST_F(SaveJournalTest, AnAnswerReachesOnlyItsOwnAccountsEntries) {
    journal.Record("A", "T00", Row(1), "", 100);
    journal.Record("B", "T00", Row(9), "", 100);
    journal.MarkSent("A", {"T00"}, "w1");
    // Both accounts use the same write id, so only the owner can keep A's answer away from B's
    // entry.
    journal.MarkSent("B", {"T00"}, "w1");
    journal.Answered("A", "w1", true);
    EXPECT_FALSE(journal.Find("A", "T00").has_value());
    ASSERT_TRUE(journal.Find("B", "T00").has_value());
    EXPECT_EQ(journal.Entries("B").size(), 1u);
}

TEST_F(SaveJournalTest, OtherAccountsEntriesExpireAfterAWeek) {
    const std::int64_t now = 2'000'000;
    // A and B are one second older than the cutoff and C lies exactly on it: the limit itself is
    // still kept, and A is spared only as the owner passed to ExpireOthers.
    journal.Record("A", "T00", Row(1), "", now - SaveJournal::kOtherOwnerSeconds - 1);
    journal.Record("B", "T00", Row(2), "", now - SaveJournal::kOtherOwnerSeconds - 1);
    journal.Record("C", "T00", Row(3), "", now - SaveJournal::kOtherOwnerSeconds);
    journal.ExpireOthers("A", now - SaveJournal::kOtherOwnerSeconds);
    EXPECT_TRUE(journal.Find("A", "T00").has_value());  // the signed-in account's own
    EXPECT_FALSE(journal.Find("B", "T00").has_value());
    EXPECT_TRUE(journal.Find("C", "T00").has_value());
}

TEST_F(SaveJournalTest, TheJournalOutlivesItsConnection) {
    journal.Record("A", "T00", Row(5), "w0", 100);
    // The fixture's journal is still open, so this second one finds the entry only if Record has
    // already put it in the file.
    SaveJournal reopened(data.root / "journal.db");
    const auto entry = reopened.Find("A", "T00");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->row, Row(5));
    EXPECT_EQ(reopened.Count(), 1);
}

// An entry left by the last run meets the row the service holds now.
class SaveReplayTest : public BackendFixture {};

TEST_F(SaveReplayTest, AnEntryIsReplayedOnlyOverTheRowItWasMadeFrom) {
    struct Case {
        const char* name;
        bool hasRow;
        const char* rowWriteId;
        const char* base;
        const char* sent;
        bool replayed;
    };
    // An entry is replayed when the row's write id equals its base or its sent id. "w-other"
    // equals neither "w-base" nor "w-sent", so that entry is dropped. Without a row, only an empty
    // base allows the replay.
    const Case cases[] = {
        {"the row as this device last wrote it", true, "w-base", "w-base", "", true},
        {"the row of the write that carried it, answer lost", true, "w-sent", "w-base", "w-sent", true},
        {"a row written elsewhere since", true, "w-other", "w-base", "w-sent", false},
        {"a row of an older client, never written by this one", true, "", "", "", true},
        {"no row, never written", false, "", "", "", true},
        {"no row, though this device wrote one", false, "", "w-base", "", false},
    };
    for (const Case& c : cases) {
        {
            // The inner scope closes this journal before the start-up works on the same file.
            SaveJournal journal(data.root / "save_journal.db");
            journal.Record("owner-A", "T00", Row(77), c.base, std::time(nullptr));
            if (*c.sent)
                journal.MarkSent("owner-A", {"T00"}, c.sent);
            journal.Record("owner-B", "T00", Row(5), "", std::time(nullptr));  // another account's
        }
        serviceRows.clear();
        if (c.hasRow)
            serviceRows["T00"] = nlohmann::json::array({ServiceRow("row-0", 10, c.rowWriteId)});
        // The same backend serves every case, so its state is set back before each new start-up.
        backend->state = STATE::NONE;
        StartUp(2);
        // 77 is the journal's value, 10 the service's; 0 is left when there is neither a row nor a
        // replay.
        EXPECT_EQ(Table(0).value, c.replayed ? 77 : (c.hasRow ? 10 : 0)) << c.name;
        SaveJournal journal(data.root / "save_journal.db");
        // The entry goes either way, replayed or dropped, while the other account's stays
        // untouched.
        EXPECT_FALSE(journal.Find("owner-A", "T00").has_value()) << c.name;
        EXPECT_TRUE(journal.Find("owner-B", "T00").has_value()) << c.name;
        store.ClearAllDatas();
    }
}

TEST_F(SaveReplayTest, ReplayedEntriesAreWrittenFromTheJournalBeforeTheLoadCompletes) {
    {
        SaveJournal journal(data.root / "save_journal.db");
        for (int n = 0; n < 10; ++n)
            journal.Record("owner-A", kNumberedNames[n], Row(100 + n), "", std::time(nullptr));
    }
    // This row's empty write id matches the entry's empty base, so T03 is replayed as an update;
    // the other nine have no row and become inserts.
    serviceRows["T03"] = nlohmann::json::array({ServiceRow("row-3", 3, "")});
    playerTables.clear();
    // T10 and T11 are loaded too but have no entry, so they must not appear in the writes: ten
    // tables make 8 + 2.
    for (int i = 0; i < 12; ++i)
        playerTables.push_back(kNumberedNames[i]);
    backend->Initialize();
    ASSERT_TRUE(RunUntil(STATE::COMPLETE));
    const auto writes = WrittenTables();
    ASSERT_EQ(writes.size(), 2u) << "in chunks of 8";
    EXPECT_EQ(writes[0].size(), 8u);
    EXPECT_EQ(writes[1].size(), 2u);
    for (const auto& call : fake->Calls()) {
        if (call.operation != "TransactionWrite")
            continue;
        for (const auto& entry : call.args["entries"]) {
            const std::string table = entry["table"];
            // The digits after the T give the expected value: "T03" gives 3, so its row must hold
            // "103".
            const int n = std::stoi(table.substr(1));
            EXPECT_EQ(entry["row"]["value"]["N"], std::to_string(100 + n)) << table;
            EXPECT_EQ(entry["kind"], table == "T03" ? "update" : "insert") << table;
        }
    }
    EXPECT_EQ(Table(3).value, 103);
    EXPECT_EQ(backend->tableIndates["T00"], "row-T00");
    EXPECT_EQ(backend->Journal()->Count(), 0);
}

// A table that writes only what it counts as changed, as the currency table does: a row read from the
// service (or replayed over it) counts as sent.
class ChangedOnly : public NumberedTable {
public:
    static constexpr const char* kTableName = "T00";
    // An ordinary save finds nothing changed and carries an empty row; the value is only in the
    // full form.
    UserParam GetParam() override { return UserParam::object(); }
    UserParam GetFullParam() override { return NumberedTable::GetParam(); }
};

// A write of the live table during the load carries less than the replayed row: the journal's row still
// goes before the load completes.
TEST_F(SaveReplayTest, AWriteOfTheLiveTableDuringTheLoadLeavesTheReplayToTheJournal) {
    {
        SaveJournal journal(data.root / "save_journal.db");
        journal.Record("owner-A", "T00", Row(77), "", std::time(nullptr));
    }
    playerTables = {"T00", "T01"};
    // Held answers let the test place a save between the loading of two tables.
    fake->SetHoldQueued(true);
    backend->Initialize();
    bool saved = false;
    for (int released = 0; backend->state != STATE::COMPLETE && released < 100; ++released) {
        // T00 is loaded and already shows the replayed 77, while T01 is still to come.
        if (!saved && backend->myDataCurrentCount == 1) {
            ChangedOnly* table = store.GetTable<ChangedOnly>();
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->value, 77);
            table->SaveData(true, true);
            ASSERT_TRUE(fake->ReleaseLast());  // its write, carrying nothing it counts as changed, succeeds
            saved = true;
        }
        // Answers the oldest held call, whereas ReleaseLast above picked the newest, the write
        // just queued.
        ASSERT_TRUE(fake->ReleaseNext());
        Frames(1);
    }
    ASSERT_TRUE(saved);
    ASSERT_EQ(backend->state, STATE::COMPLETE);
    int written = 0;
    for (const auto& call : fake->Calls()) {
        if (call.operation != "TransactionWrite")
            continue;
        for (const auto& entry : call.args["entries"]) {
            // The default covers rows without "value": the live table's empty row yields null,
            // which differs from 77 and is not counted.
            if (entry["table"] == "T00" &&
                entry["row"].value("value", nlohmann::json()) == nlohmann::json({{"N", "77"}}))
                ++written;
        }
    }
    // Exactly one write carries the 77, and it can only come from the journal's row, since the
    // live table's save left it out.
    EXPECT_EQ(written, 1);
    EXPECT_EQ(backend->Journal()->Count(), 0);
}

}  // namespace
