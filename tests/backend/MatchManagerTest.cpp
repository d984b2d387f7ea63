// The dormant raid match layer on a scripted client: waiting-room slots (a fourth user left out, a
// seated nickname updated in place), the start data's order and AI seats, and the match result's
// winners and losers.
#include <gtest/gtest.h>

#include "backend/BackendFixture.h"
#include "backend/BackendMatchManager.h"
#include "data/player/PlayerData.h"

namespace backend_test {
namespace {

class MatchManagerTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        // The player's own slot is recognised by nickname, so this name is what makes the user
        // "me" come out as isMine.
        fake->SetNickname("me");
        match = BackendMatchManager::Instance();
        // The tests count on free slots and seats, as the first user added has to land at index 0.
        match->InitializeRoomUserDatas();
        match->InitializeMatchUserDatas();
    }
    // isWaiting goes in as true so that a test can see the manager clear it on seating. idx and
    // isMine are not set here, as they are the manager's to fill in.
    static MatchRoomUserListData User(const std::string& nickname, std::int64_t session) {
        MatchRoomUserListData user;
        user.nickName = nickname;
        user.sessionId = session;
        user.inDate = "in-" + nickname;
        user.isWaiting = true;
        return user;
    }
    // Lists the slots in slot order, so the position of a name in the result is its slot number.
    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        for (const auto& slot : match->GetWaitingRoomUsers())
            names.push_back(slot.nickName);
        return names;
    }
    BackendMatchManager* match = nullptr;
};

TEST_F(MatchManagerTest, AFourthUserFindsNoSlotAndASeatedNicknameIsUpdatedInPlace) {
    match->AddWaitRoomUser(User("me", 1));
    match->AddWaitRoomUser(User("b", 2));
    match->AddWaitRoomUser(User("c", 3));
    match->AddWaitRoomUser(User("d", 4));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"me", "b", "c"}));
    match->AddWaitRoomUser(User("b", 22));
    // Held by reference, so the later adds and the removal show through it without fetching the
    // list again.
    const auto& slots = match->GetWaitingRoomUsers();
    // The second "b" replaces session 2 with 22 and keeps slot 1, although all three slots are
    // taken.
    EXPECT_EQ(slots[1].sessionId, 22);
    EXPECT_EQ(slots[1].idx, 1);
    EXPECT_FALSE(slots[1].isWaiting);
    EXPECT_FALSE(slots[1].isMine);
    match->AddWaitRoomUser(User("me", 11));
    EXPECT_TRUE(slots[0].isMine);

    // A freed slot takes the next user, keeping its own number.
    match->RemoveWaitRoomUser("b");
    // Slot 1 is the only free one and "c" does not move up into it, so "d" lands between "me" and
    // "c".
    match->AddWaitRoomUser(User("d", 4));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"me", "d", "c"}));
    EXPECT_EQ(slots[1].idx, 1);
}

TEST_F(MatchManagerTest, InvitationsAndRoomCallsNeedTheWaitingRoom) {
    match->InviteUser("b");
    match->KickUser("b");
    match->LeaveMatchRoom();
    // Outside the waiting room none of the three calls reaches the service, and the invited name
    // is not remembered either.
    EXPECT_TRUE(fake->Calls().empty());
    EXPECT_EQ(match->inviteNickname, "");
    // Set by hand in place of joining a room through the service.
    match->isJoinWaitingRoom = true;
    match->InviteUser("b");
    EXPECT_EQ(fake->LastArgs("InviteUser")["nickname"], "b");
    EXPECT_EQ(match->inviteNickname, "b");
}

