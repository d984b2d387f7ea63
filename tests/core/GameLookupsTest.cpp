// Game look-ups: looks by grade and tier, box opening costs, sale windows and the mission shortcuts.
#include "core/GameLookups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/CoreLinks.h"
#include "data/ChartFixture.h"
#include "data/tables/Shop.h"
#include "engine/Log.h"

namespace {

// Records what the shortcuts asked of the lobby and the popups.
class RecordingLinks : public CoreLinks {
public:
    // Starts as true, so the lobby shortcuts work until a test turns it off.
    bool lobby = true;
    std::vector<std::string> calls;
    bool HasLobby() const override { return lobby; }
    void GoBattlePage() override { calls.push_back("battle"); }
    void GoDungeonPage() override { calls.push_back("dungeon"); }
    // The argument is appended to the name, so "hero1" in a check means tab 1 was asked for. The
    // smelt entries work the same way.
    void GoHeroPage(int tab) override { calls.push_back("hero" + std::to_string(tab)); }
    void OpenArtifactSmelt(int view) override { calls.push_back("smelt" + std::to_string(view)); }
    void ClickBattle() override { calls.push_back("click"); }
    void OpenMissionDailyTab() override { calls.push_back("daily"); }
    void OpenAttendance() override { calls.push_back("attendance"); }
    void OpenRoulette() override { calls.push_back("roulette"); }
};

// Installs the recording links and protects the shared look-up tables from what the tests write
// into them.
class GameLookupsTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        CoreLinks::Set(&links);
        // Current() gives access to tables shared by the whole process. TearDown puts this copy
        // back, so a test may overwrite them freely.
        saved = GameLookups::Current();
    }
    void TearDown() override {
        CoreLinks::Set(nullptr);
        GameLookups::Current() = saved;
    }
    // Clears the record first, so each check sees only the calls of its own mission, in the order
    // they were made.
    std::vector<std::string> Go(MissionType type, int typeId) {
        links.calls.clear();
        GameLookups::GoMission(type, typeId);
        return links.calls;
    }

    RecordingLinks links;
    GameLookups::Tables saved;
};

TEST_F(GameLookupsTest, LooksAreBoundsCheckedWithGradesPairedByTwo) {
    const auto doc = nlohmann::json::parse(R"({
        "gradeColors": [[1,0,0,1],[0,1,0,1],[0,0,1,1],[1,1,0,1]],
        "gradeFrames": ["g1","g2","g3","g4","g5","g6","g7"],
        "characterTierColors": [[0.5,0.5,0.5,1]],
        "artifactPotenGradeSprites": ["p0","p1"]})");
    GameLookups::Current() = *GameLookups::Parse(doc);
    // Two grades share a colour, as (grade - 1) / 2 gives: grade 7 takes index 3, the yellow, and
    // grade 2 takes index 0, the red.
    EXPECT_EQ(GameLookups::GetGradeColor(7), engine::Color(1, 1, 0, 1));
    EXPECT_EQ(GameLookups::GetGradeColor(2), engine::Color(1, 0, 0, 1));
    // Frames have one entry for each grade, counted from 1. Grades 0 and 8 fall outside the seven
    // entries and give an empty name.
    EXPECT_EQ(GameLookups::GetGradeFrame(7), "g7");
    EXPECT_EQ(GameLookups::GetGradeFrame(0), "");
    EXPECT_EQ(GameLookups::GetGradeFrame(8), "");
    // A colour outside its list falls back to white, where a sprite gives an empty name.
    EXPECT_EQ(GameLookups::GetCharacterTierColor(5), engine::Color::White());
    EXPECT_EQ(GameLookups::GetArtifactPotenGrade(-1), "");
    // The document has no list of this kind at all, and that reads like a list too short for the
    // tier.
    EXPECT_EQ(GameLookups::GetTierFrameSprite(2), "");
    EXPECT_FALSE(GameLookups::Parse(nlohmann::json::array()).has_value());
}

