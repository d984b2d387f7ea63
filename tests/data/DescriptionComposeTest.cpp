// Text formats with texts and numbers mixed: each placeholder takes its argument by its specifier, a
// text as it is, and a placeholder without an argument or unclosed stays as written.
#include "data/tables/DescriptionFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(DescriptionComposeTest, TextsAndNumbersFillTheirPlaceholdersAndBrokenOnesStay) {
    const std::vector<DescriptionFormat::Argument> args{std::string("Gold Sack"), 1234.0f};
    const std::pair<const char*, const char*> cases[] = {
        {"Buy {0}?", "Buy Gold Sack?"},
        {"{0} for {1:N0}", "Gold Sack for 1,234"},
        {"{1:0.#} {0}", "1234 Gold Sack"},
        {"{2} stays", "{2} stays"},
        {"{0", "{0"},
        {"{{{0}}}", "{Gold Sack}"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(DescriptionFormat::Compose(format, args), text) << format;
}

}  // namespace
