// The content checker: the shipped data set passes it, and a copy of the data set broken in one place
// fails it with the line that names that place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/ContentChecker.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

// Runs the content checker on the shipped folder, where it must find nothing, and then on copies
// that are each broken in one way. Each case gets a new BrokenContent, edits it through breakIt,
// and passes when its expected line is among the reported problems. Other problems may appear
// beside it, since one edit can upset several rules. The cases address rows by index and quote
// shipped values, such as hero 1001, so a change to the shipped tables can require a change here.
std::string Lines(const std::vector<ContentChecker::Problem>& problems) {
    std::string lines;
    for (const auto& problem : problems)
        lines += problem.ToString() + "\n";
    return lines;
}

// A private copy of the shipped content folder, edited by a case.
class BrokenContent {
public:
    // The process id keeps test processes running side by side apart. Within one process the path
    // is always the same, so only one BrokenContent may exist at a time.
    BrokenContent() : dir_(fs::temp_directory_path() / ("kestrava_content_" + std::to_string(::getpid()))) {
        // Clears what a run that ended early left under the same id. Without an overwrite option,
        // the copy would fail on files that already exist.
        fs::remove_all(dir_);
        fs::copy(engine::Paths::ContentDir(), dir_, fs::copy_options::recursive);
    }
    ~BrokenContent() { fs::remove_all(dir_); }

    const fs::path& dir() const { return dir_; }

    // The table file's document, changed by edit, written back.
    void EditTable(const std::string& table, const std::function<void(nlohmann::json& rows)>& edit) const {
        const fs::path file = dir_ / "tables" / (table + ".json");
        std::ifstream in(file);
        nlohmann::json document = nlohmann::json::parse(in);
        // The same file is rewritten below, so the reader is closed first.
        in.close();
        // The edit works on the document's own rows by reference, so other members of the document
        // are written back as they were.
        edit(document["rows"]);
        // The temporary stream is flushed and closed at the end of this statement, so the checker
        // later reads a complete file.
        std::ofstream(file) << document.dump();
    }
    // One cell of one row set to a text.
    void SetCell(const std::string& table, size_t row, const std::string& column,
                 const std::string& text) const {
        // Replaces the whole cell, or adds the column when the row lacks it. A row index past the
        // end throws, which fails the case.
        EditTable(table, [&](nlohmann::json& rows) { rows.at(row)[column] = {{"S", text}}; });
    }
    void Write(const fs::path& relative, const std::string& text) const {
        std::ofstream(dir_ / relative) << text;
    }
    // Removing a file that does not exist is no error, so a mistyped path shows up only as an
    // expected line that is not found.
    void Remove(const fs::path& relative) const { fs::remove(dir_ / relative); }

private:
    fs::path dir_;
};

// The index of the first row whose cell texts hold every (column, text) given.
size_t RowWhere(const nlohmann::json& rows, const std::vector<std::pair<std::string, std::string>>& cells) {
    for (size_t i = 0; i < rows.size(); ++i) {
        bool all = true;
        // The column is tested before it is indexed, because indexing a const JSON object with a
        // key it lacks is undefined.
        for (const auto& [column, text] : cells)
            all = all && rows[i].contains(column) && rows[i][column]["S"] == text;
        if (all)
            return i;
    }
    // Throwing makes a case fail openly when the shipped rows no longer match, where returning
    // some index would edit the wrong row.
    throw std::runtime_error("no such row");
}

TEST(ContentCheckerTest, TheShippedDataSetHasNoProblem) {
    const auto problems = ContentChecker(engine::Paths::ContentDir()).Run();
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

struct BrokenCase {
    const char* name;
    std::function<void(const BrokenContent&)> breakIt;
    // Compared as a whole text: table, zero-based row, column and message, so rewording a message
    // in the checker means changing it here too.
    std::string expected;  // one problem line, exactly
};

class ContentCheckerBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ContentCheckerBrokenTest, NamesThePlaceThatIsWrong) {
    // It can be const because the edits change files on disk and not the object. Its destructor
    // removes the copy even when a check fails.
    const BrokenContent content;
    GetParam().breakIt(content);
    const auto problems = ContentChecker(content.dir()).Run();
    bool found = false;
    for (const auto& problem : problems)
        found = found || problem.ToString() == GetParam().expected;
    EXPECT_TRUE(found) << "expected: " << GetParam().expected << "\nfound:\n" << Lines(problems);
}

