// Unit templates from content/units (every table unit has one, files merged over the default, unusable
// descriptions refused, unit objects built with their look and class) and the battle's configured values.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/units/BattleConfig.h"
#include "battle/units/Character.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/CharacterTeleportSkill.h"
#include "battle/units/HPObject.h"
#include "battle/units/Tower.h"
#include "battle/units/UnitTemplates.h"
#include "data/ChartFixture.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// Reads the names straight from the table file, so the expected set does not depend on the code
// under test. The set drops names shared by several rows. A file that cannot be opened makes the
// parser throw, which fails the calling test.
std::set<std::string> ResNamesOf(const std::string& table) {
    std::ifstream in(engine::Paths::ContentDir() / "tables" / (table + ".json"));
    // The rows are copied out because the parsed document is a temporary; a reference into it
    // would dangle after this statement.
    const json rows = json::parse(in)["rows"];
    std::set<std::string> names;
    // Every cell is wrapped in an object with its text under "S". The rows are const, so each one
    // has to have both keys: operator[] on a const json does not add a missing one.
    for (const json& row : rows)
        names.insert(row["res_name"]["S"].get<std::string>());
    return names;
}

// The template registry is shared by the whole program, so each test starts by emptying it and
// loading the default folder. TearDown also takes back the tower's class factory, which it does
// even when a test stops early at an ASSERT, so no test class reaches the next test.
class UnitTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnitTemplates::Reset();
        registered = UnitTemplates::Register(UnitTemplates::DefaultFolder());
    }
    void TearDown() override {
        UnitTemplates::SetClassFactory(Character::Kind::Tower, nullptr);
        UnitTemplates::Reset();
    }

    engine::World world;
    int registered = 0;
};

TEST_F(UnitTemplatesTest, EveryHeroEnemyAndSpiritOfTheTablesHasItsOwnTemplate) {
    for (const std::string table : {"Hero", "Enemy", "Spirit"}) {
        for (const std::string& name : ResNamesOf(table)) {
            // Find answers with the default for a name it does not know, so a non-null result
            // proves little; only the equal name below shows that the unit has a template of its
            // own.
            const UnitTemplate* found = UnitTemplates::Find(name);
            ASSERT_NE(found, nullptr) << name;
            EXPECT_EQ(found->name, name) << table << " " << name << " falls back to the default";
            // One description is registered under two paths, Player/ and Enemy/, so either side
            // can build the unit.
            EXPECT_TRUE(engine::Templates::Exists(std::string(UnitTemplates::prePath) + "Player/" + name));
            EXPECT_TRUE(engine::Templates::Exists(std::string(UnitTemplates::prePath) + "Enemy/" + name));
        }
    }
    for (const std::string& name : ResNamesOf("Spirit"))
        EXPECT_EQ(UnitTemplates::Find(name)->kind, Character::Kind::Spirit) << name;
    EXPECT_EQ(UnitTemplates::Find("Tower")->kind, Character::Kind::Tower);
}

TEST_F(UnitTemplatesTest, AFileNamesOnlyWhatDiffersFromTheDefault) {
    // Members that a file leaves out are compared with the default as loaded, so retuning the
    // default's skill attack does not break this test.
    const UnitTemplate* base = UnitTemplates::Find("default");
    const UnitTemplate* aria = UnitTemplates::Find("Aria");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(aria, nullptr);
    EXPECT_EQ(aria->normalAttack.bulletPath, "arrow");
    EXPECT_TRUE(aria->normalAttack.isTargetting);
    EXPECT_FLOAT_EQ(aria->normalAttack.delay, 0.35f);
    EXPECT_EQ(aria->normalAttack.bulletOffset, engine::Vector3(0.35f, 0.55f, 0));
    // Not named in the file: the default's.
    EXPECT_EQ(aria->skillAttack.aniKey, base->skillAttack.aniKey);
    EXPECT_FLOAT_EQ(aria->skillAttack.duration, base->skillAttack.duration);
    EXPECT_EQ(aria->idleAniKey, "idle");
    EXPECT_EQ(aria->shadow, "shadow");
    // Objects merge key by key: the slime's size replaces the default's, its animations stay.
    const UnitTemplate* slime = UnitTemplates::Find("Slime");
    EXPECT_EQ(slime->skeleton["size"], json::array({0.8, 0.7}));
    EXPECT_TRUE(slime->skeleton["animations"].contains("attack"));
    EXPECT_TRUE(slime->defaultDirectionLeft);
    // Lists replace: a hero's skins are its own.
    EXPECT_EQ(UnitTemplates::Find("Levi")->skeleton["skins"], json::array({"default", "Levi_00", "Levi_01"}));
    // A name without a file of its own gets the default.
    EXPECT_EQ(UnitTemplates::Find("nobody"), base);
}

