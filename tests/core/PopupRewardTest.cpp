// The reward popup through the popup layer: titles, merged lists and unmerged arrays, the close order
// with the close action, the lock refresh and the tutorial, and the tooltip's placement and closing.
#include "core/PopupReward.h"

#include <gtest/gtest.h>

#include "core/CoreLinks.h"
#include "core/CoreWorldTest.h"
#include "core/CostList.h"
#include "core/CostTooltip.h"
#include "core/PopupManager.h"
#include "core/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "support/ui/UiTestKit.h"

namespace {

// Opens the reward popup through the popup manager, fills it and checks its rows, its title and
// what closing it sets off, then does the same for the currency tooltip. The links object takes
// the place of the game's own and writes each tutorial or lock call into one list, so a test can
// compare the exact sequence. Opening adds calls of its own, so the tests clear that list before
// the step they want to check. The fixture installs the links and registers the template before it
// fetches the manager, and OpenWith then steps frames until the popup has loaded and laid out its
// rows.
class GuideLinks : public CoreLinks {
public:
    bool guide = false;
    // True by default, so a close without an action shows up in the list as updateContents.
    bool locks = true;
    std::vector<std::string> calls;
    bool HasGuide() const override { return guide; }
    void HideFinger() override { calls.push_back("hideFinger"); }
    void CloseGuideMessage() override { calls.push_back("closeGuideMessage"); }
    // The index becomes part of the entry, so a wrong step shows up as a different string, such as
    // rewardNext1 in place of rewardNext0.
    void RewardNext(int idx) override { calls.push_back("rewardNext" + std::to_string(idx)); }
    bool HasContentsLock() const override { return locks; }
    void UpdateContents() override { calls.push_back("updateContents"); }
};

class PopupRewardTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        CoreLinks::Set(&links);
        engine::EventSystem::EnsureExists();
        PopupReward::RegisterTemplate();
        popups = PopupManager::Instance();
        Frames(1);
    }
    // The links are a member of the fixture, so the global pointer has to be cleared before they
    // are destroyed.
    void TearDown() override { CoreLinks::Set(nullptr); }

    // The fill runs inside the open callback, so the popup has its data before the first frame in
    // which it is visible. The function is captured by value; the result stays null if the popup
    // never opens.
    PopupReward* OpenWith(std::function<void(PopupReward*)> fill) {
        PopupReward* shown = nullptr;
        popups->Open<PopupReward>([&, fill](PopupReward* popup) {
            shown = popup;
            fill(popup);
        });
        Frames(3);
        return shown;
    }
    int Rows(PopupReward* popup) const { return static_cast<int>(popup->rewardList->GetDatas().size()); }

    GuideLinks links;
    PopupManager* popups = nullptr;
    testing_support::UiTestKit kit{world};
};

// The two Artifact entries share the id 9 and differ just in amount. Merged, they become one row
// of 100 + 50 = 150 next to the Hero row; unmerged, there are three rows.
const std::vector<CostItem::Data> kRewards{CostItem::Data(ItemCategory::Hero, 3, 1),
                                           CostItem::Data(ItemCategory::Artifact, 9, 100),
                                           CostItem::Data(ItemCategory::Artifact, 9, 50)};