TEST_F(MatchManagerTest, TheStartDataOrdersTheSeatedByNicknameAndFillsTheRestWithAI) {
    // Seated out of alphabetical order, so that seating order and nickname order give different
    // results.
    for (const auto& [name, session] :
         std::vector<std::pair<std::string, int>>{{"zed", 1}, {"amy", 2}, {"kim", 3}})
        match->AddRaidPlayerData({name, session, false});
    match->SendInitializeData();
    ASSERT_TRUE(match->lastInitializeData.has_value());
    std::vector<std::string> order;
    for (const auto& entry : match->lastInitializeData->orderData)
        order.push_back(std::to_string(entry.idx) + ":" + entry.nickname);
    EXPECT_EQ(order, (std::vector<std::string>{"0:amy", "1:kim", "2:zed"}));
    std::vector<int> aiSeats;
    for (const auto& ai : match->lastInitializeData->aiDatas)
        aiSeats.push_back(ai.idx);
    // Three humans take places 0 to 2 of the six, which leaves 3, 4 and 5 to the AI.
    EXPECT_EQ(aiSeats, (std::vector<int>{3, 4, 5}));

    // Six seated humans: no start data.
    match->lastInitializeData.reset();
    // Three more humans fill the remaining seats. Without the reset above, has_value() would still
    // be true from the first send and the check below would fail.
    for (int i = 0; i < 3; ++i)
        match->AddRaidPlayerData({"p" + std::to_string(i), 10 + i, false});
    match->SendInitializeData();
    EXPECT_FALSE(match->lastInitializeData.has_value());
}

TEST_F(MatchManagerTest, TheResultMakesTheFirstTwoOfThreeSeatedHumansWinners) {
    match->AddRaidPlayerData({"a", 7, false});
    match->AddRaidPlayerData({"b", 8, false});
    match->AddAIPlayerData({});  // seat 0 becomes an AI seat: "a" leaves it
    // Seat 0 is now AI and "b" (8) holds seat 1. With "c" and "d" added, the seated humans in
    // order are 8, 9 and 10.
    match->AddRaidPlayerData({"c", 9, false});
    match->AddRaidPlayerData({"d", 10, false});
    match->MatchResult();
    // The AI seat takes no winner's place, so 8 and 9 win. The parentheses keep the comma in {8,
    // 9} from splitting the macro's arguments.
    EXPECT_EQ(fake->LastArgs("MatchEnd")["winners"], (nlohmann::json{8, 9}));
    // The braces build the one-element array [10], not the plain number 10.
    EXPECT_EQ(fake->LastArgs("MatchEnd")["losers"], (nlohmann::json{10}));
}

TEST_F(MatchManagerTest, AnotherSeatedPlayerGetsTheirAccountTableAndTheOwnSeatSetsTheHost) {
    // The first of two lookups: the account is found by nickname here, and its public table is
    // answered below.
    fake->SetHandler("GetUserInfoByNickname", [](const nlohmann::json& args) {
        return service::Result::Ok({{"row", {{"nickname", args["nickname"]}, {"inDate", "owner-b"}}}});
    });
    // The level is sent as text under "N", and the seat must end up with the number 12.
    fake->SetAnswer(
        "GetPublicPlayerData",
        service::Result::Ok({{"rows", nlohmann::json::array({nlohmann::json{{"nickName", {{"S", "b"}}},
                                                                            {"level", {{"N", "12"}}}}})}}));
    match->AddRaidPlayerData({"me", 1, true});
    match->AddRaidPlayerData({"b", 2, false});
    EXPECT_TRUE(match->isSuperGamer);
    EXPECT_EQ(fake->LastArgs("GetUserInfoByNickname")["nickname"], "b");
    EXPECT_EQ(fake->CallCount("GetUserInfoByNickname"), 1);  // not for the player's own seat
    // The two lookups follow one another, so their answers need more than one frame to arrive.
    Frames(3);
    const auto& seats = match->GetRaidPlayerDatas();
    EXPECT_EQ(seats[0].playerData, nullptr);
    ASSERT_NE(seats[1].playerData, nullptr);
    EXPECT_EQ(seats[1].playerData->nickName, "b");
    EXPECT_EQ(seats[1].playerData->level, 12);
}

}  // namespace
}  // namespace backend_test
