// The forbidden-word filter: the longest word at each place starred one '*' per character, the scan
// going on after a match and always reading the text as written; Hangul, malformed bytes and the
// store's load hook.
#include "backend/ChatFilterManager.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "data/ChartFixture.h"
#include "data/DataManager.h"

namespace {

// The name becomes the suffix of the generated test, so it must be unique in the table and made of
// letters and digits only.
struct FilterCase {
    const char* name;
    std::vector<std::string> words;
    std::string text;
    std::string filtered;
};

// After a match the scan jumps past it: in "abcd" the word "abc" stars three characters and goes
// on at "d", so "bcd", which starts inside the match, is never found.
const FilterCase kCases[] = {
    {"LongestWordAtAPlace", {"ab", "abcd"}, "xabcdx", "x****x"},
    {"ShorterWordWhenTheLongerStops", {"ab", "abcd"}, "abc", "**c"},
    {"ScanResumesAfterAMatch", {"abc", "bcd"}, "abcd", "***d"},
    {"CaseMatters", {"ab"}, "AB", "AB"},
    {"EmptyText", {"ab"}, "", ""},
    {"NoWords", {}, "anything", "anything"},
    {"EmptyWordAddsNothing", {""}, "abc", "abc"},
    {"EveryPlace", {"ab"}, "abab-ab", "****-**"},
    {"HangulOneStarPerSyllable", {"나쁜말"}, "이건 나쁜말이야", "이건 ***이야"},
    {"AFourByteCharacterIsOne",
     {"\xF0\x9F\x98\x80"},
     "a\xF0\x9F\x98\x80"
     "b",
     "a*b"},
    {"AMalformedByteIsOneCharacter",
     {"a\xFF"},
     "xa\xFF"
     "b",
     "x**b"},
    {"APrefixOfAWordIsNoMatch", {"abcd"}, "abc", "abc"},
};

class ChatFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ChatFilterCases, StarsWhatTheWordsMatch) {
    const FilterCase& c = GetParam();
    // Each case gets its own filter, so that words of one row cannot match in another.
    ChatFilter::SlangFilter filter;
    for (const std::string& word : c.words)
        filter.AddSlang(word);
    EXPECT_EQ(filter.Filter(c.text), c.filtered);
}

INSTANTIATE_TEST_SUITE_P(Words, ChatFilterCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Match answers a length and looks only at the start: "abcdz" gives 4, "abc" falls back to the
// shorter word and gives 2, and "xab" gives 0 although a word follows later.
TEST(ChatFilter, MatchAnswersTheLongestWordThatStartsTheText) {
    ChatFilter::SlangFilter filter;
    filter.AddSlang("ab");
    filter.AddSlang("abcd");
    EXPECT_EQ(filter.Match("abcdz"), 4);
    EXPECT_EQ(filter.Match("abc"), 2);
    EXPECT_EQ(filter.Match("xab"), 0);
}

class ChatFilterManagerTest : public core_test::CoreWorldTest {};

TEST_F(ChatFilterManagerTest, TheForbiddenWordTableFillsTheFilterWhenStored) {
    ChatFilterManager* manager = ChatFilterManager::Instance();
    EXPECT_EQ(manager->Filter("a scam"), "a scam");  // no words yet
    DataManager store;
    // The hook has to be installed before the chart is loaded, because storing the table is what
    // fills the filter.
    ChatFilterManager::InstallLoadHook(store);
    TableError error;
    ASSERT_TRUE(store.LoadChart(
        "ForbiddenWordTable", ChartText({{{"key", "1"}, {"val", "scam"}}, {{"key", "2"}, {"val", "cheat"}}}),
        &error))
        << error.ToString();
    // Words also match inside longer ones: "cheats" loses its first five letters and keeps the
    // "s".
    EXPECT_EQ(manager->Filter("a scam, no cheats"), "a ****, no *****s");
}

}  // namespace
