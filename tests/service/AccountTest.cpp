/*
 * Exercises accounts through clients of a local service: nicknames, account rows, version and
 * notice, push tokens, calls without an implementation, and a damaged database. Most answers are a
 * Result whose status code or JSON row is checked. Calls that take a callback go through Await, or
 * have the client's queue polled by hand, before their answer is read. Some tests also look behind
 * the client, at the log, the database or its raw bytes, to check what was really written.
 */
#include "ServiceFixture.h"

#include "engine/Log.h"
#include "service/Crypto.h"
#include "service/SqliteDatabase.h"

using nlohmann::json;
using service::LocalService;
using service::Result;

using Account = ServiceFixture;

// Walks one name through its life: taken by one player, refused to another with 409, then released
// by a rename. The order matters, because bob can only get "Ann" after ann has become "Anna".
TEST_F(Account, NicknamesAreUniqueAndFollowTheServiceRule) {
    auto& ann = SignedIn("a", "ann");
    auto& bob = SignedIn("b", "bob");
    ASSERT_TRUE(ann.CreateNickname("Ann").success);
    EXPECT_EQ(ann.Nickname(), "Ann");
    EXPECT_EQ(ann.CreateNickname("Ann2").statusCode, "409");  // create once, then update
    EXPECT_EQ(bob.CheckNicknameDuplication("Ann").statusCode, "409");
    EXPECT_EQ(bob.CreateNickname("Ann").statusCode, "409");
    ASSERT_TRUE(ann.UpdateNickname("Anna").success);
    EXPECT_EQ(ann.Nickname(), "Anna");
    EXPECT_TRUE(bob.CreateNickname("Ann").success);   // the old name is free again
    EXPECT_TRUE(ann.UpdateNickname("Anna").success);  // keeping one's own name is no clash
    // One character more than the 20 a nickname may hold.
    const std::string tooLong(21, 'x');
    // Each entry breaks one rule: empty, a space at either end, a control character, bytes that
    // can't occur in UTF-8, and too long. These answer 400, unlike a clash, which answers 409.
    for (const std::string& bad :
         std::vector<std::string>{"", " lead", "trail ", "tab\there", "\xff\xfe", tooLong}) {
        EXPECT_EQ(bob.CheckNicknameDuplication(bad).statusCode, "400") << bad;
    }
    EXPECT_TRUE(bob.CheckNicknameDuplication("\xea\xb0\x80\xeb\x82\x98").success);  // two Hangul syllables

    // The name is read through a client that signs in with the device's token, so it has to come
    // from stored state and not from the object that renamed the account.
    auto& restarted = Device("a");
    ASSERT_TRUE(restarted.TokenLogin().success);
    EXPECT_EQ(restarted.Nickname(), "Anna");
}

TEST_F(Account, AccountInformationAndLookUpByNickname) {
    auto& ann = SignedIn("a", "ann");
    json row = ann.GetUserInfo().json["row"];
    EXPECT_EQ(row["inDate"], ann.OwnerInDate());
    EXPECT_TRUE(row["federationId"].is_null());
    EXPECT_EQ(row["subscriptionType"], "customSignUp");
    EXPECT_EQ(row["gamerId"].get<std::string>().size(), 36u);
    ASSERT_TRUE(ann.CreateNickname("Ann").success);

    auto& bob = SignedIn("b", "bob");
    Result found = Await(bob, [&](auto cb) { bob.GetUserInfoByNickname("Ann", cb); });
    ASSERT_TRUE(found.success);
    EXPECT_EQ(found.json["row"]["inDate"], ann.OwnerInDate());
    // The row found by nickname leaves out gamerId, which the account's own row above does hold.
    // Another player can learn the inDate but not that id.
    EXPECT_FALSE(found.json["row"].contains("gamerId"));
    EXPECT_EQ(Await(bob, [&](auto cb) { bob.GetUserInfoByNickname("Nobody", cb); }).statusCode, "404");
}

