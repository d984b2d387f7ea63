// The account operations on a scripted service: the nickname rules in the order they apply, the
// change on the service, the federated link (a new identity converts the guest, a known one switches
// account without carrying the guest's tables), withdrawal, logout, the push token's log line and the
// reading of a player's account table.
#include <gtest/gtest.h>

#include "BackendFixture.h"

#include "backend/BackendLinks.h"
#include "backend/ChatFilterManager.h"
#include "backend/SaveJournal.h"
#include "base/PrefsKey.h"
#include "core/FakeCoreLinks.h"
#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/player/PlayerData.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

using nlohmann::json;
using service::Result;
using STATE = BackendManager::STATE;

// Both names pass the length, character and slang rules, so they are refused only by the service:
// the first with a 409 for a duplicate, the second with a 500. CheckNickname answers both with the
// same "already exists" text, so a check that could not be made never lets a name through.
const char* const kTaken = "Taken";
const char* const kUnchecked = "Unchecked";

// Adds to the healthy service what the account operations need: a fixed game time, a scripted
// duplicate check, a one-word slang filter and a sign-in that issues predictable tokens.
class AccountTest : public backend_test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        GameManager::RegisterTemplate();
        // The withdrawal test compares the stored time with this exact moment, so the game time is
        // fixed.
        GameManager::Instance()->dateTime = engine::DateTime(2026, 12, 20, 12, 0, 0);
        // Names other than the two constants are answered 204, which means free.
        fake->SetHandler("CheckNicknameDuplication", [](const json& args) {
            if (args["nickname"] == kTaken)
                return Result::Fail("409", "DuplicatedParameterException", "the nickname is already in use");
            if (args["nickname"] == kUnchecked)
                return Result::Fail("500", "ServerErrorException", "down");
            return Result::Ok(nullptr, "204");
        });
        // A new filter holding one word keeps the forbidden-word cases independent of any shipped
        // word list.
        ChatFilterManager::Instance()->slangFilter = std::make_unique<ChatFilter::SlangFilter>();
        ChatFilterManager::Instance()->slangFilter->AddSlang("bad");
        // The token is built from the id, so a test can tell which identity reached the service:
        // "tester" gives "token-for-tester".
        backend->SignInComponent().SetIssuer([](const std::string& id) { return "token-for-" + id; });
    }

    // Drives a link up to the answer of the token check. Both statuses in use are successes and
    // only the code tells them apart: 204 is an identity the service does not know, which leads to
    // the conversion, and 200 is one with an account of its own, which opens the question about
    // switching.
    void LinkAnswering(const char* checkStatus) {
        fake->SetAnswer("CheckFederationToken", Result::Ok(nullptr, checkStatus));
        backend->LinkFederatedPrimary();
        ASSERT_TRUE(Box().isShown());  // the test sign-in dialog
        Box().ClickYes();
    }
    // Being signed out takes both halves: the state back at NONE and the stored flag at 1. A
    // start-up that signs in writes 0 to the same key.
    bool SignedOut() {
        return backend->state == STATE::NONE && engine::Settings::GetInt(PrefsKey::IS_SIGN_OUT) == 1;
    }
};

struct NicknameCase {
    std::string name;
    const char* key;  // the text of the rule that fails, or "nickname_ok"
};

