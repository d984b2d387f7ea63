// Game-table and player-table cells: the reading rules of every column kind, and a record's column
// list reading a game row and writing then reading back a player row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/tables/GameCell.h"
#include "data/tables/GameTable.h"
#include "data/tables/PlayerCell.h"
#include "data/tables/TableColumns.h"

namespace {

// Checks how text cells and typed cells are read, first value by value and then through a record's
// column list. The single-cell tests call GameCell for plain text and PlayerCell for tagged JSON
// such as {"N": "42"}. SampleInfo ties column names to its members once, and that one list serves
// both the rows SampleTable loads and the player row written and read back at the end. When a load
// fails, the tests expect TableError to carry the place: row index, column name and cell text.
KESTRAVA_ENUM(SampleDungeon, None = 0, Stage = 1, Gold = 2, EXP_Hero = 3)

template <typename T>
std::optional<T> ReadGame(std::string_view text) {
    T value{};
    // A refusal becomes nullopt so that it stays distinct from a cell that reads as zero: for an
    // int, "None" gives 0 while "" gives nullopt.
    if (!GameCell::Read(text, value))
        return std::nullopt;
    return value;
}

TEST(GameCellTest, IntCells) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // "None" counts as 0 even inside other letters, as "xNonex" shows. 2147483647 is the largest
    // 32-bit int, so one more has to be refused, not wrapped to a negative number.
    const Case cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+3", 3},
        {"None", 0},
        {"xNonex", 0},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999", std::nullopt},
        // Around the plain-digit reader's reach: nine digits read there, longer texts and blanks
        // through the full reader, with the same results.
        {"007", 7},
        {"999999999", 999999999},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"12 ", 12},
        {"1 2", std::nullopt},
        {"0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadGame<int>(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameCellTest, FloatCellsReadTheDecimalPointWhateverTheLocale) {
    // When the locale is not installed, setlocale returns null and changes nothing, so the checks
    // below still run but no longer exercise a decimal comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a comma locale when installed; the rule must not care
    EXPECT_EQ(ReadGame<float>("0.25"), 0.25f);
    EXPECT_EQ(ReadGame<float>("None"), 0.0f);
    // An empty float cell reads as 0, whereas an empty int cell is refused.
    EXPECT_EQ(ReadGame<float>(""), 0.0f);
    EXPECT_EQ(ReadGame<float>(" 1e2 "), 100.0f);
    // The comma only separates list elements: the next check splits "0.25,1.5" into two floats, so
    // a comma inside a single float is an error.
    EXPECT_EQ(ReadGame<float>("0,25"), std::nullopt);
    EXPECT_EQ(ReadGame<std::vector<float>>("0.25,1.5"), (std::vector<float>{0.25f, 1.5f}));
    EXPECT_EQ(ReadGame<double>("0.1"), 0.1);
    // The numeric locale belongs to the whole process, so it is put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(GameCellTest, BoolCells) {
    struct Case {
        const char* text;
        bool expected;
    };
    // No text here is refused. Numbers above zero are true, zero and below are false, and an
    // unknown word is false. Because nullopt never equals a plain bool, the false cases also prove
    // that the read succeeded.
    const Case cases[] = {{"true", true}, {"TRUE", true}, {" False ", false}, {"1", true}, {"12", true},
                          {"0", false},   {"-3", false},  {"yes", false},     {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadGame<bool>(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameCellTest, EnumCellsByExactNameOrNumber) {
    EXPECT_EQ(ReadGame<SampleDungeon>("Gold"), SampleDungeon::Gold);
    EXPECT_EQ(ReadGame<SampleDungeon>(" Gold "), SampleDungeon::Gold);
    EXPECT_EQ(ReadGame<SampleDungeon>("2"), SampleDungeon::Gold);
    // Names match by exact case, and an unknown or empty name falls back to None without failing
    // the cell.
    EXPECT_EQ(ReadGame<SampleDungeon>("gold"), SampleDungeon::None);
    EXPECT_EQ(ReadGame<SampleDungeon>(""), SampleDungeon::None);
    // A number without a named enumerator is kept as it is, so 7 survives the round trip through
    // the enum.
    EXPECT_EQ(static_cast<int>(*ReadGame<SampleDungeon>("7")), 7);
    EXPECT_EQ(
        ReadGame<std::vector<SampleDungeon>>("Gold, 3,x"),
        (std::vector<SampleDungeon>{SampleDungeon::Gold, SampleDungeon::EXP_Hero, SampleDungeon::None}));
}

TEST(GameCellTest, ArrayCells) {
    EXPECT_EQ(ReadGame<std::vector<std::string>>("a, b ,c"), (std::vector<std::string>{"a", "b", "c"}));
    // An empty text is a list of one empty string, not an empty list. For a list of ints the same
    // text is refused, since its single element cannot be read.
    EXPECT_EQ(ReadGame<std::vector<std::string>>(""), (std::vector<std::string>{""}));
    // A lone string keeps its blanks, while list elements are trimmed.
    EXPECT_EQ(ReadGame<std::string>(" a "), " a ");
    EXPECT_EQ(ReadGame<std::vector<int>>("1, 2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ReadGame<std::vector<int>>("None"), std::nullopt);
    EXPECT_EQ(ReadGame<std::vector<int>>("1,,2"), std::nullopt);
    EXPECT_EQ(ReadGame<std::vector<int>>(""), std::nullopt);
    using Nested = std::vector<std::vector<int>>;
    EXPECT_EQ(ReadGame<Nested>("[1,2],[3,4,5]"), (Nested{{1, 2}, {3, 4, 5}}));
    // Without brackets the whole text forms a single group.
    EXPECT_EQ(ReadGame<Nested>("1,2"), (Nested{{1, 2}}));
    EXPECT_EQ(ReadGame<Nested>("[1],[2]"), (Nested{{1}, {2}}));
    EXPECT_EQ(ReadGame<Nested>(""), std::nullopt);
    EXPECT_EQ(ReadGame<std::vector<std::vector<float>>>("[0.5],[1.25,2]"),
              (std::vector<std::vector<float>>{{0.5f}, {1.25f, 2.0f}}));
}

TEST(PlayerCellTest, TypedCells) {
    using J = nlohmann::json;
    int i = 0;
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"N": "42"})"), i));
    EXPECT_EQ(i, 42);
    // The type tag has to fit the target: the same digits under "S" are refused for an int.
    EXPECT_FALSE(PlayerCell::Read(J::parse(R"({"S": "42"})"), i));
    EXPECT_FALSE(PlayerCell::Read(J::parse(R"({"NULL": true})"), i));
    float f = 0;
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"N": "0.25"})"), f));
    EXPECT_EQ(f, 0.25f);
    // Starts non-empty to show that a NULL cell clears a string, whereas an int refuses NULL.
    std::string s = "old";
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"NULL": true})"), s));
    EXPECT_EQ(s, "");
    bool b = false;
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"BOOL": true})"), b));
    EXPECT_TRUE(b);
    SampleDungeon d{};
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"N": "2"})"), d));
    EXPECT_EQ(d, SampleDungeon::Gold);
    d = {};
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"S": "Gold"})"), d));
    EXPECT_EQ(d, SampleDungeon::Gold);
    // The 9 is there to show that reading replaces the old elements instead of appending to them.
    std::vector<int> list{9};
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"L": []})"), list));
    EXPECT_TRUE(list.empty());
    std::vector<std::vector<int>> nested;
    EXPECT_TRUE(PlayerCell::Read(J::parse(R"({"L": [{"L": [{"N": "1"}]}, {"L": []}]})"), nested));
    EXPECT_EQ(nested, (std::vector<std::vector<int>>{{1}, {}}));
    // One element of the wrong type fails the whole list, even after a readable one.
    EXPECT_FALSE(PlayerCell::Read(J::parse(R"({"L": [{"N": "1"}, {"S": "x"}]})"), list));
}

