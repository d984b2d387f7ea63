// The widget demo screen driven like a player would: hero rows with their costs, levelling up, the reward
// popup after a claim, the tooltip while a balance is pressed, the sort menu and the stretch tile; it can
// write a screenshot (to the folder in KESTRAVA_SCREENSHOTS when set); every sprite on it is a picture.
#include "core/WidgetDemo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/CoreWorldTest.h"
#include "core/CostList.h"
#include "core/CostTooltip.h"
#include "core/OverlayObject.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

// Path prefix of the hero list. The tests find widgets by their place in the scene, so renaming an
// object on this path breaks them. They act through clicks and pointer input, step frames so that
// the screen can react, and then compare the demo's own data with the text that is shown.
constexpr const char* kRows = "WidgetDemoCanvas/Safe/HeroList/";

class WidgetDemoTest : public core_test::CoreWorldTest {
protected:
    // Loaded as the executable's first scene, the way `kestrava --demo widgets` shows it.
    void SetUp() override {
        // Registered before it is loaded, because the load below asks for the scene by index. A
        // failed assertion in here makes gtest skip the test body, so the tests may use demo
        // without checking it.
        WidgetDemo::RegisterAsFirstScene();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(WidgetDemo::kSceneIndex));
        Frames(2);
        demo = engine::SceneManager::FindObjectOfType<WidgetDemo>();
        ASSERT_NE(demo, nullptr);
    }
    // Row(0, "LevelUp") gives "WidgetDemoCanvas/Safe/HeroList/HeroRow_0/LevelUp". Without a child
    // the path names the row itself.
    std::string Row(int i, const std::string& child = "") const {
        return kRows + std::string("HeroRow_") + std::to_string(i) + (child.empty() ? "" : "/" + child);
    }
    // Without either variable the picture goes into the test's own data folder, so a normal run
    // leaves nothing in the shared one.
    std::filesystem::path ScreenshotPath(const std::string& name) const {
        if (std::getenv("KESTRAVA_SCREENSHOTS") || std::getenv("KESTRAVA_DEMO_SCREENSHOTS"))
            return testing_support::ScreenshotPath(name);
        return data.root / name;
    }

    WidgetDemo* demo = nullptr;
    testing_support::UiTestKit kit{world};
};

TEST_F(WidgetDemoTest, TheListShowsHeroRowsWithTheirNamesAndLevelUpCosts) {
    ASSERT_EQ(demo->heroes().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const auto& hero = demo->heroes()[i];
        const std::string name = TextManager::Get(hero->nameKey);
        // A missing text would come back as the key, and the row would then match it without any
        // real name.
        EXPECT_NE(name, hero->nameKey) << "hero names come from the text table";
        EXPECT_EQ(kit.TextOf(Row(i, "Name")), name);
        EXPECT_EQ(kit.TextOf(Row(i, "LevelUp/CostItem/Price")), "100");
        EXPECT_NE(kit.Find(Row(i, "Attribute")), nullptr);
    }
    EXPECT_EQ(kit.TextOf("WidgetDemoCanvas/Safe/Balances/Gold/Price"), "1000");
    EXPECT_TRUE(kit.IsTextOnScreen("Lv. 1"));
}

TEST_F(WidgetDemoTest, LevellingUpSpendsTheRowsCostUntilTheGoldRunsOut) {
    ASSERT_TRUE(kit.Click(Row(0, "LevelUp")));
    EXPECT_EQ(demo->gold, 900);
    EXPECT_EQ(demo->heroes()[0]->level, 2);
    // The price is 100 times the current level: 100 at level 1 and 200 at level 2.
    EXPECT_EQ(kit.TextOf(Row(0, "LevelUp/CostItem/Price")), "200");
    EXPECT_EQ(kit.TextOf("WidgetDemoCanvas/Safe/Balances/Gold/Price"), "900");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(kit.Click(Row(0, "LevelUp")));  // 200 + 300 + 400
    EXPECT_EQ(demo->gold, 0);
    // The click still lands, but the next level would cost 500 and no gold is left, so neither the
    // gold nor the level changes.
    ASSERT_TRUE(kit.Click(Row(0, "LevelUp")));
    EXPECT_EQ(demo->gold, 0);
    EXPECT_EQ(demo->heroes()[0]->level, 5);
}

