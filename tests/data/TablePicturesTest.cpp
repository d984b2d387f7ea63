// Every icon and unit the game tables and the look-up file name has a picture: a screen that shows a
// table's row draws its picture, never a named panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/art/Pictures.h"

namespace {

// Checks that the picture names in the shipped game tables and in the look-up file can be found by
// the picture store. Read parses a file and Column pulls the text cells of one table column out of
// it. The first test joins those names with the folders listed for the column, and the second
// walks the arrays of the look-up file. Both also check that names were found at all, so an empty
// read cannot pass.
nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(in, nullptr, false);
}

// The texts of one column of a table file (rows of {"S": text} cells).
std::vector<std::string> Column(const std::string& table, const std::string& column) {
    const nlohmann::json document = Read(engine::Paths::ContentDir() / "tables" / (table + ".json"));
    std::vector<std::string> values;
    // A row without the column, or with a cell that holds no text, is skipped, so the result can
    // be shorter than the table.
    for (const auto& row : document.value("rows", nlohmann::json::array()))
        if (row.contains(column) && row[column].is_object() && row[column].contains("S"))
            values.push_back(row[column]["S"].get<std::string>());
    return values;
}

TEST(TablePicturesTest, EveryIconAndUnitOfTheTablesHasAPicture) {
    struct Use {
        const char* table;
        const char* column;
        std::vector<const char*> folders;  // where the game looks the name up
    };
    // A name needs a picture in every folder of its entry: a hero needs a head, a body and a
    // skeleton. A new table column with picture names has to be added here to be covered.
    const Use uses[] = {
        {"Item", "item_icon", {"Graphic/Currency/"}},
        {"Equip", "equip_icon", {"Graphic/Equip/"}},
        {"Randombox", "randombox_Icon", {"Graphic/Randombox/"}},
        {"Artifact", "artifact_icon", {"Graphic/Artifact/"}},
        {"Hero", "res_name", {"Graphic/Hero/Head/", "Graphic/Hero/Body/", "Skeleton/"}},
        {"Enemy", "res_name", {"Skeleton/"}},
        {"Spirit", "res_name", {"Graphic/Spirit/Head/", "Graphic/Spirit/Body/", "Skeleton/"}},
        {"Buff", "buff_icon", {""}},
        {"Stat", "stat_icon", {""}},
        {"Attack", "attack_icon", {""}},
        {"EnemyAttack", "attack_icon", {""}},
        {"SpiritAttack", "spiritattack_icon", {""}},
        {"Shop", "res_name", {""}},
    };
    for (const Use& use : uses) {
        const std::vector<std::string> names = Column(use.table, use.column);
        // A misspelt table column would give no names and the loops below would check nothing;
        // this makes that case fail.
        EXPECT_FALSE(names.empty()) << use.table << "." << use.column;
        for (const std::string& name : names)
            for (const char* folder : use.folders)
                EXPECT_NE(engine::Pictures::Find(folder + name), nullptr)
                    << use.table << "." << use.column << ": " << folder << name;
    }
}

TEST(TablePicturesTest, EverySpriteOfTheLookUpFileHasAPicture) {
    const nlohmann::json lookups = Read(engine::Paths::ContentDir() / "config" / "lookups.json");
    // Read returns a discarded value for text that does not parse, and this stops the test before
    // items() is used on it.
    ASSERT_TRUE(lookups.is_object());
    int names = 0;
    for (const auto& [key, list] : lookups.items()) {
        // Entries that are not lists, and blank or non-text values inside a list, name no picture
        // and are passed over without being counted.
        if (!list.is_array())
            continue;
        for (const auto& value : list) {
            if (!value.is_string() || value.get<std::string>().empty())
                continue;
            ++names;
            EXPECT_NE(engine::Pictures::Find(value.get<std::string>()), nullptr) << key << ": " << value;
        }
    }
    // Guards against a look-up file whose layout has changed so that the skips above swallow
    // nearly all of it.
    EXPECT_GT(names, 20);
}

}  // namespace
