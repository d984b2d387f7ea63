// The resume record: a full formation survives the trip through its text bit for bit, unknown keys are
// ignored and missing ones default, broken records fail as a whole with a reason while bad entries are
// dropped one by one, and the analytics' formation text.
#include "battle/flow/LastData.h"

#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/tables/Buff.h"
#include "data/tables/Equip.h"
#include "data/tables/TableLookup.h"
#include "engine/Paths.h"

namespace {

using Side = Character::Side;

// Compares the stored bytes, with no tolerance. Unlike ==, it tells 0.0 from -0.0 and accepts a
// NaN with the same bits, so a float that lost its last digit in the text is noticed.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class LastDataTest : public ::testing::Test {
protected:
    // Loads the tables before each test, since records are checked against their rows. Helpers
    // below dereference results such as Equipment::Data::Find(3011) without a test, so the load
    // must have succeeded first; ASSERT_TRUE here keeps the test body from running otherwise.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
    }

    // The level is fixed at 7 and the side at PLAYER; the round trip test reads both back, along
    // with the deploy flag set here.
    static Character::DataPtr Hero(int id, int grade) {
        auto hero = std::make_shared<Character::Data>(id, 7, grade, Side::PLAYER);
        hero->isBattleDeploy = true;
        return hero;
    }

    // A stage record at chapter 1, stage 2, round 3 with a hero in armour and a raised sword, a stat of
    // awkward floats, both kinds of bench item and every optional key.
    LastData Full() {
        LastData record;
        record.dungeonType = DungeonType::Stage;
        record.battleType = BattleType::Easy;
        record.chapter = 1;
        record.stage = 2;
        record.round = 3;
        Character::DataPtr hero = Hero(1002, 3);
        // The row's data is copied, so the options set on the next line belong to this piece of
        // armour and not to the table.
        Equipment::Data armour = *Equipment::Data::Find(3011);
        armour.buffs = std::vector<Equipment::Buff>{{3510, 2}, {3511, 1}};
        Equipment::Data sword = *Equipment::Data::Find(3021);
        // The raise makes the sword's base value differ from the table's buff_val. A loader that
        // took the value from the table again would lose it, which the round trip test looks for.
        sword.RaiseBaseBuff(33.3f);
        hero->equipments = {armour, sword};
        auto stat = std::make_shared<Character::Stat>();
        // These values are hard to carry through decimal text: 0.1 has no exact binary form, 1e-7
        // needs an exponent or many places, and 3.4e38 lies just under the largest float, about
        // 3.403e38.
        stat->hp = 1234.5678f;
        stat->atk = 0.1f;
        stat->moveSpeed = 1e-7f;
        stat->criDamage = 3.4e38f;
        hero->stat = stat;
        hero->scale = 1.3f;
        hero->percent = 77.7f;
        hero->skinNum = 2;
        // The start cell (4, 1) differs on purpose from the key "2_1" the hero is stored under, so
        // a loader that derived one from the other would be caught.
        hero->startX = 4;
        hero->startY = 1;
        record.battle = {{"2_1", DeployData(hero, std::nullopt)},
                         {"5_3", DeployData(Hero(1001, 1), std::nullopt)}};
        CostItem::Data book(ItemCategory::Currency, 18, 1);
        // The first entry holds an item and no character, the second a hero and a piece of
        // equipment together, so both halves of a DeployData are written filled and empty.
        record.deploy = {
            {"1_1", DeployData(nullptr, BattleItem::Data(book))},
            {"7_2", DeployData(Hero(1003, 2), BattleItem::Data(*Equipment::Data::Find(3012), false))}};
        record.silver = 17;
        record.life = 5;
        record.deployCount = 4;
        record.winRound = 2;
        record.loseRound = 1;
        record.expDungeonRewards = {CostItem::Data(ItemType::EXP_Hero, 500)};
        record.retryCount = 1;
        record.highRateSummonCount = 3;
        record.costBuff = TableLookup::Chart<Buff>()->Get(16, 1.0f);
        record.costRound = 2;
        record.waitBattleItem = {BattleItem::Data(*Equipment::Data::Find(3022), true)};
        return record;
    }

    // Turns the edited JSON into text first, so the tests go through the same parsing entry as a
    // stored record.
    static LastData::Loaded Read(const nlohmann::json& text) { return LastData::Load(text.dump()); }

    DataManager store;
};

