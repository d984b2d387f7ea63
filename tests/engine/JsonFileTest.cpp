// Reading JSON from outside: the nesting limit, files the game owns kept aside when broken, short
// excerpts of any value, and typed members that fall back to their defaults with a log line.
#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using engine::JsonFile;
using engine::JsonMembers;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Builds depth openers followed by depth closers, so Nested(2) is "[[]]". With braces the result
// is not valid JSON, since an object needs keys, but it is enough to exercise a check that runs
// before parsing.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// Collects the warnings and errors logged while it lives.
class LogLines {
public:
    // The callback writes through this, so the object must stay in place while subscribed. The
    // destructor unsubscribes before lines is destroyed, so no entry can reach a dead vector.
    LogLines() {
        handle_ =
            engine::Log::Subscribe([this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning || type == engine::LogType::Error)
                    lines.push_back(text);
            });
    }
    ~LogLines() { engine::Log::Unsubscribe(handle_); }
    std::vector<std::string> lines;

private:
    int handle_ = 0;
};

TEST(JsonFile, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
    struct Case {
        std::string text;
        bool tooDeep;
    };
    // The fourth case holds two siblings of MaxDepth - 1 inside one array: 1 + 63 = 64 levels,
    // because depth counts open brackets at one time and not brackets in total. The last case
    // starts with closers that have no opener, which must not upset the count for the "[]" after
    // them.
    const Case cases[] = {
        {Nested(JsonFile::MaxDepth), false},
        {Nested(JsonFile::MaxDepth + 1), true},
        {Nested(JsonFile::MaxDepth + 1, '{', '}'), true},
        {"[" + Nested(JsonFile::MaxDepth - 1) + "," + Nested(JsonFile::MaxDepth - 1) + "]", false},
        {"\"" + std::string(500, '[') + "\"", false},        // brackets inside a text do not nest
        {"[\"\\\"" + std::string(500, '{') + "\"]", false},  // nor after an escaped quote
        {std::string(100000, '['), true},                    // unclosed, as a fuzzer writes it
        {std::string(100000, ']') + "[]", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonFile::NestsDeeperThan(c.text), c.tooDeep) << c.text.substr(0, 80);
        std::string error;
        const auto value = JsonFile::Parse(c.text, &error);
        // Only refused texts have their parse result checked. Some of the others, such as the run
        // of closers, pass the depth check and still are not valid JSON.
        if (c.tooDeep) {
            EXPECT_FALSE(value);
            EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(JsonFile::Parse(Nested(JsonFile::MaxDepth)));
}

TEST(JsonFile, ExcerptsAreShortAndShallowWhateverTheValue) {
    Json deep = Json::array();
    Json* inner = &deep;
    // Each pass adds one child and steps into it. An array never gets a second child here, so no
    // later growth moves the element that inner points to.
    for (int i = 0; i < 60; ++i)
        inner = &inner->emplace_back(Json::array());
    Json wide = Json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    struct Case {
        Json value;
        std::string expected;  // the whole excerpt, or its start when it is cut
    };
    // Containers on the second level are shown as [...] or {...}, even when they are empty, as "a"
    // is in the third case.
    const std::vector<Case> cases = {
        {Json{{"S", "12"}}, R"({"S":"12"})"},
        {deep, "[[...]]"},
        {Json{{"a", Json::object()}, {"b", 1}}, R"({"a":{...},"b":1})"},
        {wide, "[0,1,2,3"},
        {Json(std::string(100000, 'x')), "\"xxxx"},
    };
    for (const auto& c : cases) {
        const std::string excerpt = JsonFile::ExcerptOf(c.value);
        // The extra 3 leaves room for the "..." that marks a cut.
        EXPECT_LE(excerpt.size(), JsonFile::ExcerptLength + 3);
        EXPECT_EQ(excerpt.substr(0, c.expected.size()), c.expected);
    }
    // A cut never splits a UTF-8 sequence.
    const std::string korean = std::string(199, 'a') + "\xED\x95\x9C";
    // The Korean character takes three bytes, so the text is 199 + 3 = 202 bytes long. The excerpt
    // drops the whole character instead of keeping its first byte.
    EXPECT_EQ(JsonFile::Excerpt(korean), std::string(199, 'a') + "...");
    EXPECT_EQ(JsonFile::Excerpt(std::string_view("short")), "short");
}

TEST(JsonFile, AnOwnedFileThatCannotBeReadIsKeptAside) {
    // The process id in the name keeps test runs that overlap from sharing a folder.
    const fs::path dir = fs::temp_directory_path() / ("kestrava-jsonfile-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "store.json";
    EXPECT_FALSE(JsonFile::ReadOwnedObject(file));  // missing: nothing logged, nothing moved
    EXPECT_FALSE(fs::exists(dir / "store.json.broken"));
    // In order: malformed text, valid JSON that is not an object (twice), nesting beyond the
    // limit, and an empty file.
    const std::string broken[] = {"{", "[1]", "42", Nested(100, '{', '}'), ""};
    for (const auto& text : broken) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read back.
        std::ofstream(file, std::ios::binary) << text;
        LogLines log;
        EXPECT_FALSE(JsonFile::ReadOwnedObject(file));
        // From the second round on, a .broken file from the round before is already there, so
        // moving the file aside has to work over an older copy.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(dir / "store.json.broken"));
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("store.json"), std::string::npos);
    }
    std::ofstream(file, std::ios::binary) << R"({"kept": true})";
    const auto read = JsonFile::ReadOwnedObject(file);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)["kept"], true);
    fs::remove_all(dir);
}