TEST_F(Account, StatusVersionAndNoticeComeFromTheSeedAndCanBeChanged) {
    auto& device = Device("a");
    EXPECT_EQ(device.GetLatestVersion().json["version"], "1.2.3");
    // The callback runs when the queue is polled, so each request needs a Poll before the text is
    // looked at. The starting value is not JSON, so the parse below would throw if the callback
    // had not run.
    std::string notice = "unset";
    device.GetTempNotice([&](const std::string& text) { notice = text; });
    device.Queue().Poll();
    EXPECT_EQ(json::parse(notice)["contents"], "04:00|06:00");
    Server()->SetTempNotice("");
    device.GetTempNotice([&](const std::string& text) { notice = text; });
    device.Queue().Poll();
    EXPECT_EQ(notice, "");
    Server()->SetLatestVersion({{"version", "2.0.0"}, {"type", 2}});
    EXPECT_EQ(device.GetLatestVersion().json["version"], "2.0.0");
}

TEST_F(Account, PushTokenIsTheDevicesOwnAndStaysWithTheDevice) {
    auto& device = SignedIn("a", "dev1");
    std::string token = device.DeviceToken();
    EXPECT_FALSE(token.empty());
    EXPECT_TRUE(Await(device, [&](auto cb) { device.PutDeviceToken(cb); }).success);
    EXPECT_TRUE(Await(device, [&](auto cb) { device.DeleteDeviceToken(cb); }).success);
    EXPECT_EQ(Device("a").DeviceToken(), token);
}

// The push token is only compared, so the database keeps its hash; a sign-in logs no part of the
// account's id or of the session.
TEST_F(Account, ThePushTokenIsStoredAsAHashAndASignInLogsNoPartOfItsIds) {
    std::vector<std::string> lines;
    // The callback holds a reference to the local list, so it must be unsubscribed before the list
    // goes out of scope. Doing so right after the sign-in also limits the captured lines to that
    // step.
    const int handle = engine::Log::Subscribe(
        [&lines](const std::string& text, const std::string&, engine::LogType) { lines.push_back(text); });
    auto& device = SignedIn("a", "dev1");
    engine::Log::Unsubscribe(handle);
    const std::string gamerId = device.GetUserInfo().json["row"].value("gamerId", "");
    // Guards the search below: an empty id would give an empty search text, which is found in
    // every line.
    ASSERT_GT(gamerId.size(), 8u);
    for (const auto& line : lines)
        EXPECT_EQ(line.find(gamerId.substr(0, 4)), std::string::npos) << line;

    ASSERT_TRUE(Await(device, [&](auto cb) { device.PutDeviceToken(cb); }).success);
    // Opens the database file directly, since the client hands out only the plain token. Bound
    // parameters count from 1 and result columns from 0.
    service::SqliteDatabase db(Database());
    auto stored = db.Prepare("SELECT push_token FROM accounts WHERE gamer_id = ?1;");
    stored.Bind(1, gamerId);
    ASSERT_TRUE(stored.Step());
    EXPECT_EQ(stored.Text(0), service::Crypto::HashHex(device.DeviceToken()));
}

TEST_F(Account, AnUnknownCallAnswersAClearFailureAndTheDormantOnesAnEmptySuccess) {
    auto& device = SignedIn("a", "dev1");
    Result unknown = device.Raw({"GetGuildList", {}});
    EXPECT_FALSE(unknown.success);
    EXPECT_EQ(unknown.statusCode, "501");
    EXPECT_NE(unknown.message.find("not available"), std::string::npos);
    // The dormant mail and notice calls answer an empty success.
    EXPECT_TRUE(Await(device, [&](auto cb) { device.GetRankPostList(10, cb); }).json["postList"].empty());
    EXPECT_TRUE(Await(device, [&](auto cb) { device.GetNoticeList(10, cb); }).Rows().empty());
}

// Opening must fail with an exception instead of replacing the file with a fresh database. The
// bytes are read back in binary mode and compared in full, so even a partial overwrite would show.
TEST_F(Account, ACorruptDatabaseIsReportedAndLeftUntouched) {
    WriteFile(Database(), "this is not a database, but someone's data");
    EXPECT_THROW(service::LocalServer server(ServerOptions()), service::SqliteError);
    std::ifstream kept(Database(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(bytes, "this is not a database, but someone's data");
}
