// Buttons and toggles driven by touches: taps, the hold repeat by speed steps, two-finger presses,
// disabled buttons, tab bars and the sliding switch.
#include "core/ButtonUtil.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/OptionToggleButton.h"
#include "core/TabButtons.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "support/ui/UiFactory.h"
#include "support/ui/UiTestKit.h"

namespace {

// Feeds simulated touches to buttons, tab bars and a sliding switch, and checks which events fire
// and in which frame. A touch is only queued when it is made and takes effect in the next frame,
// so Press and Release each run one frame. The button fixture records the frame of each click, the
// amount of each count event and the number of completes, which lets the tests check the rhythm of
// a hold exactly. The tab fixture builds a bar of three tabs and records the indexes passed to its
// callback.
class ButtonUtilTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        engine::EventSystem::EnsureExists();
        canvas = testing_support::MakeCanvas();
        auto* image = testing_support::MakeImage("Buy", canvas->gameObject(), {100, 100, 200, 100});
        button = image->gameObject()->AddComponent<ButtonUtil>();
        button->callback.AddListener([this] { clickFrames.push_back(engine::Time::frameCount()); });
        button->SetCountEvent([this](int n) { counts.push_back(n); });
        button->completeCallback.AddListener([this] { ++completes; });
        Frames(1);
        center = kit.CenterOf(*image->gameObject());
    }

    void Press() {
        engine::Input::PointerDown(center);
        Frames(1);
        // Taken after the frame that handled the press, so repeat times are measured from that
        // frame.
        pressFrame = engine::Time::frameCount();
    }
    void Release() {
        engine::Input::PointerUp(center);
        Frames(1);
    }

    engine::Canvas* canvas = nullptr;
    ButtonUtil* button = nullptr;
    engine::Vector2 center;
    std::vector<int> clickFrames;
    std::vector<int> counts;
    int completes = 0;
    int pressFrame = 0;
    testing_support::UiTestKit kit{world};
};

TEST_F(ButtonUtilTest, ATapFiresOnceAndTheHoldRoutineEndsWithTheComplete) {
    ASSERT_TRUE(kit.Click("Buy"));
    EXPECT_EQ(clickFrames.size(), 1u);
    EXPECT_EQ(counts, std::vector<int>{1});
    // The hold routine notices the release one frame later, so the complete comes after the click,
    // not with it.
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1);
}

TEST_F(ButtonUtilTest, AHeldButtonRepeatsSixTimesThirteenFramesApartThenEverySecondFrame) {
    Press();
    // Six slow repeats fall 13 to 78 frames after the press; the ten frames left hold the fast
    // ones at 80, 82, 84, 86 and 88.
    Frames(6 * 13 + 10);
    Release();
    ASSERT_GE(clickFrames.size(), 12u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(clickFrames[i], pressFrame + 13 * (i + 1)) << i;
    // The last entry is the click of the release, which does not follow the two-frame rhythm, so
    // the loop stops before it.
    for (int i = 6; i + 1 < static_cast<int>(clickFrames.size()) - 1; ++i)
        EXPECT_EQ(clickFrames[i + 1] - clickFrames[i], 2) << i;
    // 6 slow repeats, 5 fast ones in the 10 frames, and the release's own click.
    EXPECT_EQ(clickFrames.size(), 12u);
    Frames(1);
    EXPECT_EQ(completes, 1);
}

TEST_F(ButtonUtilTest, TheLastStepNeverAdvancesAndAWaitDelaysTheFirstRepeat) {
    // The only step is also the last one, so its amount of 2 applies for the whole hold.
    button->countTimeDatas = {{0, 0.05f, 2}};
    button->continueStartTime = 0.5f;
    Press();
    // These thirty frames fall within the half-second start wait, so no repeat may have fired yet.
    Frames(30);
    EXPECT_TRUE(clickFrames.empty());
    Frames(60);
    EXPECT_GE(counts.size(), 10u);
    for (int n : counts)
        EXPECT_EQ(n, 2);
    // One repeat sends a single count event carrying 2 but runs the click callback twice.
    EXPECT_EQ(clickFrames.size(), 2 * counts.size());
}

TEST_F(ButtonUtilTest, DisablingMidHoldStopsTheRepeatAndCompletes) {
    Press();
    // Long enough for the first repeat at frame 13, so the button is stopped in the middle of a
    // hold.
    Frames(20);
    const std::size_t before = clickFrames.size();
    button->Disable();
    Frames(1);
    EXPECT_EQ(completes, 1);
    // The finger is never lifted, so only Disable can have ended the repeat.
    Frames(40);
    EXPECT_EQ(clickFrames.size(), before);
}

TEST_F(ButtonUtilTest, ADisabledButtonFiresOnlyWithoutCallbackOnlyEnable) {
    button->Disable();
    button->callbackOnlyEnable = true;
    ASSERT_TRUE(kit.Click("Buy"));
    EXPECT_TRUE(clickFrames.empty());
    // The button stays disabled; this flag alone decides whether a tap on it still reaches the
    // callback.
    button->callbackOnlyEnable = false;
    ASSERT_TRUE(kit.Click("Buy"));
    EXPECT_EQ(clickFrames.size(), 1u);
}

TEST_F(ButtonUtilTest, ASecondFingerOnTheScreenIgnoresThePress) {
    // Both fingers are down before the frame runs, and finger 1 stays down, so the tap of finger 0
    // never counts as a press.
    engine::Input::PointerDown({10, 10}, 1);
    engine::Input::PointerDown(center, 0);
    Frames(1);
    engine::Input::PointerUp(center, 0);
    Frames(1);
    EXPECT_TRUE(clickFrames.empty());
    EXPECT_FALSE(button->isDown);
}

TEST_F(ButtonUtilTest, ThePressScalesDownAndTheReleaseBack) {
    Press();
    Frames(30);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4f);
    Release();
    Frames(30);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
}

class TabButtonsTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        bar = engine::GameObject::CreateUI("Tabs")->AddComponent<TabButtons>();
        for (const char* name : {"0", "1", "2"}) {
            // The tab's name is the index that ClickButton reads, and the two children are the
            // looks that selection switches between.
            engine::GameObject* tab = engine::GameObject::CreateUI(name, bar->gameObject());
            engine::GameObject::CreateUI("activate", tab);
            engine::GameObject::CreateUI("deactivate", tab);
        }
        bar->SetEventCallback([this](int idx) { selected.push_back(idx); });
    }
    // Checks both looks, since a tab showing both or neither is not properly selected.
    bool Active(int i) const { return bar->activates[i]->activeSelf() && !bar->deactivates[i]->activeSelf(); }

    TabButtons* bar = nullptr;
    std::vector<int> selected;
};

TEST_F(TabButtonsTest, ClickIdxSelectsWithOrWithoutTheCallbackAndClickButtonReadsTheName) {
    bar->ClickIdx(2, false);
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(selected.empty());

    bar->ClickButton(bar->gameObject()->GetChild(1));
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(TabButtonsTest, ATabNotNamedByAnIndexOrMissingItsLooksIsIgnored) {
    engine::GameObject* odd = engine::GameObject::CreateUI("more", bar->gameObject());
    // Puts the bar back to its uncollected state, so the fourth tab is not left out merely for
    // being added late.
    bar->isInit = false;
    bar->childs.clear();
    bar->activates.clear();
    bar->deactivates.clear();
    bar->ClickButton(odd);
    EXPECT_TRUE(selected.empty());
    // Index 3 is the odd tab's position. Having no looks to switch does not keep the callback from
    // firing when the tab is chosen by index.
    bar->ClickIdx(3, true);
    EXPECT_EQ(selected, std::vector<int>{3});
}

TEST_F(TabButtonsTest, TheSwitchSlidesItsKnobAndFiresOnlyWhenAsked) {
    auto* toggle = engine::GameObject::CreateUI("Switch")->AddComponent<OptionToggleButton>();
    toggle->onObj = engine::GameObject::CreateUI("On", toggle->gameObject());
    toggle->offObj = engine::GameObject::CreateUI("Off", toggle->gameObject());
    toggle->buttonObj = engine::GameObject::CreateUI("Knob", toggle->gameObject());
    toggle->buttonOnPos = {40.0f, 0.0f};
    toggle->buttonOffPos = {-40.0f, 0.0f};
    std::vector<bool> fired;
    toggle->callbackEvent = [&](bool on) { fired.push_back(on); };

    toggle->Set(true, false);
    // Gives the knob time to finish its slide before the position is compared.
    Frames(30);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(toggle->onObj->activeSelf());
    EXPECT_FALSE(toggle->offObj->activeSelf());
    EXPECT_NEAR(toggle->buttonObj->rectTransform()->anchoredPosition().x, 40.0f, 1e-3f);

    // The switch was on, so the click turns it off and reports false within the call.
    toggle->ClickToggle();
    EXPECT_EQ(fired, std::vector<bool>{false});
}

}  // namespace