// Writes the full record, reads it back and compares it field by field. An empty dropped list
// matters as much as the values, because a lost entry does not by itself make the load fail.
TEST_F(LastDataTest, AFullFormationComesBackBitForBit) {
    const LastData written = Full();
    const LastData::Loaded loaded = LastData::Load(written.ToJson());
    ASSERT_TRUE(loaded.record) << loaded.reason;
    EXPECT_TRUE(loaded.dropped.empty());
    const LastData& read = *loaded.record;
    EXPECT_EQ(read.dungeonType, DungeonType::Stage);
    EXPECT_EQ(read.battleType, BattleType::Easy);
    EXPECT_EQ(std::make_tuple(read.chapter, read.stage, read.round), std::make_tuple(1, 2, 3));
    EXPECT_EQ(std::make_tuple(read.silver, read.life, read.deployCount), std::make_tuple(17, 5, 4));

    ASSERT_EQ(read.battle.size(), 2u);
    EXPECT_EQ(read.battle[0].first, "2_1");
    const Character::Data& hero = *read.battle[0].second.character;
    const Character::Data& original = *written.battle[0].second.character;
    EXPECT_EQ(std::make_tuple(hero.id, hero.level, hero.grade, hero.side, hero.resourceSide),
              std::make_tuple(1002, 7, 3, Side::PLAYER, Side::PLAYER));
    EXPECT_TRUE(hero.isBattleDeploy);
    EXPECT_EQ(hero.resName, original.resName);
    EXPECT_EQ(std::make_tuple(hero.skinNum, hero.startX, hero.startY, hero.tier),
              std::make_tuple(2, 4, 1, original.tier));
    EXPECT_TRUE(SameBits(hero.scale, 1.3f));
    EXPECT_TRUE(SameBits(hero.percent, 77.7f));
    ASSERT_NE(hero.stat, nullptr);
    EXPECT_TRUE(SameBits(hero.stat->hp, 1234.5678f));
    EXPECT_TRUE(SameBits(hero.stat->atk, 0.1f));
    EXPECT_TRUE(SameBits(hero.stat->moveSpeed, 1e-7f));
    EXPECT_TRUE(SameBits(hero.stat->criDamage, 3.4e38f));
    ASSERT_EQ(hero.equipments.size(), 2u);
    // Linked back to the table's own rows, the options kept, the sword's raise kept.
    EXPECT_EQ(hero.equipments[0].info, TableLookup::Chart<Equip>()->Get(3011));
    EXPECT_EQ(hero.equipments[0].buffs, original.equipments[0].buffs);
    EXPECT_EQ(hero.equipments[1].info, TableLookup::Chart<Equip>()->Get(3021));
    // The raised value must come back with the same bits, and the next check shows that it lies
    // above the table's. Without that second check, a raise with no effect would pass unnoticed.
    EXPECT_TRUE(SameBits(hero.equipments[1].BaseBuffVal(), original.equipments[1].BaseBuffVal()));
    EXPECT_GT(hero.equipments[1].BaseBuffVal(), hero.equipments[1].info->buff_val);

    ASSERT_EQ(read.deploy.size(), 2u);
    // The item and its data are both optional here, so they are asserted before the comparison
    // dereferences them.
    ASSERT_TRUE(read.deploy[0].second.battleItem && read.deploy[0].second.battleItem->data);
    EXPECT_EQ(*read.deploy[0].second.battleItem->data, *written.deploy[0].second.battleItem->data);
    EXPECT_EQ(read.deploy[0].second.character, nullptr);
    ASSERT_TRUE(read.deploy[1].second.battleItem && read.deploy[1].second.battleItem->equipmentData);
    EXPECT_EQ(read.deploy[1].second.battleItem->equipmentData->equipId, 3012);
    EXPECT_EQ(read.deploy[1].second.character->id, 1003);

    EXPECT_EQ(std::make_tuple(read.winRound, read.loseRound, read.retryCount, read.highRateSummonCount),
              std::make_tuple(2, 1, 1, 3));
    EXPECT_EQ(read.expDungeonRewards, written.expDungeonRewards);
    ASSERT_TRUE(read.costBuff);
    EXPECT_EQ(read.costBuff->buff_id, 16);
    EXPECT_EQ(read.costBuff->buff_type, written.costBuff->buff_type);
    EXPECT_EQ(read.costRound, 2);
    ASSERT_EQ(read.waitBattleItem.size(), 1u);
    EXPECT_EQ(read.waitBattleItem[0].equipmentData->equipId, 3022);
}