TEST(JsonMembers, AMemberOfTheWrongTypeReadsAsItsDefaultWithOneLineNamingFileAndMember) {
    const Json object = Json::parse(R"({
        "flag": 1, "count": "3", "big": 3000000000, "negative": -3000000000, "fraction": 1.5,
        "huge": 1e300, "name": 4, "list": {}, "box": [], "none": null,
        "okFlag": true, "okCount": -7, "okBig": 9007199254740993, "okFloat": 2, "okName": "x",
        "okList": [1], "okBox": {"inner": "1"}})");
    const JsonMembers members(object, "sample.json");
    struct Case {
        const char* member;
        std::function<bool()> readsDefault;
    };
    // Each default differs from what a loose conversion would give: "count" would read as 3, not
    // 9. "big" and "negative" lie outside the 32-bit range, and 1e300 is beyond the largest float.
    const Case wrong[] = {
        {"flag", [&] { return members.Bool("flag", true) == true; }},
        {"count", [&] { return members.Int("count", 9) == 9; }},
        {"big", [&] { return members.Int("big", 9) == 9; }},
        {"negative", [&] { return members.Int("negative", 9) == 9; }},
        {"fraction", [&] { return members.Int64("fraction", 9) == 9; }},
        {"huge", [&] { return members.Float("huge", 0.5f) == 0.5f; }},
        {"name", [&] { return members.String("name", "d") == "d"; }},
        {"list", [&] { return members.Array("list").empty(); }},
        {"box", [&] { return members.Object("box").empty(); }},
    };
    for (const auto& c : wrong) {
        // A fresh collector for each case makes the count of exactly one line belong to that
        // member alone.
        LogLines log;
        EXPECT_TRUE(c.readsDefault()) << c.member;
        ASSERT_EQ(log.lines.size(), 1u) << c.member;
        EXPECT_NE(log.lines[0].find("sample.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(std::string("\"") + c.member + "\""), std::string::npos) << log.lines[0];
    }
    // From here on nothing may be logged: a missing member and a null one take the default
    // silently, and well-typed ones are read as they are.
    LogLines log;
    EXPECT_FALSE(members.Bool("missing", false));
    EXPECT_EQ(members.Int("none", 4), 4);
    EXPECT_TRUE(members.Bool("okFlag", false));
    EXPECT_EQ(members.Int("okCount", 0), -7);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change the value.
    EXPECT_EQ(members.Int64("okBig", 0), 9007199254740993);
    EXPECT_EQ(members.Int64("big", 0), 3000000000);
    EXPECT_EQ(members.Float("okFloat", 0), 2.0f);
    EXPECT_EQ(members.Double("fraction", 0), 1.5);
    EXPECT_EQ(members.String("okName"), "x");
    EXPECT_EQ(members.Array("okList").size(), 1u);
    EXPECT_EQ(members.Members("okBox").String("inner"), "1");
    const Json list = Json::array();
    // A value that is not an object at all also yields defaults without a log line.
    EXPECT_EQ(JsonMembers(list, "list.json").Int("any", 2), 2);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