TEST_F(PopupRewardTest, AListIsMergedPerKindAndAnArrayIsShownAsGiven) {
    PopupReward* popup = OpenWith([](PopupReward* p) { p->SetData(kRewards, nullptr, ""); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(popup), 2);
    EXPECT_EQ(popup->rewardList->GetDatas()[1]->amount, 150);
    // An empty title makes the popup fall back to its default reward title.
    EXPECT_TRUE(kit.IsTextOnScreen("Common/Reward"));

    // Filling the open popup again replaces the rows: three are left, not two plus three.
    popup->SetDataArray(kRewards, nullptr, "Mail");
    EXPECT_EQ(Rows(popup), 3);
    EXPECT_TRUE(kit.IsTextOnScreen("Mail"));
}

TEST_F(PopupRewardTest, ClosingRunsTheActionInsteadOfTheLockRefreshThenLetsTheTutorialGoOn) {
    links.guide = true;
    int actions = 0;
    PopupReward* popup = OpenWith([&](PopupReward* p) { p->SetData(kRewards[0], [&] { ++actions; }); });
    // Opening during the tutorial first closes the guide's message and then hides its finger; the
    // comparison is sensitive to that order.
    EXPECT_EQ(links.calls, (std::vector<std::string>{"closeGuideMessage", "hideFinger"}));
    links.calls.clear();
    ASSERT_TRUE(kit.Click("Confirm"));
    EXPECT_EQ(actions, 1);
    // There is no updateContents here although locks is true, because a given action takes the
    // place of the lock refresh. The tutorial goes on in both cases.
    EXPECT_EQ(links.calls, std::vector<std::string>{"rewardNext0"});
    // The popup drops its action on closing; a pooled instance shown again would otherwise still
    // hold the previous caller's.
    EXPECT_FALSE(popup->closeCallback);
    EXPECT_EQ(popups->GetCurrentPopup<PopupReward>(), nullptr);

    links.calls.clear();
    OpenWith([](PopupReward* p) { p->SetData(kRewards, nullptr, "Done"); });
    // Removes the calls made while opening, so the next comparison sees just those of the close.
    links.calls.clear();
    ASSERT_TRUE(kit.Click("Confirm"));
    // Without an action the lock refresh runs, and it comes before the tutorial moves on.
    EXPECT_EQ(links.calls, (std::vector<std::string>{"updateContents", "rewardNext0"}));
}

TEST(CostTooltipPlacement, AboveWhenItFitsBelowOtherwiseAndPushedInsideTheSafeArea) {
    // Points are measured from the centre of the safe area, so its edges lie at x = 540 and y =
    // 960 on either side. The first case gives -500 + 200 / 2 + 20 = -380.
    const engine::Vector2 panel{300.0f, 200.0f};
    const engine::Vector2 safe{1080.0f, 1920.0f};
    // Low on the screen: above the point.
    EXPECT_EQ(CostTooltip::Placement({0.0f, -500.0f}, panel, safe, 20.0f), engine::Vector2(0.0f, -380.0f));
    // Near the top: y + h crosses H / 2 - offset, so below the point.
    EXPECT_EQ(CostTooltip::Placement({0.0f, 800.0f}, panel, safe, 20.0f), engine::Vector2(0.0f, 680.0f));
    // Half the panel is 150, so its centre may go no further than 540 - 150 = 390 on either side;
    // 500 is pulled back to that.
    EXPECT_EQ(CostTooltip::Placement({500.0f, 0.0f}, panel, safe, 20.0f).x, 390.0f);
    EXPECT_EQ(CostTooltip::Placement({-500.0f, 0.0f}, panel, safe, 20.0f).x, -390.0f);
}

TEST_F(PopupRewardTest, ThePopupLayerCarriesTheCurrencyTooltip) {
    CostTooltip* tooltip = popups->costTooltip.get();
    ASSERT_NE(tooltip, nullptr);
    // The static open and close calls act on the current tooltip, so the one built by the popup
    // layer has to be registered as such.
    EXPECT_EQ(CostTooltip::Current(), tooltip);
    EXPECT_FALSE(tooltip->isShown());
    const CostItem::Data gold(ItemType::Gold, 5);
    CostTooltip::OpenCostTooltip({540.0f, 960.0f}, gold);
    EXPECT_TRUE(tooltip->isShown());
    CostTooltip::CloseCostTooltip(&gold);
    EXPECT_FALSE(tooltip->isShown());
}

TEST_F(PopupRewardTest, TheTooltipClosesOnlyForItsOwnItemOrNone) {
    engine::GameObject* object = engine::GameObject::CreateUI("Tooltip");
    // The popup layer already has a tooltip. Adding this component makes it the current one, and
    // the static calls below reach it instead.
    auto* tooltip = object->AddComponent<CostTooltip>();
    tooltip->nameText = engine::GameObject::CreateUI("Name", object)->AddComponent<engine::Text>();
    // The old text makes the later empty text meaningful: it shows that the name was overwritten
    // and not just never set.
    tooltip->nameText->SetText("old");
    const CostItem::Data gold(ItemType::Gold, 5);
    CostTooltip::OpenCostTooltip({540.0f, 960.0f}, gold);
    EXPECT_TRUE(tooltip->isShown());
    EXPECT_EQ(tooltip->nameText->text(), "");  // no Item row: no name
    // A close request for another item is ignored, so letting go of one item cannot hide the
    // tooltip of the item pressed after it.
    CostTooltip::CloseCostTooltip(&kRewards[0]);
    EXPECT_TRUE(tooltip->isShown());
    CostTooltip::CloseCostTooltip(&gold);
    EXPECT_FALSE(tooltip->isShown());
}

TEST_F(PopupRewardTest, OnAScaledCanvasTheTooltipIsPlacedAtThePressedPixel) {
    engine::GameObject* canvas = engine::GameObject::CreateUI("Scaled");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(50);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({2160.0f, 3840.0f});  // half a unit per pixel of the 1080 x 1920 screen
    CostTooltip* tooltip = CostTooltip::Build(ui_build::Stretched("Layer", canvas));
    Frames(1);
    engine::Canvas::ForceUpdateCanvases();  // as a drawn frame leaves them
    CostTooltip::OpenCostTooltip({300.0f, 400.0f}, CostItem::Data(ItemType::Gold, 5));
    // Gives the opening animation time to end, since the centre is measured on screen.
    Frames(40);
    ASSERT_TRUE(tooltip->isShown());
    const engine::Vector2 center = kit.CenterOf(*tooltip->gameObject());
    EXPECT_NEAR(center.x, 300.0f, 0.01f);
    // Above the point by half its height and the offset, in canvas units of half a pixel.
    const float h = tooltip->rectTransform()->size().y;
    // With a height of 200 and an offset of 20, for example, the centre would lie at 400 + (100 +
    // 20) * 0.5 = 460 pixels.
    EXPECT_NEAR(center.y, 400.0f + (h / 2.0f + tooltip->offset.y) * 0.5f, 0.01f);
}

}  // namespace
