// Toasts, the notice bar and the loading indicator: the stack's limits and slides, ending every toast,
// the notice title's parts and message arguments, and the loading time-out on game time.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CoreWorldTest.h"
#include "core/PopupManager.h"
#include "core/SimpleMessage.h"
#include "core/TextManager.h"
#include "engine/Time.h"
#include "support/ui/UiTestKit.h"

namespace {

// Drives one PopupManager by calling it and then letting time pass. Toasts, notices and the
// loading indicator change over several steps, so a test calls, waits with Seconds and reads the
// public state. Waits are chosen to land clearly before or after an expected moment, with a margin
// of a few steps.
class ToastTest : public core_test::CoreWorldTest {
protected:
    // The manager gets one frame before the first call of a test.
    void SetUp() override {
        popups = PopupManager::Instance();
        Frames(1);
    }
    void TearDown() override { TextManager::TextData().clear(); }

    // Real seconds in steps of 0.1 s.
    void Seconds(float seconds) {
        // Rounded, not truncated: a sum such as 0.5 + 3.0 + 0.2 may come out just below 3.7 as a
        // float, and cutting it off would lose the 37th step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10.0f)); ++i)
            world.Step(0.1f);
    }
    // Heights come in the order of Shown(), oldest toast first, so index 0 is the one pushed up
    // furthest.
    std::vector<float> ShownHeights() const {
        std::vector<float> heights;
        for (SimpleMessageObj* toast : popups->simpleMessages.Shown())
            heights.push_back(toast->transform()->localPosition().y);
        return heights;
    }