TEST_F(LastDataTest, TheFileCarriesThePartsKeysAndTheHerosAttribute) {
    const nlohmann::json text = nlohmann::json::parse(Full().ToJson());
    for (const char* key : {"dungeonType", "battleType", "chapter", "stage", "round", "battle", "deploy",
                            "silver", "life", "deployCount"})
        EXPECT_TRUE(text.contains(key)) << key;
    const nlohmann::json& hero = text["battle"]["2_1"]["character"];
    EXPECT_EQ(hero["attribute"], 4);  // Aria's attribute, Red
    EXPECT_EQ(hero["equipments"][0]["info"]["equip_id"], 3011);
    // Empty halves are written as null, not left out. The document is const, and operator[] on a
    // const json needs the key to exist, so reading it this way depends on that.
    EXPECT_EQ(text["deploy"]["1_1"]["character"], nullptr);
    EXPECT_EQ(text["deploy"]["1_1"]["battleItem"]["equipmentData"], nullptr);
}

// The unknown keys sit at two depths, "somethingNew" beside the record's own keys and "mood"
// inside a character, and neither may cost an entry.
TEST_F(LastDataTest, UnknownKeysAreIgnoredAndMissingOnesDefault) {
    nlohmann::json text = {{"dungeonType", 1},
                           {"battleType", 1},
                           {"chapter", 1},
                           {"stage", 1},
                           {"round", 2},
                           {"somethingNew", {{"a", 1}}},
                           {"battle",
                            {{"3_1",
                              {{"character",
                                {{"id", 1001},
                                 {"level", 2},
                                 {"grade", 1},
                                 {"side", 1},
                                 {"resourceSide", 1},
                                 {"stat", nullptr},
                                 {"mood", "x"}}},
                               {"battleItem", nullptr}}}}}};
    const LastData::Loaded loaded = Read(text);
    ASSERT_TRUE(loaded.record) << loaded.reason;
    const LastData& read = *loaded.record;
    EXPECT_EQ(read.silver, 0);
    EXPECT_EQ(read.life, 0);
    EXPECT_EQ(read.deployCount, 0);
    EXPECT_TRUE(read.deploy.empty());
    EXPECT_EQ(read.winRound, 0);
    EXPECT_FALSE(read.costBuff);
    EXPECT_TRUE(read.waitBattleItem.empty());
    ASSERT_EQ(read.battle.size(), 1u);
    const Character::Data& hero = *read.battle[0].second.character;
    EXPECT_EQ(hero.stat, nullptr);
    // A percent that is not given becomes 100, unlike the counters above, which become 0.
    EXPECT_TRUE(SameBits(hero.percent, 100.0f));
    EXPECT_TRUE(hero.equipments.empty());
}

