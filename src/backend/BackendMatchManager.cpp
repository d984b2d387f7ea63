// The raid match layer: the waiting room, matchmaking and the game room's seats, and the match
// client's event handlers.
#include "backend/BackendMatchManager.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "base/ExtensionMethods.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/player/PlayerData.h"
#include "engine/Log.h"
#include "service/ServiceClient.h"

namespace {

// Result codes compared with the match client's answers: OnInviteAnswer tests the not-in-room,
// not-found and already-in-room codes, OnMatchMakingAnswer the other three.
constexpr int kNotInRoom = 10001;
constexpr int kGamerNotFound = 10002;
constexpr int kAlreadyInRoom = 10003;
constexpr int kInvalidOperation = 9;
constexpr int kInvalidRoom = 10004;
constexpr int kMatchMakingCancelled = 10009;

// Looked up on each call and dereferenced unchecked, so the BackendManager singleton must exist
// before any method here that reaches the client.
service::ServiceClient& Client() {
    return BackendManager::Instance()->Client();
}

// The text of the key with its "{0}" filled.
std::string Filled(const char* key, const std::string& value) {
    return ExtensionMethods::FormatPlaces(TextManager::Get(key), {value});
}

// The message is dropped when no PopupManager exists.
void Toast(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(text);
}

}  // namespace

void BackendMatchManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void BackendMatchManager::Update() {
    // No polling happens before Initialize, which sets isInit only once and so also starts the
    // polling.
    if (isInit)
        Client().PollMatch();
}

std::string BackendMatchManager::MyNickname() const {
    return Client().Nickname();
}

void BackendMatchManager::Initialize() {
    if (isInit)
        return;
    // The flag is set first so a repeated call returns above. The handlers go in before
    // JoinMatchServer, so the answer to the join finds them installed.
    isInit = true;
    InstallHandlers();
    InitializeRoomUserDatas();
    JoinMatchServer();
}

// ---- waiting room

void BackendMatchManager::InitializeRoomUserDatas() {
    // Default construction gives every slot idx 0, so each one gets its array position back.
    for (int i = 0; i < maxUserCount; ++i) {
        waitingRoomUsers[i] = MatchRoomUserListData();
        waitingRoomUsers[i].idx = i;
    }
}

// Seats a user by nickname. A slot already holding that name, such as one filled by
// AddWaitRoomInvited, is updated in place, so the same player never takes a second slot; otherwise
// the first free slot is used. When all slots are taken the user is dropped without a message.
void BackendMatchManager::AddWaitRoomUser(const MatchRoomUserListData& user) {
    auto same =
        std::find_if(waitingRoomUsers.begin(), waitingRoomUsers.end(),
                     [&](const MatchRoomUserListData& slot) { return slot.nickName == user.nickName; });
    if (same != waitingRoomUsers.end()) {
        same->nickName = user.nickName;
        same->inDate = user.inDate;
        same->sessionId = user.sessionId;
        // Here isMine is worked out from the local nickname, while a newly filled slot takes it
        // from the caller's entry.
        same->isMine = user.nickName == MyNickname();
        same->isWaiting = false;
        return;
    }
    auto free = std::find_if(waitingRoomUsers.begin(), waitingRoomUsers.end(),
                             [](const MatchRoomUserListData& slot) { return slot.nickName.empty(); });
    if (free == waitingRoomUsers.end())
        return;
    // The whole entry is copied over the slot, so the slot's own idx is saved and put back. A user
    // arriving with the default idx 0 into free slot 2 must still end up with idx 2.
    const int idx = free->idx;
    *free = user;
    free->idx = idx;
    free->isWaiting = false;
}

// Writes the entry as given into the slot named by its idx, replacing whatever was there, and
// leaves isWaiting as the caller set it. An idx outside 0 to maxUserCount - 1 is ignored.
void BackendMatchManager::AddWaitRoomInvited(const MatchRoomUserListData& user) {
    if (user.idx >= 0 && user.idx < maxUserCount)
        waitingRoomUsers[user.idx] = user;
}

void BackendMatchManager::RemoveWaitRoomUser(const std::string& nickname) {
    auto slot = std::find_if(waitingRoomUsers.begin(), waitingRoomUsers.end(),
                             [&](const MatchRoomUserListData& user) { return user.nickName == nickname; });
    const bool found = slot != waitingRoomUsers.end();
    engine::Log::Info("RemoveWaitRoomUser  : {} | {}", nickname, found ? "True" : "False");
    if (!found)
        return;
    // Clearing nickName is what makes the slot free for AddWaitRoomUser. The idx stays because it
    // is the slot's position, and the other fields are overwritten when the next user is copied
    // in.
    slot->sessionId = 0;
    slot->nickName.clear();
    slot->isWaiting = false;
}