TEST_F(GameLookupsTest, BoxOpeningCostsUseTheThreeRatesByTierAndRoundUp) {
    Load("Const", {{{"const_id", "1"}, {"const_type", "unlock_gem_sec_step_1"}, {"const_val", "0.01"}},
                   {{"const_id", "2"}, {"const_type", "unlock_gem_sec_step_2"}, {"const_val", "0.5"}},
                   {{"const_id", "3"}, {"const_type", "unlock_gem_sec_step_3"}, {"const_val", "2"}}});
    // The first 3600 seconds cost 0.01 each, which makes 36.
    EXPECT_EQ(GameLookups::GetRandomBoxUnlockCost(3600), 36);
    EXPECT_EQ(GameLookups::GetRandomBoxUnlockCost(3601), 37);  // 36 + 0.5, rounded up
    // The second rate covers the next 7200 seconds: 7200 * 0.5 = 3600 on top of the first 36. Each
    // second beyond 10800 then costs 2.
    EXPECT_EQ(GameLookups::GetRandomBoxUnlockCost(10800), 36 + 3600);
    EXPECT_EQ(GameLookups::GetRandomBoxUnlockCost(10801), 36 + 3600 + 2);
    // One second comes to 0.01 and is rounded up, so even the shortest wait costs one.
    EXPECT_EQ(GameLookups::GetRandomBoxUnlockCost(1), 1);
}

TEST_F(GameLookupsTest, EqualSaleTextsAreAlwaysOnSale) {
    ShopInfo row;
    // Both texts of an untouched row are the same, which counts as no sale window.
    EXPECT_TRUE(GameLookups::IsCurrentDate(row));
    // The window lies far in the past, so the result does not hinge on the day the test is run.
    row.purchase_start = "2001-01-01 00:00:00";
    row.purchase_end = "2001-01-02 00:00:00";
    EXPECT_FALSE(GameLookups::IsCurrentDate(row));
}

TEST_F(GameLookupsTest, UnlistedConditionsAreMet) {
    // No chart is loaded and no progress is set, yet the condition passes, because this mission
    // type has no check of its own here.
    EXPECT_TRUE(GameLookups::IsClearMission(MissionType::Box_Open, 0, 5));
}

TEST_F(GameLookupsTest, GoMissionDispatchesByTypeAndRespectsTheLobby) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Go(MissionType::Dungeon_Clear, 2), V{"dungeon"});
    EXPECT_EQ(Go(MissionType::Dungeon_Chapter_Clear, 1), V{"battle"});
    // Expected lists with a comma stand in parentheses, because the preprocessor would otherwise
    // split the macro's arguments at that comma.
    EXPECT_EQ(Go(MissionType::Attendance, 0), (V{"battle", "attendance"}));
    // The order is part of the check: the hero page is opened first, then the two smelting views,
    // one after the other.
    EXPECT_EQ(Go(MissionType::Artifact_Poten_Gacha, 0), (V{"hero1", "smelt0", "smelt2"}));
    EXPECT_EQ(Go(MissionType::WorldTree_Lv_Up, 0), V{"hero2"});
    EXPECT_EQ(Go(MissionType::Spirit_Get, 0), V{"hero1"});
    EXPECT_EQ(Go(MissionType::Stage_Clear, 0), (V{"battle", "click"}));
    EXPECT_EQ(Go(MissionType::Mission_Clear_Daily, 0), V{"daily"});
    // A type with no shortcut makes no call at all.
    EXPECT_EQ(Go(MissionType::Goods, 0), V{});

    links.lobby = false;
    // Page shortcuts need the lobby and do nothing without it, while the roulette still opens.
    EXPECT_EQ(Go(MissionType::Hero_Lv_Up, 0), V{});
    EXPECT_EQ(Go(MissionType::Roulette, 0), V{"roulette"});
}

TEST_F(GameLookupsTest, SpendItemGoesToTheHeroPageOnlyForHeroExperienceInTheLobby) {
    // For Spend_Item the second argument is an item id, looked up in this chart. Both items share
    // a category, so only item_type can decide the outcome.
    Load("Item", {{{"item_id", "5"}, {"item_category", "Currency"}, {"item_type", "EXP_Hero"}},
                  {{"item_id", "6"}, {"item_category", "Currency"}, {"item_type", "Gold"}}});
    EXPECT_EQ(Go(MissionType::Spend_Item, 5), std::vector<std::string>{"hero0"});
    EXPECT_TRUE(Go(MissionType::Spend_Item, 6).empty());
    links.lobby = false;
    EXPECT_TRUE(Go(MissionType::Spend_Item, 5).empty());
}

TEST_F(GameLookupsTest, LinksFollowTheLanguageAndTheStorePageIsAndroidOnly) {
    GameLookups::Current().termsUrl = "https://example.invalid/terms";
    EXPECT_EQ(GameLookups::URL(GameLookups::URLType::Terms), "https://example.invalid/terms");
    GameLookups::Current().storeUrl = "https://example.invalid/store";
    // The address is set, but the test does not run on Android, so an empty link comes back.
    EXPECT_EQ(GameLookups::URL(GameLookups::URLType::Store), "");
}