TEST_F(LastDataTest, BrokenRecordsFailWithAReason) {
    // The base record loads as it stands, which the last line of the test confirms, so each
    // failure made from it comes from the one key that was changed.
    const nlohmann::json good = {{"dungeonType", 1}, {"battleType", 1}, {"chapter", 1}, {"stage", 1},
                                 {"round", 1},       {"silver", 3},     {"life", 3}};
    // Works on a copy of the base record, so changes from one case do not reach the next.
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json text = good;
        text[key] = std::move(value);
        return text.dump();
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    // The text of spaces is one character over the limit and is no JSON either; expecting "longer
    // than" fixes that the size is checked before parsing. 1e12 is stored as a float and fails as
    // not whole, while 99999999999 is an integer beyond the 32-bit maximum of 2147483647 and fails
    // as out of range.
    const std::vector<Case> cases = {
        {"not json at all", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {std::string(LastData::maxTextSize + 1, ' '), "longer than"},
        {with("dungeonType", 9), "unknown battle type 9"},
        {with("dungeonType", 0), "unknown battle type 0"},
        {with("battleType", 5), "unknown difficulty"},
        {with("stage", 99), "no rows"},
        {with("round", 4), "no rows"},
        {with("chapter", 0), "no rows"},
        {with("silver", -1), "negative silver"},
        {with("life", -2), "negative lives"},
        {with("silver", "lots"), "\"silver\" is not a whole number"},
        {with("silver", 1e12), "\"silver\" is not a whole number"},
        {with("silver", 99999999999LL), "\"silver\" is out of range"},
        {with("battle", "3_1"), "not an object"},
        {with("round", 1.5), "\"round\" is not a whole number"},
    };
    for (const Case& c : cases) {
        const LastData::Loaded loaded = LastData::Load(c.text);
        EXPECT_FALSE(loaded.record) << c.reason;
        EXPECT_NE(loaded.reason.find(c.reason), std::string::npos) << loaded.reason << " / " << c.reason;
    }
    EXPECT_TRUE(LastData::Load(good.dump()).record);
}

// Good and bad entries are mixed in one record. Each bad one goes alone, while the record and its
// other cells still load.
TEST_F(LastDataTest, BadEntriesAreDroppedOneByOne) {
    auto hero = [](int id, int side) {
        return nlohmann::json{{"id", id}, {"level", 1}, {"grade", 1}, {"side", side}, {"resourceSide", 1}};
    };
    nlohmann::json text = {{"dungeonType", 1}, {"battleType", 1}, {"chapter", 1}, {"stage", 1}, {"round", 1}};
    // Indexing a non-const json creates the objects on the way, so a new cell needs no
    // preparation, and the item helper below can add to "deploy" before that key exists.
    auto unit = [&](const char* grid, const char* key, nlohmann::json record) {
        text[grid][key]["character"] = std::move(record);
    };
    auto item = [&](const char* key, const char* kind, nlohmann::json record) {
        text["deploy"][key]["battleItem"][kind] = std::move(record);
    };
    unit("battle", "1_1", hero(1001, 1));
    unit("battle", "2_4", hero(1001, 1));  // above the deploy rows
    unit("battle", "a_b", hero(1001, 1));  // not a cell
    unit("battle", "3_1", hero(9999, 1));  // no hero row
    unit("battle", "4_1", hero(1002, 7));  // no such side
    unit("battle", "5_1", hero(1003, 1));
    // One known and one unknown piece on the same hero: the unit has to stay and lose just the
    // second.
    text["battle"]["5_1"]["character"]["equipments"] = nlohmann::json::array(
        {nlohmann::json{{"info", {{"equip_id", 3011}}}}, nlohmann::json{{"info", {{"equip_id", 77}}}}});
    item("1_1", "equipmentData", {{"info", {{"equip_id", 4242}}}});  // no equip row
    item("2_1", "data", {{"category", 99}, {"itemType", 18}});       // no such category
    item("3_1", "data", {{"category", 1}, {"itemType", 18}, {"typeId", 18}, {"amount", 1}});
    unit("deploy", "4_1", hero(1001, 1));
    const LastData::Loaded loaded = Read(text);
    ASSERT_TRUE(loaded.record) << loaded.reason;
    const LastData& read = *loaded.record;
    ASSERT_EQ(read.battle.size(), 2u);
    EXPECT_EQ(read.battle[0].first, "1_1");
    EXPECT_EQ(read.battle[1].first, "5_1");
    // The unknown item leaves its wearer and the known one.
    ASSERT_EQ(read.battle[1].second.character->equipments.size(), 1u);
    EXPECT_EQ(read.battle[1].second.character->equipments[0].equipId, 3011);
    ASSERT_EQ(read.deploy.size(), 2u);
    EXPECT_EQ(read.deploy[0].first, "3_1");
    EXPECT_EQ(read.deploy[1].first, "4_1");
    // Seven drops: four units in battle (2_4, a_b, 3_1 and 4_1), the equipment 77 on the hero at
    // 5_1, and two bench items (1_1 and 2_1). The lost equipment counts as an entry of its own
    // although its wearer stays.
    EXPECT_EQ(loaded.dropped.size(), 7u);
}

TEST_F(LastDataTest, CellsAreKeptInCellOrder) {
    // The record's text is joined by hand because nlohmann::json keeps object keys sorted, so a
    // dump would put the cells in order before the loader saw them.
    nlohmann::json hero = {{"id", 1001}, {"level", 1}, {"grade", 1}, {"side", 1}, {"resourceSide", 1}};
    // Written out of order: by column, then row, whatever the file's order.
    const std::string text = R"({"dungeonType": 1, "battleType": 1, "chapter": 1, "stage": 1, "round": 1,
        "battle": {"7_1": {"character": )" +
                             hero.dump() + R"(}, "2_3": {"character": )" + hero.dump() +
                             R"(}, "2_1": {"character": )" + hero.dump() + R"(}}})";
    const LastData::Loaded loaded = LastData::Load(text);
    ASSERT_TRUE(loaded.record) << loaded.reason;
    std::vector<std::string> keys;
    for (const auto& [key, cell] : loaded.record->battle)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"2_1", "2_3", "7_1"}));
}

