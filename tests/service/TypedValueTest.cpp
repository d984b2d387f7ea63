/*
 * Pins how plain JSON values turn into typed cells and back, and how a Result exposes its answer.
 * A typed cell is an object with one member, whose key names the type and whose value holds the
 * data. Result's flat rows use the same cells, read back as plain values.
 */
#include "service/Result.h"
#include "service/TypedValue.h"

#include <gtest/gtest.h>

using nlohmann::json;
using service::Result;
using service::TypedValue;

TEST(TypedValue, PlainValuesBecomeTypedCellsAndBack) {
    // Braces decide the JSON kind here: {{"a", "x"}} is an object because each element is a pair
    // starting with a string, while {{1}, {2, 3}} stays an array of arrays.
    json row = {{"name", "Levi"},  {"level", 3},    {"rate", 0.5},           {"on", true},
                {"none", nullptr}, {"ids", {1, 2}}, {"grid", {{1}, {2, 3}}}, {"map", {{"a", "x"}}}};
    json typed = TypedValue::ToTypedRow(row);
    EXPECT_EQ(typed["name"], json({{"S", "Levi"}}));
    EXPECT_EQ(typed["level"], json({{"N", "3"}}));
    EXPECT_EQ(typed["rate"], json({{"N", "0.5"}}));
    EXPECT_EQ(typed["on"], json({{"BOOL", true}}));
    EXPECT_EQ(typed["none"], json({{"NULL", true}}));
    EXPECT_EQ(typed["ids"], json::parse(R"({"L":[{"N":"1"},{"N":"2"}]})"));
    EXPECT_EQ(typed["grid"], json::parse(R"({"L":[{"L":[{"N":"1"}]},{"L":[{"N":"2"},{"N":"3"}]}]})"));
    EXPECT_EQ(typed["map"], json::parse(R"({"M":{"a":{"S":"x"}}})"));
    // Numbers travel as text, so Flatten must turn "3" and "0.5" back into numbers for the row to
    // compare equal.
    EXPECT_EQ(TypedValue::Flatten(typed), row);
}

TEST(TypedValue, TypedCellsStayAsTheyAreAndOddNumbersStayText) {
    json typed = json::parse(R"({"a":{"S":"1"},"b":{"N":"12"},"c":{"L":[{"S":"x"},"y"]}})");
    json again = TypedValue::ToTypedRow(typed);
    EXPECT_EQ(again["a"], typed["a"]);
    // Elements are judged one by one: "x" is already typed and is not wrapped again, while the
    // plain "y" is.
    EXPECT_EQ(again["c"], json::parse(R"({"L":[{"S":"x"},{"S":"y"}]})"));
    // An object with two members is a map, not a typed cell.
    EXPECT_FALSE(TypedValue::IsTyped(json::parse(R"({"S":"x","N":"1"})")));
    // The whole text must be a number: "12abc" stays text instead of being cut to 12.
    EXPECT_EQ(TypedValue::Flatten(json::parse(R"({"N":"12abc"})")), "12abc");
    EXPECT_EQ(TypedValue::Flatten(json::parse(R"({"N":"-7"})")), -7);
}

TEST(Result, RowsComeFromTheRowsMemberOrAnArrayValue) {
    Result rows =
        Result::Ok(json::parse(R"({"rows":[{"chartName":{"S":"Hero"},"selectedChartFileId":{"N":"4"}}]})"));
    ASSERT_EQ(rows.FlatRows().size(), 1u);
    EXPECT_EQ(rows.FlatRows()[0]["chartName"], "Hero");
    EXPECT_EQ(rows.FlatRows()[0]["selectedChartFileId"], 4);
    EXPECT_EQ(rows.returnValue, rows.json.dump());

    // An answer that is itself an array serves as its own rows; an object without a rows member,
    // or a failure, gives none.
    EXPECT_EQ(Result::Ok(json::array({1, 2})).Rows().size(), 2u);
    EXPECT_TRUE(Result::Ok(json{{"other", 1}}).Rows().empty());
    EXPECT_TRUE(Result::Fail("404", "NotFoundException", "gone").Rows().empty());
}

TEST(Result, TextAnswersKeepTheirTextAndAFailureHasNoValue) {
    Result text = Result::OkText(R"({"isUse": true})");
    // The space after the colon matters: text rebuilt with dump() would lose it and fail this
    // check.
    EXPECT_EQ(text.returnValue, R"({"isUse": true})");
    EXPECT_TRUE(text.json["isUse"].get<bool>());
    // Text that does not parse leaves json null instead of throwing.
    Result broken = Result::OkText("not json");
    EXPECT_TRUE(broken.json.is_null());
    Result fail = Result::Fail("401", "BadUnauthorizedException", "bad refreshToken");
    EXPECT_FALSE(fail.success);
    EXPECT_TRUE(fail.returnValue.empty());
    EXPECT_NE(fail.Describe().find("bad refreshToken"), std::string::npos);
}