// The cases that break two rules fix the order. "!" is too short and has a bad character but
// answers with the length; "bad!" has a bad character and a slang word but answers with the
// character text. The duplicate check comes last. Lengths 2 and 10 pass, 1 and 11 do not.
TEST_F(AccountTest, TheFirstNicknameRuleThatFailsAnswers) {
    const std::string limit = "MainTitle/NickName/Unavailable/Desc/Text_Limit";
    const std::string null = "MainTitle/NickName/Unavailable/Desc/Null";
    const std::string forbidden = "MainTitle/NickName/Unavailable/Desc/ForbiddenWord";
    const std::string exists = "MainTitle/NickName/Unavailable/Desc/Already_Exists";
    // The length is counted in UTF-16 units and not in bytes or code points: five of these are 10
    // units, pass the length and fail as characters, while six are 12 units and fail the length.
    const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
    // The keys point into the strings declared above, which must therefore outlive this array.
    const NicknameCase cases[] = {
        {"ab", "nickname_ok"},
        {"abcdefghij", "nickname_ok"},
        {"a", limit.c_str()},
        {"!", limit.c_str()},
        {"abcdefghijk", limit.c_str()},
        {grin + grin + grin + grin + grin, null.c_str()},  // ten units: the length holds
        {grin + grin + grin + grin + grin + grin, limit.c_str()},
        {"a b", null.c_str()},
        {"ab!", null.c_str()},
        {"bad!", null.c_str()},
        {"a\xED\x9E\x87", "nickname_ok"},  // U+D787
        {"a\xED\x9E\xA3", null.c_str()},   // U+D7A3
        {"a\xE3\x82\x94", "nickname_ok"},  // U+3094
        {"a\xE3\x82\x95", null.c_str()},   // U+3095
        {"a\xE3\x83\xBC", "nickname_ok"},  // ー
        {"a\xE3\x80\x85", "nickname_ok"},  // 々
        {"a\xE6\xBC\xA2", "nickname_ok"},  // 漢
        {"a\xFF", null.c_str()},           // a malformed byte
        {"xbadx", forbidden.c_str()},      // the service would take it
        {kTaken, exists.c_str()},
        {kUnchecked, exists.c_str()},
    };
    for (const NicknameCase& c : cases) {
        const BackendManager::ResultCheckNickname result = backend->CheckNickname(c.name);
        EXPECT_EQ(result.success, std::string(c.key) == "nickname_ok") << c.name;
        // The message is filled on success as well, so it is compared in every case.
        EXPECT_EQ(result.message, TextManager::Get(c.key)) << c.name;
    }
}

// UpdateNickName picks the operation by whether the service already holds a nickname: none leads
// to CreateNickname, an existing one to UpdateNickname.
TEST_F(AccountTest, TheNicknameIsCreatedFirstAndChangedAfterwards) {
    fake->SetAnswer("CreateNickname", Result::Ok(nullptr, "204"));
    // The change is scripted to fail, so one call shows both that this operation was chosen and
    // that its error reaches the caller.
    fake->SetAnswer("UpdateNickname", Result::Fail("409", "DuplicatedParameterException", "in use"));
    EXPECT_TRUE(backend->UpdateNickName("First").success);
    EXPECT_EQ(fake->CallCount("CreateNickname"), 1);
    // The fake's nickname is set by hand here, and this is what turns the next call into a change.
    fake->SetNickname("First");
    const BackendManager::ResultCheckNickname changed = backend->UpdateNickName("Second");
    EXPECT_FALSE(changed.success);
    // Here the service's own message is handed on, unlike CheckNickname, which answers with a text
    // of the game.
    EXPECT_EQ(changed.message, "in use");
    EXPECT_EQ(fake->LastArgs("UpdateNickname")["nickname"], "Second");
}

// With no nickname on the service, nickName() falls back to the PlayerData row, yet isNickName()
// stays false: a local name does not count as one the player has chosen.
TEST_F(AccountTest, TheShownNameIsTheServicesElseThePlayerTables) {
    ASSERT_TRUE(store.LoadTable(PlayerData::kTableName, ""));
    store.GetTable<PlayerData>()->nickName = "Local";
    EXPECT_EQ(backend->nickName(), "Local");
    EXPECT_FALSE(backend->isNickName());
    backend->gamerId = "a-b-c123456789";
    fake->SetNickname(backend->FreeNick());
    EXPECT_FALSE(backend->isNickName());  // the free name is no choice
    fake->SetNickname("Chosen");
    EXPECT_EQ(backend->nickName(), "Chosen");
    EXPECT_TRUE(backend->isNickName());
}

