// Checks a whole data set: loads every table through the data store, then walks the tables for what a load
// cannot see.
#include "data/tables/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>

#include "base/GridLocation.h"
#include "data/DataManager.h"
#include "data/tables/AllTables.h"
#include "engine/art/PictureBook.h"

namespace {

namespace fs = std::filesystem;
using Problem = ContentChecker::Problem;

// Audits a content folder and collects what it finds as a list of problems instead of stopping at
// the first. ContentChecker::Run hands a list to an Audit, which loads the tables into its own
// store, gathers the text keys and then walks the tables family by family. The walks share small
// helpers that test one reference, range or list and report the table, row and column. Loading has
// to succeed first, since the walks read tables without a null check, and text keys and offer
// tiers must be gathered before the rows that name them are checked.
constexpr int kLowestGrade = 1;
// Inclusive. CheckUnits expects a row for each grade up to this one in both rating tables, so
// raising it calls for new rows there.
constexpr int kHighestGrade = 7;
// A tutorial step without a speech bubble.
constexpr const char* kNoBubble = "None";

// A file that cannot be opened gives an empty string, which the JSON parses below then turn down,
// so a missing file and a broken one end the same way.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The enemy zone of the stage map: columns 1 to width, rows 1 to the field's height above its deploy rows.
struct MapZone {
    int width = 0;
    int height = 0;
    // False when the map gave no usable size; Location then checks only that a cell can be parsed.
    bool loaded = false;
};

// Builds the zone from the map's floor rows, and returns one that is not loaded when the map is
// missing, broken or without a field.
MapZone ReadStageMap(const fs::path& file) {
    MapZone zone;
    // With exceptions turned off, broken text gives a discarded value, which fails the is_object
    // test below.
    const nlohmann::json map = nlohmann::json::parse(ReadFile(file), nullptr, false);
    // The test for the key must come first, because operator[] on a const JSON object requires the
    // key to exist.
    if (!map.is_object() || !map.contains("field"))
        return zone;
    const nlohmann::json& field = map["field"];
    // The defaults turn a missing floor or rows into an empty array, which leaves the width at 0
    // and the zone not loaded.
    const nlohmann::json rows =
        field.value("floor", nlohmann::json::object()).value("rows", nlohmann::json::array());
    // The longest row sets the width, so rows of uneven length widen the zone instead of narrowing
    // it.
    for (const auto& row : rows)
        zone.width = std::max(zone.width, static_cast<int>(row.get<std::string>().size()));
    // The deploy rows are taken off the height: 10 floor rows with 4 deployLines leave 6 rows for
    // enemies.
    zone.height = static_cast<int>(rows.size()) - field.value("deployLines", 0);
    zone.loaded = zone.width > 0 && zone.height > 0;
    return zone;
}

// The whole check over one loaded store; each Check* walks one table or one family of tables.
class Audit {
public:
    // Keeps a reference to the caller's problem list, which must outlive the audit. The pictures
    // and the stage map are read here, before a table is loaded.
    Audit(const fs::path& content, std::vector<Problem>& problems)
        : content_(content),
          problems_(problems),
          pictures_(engine::PictureBook::Load(content)),
          zone_(ReadStageMap(content / "maps" / (std::string(ContentChecker::stageMap) + ".json"))) {}

    void Run() {
        // Stops here when a table could not be loaded, because Table() dereferences the store's
        // pointer unchecked; the problems found up to then stay in the list.
        if (!LoadTables())
            return;
        // Comes before the other walks because Key() compares against the set it fills; otherwise
        // each key named by a row would be reported.
        CollectTexts();
        CheckItems();
        CheckUnits();
        CheckAttacksAndBuffs();
        CheckGear();
        CheckSpiritsAndArtifacts();
        // Comes before CheckDungeons, since it also gathers the offer tiers that the dungeon rows
        // are compared with.
        CheckStages();
        CheckDungeons();
        CheckOffers();
        CheckBoxes();
        CheckShop();
        CheckMissions();
        CheckGrowth();
        CheckBuiltInTexts();
    }

private:
    // ---- reporting
    void Report(std::string table, int row, std::string column, std::string what) {
        // The row is a zero-based index into the table's rows, not an id; -1 marks a problem of
        // the whole table.
        problems_.push_back({std::move(table), row, std::move(column), std::move(what)});
    }

    // A table of the loaded store (every table is present once LoadTables has passed).
    template <typename T>
    const T& Table() {
        return *store_.GetChart<T>();
    }

    // ---- loading: every table class has a file that loads and holds rows; every file names a table
    bool LoadTables() {
        const fs::path folder = content_ / "tables";
        std::set<std::string> known;
        // The lambda receives a table object only for its type; decltype reads the name from it.
        ForEachGameTable([&](auto table) { known.insert(decltype(table)::kTableName); });
        std::error_code missing;
        std::set<std::string> refused;
        // With an error code, a missing folder gives an empty walk instead of an exception, and
        // the code is examined after the loop. The order of the files is up to the file system, so
        // problems found here can come in a different order on another machine.
        for (const auto& entry : fs::directory_iterator(folder, missing)) {
            const std::string name = entry.path().stem().string();
            // Other file types in the folder are passed over without a report.
            if (entry.path().extension() != ".json")
                continue;
            // An unknown file is reported but does not end the audit: only a known table that
            // fails to load does that.
            if (!known.count(name)) {
                Report(name, -1, "", "the file names no game table");
                continue;
            }
            TableError error;
            // On failure the error already holds the place and reason. The name is remembered so
            // that the second pass below does not report the same table again.
            if (!store_.LoadChart(name, ReadFile(entry.path()), &error)) {
                Report(name, error.row, error.column, error.message);
                refused.insert(name);
            }
        }
        if (missing) {
            Report("tables", -1, "", "no folder " + folder.string());
            return false;
        }
        bool complete = true;
        // The second pass goes by table class instead of by file, which is how a table without a
        // file comes to light.
        ForEachGameTable([&](auto table) {
            using T = decltype(table);
            TableError error;
            const T* parsed = store_.GetChart<T>(&error);
            if (parsed == nullptr) {
                // A table refused in the first pass has its report already; for others an empty
                // message is reported as a missing table.
                if (!refused.count(T::kTableName))
                    Report(T::kTableName, error.row, error.column,
                           error.message.empty() ? "the table is missing" : error.message);
                complete = false;
            } else if (parsed->rows.empty()) {
                // An empty table is reported but leaves complete true, so the remaining walks
                // still run and just find no rows in it.
                Report(T::kTableName, -1, "", "the table is empty");
            }
        });
        return complete;
    }

    // ---- texts
    void CollectTexts() {
        const auto& rows = Table<String>().rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const TextData& text = rows[i];
            const int row = static_cast<int>(i);
            // The insert fills the key set and detects repeats in one step; the later row is the
            // one reported.
            if (!texts_.insert(text.key).second)
                Report("String", row, "key", fmt::format("the key \"{}\" is given twice", text.key));
            // Pairs each column name with a pointer to its text, so one loop covers the five
            // languages without copying the strings.
            const std::pair<const char*, const std::string*> languages[] = {
                {"en", &text.en}, {"ko", &text.ko}, {"jp", &text.jp}, {"tw", &text.tw}, {"pt", &text.pt}};
            for (const auto& [language, value] : languages) {
                if (value->empty())
                    Report("String", row, language, fmt::format("\"{}\" has no text", text.key));
            }
        }
    }

    // A text key a row names: it must be in the text table (whose rows are checked for all languages).
    void Key(const char* table, size_t row, const char* column, const std::string& key,
             bool required = true) {
        // An empty key is a problem only where the column is required; a key that is given must
        // exist in either case.
        if (key.empty()) {
            if (required)
                Report(table, static_cast<int>(row), column, "no text key");
            return;
        }
        if (!texts_.count(key))
            Report(table, static_cast<int>(row), column, fmt::format("no text \"{}\"", key));
    }