// Asks for the connection only; isConnect is set later by onJoinMatchMakingServer. Without a
// nickname nothing is requested, since the waiting room tells its players apart by that name.
void BackendMatchManager::JoinMatchServer() {
    if (MyNickname().empty())
        return;
    try {
        const service::ErrorInfo error = Client().JoinMatchMakingServer();
        // An error returned at once closes the loading popup here.
        if (error.IsError()) {
            engine::Log::Info("JoinMatchMakingServer : {} | {}", error.code, error.reason);
            if (PopupManager* popups = PopupManager::Instance())
                popups->CloseLoading();
        }
    } catch (const std::exception& e) {
        engine::Log::Error("JoinMatchServerException : {}", e.what());
    }
}

void BackendMatchManager::LeaveMatchServer() {
    Client().LeaveMatchMakingServer();
}

void BackendMatchManager::CreateRoom() {
    try {
        Client().CreateMatchRoom();
    } catch (const std::exception& e) {
        engine::Log::Error("Exception CreateRoom : {}", e.what());
        // After an exception the matchmaking server is joined again, but the room request is not
        // repeated; the caller has to ask for the room once more.
        JoinMatchServer();
    }
}

void BackendMatchManager::InviteUser(const std::string& nickname) {
    if (!isJoinWaitingRoom)
        return;
    // OnInviteAnswer receives an error code and no nickname, so the name is remembered here. Only
    // the latest one is kept, and an answer is applied to that name.
    inviteNickname = nickname;
    Client().InviteUser(nickname);
}

void BackendMatchManager::KickUser(const std::string& nickname) {
    if (isJoinWaitingRoom)
        Client().KickUser(nickname);
}

// Only sends the request. The flag and the slots are reset in OnUserLeft, once the local nickname
// is reported as having left.
void BackendMatchManager::LeaveMatchRoom() {
    if (isJoinWaitingRoom)
        Client().LeaveMatchRoom();
}

// ---- matchmaking and game room

void BackendMatchManager::CancelMatchMaking() {
    Client().CancelMatchMaking();
}

// Asks the service whether a game room is still active and, if so, offers to rejoin it. Both
// callbacks hold an ObjectRef instead of a raw pointer, because the manager may be gone by the
// time the service or the player answers.
void BackendMatchManager::CheckReconnectGameRoom() {
    engine::ObjectRef<BackendMatchManager> self(this);
    Client().IsGameRoomActive([self](const service::Result& result) {
        engine::Log::Info("CheckReconnectGameRoom | {}", result.returnValue);
        BackendMatchManager* manager = self.get();
        PopupManager* popups = PopupManager::Instance();
        if (!manager || !popups || !result.success || result.statusCode != service::status::kOk)
            return;
        // Copied so that the popup's callback, which runs when the player answers, has its own
        // data and does not depend on the result object.
        const nlohmann::json answer = result.json;
        popups->Message(
            "reconnect raid?", true,
            [self, answer](bool isYes) {
                BackendMatchManager* live = self.get();
                // The object check comes before the value() calls, which throw on JSON that is not
                // an object.
                if (!isYes || !live || !answer.is_object())
                    return;
                live->currentRoomToken = answer.value("roomToken", "");
                const nlohmann::json port = answer.value("serverPort", nlohmann::json());
                // A missing port reads as null and a port sent as text is not a number; both
                // become 0.
                const std::uint16_t portNumber =
                    port.is_number_unsigned() || port.is_number_integer() ? port.get<std::uint16_t>() : 0;
                live->JoinGameServer(answer.value("serverPublicHostName", ""), portNumber, true);
            },
            nullptr);
    });
}

// Shared by a fresh match and a reconnect, which differ only in the flag. An immediate error is
// logged and not returned, so callers cannot tell that the join failed.
void BackendMatchManager::JoinGameServer(const std::string& address, std::uint16_t port, bool isReconnect) {
    engine::Log::Info("JoinGameServer address : {} | port : {}", address, port);
    const service::ErrorInfo error = Client().JoinGameServer(address, port, isReconnect);
    if (error.IsError())
        engine::Log::Info("JoinGameServer : {} | {} | {}", error.code, error.detail, error.reason);
}