TEST_F(AccountTest, ANewFederatedIdentityConvertsTheGuestAndReadsTheAccountAgain) {
    core_test::FakeCoreLinks links;
    // A guide mission waiting for the account step is set up, so that the link has one to move on;
    // it must advance exactly once.
    links.hasGuide = true;
    links.guideMission = MissionType::Setting_Account_Enter;
    StartUp(4);
    // The changed table is still waiting in the save queue when the link begins. The link has to
    // write it while the guest is signed in.
    Table(2).value = 22;
    Save(2);
    fake->SetAnswer("ChangeCustomToFederation", Result::Ok(nullptr, "204"));
    // Scripted only after the start-up, which read a guest with no federationId. The read that
    // follows the conversion therefore sees a federation account.
    fake->SetAnswer("GetUserInfo", Result::Ok({{"row",
                                                {{"gamerId", "a-b-c123456789"},
                                                 {"federationId", "tester"},
                                                 {"subscriptionType", "federation"},
                                                 {"inDate", "2026-12-01T10:00:00.000Z"}}}}));
    EXPECT_FALSE(backend->IsAuthenticated);
    LinkAnswering("204");
    EXPECT_EQ(WrittenTables(), (std::vector<std::vector<std::string>>{{"T02"}}));  // before the sign-in
    EXPECT_EQ(fake->LastArgs("ChangeCustomToFederation")["token"], "token-for-tester");
    EXPECT_TRUE(backend->IsAuthenticated);
    EXPECT_EQ(backend->AuthenticateID, "tester");
    EXPECT_EQ(links.guideNextSteps, 1);
    EXPECT_EQ(backend->state, STATE::COMPLETE);
    // A conversion keeps the account, so there is no second sign-in and the loaded state stays
    // COMPLETE.
    EXPECT_EQ(fake->CallCount("FederationLogin"), 0);
}

// Switching accounts must not mix two owners' data: what the guest saved before the link is
// written under the guest, and what is saved later stays in the journal under the guest's owner
// id.
TEST_F(AccountTest, AKnownIdentitySwitchesAccountWithoutTheGuestsTables) {
    StartUp(4);
    Table(1).value = 11;
    Save(1);
    LinkAnswering("200");
    ASSERT_TRUE(Box().isShown());
    EXPECT_EQ(Box().message(), TextManager::Get("Setting/Account/ChangeLogin"));
    Table(3).value = 33;  // saved after the flush, while the question is open
    Save(3);
    // The owner changes at the moment of the sign-in, so a write or journal entry made too late
    // would fall to owner-B and show up in the checks below.
    fake->SetHandler("FederationLogin", [this](const json&) {
        fake->SetOwnerInDate("owner-B");
        return Result::Ok();
    });
    Box().ClickYes();
    EXPECT_EQ(fake->CallCount("FederationLogin"), 1);
    EXPECT_TRUE(SignedOut());
    // Only the guest's flush was written, before the sign-in; the later table waits in its journal.
    ASSERT_EQ(WrittenTables(), (std::vector<std::vector<std::string>>{{"T01"}}));
    // The write and the sign-in are picked out of the full call list, because their relative order
    // is what matters here.
    std::vector<std::string> order;
    for (const auto& call : fake->Calls()) {
        if (call.operation == "TransactionWrite" || call.operation == "FederationLogin")
            order.push_back(call.operation);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"TransactionWrite", "FederationLogin"}));
    EXPECT_TRUE(backend->Journal()->Find("owner-A", "T03").has_value());
    EXPECT_TRUE(backend->Journal()->Entries("owner-B").empty());
}

// An attempt that does not end in a link must leave the player as before: still loaded, still a
// guest, the account not read again and no box left open.
TEST_F(AccountTest, ALinkThatFailsOrIsDeclinedChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"sign-in cancelled",
         [this] {
             backend->LinkFederatedPrimary();
             Box().ClickNo();
         }},
        {"no token",
         [this] {
             backend->SignInComponent().SetIssuer([](const std::string&) { return std::string(); });
             backend->LinkFederatedPrimary();
             Box().ClickYes();
         }},
        {"check refused",
         [this] {
             fake->SetAnswer("CheckFederationToken", Result::Fail("401", "BadUnauthorizedException", "bad"));
             backend->LinkFederatedPrimary();
             Box().ClickYes();
         }},
        {"conversion refused",
         [this] {
             fake->SetAnswer("ChangeCustomToFederation",
                             Result::Fail("409", "DuplicatedParameterException", "x"));
             LinkAnswering("204");
         }},
        {"switch declined",
         [this] {
             LinkAnswering("200");
             Box().ClickNo();
         }},
        {"switch refused",
         [this] {
             fake->SetAnswer("FederationLogin", Result::Fail("401", "BadUnauthorizedException", "bad"));
             LinkAnswering("200");
             Box().ClickYes();
         }},
    };
    StartUp(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call list is emptied for each case, so the GetUserInfo count below belongs to that
        // case alone.
        fake->ClearCalls();
        c.run();
        EXPECT_EQ(backend->state, STATE::COMPLETE);
        EXPECT_FALSE(backend->IsAuthenticated);
        EXPECT_EQ(fake->CallCount("GetUserInfo"), 0);
        EXPECT_FALSE(Box().isShown());
    }
}