TEST_F(WidgetDemoTest, AClaimShowsTheMergedRewardsAndCreditsThemWhenClosed) {
    ASSERT_TRUE(kit.Click("Claim"));
    Frames(30);
    PopupReward* popup = PopupManager::Instance()->GetCurrentPopup<PopupReward>();
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->rewardList->GetDatas();
    // Two entries remain after merging, one for each kind of reward: 150 gold and 20 gems.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->amount, 150);
    EXPECT_EQ(shown[1]->amount, 20);
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get("Common/Reward")));
    EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty());
    EXPECT_TRUE(kit.Screenshot(ScreenshotPath("widget-demo-reward.png")));
    ASSERT_TRUE(kit.Click("Confirm"));
    Frames(30);
    // 1000 + 150 gold, and 50 + 20 gems. Closing the popup is what credits them, so the balances
    // are read after Confirm and its closing frames.
    EXPECT_EQ(demo->gold, 1150);
    EXPECT_EQ(demo->gem, 70);
    EXPECT_EQ(kit.TextOf("WidgetDemoCanvas/Safe/Balances/Gem/Price"), "70");
}

TEST_F(WidgetDemoTest, PressingABalanceShowsItsTooltipUntilReleased) {
    engine::GameObject* gold = kit.Find("WidgetDemoCanvas/Safe/Balances/Gold");
    ASSERT_NE(gold, nullptr);
    const engine::Vector2 at = kit.CenterOf(*gold);
    // The pointer is pressed and held. A full click would release it before the delay had passed,
    // and the tooltip would not be seen.
    engine::Input::PointerDown(at);
    Frames(45);  // past the tooltip's show delay
    CostTooltip* tooltip = demo->tooltip.get();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->isShown());
    ASSERT_TRUE(tooltip->data.has_value());
    EXPECT_EQ(tooltip->data->itemType, ItemType::Gold);
    EXPECT_FALSE(tooltip->nameText->text().empty());
    EXPECT_TRUE(kit.IsTextOnScreen(tooltip->nameText->text()));
    EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty());
    const std::filesystem::path shot = ScreenshotPath("widget-demo-tooltip.png");
    ASSERT_TRUE(kit.Screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    engine::Input::PointerUp(at);
    Frames(1);
    EXPECT_FALSE(tooltip->isShown());
}

TEST_F(WidgetDemoTest, TheSortMenuReordersTheListAndClosesWithTheNextTouch) {
    ASSERT_TRUE(kit.Click("Sort"));
    Frames(2);
    ASSERT_TRUE(demo->sortMenu->isShown());
    ASSERT_TRUE(kit.Click("ByTier"));
    // Descending order, with equal tiers allowed side by side.
    for (std::size_t i = 1; i < demo->heroes().size(); ++i)
        EXPECT_GE(demo->heroes()[i - 1]->tier, demo->heroes()[i]->tier);
    // Checks the visible row as well as the data: sorting the list without rebinding the rows
    // would leave the old name here.
    EXPECT_EQ(kit.TextOf(Row(0, "Name")), TextManager::Get(demo->heroes()[0]->nameKey));
    // A point away from the menu. Press and release fall in different frames so that the input is
    // seen as two events.
    const engine::Vector2 away{540, 200};
    engine::Input::PointerDown(away);
    Frames(1);
    engine::Input::PointerUp(away);
    Frames(2);
    EXPECT_FALSE(demo->sortMenu->isShown());
}

TEST_F(WidgetDemoTest, TheTileStretchesWhileDragged) {
    engine::GameObject* tile = kit.Find("WidgetDemoCanvas/Safe/StretchTile");
    ASSERT_NE(tile, nullptr);
    const engine::Vector2 from = kit.CenterOf(*tile);
    engine::Input::PointerDown(from);
    Frames(1);
    // A drag of 200 units doubles the height. The pointer stays down, so the tile keeps its
    // stretch until the release.
    engine::Input::PointerMove(from + engine::Vector2{0, 200});
    Frames(1);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().y, 2.0f);
    engine::Input::PointerUp(from + engine::Vector2{0, 200});
    // Time for the tile to spring back. The centre is compared as well as the scale, since a tile
    // could regain its size and still be left shifted.
    Frames(60);
    EXPECT_NEAR(tile->transform()->localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(kit.CenterOf(*tile).x, from.x, 1e-3f);
    EXPECT_NEAR(kit.CenterOf(*tile).y, from.y, 1e-3f);
}

}  // namespace