TEST_F(UnitTemplatesTest, UnusableDescriptionsAreRefusedWithAReason) {
    // A complete description that must be accepted first. Each case then spoils one thing in a
    // copy of it, so a refusal can be put down to that one patch.
    json good = {{"name", "unit"},
                 {"normalAttack", {{"aniKey", "attack"}, {"delay", 0.2}, {"duration", 0.5}}},
                 {"skillAttack", {{"aniKey", "skill"}, {"delay", 0.3}, {"duration", 0.6}}}};
    std::string error;
    ASSERT_TRUE(UnitTemplate::FromJson(good, error)) << error;

    struct Case {
        const char* what;
        json patch;
    } cases[] = {
        {"no name", {{"name", nullptr}}},
        {"unsafe name", {{"name", "../units"}}},
        {"unknown kind", {{"kind", "Dragon"}}},
        {"delay past the duration", {{"normalAttack", {{"delay", 0.8}}}}},
        {"negative delay", {{"skillAttack", {{"delay", -0.1}}}}},
        {"unsafe projectile", {{"normalAttack", {{"bulletPath", "../../secret"}}}}},
        {"unsafe skeleton path", {{"skeletonPath", "/etc/skeleton"}}},
        {"attack not an object", {{"skillAttack", 3}}},
        {"no skill attack", {{"skillAttack", nullptr}}},
    };
    for (const Case& c : cases) {
        json description = good;
        // A merge patch removes a key whose value is null, which is how the "no name" and "no
        // skill attack" cases work. Nested objects merge, so a delay of 0.8 meets the duration of
        // 0.5 that is still there, while a plain 3 replaces the whole attack.
        description.merge_patch(c.patch);
        // Without this, the reason left by the previous case would satisfy the check for a
        // non-empty one.
        error.clear();
        EXPECT_FALSE(UnitTemplate::FromJson(description, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(UnitTemplatesTest, ABrokenFileIsSkippedAndTheOthersStillRegister) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrava_unit_templates";
    // An earlier run that was cut short may have left the folder behind, and copy_file fails on a
    // file that already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The other files name only a few members and take the rest from the default, so the folder
    // needs one.
    std::filesystem::copy_file(UnitTemplates::DefaultFolder() / "default.json", folder / "default.json");
    // Each stream is a temporary that is closed at the end of its statement, so the files are
    // complete before Register reads them. This one is not JSON at all; Late parses but asks for a
    // delay of 9, past the end of its attack.
    std::ofstream(folder / "Broken.json") << "{ not json";
    std::ofstream(folder / "Late.json") << R"({"name": "Late", "normalAttack": {"delay": 9}})";
    std::ofstream(folder / "Good.json") << R"({"name": "Good", "idleAniKey": "stand"})";
    // SetUp has already loaded the real folder; those templates have to go so that only this
    // folder answers the lookups below.
    UnitTemplates::Reset();
    EXPECT_EQ(UnitTemplates::Register(folder), 2);  // the default and Good
    EXPECT_EQ(UnitTemplates::Find("Good")->idleAniKey, "stand");
    EXPECT_EQ(UnitTemplates::Find("Late")->name, "default");
    std::filesystem::remove_all(folder);
}

TEST_F(UnitTemplatesTest, TableNamesWithoutAFileGetTheDefault) {
    DataManager store;
    TableError error;
    ASSERT_TRUE(store.LoadChart("Hero", ChartText({{{"hero_id", "9"}, {"res_name", "Newcomer"}}}), &error));
    ASSERT_TRUE(store.LoadChart("Enemy", ChartText({{{"enemy_id", "9"}, {"res_name", "Slime"}}}), &error));
    // Two names are in the tables, but Slime already has a template, so only Newcomer is added and
    // counted. It carries its own name, where a plain fallback would answer with "default".
    EXPECT_EQ(UnitTemplates::RegisterTableNames(), 1);
    EXPECT_EQ(UnitTemplates::Find("Newcomer")->name, "Newcomer");
    EXPECT_TRUE(engine::Templates::Exists(std::string(UnitTemplates::prePath) + "Player/Newcomer"));
    EXPECT_EQ(UnitTemplates::Find("Slime")->skeleton["size"], json::array({0.8, 0.7}));  // its own stays
}

TEST_F(UnitTemplatesTest, TheBuiltUnitCarriesItsLookAttacksAndParts) {
    engine::GameObject* object =
        engine::Templates::Instantiate(std::string(UnitTemplates::prePath) + "Player/Bram");
    ASSERT_NE(object, nullptr);
    Character* unit = object->GetComponent<Character>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->kind(), Character::Kind::Common);
    EXPECT_NE(unit->move, nullptr);
    // The links run both ways: the unit knows its move component, and the component knows its
    // unit.
    EXPECT_EQ(unit->move->character, unit);
    EXPECT_NE(unit->hp, nullptr);
    ASSERT_NE(unit->skeletonAnimation, nullptr);
    // These two are ASSERTs because the lines after them go through the skeleton and would crash
    // without a valid one.
    ASSERT_TRUE(unit->skeletonAnimation->valid());
    EXPECT_NE(unit->skeletonAnimation->skeleton()->data().FindSkin("Bram_01"), nullptr);
    EXPECT_FLOAT_EQ(unit->skeletonAnimation->skeleton()->data().FindAnimation("attack")->duration, 0.8f);
    // The idle animation is already on track 0 when the object is built, before any game code has
    // asked for it.
    EXPECT_EQ(unit->skeletonAnimation->state()->GetCurrent(0)->animationName(), "idle");
    // the skeleton, the shield, then the frame and the icon of each item slot
    ASSERT_EQ(unit->rendererList.size(), 2u + 2 * Character::Data::MaxEquipCount);
    EXPECT_EQ(unit->rendererList[0], unit->skeletonAnimation);
    ASSERT_EQ(unit->equipments.size(), static_cast<size_t>(Character::Data::MaxEquipCount));
    for (const auto& view : unit->equipments) {
        EXPECT_FALSE(view->gameObject()->activeSelf());  // shown once an item is worn
        EXPECT_TRUE(view->iconSprite && view->frameSprite);
    }
    ASSERT_EQ(unit->deployNonEquipmentPositionData.infos.size(), 1u);
    EXPECT_FALSE(unit->deployNonEquipmentPositionData.infos[0].show);
    EXPECT_TRUE(unit->deployEquipmentPositionData.infos[0].show);
    ASSERT_NE(unit->shadow, nullptr);
    EXPECT_FALSE(unit->shadow->gameObject()->activeSelf());  // Init shows it
    ASSERT_NE(unit->damagePoint, nullptr);
    EXPECT_EQ(unit->damagePoint->localPosition(), engine::Vector3(0, 0.8f, 0));
    // The owner cannot come from the template, which many units share, so both attacks have to
    // point at the unit just built.
    EXPECT_EQ(unit->normalAttack.owner, unit);
    EXPECT_EQ(unit->skillAttack.owner, unit);
    EXPECT_EQ(unit->normalAttack.aniKey, "attack");
    EXPECT_FLOAT_EQ(unit->normalAttack.delay, 0.5f);
    EXPECT_FLOAT_EQ(unit->normalAttack.duration, 1.0f);
    EXPECT_EQ(unit->normalAttack.hitEffectPath, "hit_normal");
    EXPECT_EQ(unit->skillAttack.effectPath, "");

    // An enemy whose file sets other members: it faces left by default and shoots aimed arrows
    // from an offset, which shows that these values reach the built unit and do not stay in the
    // template.
    engine::GameObject* archer =
        engine::Templates::Instantiate(std::string(UnitTemplates::prePath) + "Enemy/GoblinArcher");
    Character* shooter = archer->GetComponent<Character>();
    EXPECT_TRUE(shooter->defaultDirectionLeft);
    EXPECT_EQ(shooter->normalAttack.bulletPath, "arrow");
    EXPECT_TRUE(shooter->normalAttack.isTargetting);
    EXPECT_EQ(shooter->normalAttack.bulletOffset, engine::Vector3(0.3f, 0.5f, 0));
}

// Derives from Character and not from Tower, so a cast can tell it from the class a tower normally
// gets.
class TestTower : public Character {
public:
    TestTower() : Character(Kind::Tower) {}
};

TEST_F(UnitTemplatesTest, AKindBuildsItsOwnClassUnlessAnotherIsRegistered) {
    const std::string prefix = std::string(UnitTemplates::prePath) + "Enemy/";
    // The cast checks the real class of the object: Tower for the tower, CharacterSpirit for Sylph
    // and CharacterTeleportSkill for Torin.
    EXPECT_NE(
        dynamic_cast<Tower*>(engine::Templates::Instantiate(prefix + "Tower")->GetComponent<Character>()),
        nullptr);
    EXPECT_NE(dynamic_cast<CharacterSpirit*>(
                  engine::Templates::Instantiate(prefix + "Sylph")->GetComponent<Character>()),
              nullptr);
    EXPECT_NE(dynamic_cast<CharacterTeleportSkill*>(
                  engine::Templates::Instantiate(prefix + "Torin")->GetComponent<Character>()),
              nullptr);

    // The templates were registered in SetUp, before this factory was set, so the class is chosen
    // when an object is built and not when its template is registered.
    UnitTemplates::SetClassFactory(Character::Kind::Tower,
                                   [](engine::GameObject& root) { return root.AddComponent<TestTower>(); });
    Character* tower = engine::Templates::Instantiate(prefix + "Tower")->GetComponent<Character>();
    EXPECT_NE(dynamic_cast<TestTower*>(tower), nullptr);
    // A unit from a foreign factory is still filled in from its template, its attacks' owner
    // included.
    EXPECT_EQ(tower->normalAttack.owner, tower);
    // Null takes the factory away again, and the next tower is of the built-in class.
    UnitTemplates::SetClassFactory(Character::Kind::Tower, nullptr);
    EXPECT_NE(
        dynamic_cast<Tower*>(engine::Templates::Instantiate(prefix + "Tower")->GetComponent<Character>()),
        nullptr);
}

TEST(BattleConfigTest, TheSceneValuesComeFromTheConfigFile) {
    std::string error;
    std::optional<BattleConfig> config = BattleConfig::Load(BattleConfig::DefaultPath(), error);
    ASSERT_TRUE(config) << error;
    // A config can load and still report values that fell back to their defaults, so success alone
    // is not enough: the shipped file must leave no message.
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GT(config->characterDefaultSpeed, 0);
    EXPECT_EQ(config->gradeScales.size(), 7u);
    EXPECT_EQ(config->stunBuffTypes, (std::vector<BuffType>{BuffType::Sleep, BuffType::Freeze, BuffType::Stun,
                                                            BuffType::Petrifaction, BuffType::Polymorph}));
    EXPECT_NE(config->hpColorPlayer, config->hpColorEnemy);
    EXPECT_EQ(config->HPColor(Character::Side::PLAYER), config->hpColorPlayer);
    EXPECT_EQ(config->HPColor(Character::Side::ENEMY), config->hpColorEnemy);
    // Any side but the player's gets the enemy colour, including NONE.
    EXPECT_EQ(config->HPColor(Character::Side::NONE), config->hpColorEnemy);
}

// Grade 1 reads entry 0 and grade 3 reads entry 2, which is 1.2. Grade 9 would be entry 8 and is
// held at the last one; grade 0 would be entry -1 and is held at the first. An empty list gives a
// scale of 1, and z stays 1 throughout.
TEST(BattleConfigTest, GradeScalesAreEntryGradeMinusOneKeptInsideTheList) {
    BattleConfig config;
    config.gradeScales = {1.0f, 1.1f, 1.2f};
    EXPECT_EQ(config.GradeScale(1), engine::Vector3(1.0f, 1.0f, 1));
    EXPECT_EQ(config.GradeScale(3), engine::Vector3(1.2f, 1.2f, 1));
    EXPECT_EQ(config.GradeScale(9), engine::Vector3(1.2f, 1.2f, 1));
    EXPECT_EQ(config.GradeScale(0), engine::Vector3(1.0f, 1.0f, 1));
    config.gradeScales.clear();
    EXPECT_EQ(config.GradeScale(2), engine::Vector3(1, 1, 1));
}

TEST(BattleConfigTest, WrongValuesKeepTheirDefaultsAndAreNamed) {
    std::string error;
    // The two lists are treated differently. One wrong entry makes gradeScales keep its whole
    // default, while stunBuffTypes drops just the unknown name and keeps the rest. A buff may be
    // given by number or by name: 61 is read as Stun.
    const BattleConfig config = BattleConfig::FromJson(json{{"CharacterDefaultSpeed", "fast"},
                                                            {"gradeScales", {1, "x"}},
                                                            {"hpColorEnemy", "#zz"},
                                                            {"stunBuffTypes", {61, "Freeze", "NoSuchKind"}}},
                                                       error);
    const BattleConfig defaults;
    EXPECT_FLOAT_EQ(config.characterDefaultSpeed, defaults.characterDefaultSpeed);
    EXPECT_EQ(config.gradeScales, defaults.gradeScales);
    EXPECT_EQ(config.hpColorEnemy, defaults.hpColorEnemy);
    EXPECT_EQ(config.stunBuffTypes, (std::vector<BuffType>{BuffType::Stun, BuffType::Freeze}));
    // All four faults have to show up in the one message, so reading goes on after the first wrong
    // value.
    for (const char* named : {"CharacterDefaultSpeed", "gradeScales", "hpColorEnemy", "NoSuchKind"})
        EXPECT_NE(error.find(named), std::string::npos) << named << " in " << error;

    // Cleared so that the message checked below can only come from the failed Load, which returns
    // no config for a file it cannot open.
    error.clear();
    EXPECT_FALSE(BattleConfig::Load("/nonexistent/battle.json", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
