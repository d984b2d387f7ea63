// The web time source: which addresses may be asked, how the "date" header is read from an answer, and
// what a configuration names; no test leaves the machine.
#include "core/WebTimeSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreWorldTest.h"
#include "engine/DateTime.h"
#include "engine/Paths.h"

namespace {

// Follows a date from the choice of address to a parsed time. An address is checked first, an
// answer's header lines are then searched for the date, and the parser decides whether that text
// is a time. Every failure along the way ends as an empty optional, so the tests start from a
// value that differs from it.
TEST(WebTimeSourceAddress, OnlyHttpsAddressesAreAsked) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case and something must follow it. A leading space
    // is not trimmed away, so it refuses the address.
    for (const Case& c :
         {Case{"https://time.example/", true}, Case{"HTTPS://time.example", true},
          Case{"http://time.example/", false}, Case{"https://", false}, Case{"ftp://time.example/", false},
          Case{"time.example", false}, Case{" https://time.example/", false}, Case{"", false}}) {
        EXPECT_EQ(WebTimeSource::IsAllowedAddress(c.url), c.allowed) << c.url;
    }
}

TEST(WebTimeSourceAddress, ARefusedAddressAnswersAFailureWithoutAsking) {
    for (const char* url : {"http://127.0.0.1:1/", "file:///etc/hostname"}) {
        // Starts with a value so that a callback that was not called differs from one that
        // answered with nothing. The check directly after the call also requires the refusal to be
        // delivered before it returns.
        std::optional<std::string> got = "untouched";
        WebTimeSource::ForAddress(url)([&](std::optional<std::string> header) { got = std::move(header); });
        EXPECT_EQ(got, std::nullopt) << url;
        std::string error;
        EXPECT_EQ(WebTimeSource::FetchDateHeader(url, &error), std::nullopt) << url;
        EXPECT_FALSE(error.empty());
    }
}

TEST(WebTimeSourceAddress, AnUnreachableHttpsSourceIsAFailedRead) {
    // Nothing listens on port 1 of this machine: the request fails at once, without a date.
    std::string error;
    // Unlike the refused addresses above, this one passes the https check, so the failure comes
    // from the connection.
    EXPECT_EQ(WebTimeSource::FetchDateHeader("https://127.0.0.1:1/", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(WebTimeSourceHeader, TheDateHeaderIsFoundInAnyCaseAndTrimmed) {
    struct Case {
        const char* line;
        std::optional<std::string> value;
    };
    // The whole name must match, so "X-Date" and "Dates" are passed over, while spaces before the
    // colon are allowed. The first colon ends the name, as the time has colons of its own. An
    // empty "Date:" gives an empty text, not a missing one.
    const Case cases[] = {
        {"Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", "Tue, 15 Nov 1994 08:12:31 GMT"},
        {"date:Tue, 15 Nov 1994 08:12:31 GMT", "Tue, 15 Nov 1994 08:12:31 GMT"},
        {"DATE :   Sun, 06 Nov 1994 08:49:37 GMT  \n", "Sun, 06 Nov 1994 08:49:37 GMT"},
        {"Date:\r\n", ""},
        {"Last-Modified: Tue, 15 Nov 1994 08:12:31 GMT\r\n", std::nullopt},
        {"X-Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n", std::nullopt},
        {"Dates: Tue, 15 Nov 1994 08:12:31 GMT\r\n", std::nullopt},
        {"HTTP/1.1 200 OK\r\n", std::nullopt},
        {"\r\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebTimeSource::DateHeaderValue(c.line), c.value) << c.line;
}

TEST(WebTimeSourceHeader, OnlyAnRfc1123DateInGmtIsATime) {
    const auto read = engine::DateTime::ParseHttpDate(
        *WebTimeSource::DateHeaderValue("Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, engine::DateTime(1994, 11, 15, 8, 12, 31, engine::DateTimeKind::Utc));
    // The empty text is what an empty "Date:" header yields, so that case becomes a failure here.
    // Day 35 has the right form but is out of range.
    for (const char* unreadable : {"", "yesterday", "Tue, 35 Nov 1994 08:12:31 GMT", "1994-11-15 08:12:31"})
        EXPECT_FALSE(engine::DateTime::ParseHttpDate(unreadable).has_value()) << unreadable;
}

class WebTimeSourceConfiguration : public core_test::CoreWorldTest {
protected:
    // A null pointer means that no configuration file is written.
    std::optional<std::string> AskConfigured(const std::string* fileText) {
        if (fileText) {
            // An output stream does not create missing folders, so the directory must exist first.
            engine::Paths::EnsureDir(WebTimeSource::ConfigurationFile().parent_path());
            // The unnamed stream is closed at the end of this statement, so the text is on disk
            // before Configured() reads it.
            std::ofstream(WebTimeSource::ConfigurationFile()) << *fileText;
        }
        std::optional<std::string> got = "untouched";
        WebTimeSource::Configured()([&](std::optional<std::string> header) { got = std::move(header); });
        return got;
    }
};

TEST_F(WebTimeSourceConfiguration, WithoutAnAddressTheEmbeddedClockAnswers) {
    const auto header = AskConfigured(nullptr);
    ASSERT_TRUE(header.has_value());
    // The embedded clock answers in the header's own format, so callers parse it like an answer
    // from the web.
    EXPECT_TRUE(engine::DateTime::ParseHttpDate(*header).has_value());
}

TEST_F(WebTimeSourceConfiguration, AnAddressThatIsNotHttpsOrABrokenFileIsAFailure) {
    // A file that is present but unusable must not fall back to the embedded clock, which would
    // hide the mistake behind a plausible time.
    for (const std::string text : {R"({"url": "http://time.example/"})", R"({"url": 5})", "not json"})
        EXPECT_EQ(AskConfigured(&text), std::nullopt) << text;
}

}  // namespace