const BrokenCase kBrokenCases[] = {
    {"UnknownEnemy", [](const BrokenContent& c) { c.SetCell("Battle", 0, "enemy_ids", "9999"); },
     "Battle 0 enemy_ids: no Enemy row 9999"},
    {"UnknownEquipment", [](const BrokenContent& c) { c.SetCell("Smelt", 0, "item_id", "9999"); },
     "Smelt 0 item_id: no Equip row 9999"},
    {"UnknownBuff", [](const BrokenContent& c) { c.SetCell("Equip", 0, "buff_id", "9999"); },
     "Equip 0 buff_id: no Buff row 9999"},
    {"UnknownRewardItem", [](const BrokenContent& c) { c.SetCell("Account", 0, "reward_item_id", "9999,1"); },
     "Account 0 reward_item_id: no Item row 9999"},
    {"UnknownBoxContent",
     [](const BrokenContent& c) {
         // The category decides which table the id is looked up in, so it is set along with the
         // id. The counts are reduced to one element each to match the single id.
         c.SetCell("RandomboxContain", 0, "item_category", "Hero");
         c.SetCell("RandomboxContain", 0, "item_ids", "9999");
         c.SetCell("RandomboxContain", 0, "item_counts_min", "1");
         c.SetCell("RandomboxContain", 0, "item_counts_max", "1");
     },
     "RandomboxContain 0 item_ids: no Hero row 9999"},
    {"UnknownShopProduct",
     [](const BrokenContent& c) {
         // As with the box, category, id and count are set together so that each list has one
         // element and the id is looked up among the Spirit rows.
         c.SetCell("Shop", 0, "product_categorys", "Spirit");
         c.SetCell("Shop", 0, "product_ids", "9999");
         c.SetCell("Shop", 0, "product_counts", "1");
     },
     "Shop 0 product_ids: no Spirit row 9999"},
    {"UnknownMissionTarget",
     [](const BrokenContent& c) {
         // The mission type decides what the target id refers to: with Box_Open it is looked up in
         // Randombox.
         c.SetCell("Mission", 0, "mission_type", "Box_Open");
         c.SetCell("Mission", 0, "mission_type_id", "9999");
     },
     "Mission 0 mission_type_id: no Randombox row 9999"},
    {"UnknownPassShop", [](const BrokenContent& c) { c.SetCell("ShopPass", 0, "shop_id", "9999"); },
     "ShopPass 0 shop_id: no Shop row 9999"},
    {"HeroWithoutSkillRow", [](const BrokenContent& c) { c.SetCell("Hero", 0, "lv_max", "99"); },
     "Hero 0 skill_attack_id: no skill Attack row of hero 1001 for level 99"},
    {"MissingText", [](const BrokenContent& c) { c.SetCell("Hero", 0, "hero_name", "Hero/Name/Nobody"); },
     "Hero 0 hero_name: no text \"Hero/Name/Nobody\""},
    {"TextMissingALanguage",
     [](const BrokenContent& c) {
         // The cell stays but holds an empty text, which must count as missing just as an absent
         // translation would.
         c.EditTable("String", [](nlohmann::json& rows) { rows.at(0)["jp"] = {{"S", ""}}; });
     },
     "String 0 jp: \"Item/Name/1\" has no text"},
    {"MissingUnitTemplate", [](const BrokenContent& c) { c.Remove("units/Levi.json"); },
     "Hero 0 res_name: no unit template \"Levi\""},
    {"MissingPicture", [](const BrokenContent& c) { c.SetCell("Item", 0, "item_icon", "Icon_Nowhere"); },
     "Item 0 item_icon: no picture \"Graphic/Currency/Icon_Nowhere\""},
    {"NegativeWeight", [](const BrokenContent& c) { c.SetCell("Roulette", 2, "reward_rate", "-5"); },
     "Roulette 2 reward_rate: a negative rate -5"},
    {"PickTableWithoutTotal",
     [](const BrokenContent& c) {
         // A zero weight is not negative, so no single row is at fault. Only the sum over the
         // table is, which is why every row is changed.
         c.EditTable("Roulette", [](nlohmann::json& rows) {
             for (auto& row : rows)
                 row["reward_rate"] = {{"S", "0"}};
         });
     },
     "Roulette 0 reward_rate: the weights add up to nothing"},
    {"GradeAboveSeven", [](const BrokenContent& c) { c.SetCell("Battle", 0, "enemy_tiers", "8"); },
     "Battle 0 enemy_tiers: grade 8 is not within 1 to 7"},
    {"EnemyOffTheMap", [](const BrokenContent& c) { c.SetCell("Battle", 0, "enemy_locations", "H9"); },
     "Battle 0 enemy_locations: \"H9\" lies off the 7 x 7 enemy side of the map"},
    {"StageThatCannotBeReached",
     [](const BrokenContent& c) {
         // The rows to keep are gathered in a new array, since erasing from the array while
         // looping over it would invalidate the loop. Every round of stage 2 goes, leaving stage 3
         // without the stage before it.
         c.EditTable("Battle", [](nlohmann::json& rows) {
             nlohmann::json kept = nlohmann::json::array();
             for (auto& row : rows)
                 if (!(row["battle_type"]["S"] == "Easy" && row["chapter"]["S"] == "1" &&
                       row["stage"]["S"] == "2"))
                     kept.push_back(row);
             rows = kept;
         });
     },
     "Battle 0 stage: Easy chapter 1 stage 3 cannot be reached: stage 2 is missing"},
    {"ChapterThatCannotBeReached",
     [](const BrokenContent& c) {
         // Drops every stage of the first Easy chapter, so the gap shows one level up, at chapter
         // 2.
         c.EditTable("Battle", [](nlohmann::json& rows) {
             nlohmann::json kept = nlohmann::json::array();
             for (auto& row : rows)
                 if (!(row["battle_type"]["S"] == "Easy" && row["chapter"]["S"] == "1"))
                     kept.push_back(row);
             rows = kept;
         });
     },
     "Battle 0 chapter: Easy chapter 2 cannot be reached: chapter 1 is missing"},
    {"OfferTierWithoutRows",
     [](const BrokenContent& c) {
         // Finds the row by its contents and not by a fixed index, so this edit hits the first
         // round wherever that row stands in the table.
         c.EditTable("Battle", [](nlohmann::json& rows) {
             rows.at(RowWhere(rows, {{"battle_type", "Easy"},
                                     {"chapter", "1"},
                                     {"stage", "1"},
                                     {"round", "1"}}))["merchant_tier"] = {{"S", "9"}};
         });
     },
     "Battle 0 merchant_tier: no offer of tier 9"},
    {"MissingTable", [](const BrokenContent& c) { c.Remove("tables/Const.json"); },
     "Const: the table is missing"},
    {"EmptyTable", [](const BrokenContent& c) { c.Write("tables/Attendance.json", R"({"rows": []})"); },
     "Attendance: the table is empty"},
    {"UnreadableCell", [](const BrokenContent& c) { c.SetCell("Enemy", 1, "enemy_id", "x"); },
     "Enemy 1 enemy_id: unreadable cell"},
    {"FileOfNoTable", [](const BrokenContent& c) { c.Write("tables/Bogus.json", R"({"rows": []})"); },
     "Bogus: the file names no game table"},
    {"DuplicateConstKey",
     [](const BrokenContent& c) {
         // The second row takes over the first row's key, and the problem is reported on the later
         // of the two.
         c.EditTable("Const",
                     [](nlohmann::json& rows) { rows.at(1)["const_type"] = rows.at(0)["const_type"]; });
     },
     "Const 1 const_type: the key \"hero_tier2_coefficient\" is given twice"},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ContentCheckerBrokenTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