// The withdrawal signs the player out only once the notice is closed; until then the state remains
// COMPLETE.
TEST_F(AccountTest, AWithdrawalStoresItsTimeTellsThePlayerAndReturnsToTheTitle) {
    StartUp(2);
    fake->SetAnswer("WithdrawAccount", Result::Ok(nullptr, "204"));
    backend->DrawAccount();
    Frames(1);
    EXPECT_EQ(fake->LastArgs("WithdrawAccount")["graceDays"], 0);
    // The next start-ups measure the week in which the account is offered back from this stored
    // time, so its format must stay readable to them.
    EXPECT_EQ(engine::Settings::GetString(PrefsKey::DRAW_ACCOUNT_TIME), "2026-12-20 12:00:00");
    ASSERT_TRUE(Box().isShown());
    EXPECT_FALSE(Box().asksYesNo());
    EXPECT_EQ(Box().message(), TextManager::Get("Popup/Leave/Check/Desc"));
    EXPECT_EQ(backend->state, STATE::COMPLETE);
    Box().ClickYes();
    EXPECT_TRUE(SignedOut());
}

// A stored time after a failed request would make the next start-up offer to restore an account
// that was never withdrawn.
TEST_F(AccountTest, AFailedWithdrawalChangesNothing) {
    StartUp(2);
    fake->SetAnswer("WithdrawAccount", Result::Fail("500", "ServerErrorException", "down"));
    backend->DrawAccount();
    Frames(1);
    EXPECT_FALSE(engine::Settings::HasKey(PrefsKey::DRAW_ACCOUNT_TIME));
    EXPECT_FALSE(Box().isShown());
    EXPECT_EQ(backend->state, STATE::COMPLETE);
}

// The service's refusal must not keep the player signed in on the device, so a 500 ends in the
// same state as a 204.
TEST_F(AccountTest, LogoutReturnsToTheTitleWhateverTheAnswer) {
    for (const Result& answer :
         {Result::Ok(nullptr, "204"), Result::Fail("500", "ServerErrorException", "down")}) {
        // The previous turn ended signed out, so each turn needs a complete start-up of its own.
        StartUp(2);
        fake->SetAnswer("Logout", answer);
        backend->LogOut();
        Frames(1);
        EXPECT_TRUE(SignedOut()) << answer.Describe();
    }
}

TEST_F(AccountTest, ThePushTokensLogLineShowsOnlyItsFirstCharacters) {
    fake->SetDeviceToken("push-token-0123456789");
    fake->SetAnswer("PutDeviceToken", Result::Ok(nullptr, "204"));
    fake->SetAnswer("DeleteDeviceToken", Result::Ok(nullptr, "204"));
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be unsubscribed before this
    // test returns.
    const int sink = engine::Log::Subscribe(
        [&lines](const std::string& line, const std::string&, engine::LogType) { lines.push_back(line); });
    backend->SetServerPush(true);
    backend->SetServerPush(false);
    Frames(1);
    engine::Log::Unsubscribe(sink);
    EXPECT_EQ(fake->CallCount("PutDeviceToken"), 1);
    EXPECT_EQ(fake->CallCount("DeleteDeviceToken"), 1);
    std::string joined;
    // The lines are joined so that one search covers them all; the token's digits must appear in
    // none, while "push..." shows its first four characters.
    for (const auto& line : lines)
        joined += line + "\n";
    EXPECT_EQ(joined.find("0123456789"), std::string::npos);
    EXPECT_NE(joined.find("BackendManager.PutDeviceToken   deviceToken : push...|| success : true"),
              std::string::npos);
    EXPECT_NE(joined.find("BackendManager.DeleteDeviceToken   success : true"), std::string::npos);
}

