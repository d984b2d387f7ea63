// Players with nicknames on one embedded service, each on its own device and connected to the
// notification channel, with every realtime event they receive written down as a short line
// ("request received", "connected B", "message B: hi") so tests compare what each one heard.
#pragma once

#include "ServiceFixture.h"

#include <deque>
#include <string>
#include <vector>

class SocialFixture : public ServiceFixture {
protected:
    struct Player {
        TestClient* client = nullptr;
        std::string name;
        std::string inDate;
        std::vector<std::string> heard;  // notification events not yet read by the test
        std::vector<std::string> chat;   // chat events not yet read by the test
    };

    // A new player signed up as name, nickname name, connected to the notification channel (its own
    // authorisation event already read).
    Player& NewPlayer(const std::string& name, bool connect = true) {
        players_.push_back({});
        Player& p = players_.back();
        p.name = name;
        p.client = &SignedIn(name, name);
        EXPECT_TRUE(p.client->CreateNickname(name).success) << name;
        p.inDate = p.client->OwnerInDate();
        Record(p);
        if (connect) {
            EXPECT_TRUE(p.client->ConnectNotification().success);
            EXPECT_EQ(Heard(p), (std::vector<std::string>{"authorize true"}));
        }
        return p;
    }

    // The player of an earlier device folder, signed in again from its stored session (after a fork
    // closed every client), not yet connected.
    Player& Rejoin(const std::string& name) {
        players_.push_back({});
        Player& p = players_.back();
        p.name = name;
        p.client = &Device(name);
        EXPECT_TRUE(p.client->TokenLogin().success) << name;
        p.inDate = p.client->OwnerInDate();
        Record(p);
        return p;
    }

    // Polls the player's notification channel and answers what it heard since the last call.
    std::vector<std::string> Heard(Player& p) {
        p.client->PollNotification();
        std::vector<std::string> heard;
        heard.swap(p.heard);
        return heard;
    }

    std::vector<std::string> ChatHeard(Player& p) {
        p.client->PollChat();
        std::vector<std::string> heard;
        heard.swap(p.chat);
        return heard;
    }

    service::Result Ask(Player& p, const std::function<void(service::Callback)>& call) {
        return Await(*p.client, call);
    }

    // The plain rows of a list answer.
    static std::vector<nlohmann::json> FlatRows(const service::Result& answer) {
        std::vector<nlohmann::json> rows;
        for (const auto& row : answer.FlatRows())
            rows.push_back(row);
        return rows;
    }

    // The nicknames of a friend-row list, in answer order.
    static std::vector<std::string> Names(const service::Result& answer) {
        std::vector<std::string> names;
        for (const auto& row : answer.FlatRows())
            names.push_back(row.value("nickname", "?"));
        return names;
    }

    std::vector<std::string> Friends(Player& p) {
        return Names(Ask(p, [&](auto cb) { p.client->GetFriendList(cb); }));
    }
    std::vector<std::string> Received(Player& p) {
        return Names(Ask(p, [&](auto cb) { p.client->GetReceivedRequestList(cb); }));
    }
    std::vector<std::string> Sent(Player& p) {
        return Names(Ask(p, [&](auto cb) { p.client->GetSentRequestList(cb); }));
    }

    // Makes the two players friends (request and accept), reading the events it causes.
    void BeFriends(Player& a, Player& b) {
        ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->RequestFriend(b.inDate, cb); }).success);
        ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->AcceptFriend(a.inDate, cb); }).success);
        Heard(a);
        Heard(b);
    }

    // Moves the service clock, keeping the listed players' connections alive with a poll every 5 s.
    void Pass(std::int64_t ms, std::vector<Player*> polling = {}) {
        for (std::int64_t step = 0; step < ms;) {
            std::int64_t next = std::min<std::int64_t>(5'000, ms - step);
            now_ += next;
            step += next;
            for (Player* p : polling) {
                p->client->PollNotification();
                p->client->PollChat();
            }
        }
    }

    // Moves the service clock by hours or days: every player renews its access token, as the game
    // does when the service says it expired.
    void Later(std::int64_t ms) {
        now_ += ms;
        for (auto& p : players_)
            p.client->RefreshToken();
    }

private:
    static const char* Flag(bool on) { return on ? "true" : "false"; }

    void Record(Player& p) {
        auto& n = p.client->Notification();
        auto* heard = &p.heard;
        n.onAuthorize = [heard](bool ok, const std::string&) {
            heard->push_back(std::string("authorize ") + Flag(ok));
        };
        n.onDisconnect = [heard](const std::string& reason) { heard->push_back("disconnect " + reason); };
        n.onFriendConnected = [heard](const std::string&, const std::string& nick) {
            heard->push_back("connected " + nick);
        };
        n.onFriendDisconnected = [heard](const std::string&, const std::string& nick) {
            heard->push_back("disconnected " + nick);
        };
        n.onReceivedFriendRequest = [heard] { heard->push_back("request received"); };
        n.onAcceptedFriendRequest = [heard] { heard->push_back("request accepted"); };
        n.onReceivedMessage = [heard] { heard->push_back("message received"); };
        n.onServerStatusChanged = [heard](int status) {
            heard->push_back("server status " + std::to_string(status));
        };
        n.onNewPostCreated = [heard](int, const std::string& title, const std::string&, const std::string&) {
            heard->push_back("new post " + title);
        };
        n.onIsConnectUser = [heard](bool on, const std::string& nick, const std::string&) {
            heard->push_back(std::string("online ") + Flag(on) + " '" + nick + "'");
        };
        auto& c = p.client->Chat();
        auto* chat = &p.chat;
        auto joinLeave = [chat](const char* what) {
            return [chat, what](const service::ErrorInfo& e, bool mine, const std::string& nick) {
                if (e.IsError()) {
                    chat->push_back(std::string(what) + " error " + std::to_string(e.code));
                    return;
                }
                chat->push_back(std::string(what) + (mine ? " mine " : " ") + nick);
            };
        };
        c.onJoin = joinLeave("join");
        c.onLeave = joinLeave("leave");
        c.onRecentLogs = [chat](const std::vector<service::ChatMessage>& lines) {
            std::string text = "recent";
            for (const auto& line : lines)
                text += " " + line.nickname + ":" + line.message;
            chat->push_back(text);
        };
        c.onMessage = [chat](const service::ErrorInfo& e, const service::ChatMessage& m) {
            if (e.IsError()) {
                chat->push_back("message error " + std::to_string(e.code));
                return;
            }
            chat->push_back("message " + m.nickname + ": " + m.message);
        };
        c.onNotice = [chat](const std::string& subject, const std::string& message) {
            chat->push_back("notice " + subject + ": " + message);
        };
        c.onUserList = [chat](const std::vector<std::string>& names) {
            std::string text = "users";
            for (const auto& name : names)
                text += " " + name;
            chat->push_back(text);
        };
    }

    std::deque<Player> players_;
};