    // Checks the separate text file for built-in texts, which is not one of the game tables. A
    // broken document gives a single problem, a broken entry one for each missing language.
    void CheckBuiltInTexts() {
        const nlohmann::json document =
            nlohmann::json::parse(ReadFile(content_ / "text" / "text.json"), nullptr, false);
        // Tested from the outside in, so that the array is only reached once the object and its
        // key are known to be there.
        if (!document.is_object() || !document.contains("text") || !document["text"].is_array()) {
            Report("text", -1, "", "the built-in text table is missing or broken");
            return;
        }
        int row = 0;
        for (const auto& entry : document["text"]) {
            // The key counts as a field like the languages. Korean is \"kr\" here, while the
            // String table calls it \"ko\".
            for (const char* language : {"key", "en", "kr", "jp", "tw", "pt"}) {
                const auto found = entry.find(language);
                // A value that is absent, not a string, or empty is reported the same way; the
                // type test must precede the conversion, which throws on other types.
                if (found == entry.end() || !found->is_string() || found->get<std::string>().empty())
                    Report("text", row, language, "no text");
            }
            ++row;
        }
    }

    // ---- resources
    bool HasPicture(const std::string& name) const {
        // A name counts as found either in the picture book or as a PNG of its own under sprites,
        // so either way of supplying a picture will do.
        return pictures_.Find(name) != nullptr || fs::exists(content_ / "sprites" / (name + ".png"));
    }

    // The folder is a prefix of the picture's name, ending in its slash: \"Graphic/Equip/\" and an
    // icon name are simply joined before the look-up.
    void Picture(const char* table, size_t row, const char* column, const std::string& folder,
                 const std::string& name) {
        if (name.empty())
            Report(table, static_cast<int>(row), column, "no resource name");
        else if (!HasPicture(folder + name))
            Report(table, static_cast<int>(row), column, fmt::format("no picture \"{}{}\"", folder, name));
    }

    // A unit needs both a template file and a skeleton picture of the same name. The tests are
    // chained, so a row gets one problem at a time, and a missing picture shows only once the
    // template exists.
    void UnitTemplate(const char* table, size_t row, const std::string& name) {
        if (name.empty())
            Report(table, static_cast<int>(row), "res_name", "no resource name");
        else if (!fs::exists(content_ / "units" / (name + ".json")))
            Report(table, static_cast<int>(row), "res_name", fmt::format("no unit template \"{}\"", name));
        else if (!HasPicture("Skeleton/" + name))
            Report(table, static_cast<int>(row), "res_name", fmt::format("no picture \"Skeleton/{}\"", name));
    }

    // ---- ids
    void Exists(bool found, const char* table, size_t row, const char* column, const char* target, int id) {
        // The caller does the look-up and passes the result; the id is used only for the message.
        if (!found)
            Report(table, static_cast<int>(row), column, fmt::format("no {} row {}", target, id));
    }

    void BuffRef(const char* table, size_t row, const char* column, int id, bool optional = true) {
        // An id of 0 or less means no buff where the column is optional. Where a buff is required,
        // the same id goes on to the look-up and is reported if no row has it.
        if (optional && id <= 0)
            return;
        Exists(Table<Buff>().Find(id) != nullptr, table, row, column, "Buff", id);
    }

    // Accepts an Item row of whichever category; only its existence is tested.
    void ItemRef(const char* table, size_t row, const char* column, int id) {
        Exists(Table<Item>().Get(id) != nullptr, table, row, column, "Item", id);
    }

    // The id of a cost or reward value, looked up in the table of its category.
    void ValueRef(const char* table, size_t row, const char* column, ItemCategory category, int id) {
        switch (category) {
            // Both categories keep their rows in the Item table, so they share one look-up.
            case ItemCategory::Currency:
            case ItemCategory::BattleItem:
                ItemRef(table, row, column, id);
                break;
            case ItemCategory::Hero:
                Exists(Table<Hero>().Get(id) != nullptr, table, row, column, "Hero", id);
                break;
            case ItemCategory::Randombox:
                Exists(Table<Randombox>().Get(id) != nullptr, table, row, column, "Randombox", id);
                break;
            case ItemCategory::BattleEquipment:
                Exists(Table<Equip>().Get(id) != nullptr, table, row, column, "Equip", id);
                break;
            // Found by a scan over the rows, as for Artifact below, with the id column passed as a
            // member pointer.
            case ItemCategory::Spirit:
                Exists(HasRow(Table<::Spirit>().rows, &SpiritInfo::spirit_id, id), table, row, column,
                       "Spirit", id);
                break;
            case ItemCategory::Artifact:
                Exists(HasRow(Table<::Artifact>().rows, &ArtifactInfo::artifact_id, id), table, row, column,
                       "Artifact", id);
                break;
            // None is an error here, so a caller with an optional value must test for that before
            // calling.
            case ItemCategory::None:
                Report(table, static_cast<int>(row), column, "a value of category None");
                break;
            // The remaining categories, such as Cash and Ads, have no table to look in here, so
            // their ids are accepted as they are.
            default:
                break;
        }
    }