    PopupManager* popups = nullptr;
    testing_support::UiTestKit kit{world};
};

TEST_F(ToastTest, TheNewestTextIsNotRepeated) {
    popups->SimpleMessage("Saved");
    // Dropped because it equals the newest toast. Older ones are not compared, so "Saved" appears
    // again below once "Sold" stands between.
    popups->SimpleMessage("Saved");
    EXPECT_EQ(popups->currentSimpleMessages(), std::vector<std::string>{"Saved"});
    popups->SimpleMessage("Sold");
    popups->SimpleMessage("Saved");
    EXPECT_EQ(popups->currentSimpleMessages(), (std::vector<std::string>{"Saved", "Sold", "Saved"}));
    EXPECT_TRUE(kit.IsTextOnScreen("Sold"));
}

TEST_F(ToastTest, ASixthToastRecyclesTheOldestAtTheBase) {
    for (const char* text : {"1", "2", "3", "4", "5"})
        popups->SimpleMessage(text);
    // Kept before the sixth call so that the check below can compare objects: the toast that
    // showed "1" must be the one that now shows "6".
    SimpleMessageObj* oldest = popups->simpleMessages.Shown().front();
    popups->SimpleMessage("6");
    Seconds(0.5f);
    EXPECT_EQ(popups->currentSimpleMessages(), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(popups->simpleMessages.Shown().back(), oldest);
    const float h = popups->simpleMessages.simpleMessageHeight;
    // The newest toast rests at 0 and a push lifts the older ones by one height. "2" was pushed by
    // "3", "4", "5" and "6", so it ends at 4h.
    const std::vector<float> expected{4 * h, 3 * h, 2 * h, h, 0.0f};
    const std::vector<float> heights = ShownHeights();
    ASSERT_EQ(heights.size(), expected.size());
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 0.01f) << i;
}

TEST_F(ToastTest, ANewToastCompletesTheRunningSlidesFirst) {
    popups->SimpleMessage("a");
    popups->SimpleMessage("b");
    popups->SimpleMessage("c");  // in the same frame: "a" jumps to its first slide's end, then slides again
    Seconds(0.5f);
    const float h = popups->simpleMessages.simpleMessageHeight;
    const std::vector<float> heights = ShownHeights();
    // "a" was pushed twice, by "b" and by "c". Had the second slide been aimed from where "a"
    // still stood in that frame, at 0, it would rest at h.
    EXPECT_NEAR(heights[0], 2 * h, 0.01f);
    EXPECT_NEAR(heights[1], h, 0.01f);
}

TEST_F(ToastTest, AToastFadesOutByItselfAndIsReused) {
    popups->SimpleMessage("bye");
    SimpleMessageObj* toast = popups->simpleMessages.Shown().front();
    // The full display time, then the fade, then three more steps so that the toast has surely
    // been returned to the pool.
    Seconds(toast->showTime + toast->hideDuration + 0.3f);
    EXPECT_TRUE(popups->currentSimpleMessages().empty());
    EXPECT_EQ(popups->simpleMessages.PoolCount(), 1);
    popups->SimpleMessage("again");
    // The pool is emptied before a new toast is made, so the same object returns and the count
    // drops from 1 to 0.
    EXPECT_EQ(popups->simpleMessages.Shown().front(), toast);
    EXPECT_EQ(popups->simpleMessages.PoolCount(), 0);
}

TEST_F(ToastTest, EndingAllToastsPoolsEachOnceEvenWhileFading) {
    popups->SimpleMessage("x");
    SimpleMessageObj* first = popups->simpleMessages.Shown().front();
    Seconds(first->showTime + 0.2f);  // "x" is fading now
    popups->SimpleMessage("y");
    popups->SimpleMessage("z");
    popups->CompleteSimpleMessages();
    EXPECT_TRUE(popups->currentSimpleMessages().empty());
    // "x" could be pooled twice, by its running fade and by this call. A count of 4 would mean it
    // was, and two later messages would then share one object.
    EXPECT_EQ(popups->simpleMessages.PoolCount(), 3);
    Seconds(3.0f);  // no stopped fade comes back to pool a toast again
    EXPECT_EQ(popups->simpleMessages.PoolCount(), 3);
    EXPECT_FALSE(kit.IsTextOnScreen("x"));
}

TEST_F(ToastTest, AToastTakesTheFontOfTheCurrentLanguage) {
    TextManager* text = TextManager::Instance();
    text->locale = Locale::JP;
    popups->SimpleMessage("jp");
    SimpleMessageObj* toast = popups->simpleMessages.Shown().front();
    EXPECT_EQ(toast->messageText->font(), text->fontJP);
    // Sends the toast back to the pool with the Japanese font still on it, so the next message
    // shows that the font is set at each showing, not just at creation.
    popups->CompleteSimpleMessages();
    text->locale = Locale::EN;
    popups->SimpleMessage("en");
    EXPECT_EQ(popups->simpleMessages.Shown().front(), toast);
    EXPECT_EQ(toast->messageText->font(), text->fontDefault);
}

TEST_F(ToastTest, TheNoticeTitleSetsColoursScrollTimeAndRepeats) {
    struct Case {
        const char* title;
        float scroll;
        int repeats;
    };
    // The title reads background|text colour|scroll seconds|repeats. Missing, unreadable, negative
    // or zero numbers give 2 seconds and 1 repeat, and 99 repeats are cut to 10. The order of the
    // cases matters: after "5|3" the next title without a count must fall back to 1, which shows
    // that an earlier notice's values do not leak into a title with colours.
    const Case cases[] = {
        {"#000000|#FFFF00", 2.0f, 1},      {"#000000|#FFFF00|5|3", 5.0f, 3},
        {"#000000|#FFFF00|5", 5.0f, 1},    {"#000000|#FFFF00|abc|x", 2.0f, 1},
        {"#000000|#FFFF00|-1|0", 2.0f, 1}, {"#000000|#FFFF00|1|99", 1.0f, 10},
    };
    for (const Case& c : cases) {
        popups->SystemMessage(c.title, "Notice");
        EXPECT_FLOAT_EQ(popups->systemMessageTextFlowDuration, c.scroll) << c.title;
        EXPECT_EQ(popups->systemMessageRepeatCount, c.repeats) << c.title;
    }
    // Parts are trimmed and a colour may be given by name. The 4 and 2 also differ from the
    // defaults, so the plain title below can show that they were kept.
    popups->SystemMessage(" #FF0000 | yellow |4|2", "Notice");
    EXPECT_EQ(popups->systemMessageText->color(), (engine::Color{1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(popups->systemMessageBg->color().r, 1.0f);
    // A title without '|' keeps the colours, the time and the count.
    popups->SystemMessage("plain", "Notice");
    EXPECT_FLOAT_EQ(popups->systemMessageTextFlowDuration, 4.0f);
    EXPECT_EQ(popups->systemMessageRepeatCount, 2);
    EXPECT_EQ(popups->systemMessageText->color(), (engine::Color{1, 1, 0, 1}));
}

TEST_F(ToastTest, TheNoticeMessageFillsItsKeyLiterally) {
    TextManager::TextData()["Noti/Maintenance"] = "Maintenance at {0} for {1}";
    // The first part is the key and the rest fill {0} and {1}. The second argument itself contains
    // "{1}" and "%s": inserted text must not be searched for placeholders again or treated as a
    // format.
    popups->SystemMessage("", "Noti/Maintenance|10:00|{1}%s");
    EXPECT_EQ(popups->systemMessageText->text(), "Maintenance at 10:00 for {1}%s");
    popups->SystemMessage("", "Noti/Maintenance|10:00|2h");
    EXPECT_EQ(popups->systemMessageText->text(), "Maintenance at 10:00 for 2h");
    popups->SystemMessage("", "Unknown notice");
    EXPECT_EQ(popups->systemMessageText->text(), "Unknown notice");
    // "a" has no text in the table, so the message is not split into key and arguments and appears
    // whole, bars included.
    popups->SystemMessage("", "a|b|c|d");
    EXPECT_EQ(popups->systemMessageText->text(), "a|b|c|d");
}

TEST_F(ToastTest, TheNoticeScrollsItsCountThenHidesAndOffersTheReplay) {
    popups->SystemMessage("#000000|#FFFFFF|1|3", "A long notice that scrolls across the bar");
    EXPECT_TRUE(popups->isSystemMessageShown());
    EXPECT_FALSE(popups->notiButtonOn->activeSelf());
    // Half a second of lead and three scrolls of 1 second make 3.5 seconds. At 3.7 the bar is
    // still up with its count at 3, and by 4.2 it has gone.
    Seconds(0.5f + 3.0f + 0.2f);
    EXPECT_TRUE(popups->isSystemMessageShown());
    EXPECT_EQ(popups->currentSystemMessageShowCount, 3);
    Seconds(0.5f);
    EXPECT_FALSE(popups->isSystemMessageShown());
    EXPECT_TRUE(popups->notiButtonOn->activeSelf());
    // The text went past the bar's left end by its own width.
    const float width = popups->systemMessageText->preferredWidth();
    // Guards the check below: with a width near zero, a text that stopped at the target position
    // would pass as well.
    EXPECT_GT(width, 100.0f);
    EXPECT_NEAR(popups->systemMessageText->rectTransform()->anchoredPosition().x,
                popups->systemMessageTextTargetPosition.x - width, 0.5f);
    // The replay needs no arguments, so the manager must still hold the last notice.
    popups->ClickSytemMessage();
    EXPECT_TRUE(popups->isSystemMessageShown());
}

TEST_F(ToastTest, ANewNoticeEndsTheRunningOne) {
    popups->SystemMessage("#000000|#FFFFFF|1|1", "first");
    Seconds(0.8f);
    popups->SystemMessage("#000000|#FFFFFF|3|1", "second");
    // The first notice would have ended its scroll at 1.5 seconds, which is 0.7 seconds into this
    // wait. The second needs 0.5 + 3 seconds, so at 2.0 it must still be running. A leftover end
    // of the first would have closed it.
    Seconds(0.5f + 1.5f);  // the first notice's end would fall here
    EXPECT_TRUE(popups->isSystemMessageShown());
    EXPECT_EQ(popups->systemMessageText->text(), "second");
    Seconds(2.5f);
    EXPECT_FALSE(popups->isSystemMessageShown());
}

TEST_F(ToastTest, LoadingTimesOutOnGameTimeCountedFromTheLastCall) {
    popups->Loading(2.0f);
    Seconds(1.0f);
    popups->Loading(2.0f);
    // 2.9 seconds after the first call but 1.9 after the second, so the indicator stays up only if
    // the second call restarted the count.
    Seconds(1.9f);
    EXPECT_TRUE(popups->isLoadingShown());
    Seconds(0.2f);
    EXPECT_FALSE(popups->isLoadingShown());

    engine::Time::SetTimeScale(0.5f);
    popups->Loading(1.0f);
    // At half speed 1.8 real seconds are 0.9 game seconds, short of the 1 second asked for. The
    // next 0.4 bring it to 1.1.
    Seconds(1.8f);
    EXPECT_TRUE(popups->isLoadingShown());
    Seconds(0.4f);
    EXPECT_FALSE(popups->isLoadingShown());
    // The time scale is global and would slow the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ToastTest, LoadingWithoutAWaitStaysUntilClosed) {
    // Zero means no time-out, not an immediate one.
    popups->Loading(0.0f);
    Seconds(5.0f);
    EXPECT_TRUE(popups->isLoadingShown());
    popups->CloseLoading();
    EXPECT_FALSE(popups->isLoadingShown());
}

}  // namespace

namespace {

TEST_F(ToastTest, TheBattleStackKeepsItsOwnToasts) {
    auto* battle = engine::GameObject::CreateUI("BattleToasts")->AddComponent<SimpleMessage>();
    battle->Show("+30");
    battle->Show("+30");
    // The rule against repeating the newest text holds in this stack too, so two calls leave one
    // toast, and one is pooled below.
    EXPECT_EQ(battle->stack.ShownTexts(), std::vector<std::string>{"+30"});
    EXPECT_TRUE(popups->currentSimpleMessages().empty());
    battle->CompleteSimpleMessages();
    EXPECT_EQ(battle->stack.PoolCount(), 1);
}

}  // namespace