// Uses the token stored by OnMatchMakingAnswer or by an accepted reconnect, so one of them has to
// come first.
void BackendMatchManager::JoinGameRoom() {
    engine::Log::Info("JoinGameRoom   {}", currentRoomToken);
    Client().JoinGameRoom(currentRoomToken);
}

void BackendMatchManager::LeaveGameServer() {
    Client().LeaveGameServer();
}

void BackendMatchManager::InitializeMatchUserDatas() {
    raidPlayerDatas.fill(RaidPlayerData());
}

void BackendMatchManager::AddRaidPlayerData(const service::MatchUser& record) {
    // A seat counts as free only without a record and without an AI, so a human never displaces an
    // AI here. With no such seat the record is dropped.
    auto free = std::find_if(raidPlayerDatas.begin(), raidPlayerDatas.end(),
                             [](const RaidPlayerData& seat) { return !seat.record && !seat.isAI; });
    if (free == raidPlayerDatas.end())
        return;
    free->record = record;
    // The local player needs no account lookup, but the record tells whether this client is the
    // super gamer, which decides whether onGameStart builds the start data.
    if (record.nickname == MyNickname()) {
        isSuperGamer = record.isSuperGamer;
        return;
    }
    engine::ObjectRef<BackendMatchManager> self(this);
    const std::string nickname = record.nickname;
    BackendManager::Instance()->GetUserDataByNickname(
        nickname,
        [self, nickname](const PlayerData* data) {
            BackendMatchManager* match = self.get();
            if (!match || !data)
                return;
            // The seat gets its own table, made by writing the received one to a row and reading
            // that row back. If the row cannot be read, the seat keeps its record and has no
            // playerData.
            auto copy = std::make_shared<PlayerData>();
            nlohmann::ordered_json row = nlohmann::ordered_json::object();
            PlayerData::Columns().WritePlayerRow(*data, row);
            TableError error;
            if (!copy->ReadRow(nlohmann::json(row), error))
                return;
            // The seat is searched again by nickname because it may have been freed or given to
            // someone else while the request was running. If the player has left, nothing matches
            // and the copy is discarded.
            for (RaidPlayerData& seat : match->raidPlayerDatas) {
                if (seat.record && seat.record->nickname == nickname)
                    seat.playerData = copy;
            }
        },
        true);
}

// Resets the whole seat, account table included, so a late table answer for this player finds no
// seat. AI seats have no record and never match.
void BackendMatchManager::FreeSeat(const std::string& nickname) {
    for (RaidPlayerData& seat : raidPlayerDatas) {
        if (seat.record && seat.record->nickname == nickname)
            seat = RaidPlayerData();
    }
}

// Only idx is read from the given data. The seat is taken by position, dropping a human record
// there, and the AI flag then keeps AddRaidPlayerData away from it.
void BackendMatchManager::AddAIPlayerData(const AIData& ai) {
    engine::Log::Info("AddAIPlayerData : {}", ai.idx);
    if (ai.idx < 0 || ai.idx >= kSeatCount)
        return;
    raidPlayerDatas[ai.idx].record.reset();
    raidPlayerDatas[ai.idx].isAI = true;
}

// Builds the raid's start data from the seated humans and fills the remaining places with AIs.
// With 4 humans, orderData gets idx 0 to 3 and aiDatas gets idx 4 and 5.
void BackendMatchManager::SendInitializeData() {
    std::vector<service::MatchUser> seated;
    for (const RaidPlayerData& seat : raidPlayerDatas) {
        if (seat.record)
            seated.push_back(*seat.record);
    }
    // Sorting by nickname makes the order independent of who took which seat first.
    std::stable_sort(
        seated.begin(), seated.end(),
        [](const service::MatchUser& a, const service::MatchUser& b) { return a.nickname < b.nickname; });
    InitializeData data;
    for (std::size_t i = 0; i < seated.size(); ++i)
        data.orderData.push_back({static_cast<int>(i), seated[i].nickname});
    const int n = static_cast<int>(seated.size());
    // With all 6 seats held by humans there is no room for an AI, and the method returns with
    // lastInitializeData unchanged.
    if (n > 5)
        return;
    for (int i = 0; i < kSeatCount - n; ++i) {
        AIData ai;
        ai.idx = n + i;
        data.aiDatas.push_back(std::move(ai));
    }
    lastInitializeData = std::move(data);
}