// Writes a configuration file to load; removed with the fixture.
class LookupFile {
public:
    explicit LookupFile(const std::string& text) {
        // The process id separates test runs, and the counter separates files within one run.
        path = std::filesystem::temp_directory_path() /
               ("kestrava-lookups-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".json");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before it is loaded.
        std::ofstream(path) << text;
    }
    ~LookupFile() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
    static inline int count = 0;
};

TEST_F(GameLookupsTest, TheShippedConfigurationHoldsEveryGradeTierAndAttribute) {
    // Reads the real configuration file and not a made-up one, so an entry missing there fails
    // here.
    ASSERT_TRUE(GameLookups::LoadConfiguration(GameLookups::DefaultConfigurationFile()));
    for (int grade = 1; grade <= 7; ++grade)
        EXPECT_FALSE(GameLookups::GetGradeFrame(grade).empty()) << grade;
    for (int tier = 1; tier <= 4; ++tier) {
        EXPECT_FALSE(GameLookups::GetTierFrameSprite(tier).empty()) << tier;
        EXPECT_FALSE(GameLookups::GetHeroTierSmallFrameSprite(tier).empty()) << tier;
        EXPECT_FALSE(GameLookups::GetTooltipTopTierFrameSprite(tier).empty()) << tier;
        EXPECT_FALSE(GameLookups::GetArtifactTierFrameOverSprite(tier).empty()) << tier;
    }
    // Counting starts at 1 and stops before Max, which is the end marker, so value 0 is not
    // expected to have a sprite.
    for (int a = 1; a < static_cast<int>(CharacterAttribute::Max); ++a)
        EXPECT_FALSE(GameLookups::GetCharacterAttributeSprite(static_cast<CharacterAttribute>(a)).empty());
    for (int c = 1; c < static_cast<int>(CharacterClass::Max); ++c)
        EXPECT_FALSE(GameLookups::GetCharacterClassSprite(static_cast<CharacterClass>(c)).empty());
    // Grades 5 and 7 belong to different colour pairs, index 2 and index 3, so equal colours would
    // mean a wrong table.
    EXPECT_NE(GameLookups::GetGradeColor(5), GameLookups::GetGradeColor(7));
    EXPECT_FALSE(GameLookups::URL(GameLookups::URLType::Privacy).empty());
}

TEST_F(GameLookupsTest, ABrokenConfigurationIsReportedAndKeepsTheTablesInUse) {
    // The temporary file lives until the whole statement ends, so it still exists during the load
    // and is removed right after. The loaded "g1" marks the tables that the broken files must not
    // replace.
    ASSERT_TRUE(GameLookups::LoadConfiguration(LookupFile(R"({"gradeFrames": ["g1"]})").path));
    struct Case {
        const char* text;
        const char* reason;  // what the error names
    };
    // Each text breaks one rule, from the syntax down to a single entry. The position in brackets
    // counts from 0, so [1] is the second entry.
    const Case cases[] = {
        {"{ not json", "not JSON"},
        {"[1, 2]", "not an object"},
        {R"({"gradeFrames": "g1"})", "\"gradeFrames\" is not a list"},
        {R"({"gradeFrames": ["g1", 7]})", "\"gradeFrames\"[1]"},
        {R"({"gradeColors": [[1, 0, 0, 1], [1, "red", 0]]})", "\"gradeColors\"[1]"},
        {R"({"gradeColors": [[1, 0]]})", "\"gradeColors\"[0]"},
        {R"({"tierFrameSprites": ["../../secret"]})", "not a resource name"},
        {R"({"termsUrl": 12})", "\"termsUrl\" is not a text"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Subscribed anew for each case, because the callback writes to a list that lives for one
        // pass of the loop. It is removed before that list goes away.
        const int handle =
            engine::Log::Subscribe([&](const std::string& line, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error)
                    errors.push_back(line);
            });
        EXPECT_FALSE(GameLookups::LoadConfiguration(LookupFile(c.text).path)) << c.text;
        engine::Log::Unsubscribe(handle);
        // Exactly one error is expected: a broken file is reported once, not once for each table
        // that depends on it.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // Checked after each case, so a load that replaced the tables before failing would show up
        // at the text that caused it.
        EXPECT_EQ(GameLookups::GetGradeFrame(1), "g1") << c.text;
    }
    // A file that cannot be opened is refused like a broken one and also leaves the tables as they
    // were.
    EXPECT_FALSE(GameLookups::LoadConfiguration("/nonexistent/lookups.json"));
    EXPECT_EQ(GameLookups::GetGradeFrame(1), "g1");
}

}  // namespace