    // Takes the id column as a member pointer, so one linear scan serves row types whose id fields
    // have different names.
    template <typename Row>
    static bool HasRow(const std::vector<Row>& rows, int Row::*idColumn, int id) {
        return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.*idColumn == id; });
    }

    // Reports each later row that repeats an id, not the first: ids 5, 7, 5 give one problem, at
    // row 2. It matters because a look-up by id that stops at its first match would hide the later
    // row.
    template <typename Row>
    void UniqueIds(const char* table, const std::vector<Row>& rows, int Row::*idColumn, const char* column) {
        std::set<int> seen;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!seen.insert(rows[i].*idColumn).second)
                Report(table, static_cast<int>(i), column,
                       fmt::format("the id {} is given twice", rows[i].*idColumn));
        }
    }

    // Parallel columns of (categories, ids, counts): equal lengths, each value's id found, counts positive.
    void Triplet(const char* table, size_t row, const std::vector<ItemCategory>& categories,
                 const std::vector<int>& ids, const std::vector<int>& counts,
                 const char* idColumn = "reward_ids", bool allowEmpty = false) {
        // Returns at once on unequal lengths, because the loop below indexes the three lists with
        // one counter.
        if (categories.size() != ids.size() || ids.size() != counts.size()) {
            Report(table, static_cast<int>(row), idColumn,
                   fmt::format("{} categories, {} ids and {} counts", categories.size(), ids.size(),
                               counts.size()));
            return;
        }
        // Reached only with equal lengths, so an empty id list means that the whole triplet is
        // empty.
        if (ids.empty() && !allowEmpty)
            Report(table, static_cast<int>(row), idColumn, "no reward");
        for (size_t i = 0; i < ids.size(); ++i) {
            ValueRef(table, row, idColumn, categories[i], ids[i]);
            // A count must be above 0 except for the five listed categories. A Currency of 0 is
            // reported as a count of 0, while a Cash or Ads entry of 0 passes.
            if (counts[i] <= 0 && categories[i] != ItemCategory::Cash &&
                categories[i] != ItemCategory::Free && categories[i] != ItemCategory::Ads &&
                categories[i] != ItemCategory::AdsFree && categories[i] != ItemCategory::SeasonPass)
                Report(table, static_cast<int>(row), idColumn, fmt::format("a count of {}", counts[i]));
        }
    }

    // ---- ranges
    void Weights(const char* table, size_t row, const char* column, const std::vector<float>& weights,
                 bool needTotal = true) {
        // Negative weights are reported and left out of the total, so they cannot cancel valid
        // ones: -5 and 3 give one problem and a total of 3.
        float total = 0.0f;
        for (float weight : weights) {
            if (weight < 0.0f)
                Report(table, static_cast<int>(row), column, fmt::format("a negative weight {}", weight));
            else
                total += weight;
        }
        // An empty list adds up to 0 and is reported too, unless the caller said that no total is
        // needed.
        if (needTotal && total <= 0.0f)
            Report(table, static_cast<int>(row), column, "the weights add up to nothing");
    }

    // Tests only the lower side: 0 passes and there is no upper limit. It also serves for attack
    // values, durations and cooldowns, which must not be negative either.
    void Rate(const char* table, size_t row, const char* column, float rate) {
        if (rate < 0.0f)
            Report(table, static_cast<int>(row), column, fmt::format("a negative rate {}", rate));
    }

    // Both ends are allowed. Equipment tiers and artifact ratings go through the same range as
    // unit grades.
    void Grade(const char* table, size_t row, const char* column, int grade) {
        if (grade < kLowestGrade || grade > kHighestGrade)
            Report(table, static_cast<int>(row), column,
                   fmt::format("grade {} is not within {} to {}", grade, kLowestGrade, kHighestGrade));
    }

    void Location(const char* table, size_t row, const char* column, const std::string& cell) {
        const std::optional<GridLocation> at = GridLocation::Parse(cell);
        // A cell that cannot be parsed has no coordinates to compare, so the range test is
        // skipped.
        if (!at) {
            Report(table, static_cast<int>(row), column, fmt::format("\"{}\" is not a cell", cell));
            return;
        }
        // Cells count from 1, so in a zone of 8 by 6 the corners (1, 1) and (8, 6) pass while (0,
        // 3) and (4, 7) are reported. Without a loaded map this test is left out.
        if (zone_.loaded && (at->x < 1 || at->x > zone_.width || at->y < 1 || at->y > zone_.height))
            Report(table, static_cast<int>(row), column,
                   fmt::format("\"{}\" lies off the {} x {} enemy side of the map", cell, zone_.width,
                               zone_.height));
    }

    // ---- tables
    void CheckItems() {
        // Walks the items, whose ids, texts and icons are needed by the many columns that refer to
        // them.
        const auto& rows = Table<Item>().rows;
        UniqueIds("Item", rows, &ItemInfo::item_id, "item_id");
        for (size_t i = 0; i < rows.size(); ++i) {
            const ItemInfo& item = rows[i];
            Key("Item", i, "item_name", item.item_name);
            Key("Item", i, "item_desc", item.item_desc);
            Picture("Item", i, "item_icon", "Graphic/Currency/", item.item_icon);
            // An item outside these two categories stands for a row of another table, so
            // link_chart_id must exist there: an item of category Hero needs a Hero row with that
            // id. Category None is reported through the same call.
            if (item.item_category != ItemCategory::Currency &&
                item.item_category != ItemCategory::BattleItem)
                ValueRef("Item", i, "link_chart_id", item.item_category, item.link_chart_id);
            // A starting balance of 0 is fine; only a negative one is reported.
            if (item.count_def < 0)
                Report("Item", static_cast<int>(i), "count_def", "a negative starting balance");
        }
    }

    // The tests common to heroes and enemies. It is a template, so it reads the columns from
    // whichever row type it is given.
    template <typename Row>
    void CheckCharacterRow(const char* table, size_t i, const Row& row) {
        // Both None and Max count as not set, so neither can be used for a real unit.
        if (row.attribute == CharacterAttribute::None || row.attribute == CharacterAttribute::Max)
            Report(table, static_cast<int>(i), "attribute", "no attribute");
        if (row.lv_max < 1)
            Report(table, static_cast<int>(i), "lv_max", "no level");
        // Hit points must be above 0, while an attack of 0 is allowed by the next test.
        if (row.hp <= 0.0f)
            Report(table, static_cast<int>(i), "hp", "no hit points");
        if (row.atk < 0.0f)
            Report(table, static_cast<int>(i), "atk", "a negative attack");
        // Gives one problem even when both speeds are wrong, and then names spd_move. A zero
        // spd_attack matters because delays and cooldowns are divided by it.
        if (row.spd_move <= 0.0f || row.spd_attack <= 0.0f)
            Report(table, static_cast<int>(i), row.spd_move <= 0.0f ? "spd_move" : "spd_attack", "no speed");
        UnitTemplate(table, i, row.res_name);
    }

    void CheckUnits() {
        // Walks heroes, enemies, the two rating tables, skins and hero levels. The attack look-ups
        // go through the rows' own methods, so they test what a unit will get and not just whether
        // an id exists.
        const auto& heroes = Table<Hero>().rows;
        UniqueIds("Hero", heroes, &HeroInfo::hero_id, "hero_id");
        for (size_t i = 0; i < heroes.size(); ++i) {
            const HeroInfo& hero = heroes[i];
            CheckCharacterRow("Hero", i, hero);
            Key("Hero", i, "hero_name", hero.hero_name);
            Key("Hero", i, "hero_desc", hero.hero_desc);
            // One res_name serves four resources: the unit template and skeleton tested above, and
            // the head and body pictures here.
            Picture("Hero", i, "res_name", "Graphic/Hero/Head/", hero.res_name);
            Picture("Hero", i, "res_name", "Graphic/Hero/Body/", hero.res_name);
            if (hero.hero_class == CharacterClass::None || hero.hero_class == CharacterClass::Max)
                Report("Hero", static_cast<int>(i), "hero_class", "no class");
            // The limit of 4 matches the four item lists per level in HeroLv, one for each tier; a
            // further tier needs a list there and a change here.
            if (hero.tier < 1 || hero.tier > 4)
                Report("Hero", static_cast<int>(i), "tier",
                       fmt::format("tier {} has no level costs", hero.tier));
            if (hero.NormalAttackInfo(1) == nullptr)
                Report("Hero", static_cast<int>(i), "basic_attack_id",
                       fmt::format("no Attack row {} of hero {}", hero.basic_attack_id, hero.hero_id));
            // Each level up to lv_max needs a skill row, and each gap is reported separately: with
            // lv_max 5 and rows for 1 to 3, levels 4 and 5 give two problems. With lv_max 0 the
            // loop does not run, and the row test above has reported it.
            for (int level = 1; level <= hero.lv_max; ++level) {
                if (hero.SkillAttackInfo(level) == nullptr)
                    Report("Hero", static_cast<int>(i), "skill_attack_id",
                           fmt::format("no skill Attack row of hero {} for level {}", hero.hero_id, level));
            }
            // An id of 0 or less means that the hero contains no other.
            if (hero.contain_hero_id > 0)
                ValueRef("Hero", i, "contain_hero_id", ItemCategory::Hero, hero.contain_hero_id);
        }
        const auto& enemies = Table<Enemy>().rows;
        UniqueIds("Enemy", enemies, &EnemyInfo::enemy_id, "enemy_id");
        for (size_t i = 0; i < enemies.size(); ++i) {
            const EnemyInfo& enemy = enemies[i];
            CheckCharacterRow("Enemy", i, enemy);
            Key("Enemy", i, "enemy_name", enemy.enemy_name);
            // The story may be left empty, but a key that is given must exist.
            Key("Enemy", i, "enemy_story", enemy.enemy_story, false);
            if (enemy.enemy_type == EnemyType::None)
                Report("Enemy", static_cast<int>(i), "enemy_type", "no enemy type");
            if (enemy.NormalAttackInfo(1) == nullptr)
                Report(
                    "Enemy", static_cast<int>(i), "basic_attack_id",
                    fmt::format("no EnemyAttack row {} of enemy {}", enemy.basic_attack_id, enemy.enemy_id));
            // Unlike a hero, an enemy may go without a skill: an id of 0 or less is passed over,
            // and only level 1 is asked for.
            if (enemy.skill_attack_id > 0 && enemy.SkillAttackInfo(1) == nullptr)
                Report(
                    "Enemy", static_cast<int>(i), "skill_attack_id",
                    fmt::format("no EnemyAttack row {} of enemy {}", enemy.skill_attack_id, enemy.enemy_id));
        }
        // Checks from the grade side, so a gap in the range is found even if no unit uses that
        // grade yet.
        for (const char* table : {"HeroRating", "EnemyRating"}) {
            // The conversion to a string makes this compare the text; two character pointers would
            // compare addresses.
            const bool hero = std::string(table) == "HeroRating";
            for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade) {
                const bool found = hero ? Table<HeroRating>().Get(grade) != nullptr
                                        : Table<EnemyRating>().Get(grade) != nullptr;
                if (!found)
                    Report(table, -1, "", fmt::format("no row for grade {}", grade));
            }
        }
        const auto& skins = Table<HeroSkin>().rows;
        for (size_t i = 0; i < skins.size(); ++i) {
            ValueRef("HeroSkin", i, "hero_id", ItemCategory::Hero, skins[i].hero_id);
            Key("HeroSkin", i, "heroskin_name", skins[i].heroskin_name);
            Key("HeroSkin", i, "heroskin_desc", skins[i].heroskin_desc);
        }
        const auto& levels = Table<HeroLv>().rows;
        for (size_t i = 0; i < levels.size(); ++i) {
            const HeroLevelInfo& level = levels[i];
            // Despite their names, these lists hold item types and not ids, so the test is whether
            // some Item row of each type exists.
            const std::vector<ItemType>* groups[] = {&level.tier_1_item_ids, &level.tier_2_item_ids,
                                                     &level.tier_3_item_ids, &level.tier_4_item_ids};
            for (const auto* group : groups)
                for (ItemType type : *group) {
                    if (Table<Item>().GetFirst(type) == nullptr)
                        Report("HeroLv", static_cast<int>(i), "tier_item_ids",
                               fmt::format("no Item row of type {}", EnumNames::ToString(type)));
                }
        }
    }

    // Shared by the hero and enemy attack tables; the flag decides which table attack_mom_id is
    // looked up in.
    void CheckAttackRows(const char* table, const std::vector<AttackInfo>& rows, bool heroes) {
        UniqueIds(table, rows, &AttackInfo::attack_id, "attack_id");
        for (size_t i = 0; i < rows.size(); ++i) {
            const AttackInfo& attack = rows[i];
            if (heroes)
                ValueRef(table, i, "attack_mom_id", ItemCategory::Hero, attack.attack_mom_id);
            else
                Exists(Table<Enemy>().Get(attack.attack_mom_id) != nullptr, table, i, "attack_mom_id",
                       "Enemy", attack.attack_mom_id);
            // An attack of type Buff has nothing to give without its buff, so the id is required
            // there and optional for the other types.
            if (attack.attack_type == AttackType::Buff)
                BuffRef(table, i, "attack_buff_id", attack.attack_buff_id, false);
            else
                BuffRef(table, i, "attack_buff_id", attack.attack_buff_id);
            // The potential and awakening buffs are optional, so an id of 0 passes.
            BuffRef(table, i, "poten01_buff_id", attack.poten01_buff_id);
            BuffRef(table, i, "poten02_buff_id", attack.poten02_buff_id);
            BuffRef(table, i, "awake01_buff_id", attack.awake01_buff_id);
            BuffRef(table, i, "awake02_buff_id", attack.awake02_buff_id);
            Key(table, i, "attack_name", attack.attack_name);
            Key(table, i, "attack_desc", attack.attack_desc);
            Picture(table, i, "attack_icon", "", attack.attack_icon);
            if (attack.attack_type == AttackType::None)
                Report(table, static_cast<int>(i), "attack_type", "no attack type");
            // An attack must reach at least one target; a count of 0 is reported.
            if (attack.target_count < 1)
                Report(table, static_cast<int>(i), "target_count", "no target");
            Rate(table, i, "attack_val", attack.attack_val);
            Rate(table, i, "cooltime", attack.cooltime);
        }
    }

    // Runs the common attack test over both tables, then walks the buffs they refer to and the
    // stats.
    void CheckAttacksAndBuffs() {
        CheckAttackRows("Attack", Table<Attack>().rows, true);
        CheckAttackRows("EnemyAttack", Table<EnemyAttack>().rows, false);
        const auto& buffs = Table<Buff>().rows;
        UniqueIds("Buff", buffs, &BuffInfo::buff_id, "buff_id");
        for (size_t i = 0; i < buffs.size(); ++i) {
            const BuffInfo& buff = buffs[i];
            Key("Buff", i, "buff_name", buff.buff_name);
            Key("Buff", i, "buff_desc", buff.buff_desc);
            Picture("Buff", i, "buff_icon", "", buff.buff_icon);
            Rate("Buff", i, "buff_rate", buff.buff_rate);
            Rate("Buff", i, "buff_duration", buff.buff_duration);
            // Only an id above 0 refers to a StringArray row; 0 means that the buff has none.
            if (buff.sringarray_id > 0)
                Exists(Table<StringArray>().Get(buff.sringarray_id) != nullptr, "Buff", i, "sringarray_id",
                       "StringArray", buff.sringarray_id);
        }
        const auto& stats = Table<Stat>().rows;
        for (size_t i = 0; i < stats.size(); ++i) {
            Key("Stat", i, "stat_name", stats[i].stat_name);
            Key("Stat", i, "stat_desc", stats[i].stat_desc);
            Picture("Stat", i, "stat_icon", "", stats[i].stat_icon);
        }
    }

    // Each equipment and each option must name an existing buff, so these references are required
    // and an id of 0 is reported.
    void CheckGear() {
        const auto& equips = Table<Equip>().rows;
        UniqueIds("Equip", equips, &EquipInfo::equip_id, "equip_id");
        for (size_t i = 0; i < equips.size(); ++i) {
            const EquipInfo& equip = equips[i];
            BuffRef("Equip", i, "buff_id", equip.buff_id, false);
            Key("Equip", i, "equip_name", equip.equip_name);
            Key("Equip", i, "equip_desc", equip.equip_desc);
            Picture("Equip", i, "equip_icon", "Graphic/Equip/", equip.equip_icon);
            Grade("Equip", i, "tier", equip.tier);
        }
        const auto& options = Table<EquipOption>().rows;
        for (size_t i = 0; i < options.size(); ++i) {
            BuffRef("EquipOption", i, "buff_id", options[i].buff_id, false);
            // Weights that add up to 0 are accepted here, so an option may have no chance at all;
            // a negative one is still reported.
            Weights("EquipOption", i, "tier_rates", options[i].tier_rates, false);
            if (options[i].buff_vals.empty())
                Report("EquipOption", static_cast<int>(i), "buff_vals", "no option value");
        }
    }

    // Walks spirits with their attacks and level costs, then artifacts with their potentials.
    // Spirits and their attacks are checked in both directions: a spirit needs its skill row, and
    // an attack needs an existing owner.
    void CheckSpiritsAndArtifacts() {
        const auto& spirits = Table<::Spirit>().rows;
        const auto& spiritAttacks = Table<SpiritAttack>().rows;
        UniqueIds("Spirit", spirits, &SpiritInfo::spirit_id, "spirit_id");
        for (size_t i = 0; i < spirits.size(); ++i) {
            const SpiritInfo& spirit = spirits[i];
            Key("Spirit", i, "spirit_name", spirit.spirit_name);
            Key("Spirit", i, "spirit_desc", spirit.spirit_desc);
            UnitTemplate("Spirit", i, spirit.res_name);
            Picture("Spirit", i, "res_name", "Graphic/Spirit/Head/", spirit.res_name);
            // Both the attack id and the owner must match: a row with the right id that belongs to
            // another spirit does not count.
            const bool ownSkill =
                std::any_of(spiritAttacks.begin(), spiritAttacks.end(), [&](const SpiritAttackInfo& a) {
                    return a.spiritattack_id == spirit.skill_attack_id && a.attack_mom_id == spirit.spirit_id;
                });
            if (!ownSkill)
                Report("Spirit", static_cast<int>(i), "skill_attack_id",
                       fmt::format("no SpiritAttack row {} of spirit {}", spirit.skill_attack_id,
                                   spirit.spirit_id));
        }
        UniqueIds("SpiritAttack", spiritAttacks, &SpiritAttackInfo::spiritattack_id, "spiritattack_id");
        for (size_t i = 0; i < spiritAttacks.size(); ++i) {
            const SpiritAttackInfo& attack = spiritAttacks[i];
            ValueRef("SpiritAttack", i, "attack_mom_id", ItemCategory::Spirit, attack.attack_mom_id);
            Key("SpiritAttack", i, "attack_name", attack.attack_name);
            Key("SpiritAttack", i, "attack_desc", attack.attack_desc);
            Picture("SpiritAttack", i, "spiritattack_icon", "", attack.spiritattack_icon);
        }
        const auto& spiritLevels = Table<SpiritLv>().rows;
        for (size_t i = 0; i < spiritLevels.size(); ++i) {
            for (int id : spiritLevels[i].cost_item_id)
                ItemRef("SpiritLv", i, "cost_item_id", id);
            // Costs pair item i with count i, so the two lists must be equally long.
            if (spiritLevels[i].cost_item_id.size() != spiritLevels[i].cost_item_count.size())
                Report("SpiritLv", static_cast<int>(i), "cost_item_count", "not one count per item");
        }
        const auto& artifacts = Table<::Artifact>().rows;
        UniqueIds("Artifact", artifacts, &ArtifactInfo::artifact_id, "artifact_id");
        for (size_t i = 0; i < artifacts.size(); ++i) {
            const ArtifactInfo& artifact = artifacts[i];
            BuffRef("Artifact", i, "buff_id", artifact.buff_id, false);
            Grade("Artifact", i, "rating", artifact.rating);
            // These weights need a total above 0, so an empty list is reported as well.
            Weights("Artifact", i, "artifactpoten_slot_per", artifact.artifactpoten_slot_per);
            Rate("Artifact", i, "buff_rate", artifact.buff_rate);
            Key("Artifact", i, "artifact_name", artifact.artifact_name);
            Key("Artifact", i, "artifact_desc", artifact.artifact_desc);
            Picture("Artifact", i, "artifact_icon", "Graphic/Artifact/", artifact.artifact_icon);
            if (artifact.sringarray_id > 0)
                Exists(Table<StringArray>().Get(artifact.sringarray_id) != nullptr, "Artifact", i,
                       "sringarray_id", "StringArray", artifact.sringarray_id);
        }
        const auto& potentials = Table<ArtifactPoten>().rows;
        std::vector<float> sortRates;
        for (size_t i = 0; i < potentials.size(); ++i) {
            BuffRef("ArtifactPoten", i, "buff_id", potentials[i].buff_id, false);
            Rate("ArtifactPoten", i, "artifactpoten_sort_rate", potentials[i].artifactpoten_sort_rate);
            Weights("ArtifactPoten", i, "grade_rate", potentials[i].grade_rate);
            // Grades lie between neighbouring bounds, which takes one bound more than there are
            // grades: three weights go with four bounds.
            if (potentials[i].grade_section_val.size() != potentials[i].grade_rate.size() + 1)
                Report("ArtifactPoten", static_cast<int>(i), "grade_section_val",
                       "not one bound more than grades");
            Key("ArtifactPoten", i, "buff_name", potentials[i].buff_name);
            Key("ArtifactPoten", i, "artifactpoten_desc", potentials[i].artifactpoten_desc);
            // The sort rates are weights spread over the rows, so they are gathered here and
            // totalled after the loop.
            sortRates.push_back(potentials[i].artifactpoten_sort_rate);
        }
        // Belongs to the whole table and is therefore reported without a row. An empty table was
        // reported on loading and is left out here. Unlike in Weights, negative rates count in
        // this sum.
        if (!potentials.empty() && std::accumulate(sortRates.begin(), sortRates.end(), 0.0f) <= 0.0f)
            Report("ArtifactPoten", -1, "artifactpoten_sort_rate", "the weights add up to nothing");
    }

    // The columns every battle table shares: enemies, their equipment, rewards, offers.
    void CheckStageRow(const char* table, size_t i, const StageInfo& row, bool enemies = true) {
        // The enemy count is the measure for the parallel lists below: entry i of each describes
        // the same enemy.
        const size_t count = row.enemy_ids.size();
        // Turned off for DungeonBreak, whose opponents are heroes in columns of their own;
        // equipment, rewards, life and offers are still checked.
        if (enemies) {
            if (count == 0)
                Report(table, static_cast<int>(i), "enemy_ids", "no enemy");
            // For three enemies, the levels, grades and cells need three entries each. The loops
            // below walk each list on its own, so they stay within bounds even after a mismatch.
            if (row.enemy_lvs.size() != count || row.enemy_tiers.size() != count ||
                row.enemy_locations.size() != count)
                Report(table, static_cast<int>(i), "enemy_ids", "not one level, grade and cell per enemy");
            for (int id : row.enemy_ids)
                Exists(Table<Enemy>().Get(id) != nullptr, table, i, "enemy_ids", "Enemy", id);
            for (int grade : row.enemy_tiers)
                Grade(table, i, "enemy_tiers", grade);
            for (int level : row.enemy_lvs)
                if (level < 1)
                    Report(table, static_cast<int>(i), "enemy_lvs", fmt::format("level {}", level));
            for (const std::string& cell : row.enemy_locations)
                Location(table, i, "enemy_locations", cell);
        }
        // An empty list means that no enemy carries equipment; otherwise there must be one inner
        // list per enemy, which may itself be empty.
        if (!row.equip_ids.empty() && row.equip_ids.size() != count)
            Report(table, static_cast<int>(i), "equip_ids", "not one list per enemy");
        // The chances mirror equip_ids in both dimensions: lists of two and one ids need lists of
        // two and one chances.
        if (row.reward_equip_rates.size() != row.equip_ids.size())
            Report(table, static_cast<int>(i), "reward_equip_rates", "not one list per list of equip_ids");
        for (size_t e = 0; e < row.equip_ids.size(); ++e) {
            for (int id : row.equip_ids[e])
                Exists(Table<Equip>().Get(id) != nullptr, table, i, "equip_ids", "Equip", id);
            // There may be fewer chance lists than equipment lists, a mismatch reported above, so
            // the index is tested before it is used.
            if (e < row.reward_equip_rates.size()) {
                if (row.reward_equip_rates[e].size() != row.equip_ids[e].size())
                    Report(table, static_cast<int>(i), "reward_equip_rates", "not one chance per equipment");
                for (float rate : row.reward_equip_rates[e])
                    Rate(table, i, "reward_equip_rates", rate);
            }
        }
        // Only the lengths are compared here; the callers check the ids, because the table that
        // holds them depends on the kind of battle.
        if (row.reward_item_ids.size() != row.reward_item_counts.size())
            Report(table, static_cast<int>(i), "reward_item_counts", "not one count per reward");
        // Walks up to the shorter of the two lists. The cell of an obstacle id of 0 or less is not
        // checked.
        for (size_t o = 0; o < row.obstacle_ids.size() && o < row.obstacle_locations.size(); ++o)
            if (row.obstacle_ids[o] > 0)
                Location(table, i, "obstacle_locations", row.obstacle_locations[o]);
        if (row.life < 1)
            Report(table, static_cast<int>(i), "life", "no life");
        // Compares with the tier sets that CollectOfferTiers fills, so that must have run before
        // the first stage row is checked.
        OfferTier(table, i, "smelt_tier", row.smelt_tier, smeltTiers_);
        OfferTier(table, i, "deal_tier", row.deal_tier, dealTiers_);
        OfferTier(table, i, "merchant_tier", row.merchant_tier, merchantTiers_);
    }

    void OfferTier(const char* table, size_t i, const char* column, int tier, const std::set<int>& tiers) {
        // A tier of 0 or less means that the round makes no such offer.
        if (tier > 0 && !tiers.count(tier))
            Report(table, static_cast<int>(i), column, fmt::format("no offer of tier {}", tier));
    }

    // Each difficulty: chapters 1, 2, ...; in each, stages 1, 2, ...; in each, rounds 1, 2, ...; so the
    // stage after any stage exists up to the last, and each chapter opens after the one before.
    void CheckStages() {
        // Must come first, as CheckStageRow reads the tier sets. CheckDungeons calls it too and
        // depends on the sets filled here.
        CollectOfferTiers();
        const auto& rows = Table<Battle>().rows;
        // Files the rounds by difficulty, chapter, stage and round. The maps and sets are sorted,
        // so the walk below meets them in ascending order and can find gaps by counting.
        std::map<BattleType, std::map<int, std::map<int, std::set<int>>>> rounds;
        // Gaps belong to no single row, so they are reported at the first row of their difficulty.
        std::map<BattleType, size_t> firstRow;
        for (size_t i = 0; i < rows.size(); ++i) {
            const BattleInfo& row = rows[i];
            CheckStageRow("Battle", i, row);
            Key("Battle", i, "chapter_name", row.chapter_name);
            if (row.dungeon_type != DungeonType::Stage)
                Report("Battle", static_cast<int>(i), "dungeon_type", "not a stage");
            if (row.battle_type == BattleType::None)
                Report("Battle", static_cast<int>(i), "battle_type", "no difficulty");
            // The first id decides whether the round has boxes, the same rule as in
            // BattleInfo::GetRewardDatas. Once it is above 0, the later ids must exist as well.
            if (!row.reward_randombox_item_ids.empty() && row.reward_randombox_item_ids.front() > 0) {
                for (int id : row.reward_randombox_item_ids)
                    ValueRef("Battle", i, "reward_randombox_item_ids", ItemCategory::Randombox, id);
                if (row.reward_randombox_item_rates.size() != row.reward_randombox_item_ids.size())
                    Report("Battle", static_cast<int>(i), "reward_randombox_item_rates",
                           "not one weight per box");
                Weights("Battle", i, "reward_randombox_item_rates", row.reward_randombox_item_rates);
            }
            for (int id : row.reward_item_ids)
                ItemRef("Battle", i, "reward_item_ids", id);
            // The insert files the round and finds a repeat in one step; the nested maps create
            // their entries on first use.
            if (!rounds[row.battle_type][row.chapter][row.stage].insert(row.round).second)
                Report("Battle", static_cast<int>(i), "round", "the round is given twice");
            // On later rows emplace changes nothing, so the first row of the difficulty is kept.
            firstRow.emplace(row.battle_type, i);
        }
        // Gathers the chapters of all difficulties; the last loop then compares each difficulty
        // with this union.
        std::set<int> chapterSet;
        for (const auto& [type, chapters] : rounds) {
            const int at = static_cast<int>(firstRow[type]);
            const std::string difficulty = EnumNames::ToString(type);
            int expectedChapter = 1;
            for (const auto& [chapter, stages] : chapters) {
                chapterSet.insert(chapter);
                // Chapters 1, 2, 4 give one problem, chapter 4 with chapter 3 missing.
                if (chapter != expectedChapter)
                    Report("Battle", at, "chapter",
                           fmt::format("{} chapter {} cannot be reached: chapter {} is missing", difficulty,
                                       chapter, expectedChapter));
                // Goes on from the chapter found, not from the one expected, so a gap is not
                // reported again for each chapter after it.
                expectedChapter = chapter + 1;
                // Stage numbers start again at 1 in each chapter.
                int expectedStage = 1;
                for (const auto& [stage, stageRounds] : stages) {
                    if (stage != expectedStage)
                        Report("Battle", at, "stage",
                               fmt::format("{} chapter {} stage {} cannot be reached: stage {} is missing",
                                           difficulty, chapter, stage, expectedStage));
                    expectedStage = stage + 1;
                    // The set holds distinct numbers in order, so a first of 1 and a last equal to
                    // the size prove that none is missing: 1, 2, 4 ends in 4 with a size of 3 and
                    // is reported.
                    if (*stageRounds.begin() != 1 ||
                        *stageRounds.rbegin() != static_cast<int>(stageRounds.size()))
                        Report("Battle", at, "round",
                               fmt::format("{} chapter {} stage {}: rounds do not run 1 to {}", difficulty,
                                           chapter, stage, stageRounds.size()));
                }
            }
        }
        // Needs a second loop, because the union is complete only after the first. A chapter that
        // one difficulty has and another lacks is reported for the one that lacks it.
        for (const auto& [type, chapters] : rounds)
            for (int chapter : chapterSet)
                if (!chapters.count(chapter))
                    Report("Battle", static_cast<int>(firstRow[type]), "battle_type",
                           fmt::format("{} has no chapter {}", EnumNames::ToString(type), chapter));
    }

    // Only the tier numbers are kept, since the stage rows ask whether a tier has some offer and
    // not which.
    void CollectOfferTiers() {
        for (const auto& row : Table<Smelt>().rows)
            smeltTiers_.insert(row.smelt_tier);
        for (const auto& row : Table<Deal>().rows)
            dealTiers_.insert(row.deal_tier);
        for (const auto& row : Table<Merchant>().rows)
            merchantTiers_.insert(row.merchant_tier);
    }

    // Rounds of one dungeon's stages run 1, 2, ... and stages follow each other.
    template <typename Row>
    void DungeonRounds(const char* table, const std::vector<Row>& rows) {
        // The same counting as in CheckStages, with a single level of stages. Row indexes are not
        // kept, so the problems are reported for the table as a whole.
        std::map<int, std::set<int>> rounds;
        for (const Row& row : rows)
            rounds[row.stage].insert(row.round);
        int expected = 1;
        for (const auto& [stage, stageRounds] : rounds) {
            if (stage != expected)
                Report(table, -1, "stage",
                       fmt::format("stage {} cannot be reached: stage {} is missing", stage, expected));
            // Continues from the stage found, so stages 1, 3, 4 give one problem and not two.
            expected = stage + 1;
            if (*stageRounds.begin() != 1 || *stageRounds.rbegin() != static_cast<int>(stageRounds.size()))
                Report(table, -1, "round",
                       fmt::format("stage {}: rounds do not run 1 to {}", stage, stageRounds.size()));
        }
    }

    // Walks the three dungeon tables through the common stage test, adding what is special to
    // each, then the table that describes the kinds of dungeon.
    void CheckDungeons() {
        const auto& gold = Table<DungeonGold>().rows;
        for (size_t i = 0; i < gold.size(); ++i) {
            CheckStageRow("DungeonGold", i, gold[i]);
            for (int id : gold[i].reward_item_ids)
                ItemRef("DungeonGold", i, "reward_item_ids", id);
            // This dungeon is played against the clock, so a limit of 0 is reported.
            if (gold[i].limit_time <= 0)
                Report("DungeonGold", static_cast<int>(i), "limit_time", "no time limit");
        }
        DungeonRounds("DungeonGold", gold);
        const auto& breaks = Table<DungeonBreak>().rows;
        for (size_t i = 0; i < breaks.size(); ++i) {
            const DungeonBreakInfo& row = breaks[i];
            // The opponents are heroes, so the enemy columns are skipped and the hero columns get
            // the same tests below.
            CheckStageRow("DungeonBreak", i, row, false);
            const size_t count = row.hero_ids.size();
            if (count == 0)
                Report("DungeonBreak", static_cast<int>(i), "hero_ids", "no opponent");
            // Entry i of each list describes the same hero, so the lengths must agree.
            if (row.hero_lvs.size() != count || row.hero_ratings.size() != count ||
                row.hero_locations.size() != count)
                Report("DungeonBreak", static_cast<int>(i), "hero_ids",
                       "not one level, grade and cell per hero");
            for (int id : row.hero_ids)
                ValueRef("DungeonBreak", i, "hero_ids", ItemCategory::Hero, id);
            for (int grade : row.hero_ratings)
                Grade("DungeonBreak", i, "hero_ratings", grade);
            for (const std::string& cell : row.hero_locations)
                Location("DungeonBreak", i, "hero_locations", cell);
            for (int id : row.reward_item_ids)
                ItemRef("DungeonBreak", i, "reward_item_ids", id);
        }
        DungeonRounds("DungeonBreak", breaks);
        const auto& ruins = Table<DungeonRuin>().rows;
        for (size_t i = 0; i < ruins.size(); ++i) {
            const DungeonRuinInfo& row = ruins[i];
            CheckStageRow("DungeonRuin", i, row);
            // Each reward has a category and a chance of its own, so three lists must match in
            // length.
            if (row.item_categorys.size() != row.reward_item_ids.size() ||
                row.reward_item_rates.size() != row.reward_item_ids.size())
                Report("DungeonRuin", static_cast<int>(i), "item_categorys",
                       "not one category and chance per reward");
            // Rewards here can be of several categories, so each id is looked up by its own
            // category and not simply as an item. The loop stops at the shorter list, since a
            // mismatch has only been reported.
            for (size_t r = 0; r < row.reward_item_ids.size() && r < row.item_categorys.size(); ++r)
                ValueRef("DungeonRuin", i, "reward_item_ids", row.item_categorys[r], row.reward_item_ids[r]);
            for (float rate : row.reward_item_rates)
                Rate("DungeonRuin", i, "reward_item_rates", rate);
        }
        DungeonRounds("DungeonRuin", ruins);
        const auto& kinds = Table<DungeonInfor>().rows;
        // Gathers the kinds that have a row, to be compared with the three required ones after the
        // loop.
        std::set<DungeonType> present;
        for (size_t i = 0; i < kinds.size(); ++i) {
            present.insert(kinds[i].dungeon_type);
            Key("DungeonInfor", i, "dungeon_name", kinds[i].dungeon_name);
            Key("DungeonInfor", i, "dungeon_desc_1", kinds[i].dungeon_desc_1);
        }
        // These three need a descriptive row; other kinds may have one but are not asked for.
        for (DungeonType kind : {DungeonType::Gold, DungeonType::EXP_Hero, DungeonType::Artifact})
            if (!present.count(kind))
                Report("DungeonInfor", -1, "dungeon_type",
                       fmt::format("no row for {}", EnumNames::ToString(kind)));
    }

    // An offer's item by its TableType: an Equip row or an Item row.
    void OfferItem(const char* table, size_t i, TableType type, int id) {
        // The row's type decides where the id is looked up. A type other than these two is itself
        // the problem, so no look-up follows.
        if (type == TableType::Equip)
            ValueRef(table, i, "item_id", ItemCategory::BattleEquipment, id);
        else if (type == TableType::Item)
            ItemRef(table, i, "item_id", id);
        else
            Report(table, static_cast<int>(i), "item_type", "offers nothing");
    }

    // Shared by the three offer tables, whose tier columns differ in name and are passed as a
    // member pointer.
    template <typename Row>
    void OfferTable(const char* table, const std::vector<Row>& rows, int Row::*tierColumn) {
        // Weights are gathered per tier, because a good total for the table can hide a tier that
        // offers nothing: tier 1 with 0 and 0 is reported even if tier 2 has 5.
        std::map<int, std::vector<float>> byTier;
        std::map<int, size_t> firstOfTier;
        for (size_t i = 0; i < rows.size(); ++i) {
            OfferItem(table, i, rows[i].item_type, rows[i].item_id);
            byTier[rows[i].*tierColumn].push_back(rows[i].item_rate);
            // Keeps the first row of each tier as the place for a problem with the tier's total.
            firstOfTier.emplace(rows[i].*tierColumn, i);
            Rate(table, i, "item_rate", rows[i].item_rate);
        }
        for (const auto& [tier, weights] : byTier) {
            if (std::accumulate(weights.begin(), weights.end(), 0.0f) <= 0.0f)
                Report(table, static_cast<int>(firstOfTier[tier]), "item_rate",
                       fmt::format("the weights of tier {} add up to nothing", tier));
        }
    }

    // Runs the common offer test over the three tables, then checks the deals' own cost.
    void CheckOffers() {
        OfferTable("Smelt", Table<Smelt>().rows, &SmeltInfo::smelt_tier);
        OfferTable("Deal", Table<Deal>().rows, &DealInfo::deal_tier);
        OfferTable("Merchant", Table<Merchant>().rows, &MerchantInfo::merchant_tier);
        const auto& deals = Table<Deal>().rows;
        // A deal is paid for with a buff, so the reference is required.
        for (size_t i = 0; i < deals.size(); ++i)
            BuffRef("Deal", i, "cost_buff_id", deals[i].cost_buff_id, false);
    }

    // Checks boxes against their contents in both directions, then the contents' own lists and the
    // roulette wheel.
    void CheckBoxes() {
        const auto& boxes = Table<Randombox>().rows;
        const auto& contents = Table<RandomboxContain>().rows;
        UniqueIds("Randombox", boxes, &RandomboxInfo::randombox_id, "randombox_id");
        for (size_t i = 0; i < boxes.size(); ++i) {
            Key("Randombox", i, "randombox_name", boxes[i].randombox_name);
            Key("Randombox", i, "randombox_desc", boxes[i].randombox_desc);
            Picture("Randombox", i, "randombox_Icon", "Graphic/Randombox/", boxes[i].randombox_Icon);
            // Adds up the rates of the content rows that belong to this box. Negative rates count
            // as 0 here and are reported by the content loop below. A box without content ends at
            // 0, so the one test covers both cases.
            float total = 0.0f;
            for (const auto& content : contents)
                if (content.randombox_id == boxes[i].randombox_id)
                    total += std::max(0.0f, content.randomboxcontain_rate);
            if (total <= 0.0f)
                Report("Randombox", static_cast<int>(i), "randombox_id", "no content to draw");
        }
        for (size_t i = 0; i < contents.size(); ++i) {
            const RandomboxContainInfo& content = contents[i];
            // The reverse direction: a content row whose box does not exist.
            ValueRef("RandomboxContain", i, "randombox_id", ItemCategory::Randombox, content.randombox_id);
            Rate("RandomboxContain", i, "randomboxcontain_rate", content.randomboxcontain_rate);
            // The category list sets the expected length for the ids and both count limits.
            const size_t count = content.item_category.size();
            if (content.item_ids.size() != count || content.item_counts_min.size() != count ||
                content.item_counts_max.size() != count)
                Report("RandomboxContain", static_cast<int>(i), "item_ids",
                       "not one id and count range per item");
            // Both limits are tested because a length mismatch is reported without leaving the
            // row.
            for (size_t k = 0; k < count && k < content.item_ids.size(); ++k)
                ValueRef("RandomboxContain", i, "item_ids", content.item_category[k], content.item_ids[k]);
            for (size_t k = 0; k < content.item_counts_min.size() && k < content.item_counts_max.size(); ++k)
                if (content.item_counts_min[k] > content.item_counts_max[k] || content.item_counts_min[k] < 0)
                    Report("RandomboxContain", static_cast<int>(i), "item_counts_min",
                           fmt::format("the count range {} to {}", content.item_counts_min[k],
                                       content.item_counts_max[k]));
            // The hero rates are used only if the row gives heroes, so otherwise they may be
            // empty.
            if (content.hero_count > 0) {
                Weights("RandomboxContain", i, "hero_rates", content.hero_rates);
                // Entry 0 is tier 1. Rates of 0, 30 and 70 therefore need showing heroes of tiers
                // 2 and 3, but none of tier 1.
                for (size_t tier = 1; tier <= content.hero_rates.size(); ++tier)
                    if (content.hero_rates[tier - 1] > 0.0f &&
                        Table<Hero>().GetShowingHeroes(static_cast<int>(tier)).empty())
                        Report("RandomboxContain", static_cast<int>(i), "hero_rates",
                               fmt::format("no hero of tier {} to draw", tier));
            }
        }
        const auto& wheel = Table<Roulette>().rows;
        // The whole wheel is one draw, so the weights of its rows are totalled together after the
        // loop.
        std::vector<float> weights;
        for (size_t i = 0; i < wheel.size(); ++i) {
            ValueRef("Roulette", i, "reward_ids", wheel[i].reward_category, wheel[i].reward_ids);
            Rate("Roulette", i, "reward_rate", wheel[i].reward_rate);
            weights.push_back(wheel[i].reward_rate);
        }
        // The total is reported at row 0 in place of the wheel. An empty wheel has been reported
        // on loading.
        if (!wheel.empty())
            Weights("Roulette", 0, "reward_rate", weights);
    }

    // Looks up the target of a mission in the table its type points to; the shop's unlock
    // conditions use it too.
    void MissionTarget(const char* table, size_t i, const char* column, MissionType type, int id) {
        // An id of 0 or less names no particular target, so there is nothing to look up.
        if (id <= 0)
            return;
        switch (type) {
            case MissionType::Hero_Get_New:
            case MissionType::Hero_Lv_Up:
            case MissionType::Hero:
                ValueRef(table, i, column, ItemCategory::Hero, id);
                break;
            case MissionType::Spirit_Get_New:
            case MissionType::Spirit_Lv_Up:
            case MissionType::Spirit_Get:
                ValueRef(table, i, column, ItemCategory::Spirit, id);
                break;
            case MissionType::Box_Open:
                ValueRef(table, i, column, ItemCategory::Randombox, id);
                break;
            // A purchase refers to a shop row, which ValueRef has no category for, hence the
            // direct scan.
            case MissionType::Purchase:
                Exists(HasRow(Table<Shop>().rows, &ShopInfo::shop_id, id), table, i, column, "Shop", id);
                break;
            // For the remaining types the id is not compared with a table.
            default:
                break;
        }
    }

    // Walks the shop and the three tables that go with it; pass and club rows must name an
    // existing shop row.
    void CheckShop() {
        const auto& shop = Table<Shop>().rows;
        UniqueIds("Shop", shop, &ShopInfo::shop_id, "shop_id");
        for (size_t i = 0; i < shop.size(); ++i) {
            const ShopInfo& row = shop[i];
            // Cash, free and advertisement offers take nothing from a balance, so their cost_id is
            // not looked up.
            if (row.cost_category != ItemCategory::Cash && row.cost_category != ItemCategory::Free &&
                row.cost_category != ItemCategory::Ads)
                ValueRef("Shop", i, "cost_id", row.cost_category, row.cost_id);
            Triplet("Shop", i, row.product_categorys, row.product_ids, row.product_counts, "product_ids");
            Key("Shop", i, "product_name", row.product_name);
            Key("Shop", i, "product_desc1", row.product_desc1);
            Picture("Shop", i, "res_name", "", row.res_name);
            // A row without an unlock condition passes when its id is 0 or less.
            MissionTarget("Shop", i, "unlock_mission_id", row.unlock_mission_type, row.unlock_mission_id);
            if (row.category == ShopCategory::None)
                Report("Shop", static_cast<int>(i), "category", "no shop category");
        }
        const auto& pass = Table<ShopPass>().rows;
        for (size_t i = 0; i < pass.size(); ++i) {
            Exists(HasRow(shop, &ShopInfo::shop_id, pass[i].shop_id), "ShopPass", i, "shop_id", "Shop",
                   pass[i].shop_id);
            ValueRef("ShopPass", i, "reward_id", pass[i].reward_category, pass[i].reward_id);
        }
        const auto& club = Table<ShopClub>().rows;
        for (size_t i = 0; i < club.size(); ++i) {
            Exists(HasRow(shop, &ShopInfo::shop_id, club[i].shop_id), "ShopClub", i, "shop_id", "Shop",
                   club[i].shop_id);
            Triplet("ShopClub", i, club[i].reward_categorys, club[i].reward_ids, club[i].reward_counts);
        }
        const auto& daily = Table<ShopDaily>().rows;
        for (size_t i = 0; i < daily.size(); ++i) {
            // Both what is sold and what it costs are triplets, so each side must have an entry,
            // matching lengths and known ids.
            Triplet("ShopDaily", i, daily[i].product_categorys, daily[i].product_ids, daily[i].product_counts,
                    "product_ids");
            Triplet("ShopDaily", i, daily[i].cost_types, daily[i].cost_ids, daily[i].cost_counts, "cost_ids");
        }
    }

    // Walks the mission tables and the attendance tables, which share the triplet form for their
    // rewards.
    void CheckMissions() {
        const auto& missions = Table<Mission>().rows;
        UniqueIds("Mission", missions, &MissionInfo::mission_id, "mission_id");
        for (size_t i = 0; i < missions.size(); ++i) {
            const MissionInfo& row = missions[i];
            Triplet("Mission", i, row.reward_categorys, row.reward_ids, row.reward_counts);
            Key("Mission", i, "mission_desc", row.mission_desc);
            MissionTarget("Mission", i, "mission_type_id", row.mission_type, row.mission_type_id);
            // A target of 0 or less would be met from the start, so it is reported.
            if (row.mission_value <= 0)
                Report("Mission", static_cast<int>(i), "mission_value", "no target value");
        }
        const auto& guide = Table<GuideMission>().rows;
        for (size_t i = 0; i < guide.size(); ++i) {
            const GuideMissionInfo& row = guide[i];
            Triplet("GuideMission", i, row.reward_categorys, row.reward_ids, row.reward_counts);
            Key("GuideMission", i, "guidemission_desc", row.guidemission_desc);
            for (const std::string& bubble : row.bubble_texts)
                if (bubble != kNoBubble)
                    Key("GuideMission", i, "bubble_texts", bubble);
            MissionTarget("GuideMission", i, "mission_type_id", row.mission_type, row.mission_type_id);
        }
        const auto& newbie = Table<NewbieMission>().rows;
        for (size_t i = 0; i < newbie.size(); ++i) {
            const NewbieMissionInfo& row = newbie[i];
            Triplet("NewbieMission", i, row.reward_categorys, row.reward_ids, row.reward_counts);
            Key("NewbieMission", i, "newbiemission_desc", row.newbiemission_desc);
            MissionTarget("NewbieMission", i, "newbiemission_type_id", row.newbiemission_type,
                          row.newbiemission_type_id);
        }
        const auto& accum = Table<NewbieMissionAccum>().rows;
        for (size_t i = 0; i < accum.size(); ++i)
            Triplet("NewbieMissionAccum", i, accum[i].reward_categorys, accum[i].reward_ids,
                    accum[i].reward_counts);
        const auto& newbieDays = Table<NewbieAttendance>().rows;
        for (size_t i = 0; i < newbieDays.size(); ++i)
            Triplet("NewbieAttendance", i, newbieDays[i].reward_categorys, newbieDays[i].reward_ids,
                    newbieDays[i].reward_counts);
        const auto& days = Table<Attendance>().rows;
        for (size_t i = 0; i < days.size(); ++i)
            Triplet("Attendance", i, days[i].reward_categorys, days[i].reward_ids, days[i].reward_counts);
    }

    // Walks account levels, the world tree, content locks and the tuning values.
    void CheckGrowth() {
        const auto& accounts = Table<Account>().rows;
        for (size_t i = 0; i < accounts.size(); ++i) {
            // Levels must stand in order without gaps, so that row i holds level i + 1: the first
            // row is level 1, and a third row of level 4 is reported as standing where 3 follows.
            if (accounts[i].account_lv != static_cast<int>(i) + 1)
                Report("Account", static_cast<int>(i), "account_lv",
                       fmt::format("level {} where {} follows", accounts[i].account_lv, i + 1));
            for (int id : accounts[i].reward_item_id)
                ItemRef("Account", i, "reward_item_id", id);
            if (accounts[i].reward_item_id.size() != accounts[i].reward_item_count.size())
                Report("Account", static_cast<int>(i), "reward_item_count", "not one count per item");
        }
        const auto& tree = Table<WorldTree>().rows;
        UniqueIds("WorldTree", tree, &WorldTreeInfo::worldtree_id, "worldtree_id");
        for (size_t i = 0; i < tree.size(); ++i) {
            const WorldTreeInfo& node = tree[i];
            // An id of 0 or less marks a node that depends on no other. The scan runs over the
            // tree's own rows, so a node may refer to one that comes later.
            if (node.unlock_worldtree_id > 0)
                Exists(HasRow(tree, &WorldTreeInfo::worldtree_id, node.unlock_worldtree_id), "WorldTree", i,
                       "unlock_worldtree_id", "WorldTree", node.unlock_worldtree_id);
            ItemRef("WorldTree", i, "cost_item_id", node.cost_item_id);
            Key("WorldTree", i, "worldtree_name", node.worldtree_name);
            Key("WorldTree", i, "worldtree_desc", node.worldtree_desc);
            Key("WorldTree", i, "worldtree_category_name", node.worldtree_category_name);
        }
        const auto& locks = Table<ContentsLock>().rows;
        // A lock needs its text only if it has an open type; with None the key may be empty,
        // though a key that is given must still exist.
        for (size_t i = 0; i < locks.size(); ++i)
            Key("ContentsLock", i, "contentslock_desc", locks[i].contentslock_desc,
                locks[i].open_type != ContentsLockType::None);
        const auto& consts = Table<Const>().rows;
        std::set<std::string> keys;
        for (size_t i = 0; i < consts.size(); ++i)
            if (!keys.insert(consts[i].const_type).second)
                Report("Const", static_cast<int>(i), "const_type",
                       fmt::format("the key \"{}\" is given twice", consts[i].const_type));
    }

    fs::path content_;
    // Belongs to the caller, which reads the result from it after the audit.
    std::vector<Problem>& problems_;
    // A store of the audit's own; LoadTables fills it and the walks only read it.
    DataManager store_;
    engine::PictureBook pictures_;
    MapZone zone_;
    // The keys of the String table, filled by CollectTexts and read by Key().
    std::set<std::string> texts_;
    // The tiers that have offers, filled by CollectOfferTiers and read by OfferTier().
    std::set<int> smeltTiers_, dealTiers_, merchantTiers_;
};

}  // namespace

// Leaves out what does not apply: a repeated round in row 3 reads \"Battle 3 round: the round is
// given twice\", and a problem of the whole table has no number.
std::string ContentChecker::Problem::ToString() const {
    std::string place = table;
    if (row >= 0)
        place += " " + std::to_string(row);
    if (!column.empty())
        place += " " + column;
    return place + ": " + what;
}

// Only stores the path; the folder is not read before Run.
ContentChecker::ContentChecker(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

// Each call builds a new Audit and reads the folder again, so edits made between two calls are
// seen. An empty result means that no check found a problem.
std::vector<ContentChecker::Problem> ContentChecker::Run() const {
    std::vector<Problem> problems;
    Audit(contentDir_, problems).Run();
    return problems;
}
