// The tables nothing starts without: each one missing, empty or unreadable is named.
#include "data/CoreTables.h"

#include <gtest/gtest.h>

#include <string>

#include "data/ChartFixture.h"
#include "data/DataManager.h"

namespace {

// The shipped tables, with the one named given another text (none: left out).
void LoadShipped(DataManager& store, const std::string& changed, const char* text) {
    // The ASSERT leaves this helper alone, not the calling test.
    for (const auto& name : CoreTables::Names()) {
        if (name != changed) {
            ASSERT_TRUE(store.LoadChart(name, ShippedChartText(name)));
        } else if (text) {
            // The result is ignored because the text may be bad on purpose. FirstMissing is what
            // has to notice it.
            store.LoadChart(name, text);
        }
    }
}

TEST(CoreTables, AMissingEmptyOrUnreadableTableIsNamed) {
    {
        DataManager store;
        LoadShipped(store, "", nullptr);
        EXPECT_EQ(CoreTables::FirstMissing(store), std::nullopt);
    }
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is the wording FirstMissing must use for that text. Null leaves the table out,
    // and both malformed JSON and a wrong top-level shape count as not loading.
    const Case cases[] = {
        {nullptr, "is missing"},
        {R"({"rows": []})", "has no rows"},
        {R"({"rows": [{"x": {"S": "1"}}], "more": [)", "does not load"},
        {"[]", "does not load"},
    };
    for (const auto& name : CoreTables::Names()) {
        for (const auto& c : cases) {
            // A new store for each pair of table and case, because a name already loaded is
            // refused.
            DataManager store;
            LoadShipped(store, name, c.text);
            const auto missing = CoreTables::FirstMissing(store);
            ASSERT_TRUE(missing) << name << " " << c.reason;
            // Searches for the phrase instead of comparing the whole message, so further detail
            // may surround it.
            EXPECT_NE(missing->find("game table " + name + " " + c.reason), std::string::npos) << *missing;
        }
    }
}

}  // namespace