// The cell at 1_1 holds no hero and comes before the first one, so it leaves nothing in the text.
// The one at 4_2 comes after a hero and leaves an empty entry between two commas.
TEST_F(LastDataTest, TheFormationTextNumbersCellsAndSkipsTheLeadingEmptyEntries) {
    Character::DataPtr first = Hero(1001, 2);
    first->equipments = {*Equipment::Data::Find(3011), *Equipment::Data::Find(3022)};
    const DeployMap battle = {{"1_1", DeployData(nullptr, BattleItem::Data(CostItem::Data()))},
                              {"3_2", DeployData(first, std::nullopt)},
                              {"4_2", DeployData(nullptr, BattleItem::Data(CostItem::Data()))},
                              {"7_3", DeployData(Hero(1003, 1), std::nullopt)}};
    // The hero at 3_2 gives id 1001, grade 2, cell 10 and then its two equipment ids. Cells count
    // along rows of seven: (2 - 1) * 7 + 3 = 10, and 7_3 gives (3 - 1) * 7 + 7 = 21. The level, 7
    // for both heroes, does not appear.
    EXPECT_EQ(LastData::FormationText(battle), "1001_2_10_3011_3022, , 1003_1_21");
    EXPECT_EQ(LastData::FormationText({}), "");
    EXPECT_EQ(LastData::CellNumber("1_1"), 1);
    EXPECT_EQ(LastData::CellNumber("7_3"), 21);
}

TEST_F(LastDataTest, TheLogTextHasFiveLines) {
    LastData record = Full();
    // The enums appear by name and the last line has no line break after it.
    EXPECT_EQ(record.ToString(), "DungeonType : Stage\nBattleType : Easy\nChapter : 1\nStage : 2\nRound : 3");
}

}  // namespace
