// Application and Time: device language from the locale, links, quit requests, frame time caps.
#include "engine/Application.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Checks how locale names become device languages, and how the application's requests and the
// frame clock behave in a stepped world. The table covers names with and without an encoding
// suffix. Chinese needs the region to choose the script, and "eng" stays unknown, so matching its
// first two letters alone would be wrong.
TEST(ApplicationLanguage, LocaleNamesMapToDeviceLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    for (Case c : {Case{"ko_KR.UTF-8", SystemLanguage::Korean}, Case{"ja_JP", SystemLanguage::Japanese},
                   Case{"en_US.UTF-8", SystemLanguage::English}, Case{"pt_BR", SystemLanguage::Portuguese},
                   Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                   Case{"zh_CN", SystemLanguage::ChineseSimplified}, Case{"eng", SystemLanguage::Unknown},
                   Case{"", SystemLanguage::Unknown}, Case{"xx_YY", SystemLanguage::Unknown}}) {
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

using ApplicationTest = WorldTest;

// Quit only raises a flag; the test goes on running after the call.
TEST_F(ApplicationTest, QuitIsARequestAndLinksAreRemembered) {
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::OpenURL("https://example.invalid/terms");
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.invalid/terms");
    EXPECT_EQ(Application::version(), KESTRAVA_VERSION);
}

TEST_F(ApplicationTest, ALongStallCountsAsAtMostTheMaximumGameTime) {
    Time::SetTimeScale(2.0f);
    world.Step(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    // The cap comes before the time scale: with a cap of 0.1 s, say, the result would be 0.2 s and
    // not 0.1 s. The unscaled delta and the real time keep the full two seconds.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f * Time::maximumDeltaTime());
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 2.0);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