void BackendMatchManager::MatchResult() {
    std::vector<std::int64_t> seated;
    for (const RaidPlayerData& seat : raidPlayerDatas) {
        if (seat.record)
            seated.push_back(seat.record->sessionId);
    }
    std::vector<std::int64_t> winners;
    std::vector<std::int64_t> losers;
    // Splits the humans by seat order, the first half winning. An odd count gives the extra place
    // to the winners: with 5 seated, half is 2.5, so positions 0, 1 and 2 win and 3 and 4 lose. AI
    // seats are not reported.
    const float half = static_cast<float>(seated.size()) * 0.5f;
    for (std::size_t i = 0; i < seated.size(); ++i)
        (static_cast<float>(i) < half ? winners : losers).push_back(seated[i]);
    Client().MatchEnd(winners, losers);
}

void BackendMatchManager::SendChat(const std::string& message) {
    Client().ChatToGameRoom(kChatModeAll, message);
}

// ---- events

void BackendMatchManager::OnInviteAnswer(int errorCode) {
    // Any other code, success included, leaves the invited player's slot as it is. Of the three
    // handled codes, not being in a room frees the slot without a toast.
    if (errorCode != kNotInRoom && errorCode != kGamerNotFound && errorCode != kAlreadyInRoom)
        return;
    RemoveWaitRoomUser(inviteNickname);
    if (errorCode == kGamerNotFound)
        Toast(Filled("Vortmire/Invite/NotFoundGamer", inviteNickname));
    if (errorCode == kAlreadyInRoom)
        Toast(Filled("Vortmire/Invite/AlreadyJoinedRoom", inviteNickname));
}

void BackendMatchManager::OnUserLeft(const service::MatchUser& user) {
    // When the local player leaves, the entire waiting room is reset; when someone else leaves,
    // only that player's slot is freed.
    if (user.nickname == MyNickname()) {
        isJoinWaitingRoom = false;
        Toast(TextManager::Get("Popup/Vortmire/LeaveWaitRoom"));
        InitializeRoomUserDatas();
        return;
    }
    RemoveWaitRoomUser(user.nickname);
    Toast(Filled("Popup/Vortmire/LeaveWaitRoom", user.nickname));
}

void BackendMatchManager::OnMatchMakingAnswer(const service::MatchMakingAnswer& answer) {
    engine::Log::Info("OnMatchMakingResponse : {} | {}", answer.errorCode, answer.reason);
    switch (answer.errorCode) {
        case 0:
            // Stored before joining the server because JoinGameRoom sends this token and takes no
            // argument of its own.
            currentRoomToken = answer.roomToken;
            JoinGameServer(answer.serverAddress, answer.serverPort, false);
            break;
        case kInvalidOperation:
        case kInvalidRoom:
            Toast(Filled("Vortmire/Loading/InvalidOperation", answer.reason));
            break;
        case kMatchMakingCancelled:
            // A cancellation without a reason gets the plain cancel text; otherwise the reason is
            // filled into the message.
            Toast(answer.reason.empty() ? TextManager::Get("Vortmire/Loading/CancelMatching")
                                        : Filled("Vortmire/Loading/InvalidOperation", answer.reason));
            if (PopupManager* popups = PopupManager::Instance())
                popups->CloseLoading();
            break;
        default:
            break;
    }
}

