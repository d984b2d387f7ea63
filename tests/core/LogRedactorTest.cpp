// Secrets never reach a report or a message box.
#include "core/LogRedactor.h"

#include <gtest/gtest.h>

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

}  // namespace
