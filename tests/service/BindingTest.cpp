// Texts players send are values, never SQL, formats or markup: each hostile text comes back byte for
// byte where it is kept and changes nothing else.
#include "SocialFixture.h"

#include "service/SqliteDatabase.h"

using service::Result;

namespace {

const std::string kSql = "'); DROP TABLE accounts;--";
const std::string kHostile[] = {
    kSql,
    kSql.substr(0, 20),  // a nickname holds 20 characters at most
    "{}",
    "%s%n",
    "<color=red>x</color>",
    "\xf0\x9f\x90\x89 dragon",  // a 4-byte character
};

class Binding : public SocialFixture {
protected:
    std::vector<std::string> Tables() {
        service::SqliteDatabase db(Database());
        auto query = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
        std::vector<std::string> names;
        while (query.Step())
            names.push_back(query.Text(0));
        return names;
    }
};

TEST_F(Binding, HostileTextsComeBackByteForByteAndChangeNothingElse) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    ASSERT_TRUE(a.client->JoinChannel("local", 50001, "", "2024-01-01T00:00:00.001Z").success);
    ASSERT_TRUE(b.client->JoinChannel("local", 50001, "", "2024-01-01T00:00:00.001Z").success);
    ChatHeard(a);
    ChatHeard(b);
    const auto tables = Tables();

    int reports = 0;
    for (const auto& text : kHostile) {
        SCOPED_TRACE(text);
        // As a nickname: where the service's rule allows it, it is listed as it stands.
        Result renamed = b.client->UpdateNickname(text);
        if (text == kSql) {
            EXPECT_EQ(renamed.statusCode, "400");  // 26 characters
        } else {
            ASSERT_TRUE(renamed.success) << renamed.Describe();
            EXPECT_EQ(Friends(a), (std::vector<std::string>{text}));
            Result found = Ask(a, [&](auto cb) { a.client->GetUserInfoByNickname(text, cb); });
            EXPECT_EQ(found.json["row"]["inDate"], b.inDate);
        }

        // As a chat line: every member gets it as it was sent.
        ASSERT_TRUE(b.client->ChatToChannel(text).success);
        std::string name = b.client->GetUserInfo().json["row"]["nickname"];
        EXPECT_EQ(ChatHeard(a), (std::vector<std::string>{"message " + name + ": " + text}));
        ChatHeard(b);

        // As a report's nickname, reason and log.
        Result reported = Ask(a, [&](auto cb) { a.client->ReportUser(text, text, text, cb); });
        if (text == kSql) {
            EXPECT_EQ(reported.statusCode, "404");  // no player has it
        } else {
            ASSERT_TRUE(reported.success);
            auto stored = Server()->Operator().Reports().at(static_cast<size_t>(reports++));
            EXPECT_EQ(stored.reportedNickname, text);
            EXPECT_EQ(stored.reason, text);
            EXPECT_EQ(stored.log, text);
        }

        // As a friend message: refused, nothing sent.
        EXPECT_EQ(Ask(a, [&](auto cb) { a.client->SendMessage(b.inDate, text, cb); }).statusCode, "400");
    }
    EXPECT_TRUE(Ask(b, [&](auto cb) { b.client->GetReceivedMessageList(cb); }).Rows().empty());
    EXPECT_EQ(Tables(), tables);
    EXPECT_TRUE(a.client->GetUserInfo().success);
    EXPECT_EQ(a.client->GetUserInfo().json["row"]["nickname"], "A");
    EXPECT_EQ(Friends(b), (std::vector<std::string>{"A"}));
}

}  // namespace