// The player's own id is answered from the store: the handler below would give owner-A a 404, so
// "Me" can only come from the local table. No rows and a failed request both reach the callback as
// nullptr, and the callback runs exactly once in each case.
TEST_F(AccountTest, AnAccountTableIsAnsweredOnceForEveryKindOfPlayer) {
    ASSERT_TRUE(store.LoadTable(PlayerData::kTableName, ""));
    store.GetTable<PlayerData>()->nickName = "Me";
    fake->SetHandler("GetPublicPlayerData", [](const json& args) {
        // Cells are typed as the service sends them, and a number arrives as text: "7" has to be
        // read as level 7.
        if (args["ownerInDate"] == "owner-other")
            return Result::Ok(
                {{"rows", json::array({json{{"nickName", {{"S", "Other"}}}, {"level", {{"N", "7"}}}}})}});
        if (args["ownerInDate"] == "owner-empty")
            return Result::Ok({{"rows", json::array()}});
        return Result::Fail("404", "NotFoundException", "no player");
    });
    struct Case {
        const char* inDate;
        const char* nickname;  // nullptr: answered with none
        int level;
    };
    const Case cases[] = {{"owner-A", "Me", 1},
                          {"owner-other", "Other", 7},
                          {"owner-empty", nullptr, 0},
                          {"owner-gone", nullptr, 0}};
    for (const Case& c : cases) {
        int answers = 0;
        std::string nickname;
        int level = 0;
        bool none = false;
        backend->GetUserData(
            c.inDate,
            [&](const PlayerData* player) {
                // The fields are copied inside the callback, so the checks do not use the pointer
                // after it returns.
                ++answers;
                none = player == nullptr;
                if (player) {
                    nickname = player->nickName;
                    level = player->level;
                }
            },
            false);
        Frames(1);
        EXPECT_EQ(answers, 1) << c.inDate;
        EXPECT_EQ(none, c.nickname == nullptr) << c.inDate;
        if (c.nickname) {
            EXPECT_EQ(nickname, c.nickname) << c.inDate;
            EXPECT_EQ(level, c.level) << c.inDate;
        }
    }
}

// The search finds only the owner's id; a second request then reads that owner's table. A failed
// search ends there and still answers once, with nullptr.
TEST_F(AccountTest, ANicknameSearchGoesOnToTheAccountTableOrAnswersNone) {
    fake->SetHandler("GetUserInfoByNickname", [](const json& args) {
        if (args["nickname"] == "Other")
            return Result::Ok({{"row", {{"nickname", "Other"}, {"inDate", "owner-other"}}}});
        return Result::Fail("404", "NotFoundException", "no player has this nickname");
    });
    // This answer does not depend on the owner asked for, so the nullptr for "Nobody" comes from
    // the failed search and not from the table read.
    fake->SetAnswer("GetPublicPlayerData",
                    Result::Ok({{"rows", json::array({json{{"nickName", {{"S", "Other"}}}}})}}));
    for (const auto& [name, found] : {std::pair{"Other", true}, std::pair{"Nobody", false}}) {
        int answers = 0;
        bool gotOne = false;
        backend->GetUserDataByNickname(
            name,
            [&](const PlayerData* player) {
                ++answers;
                gotOne = player != nullptr;
            },
            false);
        // The loading screen has to be up before any frame has run and gone again on both the
        // found and the failed path.
        EXPECT_TRUE(PopupManager::Instance()->isLoadingShown());
        Frames(2);
        EXPECT_EQ(answers, 1) << name;
        EXPECT_EQ(gotOne, found) << name;
        EXPECT_FALSE(PopupManager::Instance()->isLoadingShown()) << name;
    }
}

}  // namespace
