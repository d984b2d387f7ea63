// The realtime match layer of a multiplayer raid mode: a waiting room of up to 3 players with
// invitations, matchmaking, and a game room of 6 seats filled with human and AI players. Nothing in the
// game starts it (Initialize is never run); each operation works as written when it is called.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "service/ServiceTypes.h"

class PlayerData;

// One waiting-room slot (MatchRoomUserList::Data); free while its nickName is empty.
struct MatchRoomUserListData {
    int idx = 0;
    std::int64_t sessionId = 0;
    std::string inDate;
    std::string nickName;
    bool isMine = false;
    bool isWaiting = false;
};

class BackendMatchManager : public engine::Singleton<BackendMatchManager> {
public:
    // One game-room seat; free while it has no record.
    struct RaidPlayerData {
        bool isAI = false;
        std::optional<service::MatchUser> record;
        // Another seated player's account table, once the service has answered it.
        std::shared_ptr<const PlayerData> playerData;
    };
    struct OrderData {
        int idx = 0;
        std::string nickname;
    };
    struct HPInfo {
        std::string nickname;
        double totalHP = 0, recoverTimeHP = 0, recoverKillHP = 0;
        double totalMP = 0, recoverTimeMP = 0, recoverKillMP = 0;
    };
    struct AIData {
        int idx = 0;
        int level = 0;
        std::string nickname;
        int costumeIdWeapon = 0, costumeIdHead = 0, costumeIdBody = 0;
        std::vector<int> skillIds;
        HPInfo hp;
    };
    // The raid's start data.
    struct InitializeData {
        std::vector<OrderData> orderData;
        std::vector<AIData> aiDatas;
    };

    static constexpr int maxUserCount = 3;
    static constexpr int kSeatCount = 6;
    static constexpr int kChatModeAll = 1;

    bool isInit = false;
    std::array<MatchRoomUserListData, maxUserCount> waitingRoomUsers;
    bool isWaitingRoomHost = false;
    std::string inviteNickname;
    bool isConnect = false;
    bool isJoinWaitingRoom = false;
    bool isAcceptInvite = false;
    std::string currentRoomToken;
    bool isConnectGameServer = false;
    std::array<RaidPlayerData, kSeatCount> raidPlayerDatas;
    service::GameRoomInfo currentMatchRoomInfo;
    bool isSuperGamer = false;
    // The start data built by the last SendInitializeData (it is sent nowhere).
    std::optional<InitializeData> lastInitializeData;

    // First call only: installs the event handlers, resets the waiting room and joins the matchmaking
    // server; from then on the match client is polled every frame.
    void Initialize();

    // ---- waiting room
    void JoinMatchServer();
    void LeaveMatchServer();
    void CreateRoom();
    void InviteUser(const std::string& nickname);
    void KickUser(const std::string& nickname);
    void LeaveMatchRoom();
    const std::array<MatchRoomUserListData, maxUserCount>& GetWaitingRoomUsers() const {
        return waitingRoomUsers;
    }
    void AddWaitRoomUser(const MatchRoomUserListData& user);
    void AddWaitRoomInvited(const MatchRoomUserListData& user);
    void RemoveWaitRoomUser(const std::string& nickname);
    void InitializeRoomUserDatas();

    // ---- matchmaking and game room
    void RequestMatchMaking() {}
    void CancelMatchMaking();
    void CheckReconnectGameRoom();
    void JoinGameServer(const std::string& address, std::uint16_t port, bool isReconnect);
    void JoinGameRoom();
    void LeaveGameServer();
    void InitializeMatchUserDatas();
    // The first free seat takes the record; another player's account table is asked for and kept in
    // that seat when it arrives (and the player still sits there).
    void AddRaidPlayerData(const service::MatchUser& record);
    const std::array<RaidPlayerData, kSeatCount>& GetRaidPlayerDatas() const { return raidPlayerDatas; }
    void AddAIPlayerData(const AIData& ai);
    void SendInitializeData();
    void MatchResult();
    void SendChat(const std::string& message);
    void SystemMessage(const std::string&) {}

protected:
    void Awake() override;
    void Update() override;

private:
    void InstallHandlers();
    void OnInviteAnswer(int errorCode);
    void OnUserLeft(const service::MatchUser& user);
    void OnMatchMakingAnswer(const service::MatchMakingAnswer& answer);
    // Frees the seat of that player.
    void FreeSeat(const std::string& nickname);
    std::string MyNickname() const;
};
