// The message box driven through its buttons: one answer per message, the back key answers no, a new
// message replaces the callback, and the optional item list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/PopupManager.h"
#include "engine/ui/EventSystem.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

class MessageBoxTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        engine::EventSystem::EnsureExists();
        popups = PopupManager::Instance();
        Frames(1);
    }

    PopupManager* popups = nullptr;
    testing_support::UiTestKit kit{world};
};

TEST_F(MessageBoxTest, YesAndNoAnswerTheirCallbackOnce) {
    std::vector<bool> answers;
    popups->Message("Title", "Buy it?", true, [&](bool isYes) { answers.push_back(isYes); });
    EXPECT_TRUE(kit.IsTextOnScreen("Buy it?"));
    EXPECT_TRUE(kit.IsTextOnScreen("Title"));
    EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty());
    EXPECT_TRUE(kit.Screenshot(testing_support::ScreenshotPath("message-box.png")));
    ASSERT_TRUE(kit.Click("Yes"));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(popups->messageBox().isShown());
    popups->messageBox().Close();  // closing a closed box answers nothing
    EXPECT_EQ(answers.size(), 1u);

    popups->Message("", "Again?", true, [&](bool isYes) { answers.push_back(isYes); });
    EXPECT_FALSE(kit.IsTextOnScreen("Title"));  // no title: its view is hidden
    ASSERT_TRUE(kit.Click("No"));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(MessageBoxTest, TheConfirmBoxHasOneButtonAndTheBackKeyAnswersNo) {
    bool answered = false;
    bool answer = true;
    popups->Message("Saved", [&](bool isYes) {
        answered = true;
        answer = isYes;
    });
    EXPECT_FALSE(popups->messageBox().asksYesNo());
    EXPECT_EQ(kit.FindByName("Yes"), nullptr);
    EXPECT_TRUE(popups->ClosePopup());
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);
}

TEST_F(MessageBoxTest, ANewMessageReplacesTheCallbackOfTheShownOne) {
    int first = 0;
    int second = 0;
    popups->Message("one", [&](bool) { ++first; });
    popups->Message("two", [&](bool) { ++second; });
    ASSERT_TRUE(kit.Click("Confirm"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MessageBoxTest, ACallbackThatAsksAgainKeepsItsNewQuestion) {
    int retries = 0;
    std::function<void(bool)> retry = [&](bool) {
        ++retries;
        if (retries < 2)
            popups->Message("Please Check Device Online", retry);
    };
    popups->Message("Please Check Device Online", retry);
    ASSERT_TRUE(kit.Click("Confirm"));
    EXPECT_TRUE(popups->messageBox().isShown());
    ASSERT_TRUE(kit.Click("Confirm"));
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(popups->messageBox().isShown());
}

TEST_F(MessageBoxTest, ButtonLabelsAndTheItemListFollowTheMessage) {
    std::vector<CostItem::Data> rewards(1);
    rewards[0].amount = 30;
    popups->Message("Rewards", false, nullptr, &rewards);
    popups->MessageButtonText("Take", "", "");
    EXPECT_EQ(kit.TextOf("Confirm"), "Take");
    EXPECT_EQ(popups->messageBox().costs.size(), 1u);
    EXPECT_NE(kit.TextOf("CostList").find("x30"), std::string::npos);
    popups->Message("Plain");
    EXPECT_EQ(kit.FindByName("CostList"), nullptr);
}

}  // namespace
