// The public chat client of the game-backend service: joining the first channel with room, sending
// lines, the channel's events and notices, reports of other players and of the player's own errors,
// game masters and the colours of ranks. No screen shows chat; the report of the game's own errors is
// its use in play.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/BackendCustom.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace service {
class ServiceClient;
}

class BackendChatManager : public engine::Singleton<BackendChatManager> {
public:
    using RankColor = BackendCustom::RankColor;

    // A channel holds fewer players than this to be joined.
    static constexpr int kChannelRoom = 190;

    // The chat server answered ready (the client is polled every frame while set).
    bool isConnect = false;
    bool isConnecting = false;
    // The last join failed (the save queue then asks for the server status).
    bool failConnect = false;
    // The channel joined.
    std::string currentChannelIndate;
    // Configuration ("chat" of the backend configuration).
    std::vector<std::string> gmNicknames;
    std::vector<RankColor> rankColors;
    float blockCheckDuration = 1.0f;

    // Resets a connected channel, else joins one; until a join of the player's own succeeds the
    // connection counts as failed.
    void InitChat();
    // Asks the chat server's status; a ready server is joined.
    void Join();
    // Joins the first channel with room; with none, or no list, the join has failed.
    void JoinChannel();
    // Sends a line: every '|' becomes a blank, the owner inDate follows after '|'; an empty line sends
    // nothing.
    void SendChat(const std::string& message);
    // Reports another player; the answer shows a toast.
    void Report(const std::string& nickname, const std::string& reason, const std::string& log);
    // Reports the player's own nickname (the game's error report); the answer is ignored.
    void ReportSelf(const std::string& reason, const std::string& log);
    // Answers false after blockCheckDuration of frame time.
    void CheckBlocked(const std::string& nickname, std::function<void(bool)> callback);
    // Blocking is not offered: both do nothing.
    void Block(const std::string& /*nickname*/, std::function<void(bool)> /*callback*/) {}
    void UnBlock(const std::string& /*nickname*/, std::function<void(bool)> /*callback*/) {}
    bool IsGM(const std::string& nickname) const;
    // The colour of the band holding the rank; "" when none does.
    std::string GetRankColor(int rank) const;
    // Resets the client's chat connection.
    void ResetConnect();
    // Back to the title: the player leaves the chat channel and stops polling it; the next account
    // joins its own.
    void ResetSession();

protected:
    void Awake() override;
    void Update() override;

private:
    service::ServiceClient* Client() const;
    // The handlers of the chat events go on the client in use (again when it was replaced).
    void RegisterHandlers();
    void AddChatData(const std::string& nickname, const std::string& message, bool isRecent);
    engine::Routine BlockCheck(std::function<void(bool)> callback);

    service::ServiceClient* registered_ = nullptr;
};