// A record as the tables declare one.
struct SampleInfo {
    int sample_id = 0;
    // A non-empty default lets a test tell a column that was never read from one read as an empty
    // text.
    std::string sample_name = "unset";
    float rate = 0;
    bool flag = false;
    SampleDungeon dungeon{};
    std::vector<int> ids;
    std::vector<std::vector<int>> groups;
    std::vector<bool> marks;
    static const TableColumns<SampleInfo>& Columns() {
        // Built on the first call and shared by later ones. The order of entries matters: it sets
        // the order of the written player row and decides which of several failing columns an
        // error names.
        static const TableColumns<SampleInfo> columns{
            {"sample_id", &SampleInfo::sample_id}, {"sample_name", &SampleInfo::sample_name},
            {"rate", &SampleInfo::rate},           {"flag", &SampleInfo::flag},
            {"dungeon", &SampleInfo::dungeon},     {"ids", &SampleInfo::ids},
            {"groups", &SampleInfo::groups},       {"marks", &SampleInfo::marks},
        };
        return columns;
    }
};

class SampleTable : public GameTable<SampleInfo> {};

TEST(TableColumnsTest, GameTableReadsRowsAndKeepsDefaultsOfMissingColumns) {
    // Kept as raw text because the last row repeats "ids", and a JSON object built in code could
    // hold that key only once.
    const std::string doc = R"({"rows": [
        {"sample_id": {"S": "1"}, "rate": {"S": "None"}, "dungeon": {"S": "Gold"}, "ids": {"S": "4,5"},
         "groups": {"S": "[1],[2,3]"}, "unknown_column": {"S": "x"}, "sample_name": null},
        {"sample_id": {"S": "2"}, "sample_name": {"S": "b"}, "flag": {"S": "TRUE"}, "ids": {"S": "6"}},
        {"ids": {"S": "7"}, "sample_id": {"S": "3"}, "ids": {"S": "8,9"}}]})";
    SampleTable table;
    TableError error;
    ASSERT_TRUE(table.Load(doc, false, error)) << error.ToString();
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].sample_name, "unset");  // a null cell counts as missing
    EXPECT_EQ(table.rows[0].dungeon, SampleDungeon::Gold);
    EXPECT_EQ(table.rows[0].groups, (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_TRUE(table.rows[1].flag);
    EXPECT_EQ(table.rows[1].ids, std::vector<int>{6});
    // Members in another order read the same; a member given twice counts the last time.
    EXPECT_EQ(table.rows[2].sample_id, 3);
    EXPECT_EQ(table.rows[2].ids, (std::vector<int>{8, 9}));
}

TEST(TableColumnsTest, FailureNamesRowColumnAndText) {
    const std::string doc = R"({"rows": [{"sample_id": {"S": "1"}}, {"sample_id": {"S": "x1"}}]})";
    SampleTable table;
    TableError error;
    EXPECT_FALSE(table.Load(doc, false, error));
    EXPECT_EQ(error.row, 1);
    EXPECT_EQ(error.column, "sample_id");
    EXPECT_EQ(error.text, "x1");
    // Loading is all or nothing: the first row was readable, yet it is not kept.
    EXPECT_TRUE(table.rows.empty());

    // A row of -1 means the document itself is unusable. A row index with an empty column means
    // that the row is not an object. The cell is the bare text of an "S" cell, otherwise the
    // value's compact JSON.
    struct Broken {
        const char* text;
        int row;
        const char* column;
        const char* cell;
    };
    const Broken broken[] = {
        {R"({"rowz": []})", -1, "", ""},
        {"[]", -1, "", ""},
        {R"({"rows": [{"sample_id": {"S": "1"}}, {"sample_id": {"S": "2")", -1, "", ""},  // cut short
        {"", -1, "", ""},
        {R"({"rows": [{"sample_id": {"S": "1"}}, 7]})", 1, "", "7"},
        {R"({"rows": [{"sample_id": {"N": "1"}}]})", 0, "sample_id", R"({"N":"1"})"},
        {R"({"rows": [{"sample_id": "1"}]})", 0, "sample_id", R"("1")"},
        // The first column in declaration order that fails is the one named.
        {R"({"rows": [{"ids": {"S": "None"}, "sample_id": {"S": "?"}}]})", 0, "sample_id", "?"},
    };
    for (const Broken& b : broken) {
        TableError e;
        EXPECT_FALSE(table.Load(b.text, false, e)) << b.text;
        EXPECT_FALSE(e.message.empty()) << b.text;
        EXPECT_EQ(e.row, b.row) << b.text;
        EXPECT_EQ(e.column, b.column) << b.text;
        EXPECT_EQ(e.text, b.cell) << b.text;
    }
}

TEST(TableColumnsTest, PlayerRowWritesTypedCellsInOrderAndReadsThemBack) {
    SampleInfo original;
    original.sample_id = 7;
    original.sample_name = "seven";
    original.rate = 0.25f;
    original.flag = true;
    original.dungeon = SampleDungeon::EXP_Hero;
    original.ids = {1, 2};
    original.groups = {{3}, {}};
    original.marks = {true, false};
    // The ordered type keeps insertion order. A plain json object sorts its keys, so "dungeon"
    // would come first whatever order the writer used.
    nlohmann::ordered_json row;
    SampleInfo::Columns().WritePlayerRow(original, row);
    EXPECT_EQ(row.begin().key(), "sample_id");
    EXPECT_EQ(row["sample_id"], nlohmann::ordered_json({{"N", "7"}}));
    EXPECT_EQ(row["rate"], nlohmann::ordered_json({{"N", "0.25"}}));
    EXPECT_EQ(row["dungeon"], nlohmann::ordered_json({{"N", "3"}}));
    EXPECT_EQ(row["flag"], nlohmann::ordered_json({{"BOOL", true}}));

    SampleInfo back;
    TableError error;
    // Going through text into a plain json object loses the column order, so reading back has to
    // find cells by name.
    auto stored = nlohmann::json::parse(row.dump());
    stored["inDate"] = {{"S", "2024-01-01"}};  // the service's own members are ignored
    ASSERT_TRUE(SampleInfo::Columns().ReadPlayerRow(stored, back, error)) << error.ToString();
    EXPECT_EQ(back.sample_id, 7);
    EXPECT_EQ(back.sample_name, "seven");
    EXPECT_EQ(back.rate, 0.25f);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.dungeon, SampleDungeon::EXP_Hero);
    EXPECT_EQ(back.ids, original.ids);
    EXPECT_EQ(back.groups, original.groups);
    EXPECT_EQ(back.marks, original.marks);
}

}  // namespace
