// Secrets never reach a report or a message box.
#include "core/LogRedactor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LogRedactorTest : public ::testing::Test {
protected:
    void TearDown() override { LogRedactor::ClearSecrets(); }
};

TEST_F(LogRedactorTest, RegisteredSecretsAreMaskedWhereverTheyStand) {
    LogRedactor::AddSecret("s3cr3t-signature-value");
    EXPECT_EQ(LogRedactor::Redact("init failed with s3cr3t-signature-value!"), "init failed with ***!");
    // Too short to be told from ordinary words: not registered.
    LogRedactor::AddSecret("abc");
    EXPECT_EQ(LogRedactor::Redact("abc def"), "abc def");
}

TEST_F(LogRedactorTest, ValuesOfSecretFieldsAreMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"accessToken":"eyJabc","n":1})", R"({"accessToken":"***","n":1})"},
        {"signatureKey=QWERTY&next=1", "signatureKey=***&next=1"},
        {"password: hunter2 rest", "password: *** rest"},
        {"refresh_token = 123", "refresh_token = ***"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LogRedactor::Redact(in), out) << in;
}

TEST_F(LogRedactorTest, TokenShapedRunsAreMaskedOrdinaryTextIsNot) {
    EXPECT_EQ(LogRedactor::Redact("got eyJhbGciOiJIUzI1.eyJzdWIiOiIxMjM0.SflKxwRJSMeKKF2Q end"),
              "got *** end");
    EXPECT_EQ(LogRedactor::Redact("id 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"),
              "id ***");
    const std::string plain =
        "NullReferenceException at PopupManager.Open (Prefabs/Popup/PopupMission) line 42";
    EXPECT_EQ(LogRedactor::Redact(plain), plain);
}

TEST_F(LogRedactorTest, EveryPatternIsFoundInsideLongRunsOfOtherText) {
    const std::string letters(1500, 'k');
    const std::pair<std::string, std::string> cases[] = {
        {letters + "key=abc123 " + letters, letters + "key=*** " + letters},
        {"token" + letters + ": v", "token" + letters + ": ***"},
        {std::string(1500, '.') + "Bearer xyz", std::string(1500, '.') + "Bearer ***"},
        {"a.b." + std::string(40, 'q') + "1.bbbbbbbb.cccccccc", "a.b.***"},
        {"x=" + std::string(40, 'z') + "7" + std::string(40, '-'), "x=***"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LogRedactor::Redact(in), out) << in.substr(0, 60);
}

// A text longer than the longest kept is cut before the run the cut splits, so no part of it shows.
TEST_F(LogRedactorTest, ALongTextIsCutBeforeTheRunTheCutSplits) {
    const std::string head(LogRedactor::LongestText - 20, 'x');
    const std::string secret = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b";
    LogRedactor::AddSecret("registered-secret-value");
    const std::pair<std::string, std::string> cases[] = {
        {head + " " + secret + " tail", head + " ..."},
        {head + " registered-secret-value tail", head + " ..."},
        {std::string(LogRedactor::LongestText * 3, 'y'),
         std::string(LogRedactor::LongestText - 256, 'y') + "..."},
        {head.substr(0, 100) + " key=abc", head.substr(0, 100) + " key=***"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LogRedactor::Redact(in), out) << in.substr(in.size() - 60);
}

}  // namespace