void BackendMatchManager::InstallHandlers() {
    engine::ObjectRef<BackendMatchManager> ref(this);
    // Wraps a handler so that it runs only while the manager exists. The reference is captured by
    // value because the handlers are stored in the client's event table and outlive this method.
    auto with = [ref](auto body) {
        return [ref, body](const auto&... args) {
            if (BackendMatchManager* manager = ref.get())
                body(*manager, args...);
        };
    };
    // Builds a slot entry from a service user. Its idx stays at the default, which is harmless
    // because AddWaitRoomUser keeps the slot's own.
    auto slotOf = [](const service::MatchUser& user, std::string inDate) {
        MatchRoomUserListData slot;
        slot.nickName = user.nickname;
        slot.sessionId = user.sessionId;
        slot.inDate = std::move(inDate);
        return slot;
    };
    service::MatchEvents& events = Client().Match();
    events.onJoinMatchMakingServer = with([](BackendMatchManager& m, const service::ErrorInfo& error) {
        engine::Log::Info("OnJoinMatchMakingServer : {} | {}", error.code, error.reason);
        m.isConnect = !error.IsError();
        m.InitializeRoomUserDatas();
    });
    // The slots are not touched here; they are reset when the matchmaking server is next joined.
    events.onLeaveMatchMakingServer = with([](BackendMatchManager& m, const service::ErrorInfo&) {
        m.isConnect = false;
        m.isJoinWaitingRoom = false;
    });
    events.onMatchRoomCreated = with([](BackendMatchManager& m, const service::ErrorInfo& error) {
        engine::Log::Info("OnMatchMakingRoomCreate : {} | {}", error.code, error.reason);
        m.isJoinWaitingRoom = true;
        m.isWaitingRoomHost = true;
        MatchRoomUserListData me;
        me.nickName = m.MyNickname();
        // Set by hand because AddWaitRoomUser copies this flag from the entry when it fills a free
        // slot.
        me.isMine = true;
        m.AddWaitRoomUser(me);
        if (PopupManager* popups = PopupManager::Instance())
            popups->CloseLoading();
    });
    events.onMatchRoomUserList =
        with([slotOf](BackendMatchManager& m, const std::vector<service::MatchUser>& users) {
            engine::Log::Info("OnMatchMakingRoomUserList : {}", users.size());
            // Users already in a slot are refreshed, not added twice, so the list may repeat
            // players known from earlier events.
            for (const service::MatchUser& user : users)
                m.AddWaitRoomUser(slotOf(user, std::to_string(user.sessionId)));
        });
    events.onMatchRoomUserJoined = with([slotOf](BackendMatchManager& m, const service::MatchUser& user) {
        engine::Log::Info("OnMatchMakingRoomJoin : {}", user.nickname);
        m.AddWaitRoomUser(slotOf(user, ""));
    });
    events.onMatchRoomInviteAnswer =
        with([](BackendMatchManager& m, int errorCode, const std::string&) { m.OnInviteAnswer(errorCode); });
    events.onMatchRoomInvited = [](const std::string&) {};
    events.onMatchRoomInviteResponse = with([](BackendMatchManager& m, const service::ErrorInfo&) {
        // isJoinWaitingRoom is what lets InviteUser, KickUser and LeaveMatchRoom through, so it is
        // raised only if isAcceptInvite is set. The host flag is cleared either way.
        if (m.isAcceptInvite)
            m.isJoinWaitingRoom = true;
        m.isWaitingRoomHost = false;
    });
    events.onMatchRoomUserLeft =
        with([](BackendMatchManager& m, const service::MatchUser& user) { m.OnUserLeft(user); });
    events.onMatchRoomDestroyed = with([](BackendMatchManager& m, const service::ErrorInfo&) {
        m.isJoinWaitingRoom = false;
        m.InitializeRoomUserDatas();
    });
    events.onMatchMakingAnswer = with([](BackendMatchManager& m, const service::MatchMakingAnswer& answer) {
        m.OnMatchMakingAnswer(answer);
    });
    events.onSessionJoinedGameServer = [](const service::ErrorInfo& error) {
        engine::Log::Info("OnSessionJoinInServer : {} | {}", error.code, error.reason);
    };
    events.onSessionListInGameRoom = with([](BackendMatchManager& m, const service::GameRoomInfo& room) {
        m.currentMatchRoomInfo = room;
        // The list replaces all seating, so every seat, AI ones included, is emptied first. The
        // users are then seated from last to first: a list A, B, C puts C in seat 0 and A in seat
        // 2.
        m.InitializeMatchUserDatas();
        for (auto user = room.users.rbegin(); user != room.users.rend(); ++user)
            m.AddRaidPlayerData(*user);
    });
    events.onSessionInGameRoom = with([](BackendMatchManager& m, const service::MatchUser& user) {
        // The local player is skipped here; the session list above seats that player.
        if (user.nickname != m.MyNickname())
            m.AddRaidPlayerData(user);
    });
    events.onGameStart = with([](BackendMatchManager& m) {
        engine::Log::Info("OnGameStart : {}", m.isSuperGamer ? "True" : "False");
        if (m.isSuperGamer)
            m.SendInitializeData();
    });
    events.onChangeSuperGamer = with([](BackendMatchManager& m, const service::MatchUser& oldSuperGamer,
                                        const service::MatchUser& newSuperGamer) {
        // Comparing with the new holder's name both grants and withdraws the role. The previous
        // holder's seat is freed as well.
        m.isSuperGamer = newSuperGamer.nickname == m.MyNickname();
        m.FreeSeat(oldSuperGamer.nickname);
    });
    events.onSessionOffline =
        with([](BackendMatchManager& m, const service::MatchUser& user) { m.FreeSeat(user.nickname); });
    events.onLeaveGameServer =
        with([](BackendMatchManager& m, const service::ErrorInfo&) { m.isConnectGameServer = false; });
}
