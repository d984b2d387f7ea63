// The backend on a scripted service with the friend manager and the notification channel, answers of
// the friend calls built from the service's own row shapes, and the toasts and analytics events seen.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "backend/BackendFriendManager.h"
#include "backend/BackendNotificationManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/GameManager.h"
#include "service/SocialRows.h"

namespace backend_test {

using Category = FriendListCategory;
using service::SocialRows;

class FriendFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        for (auto& info : game->serverSettings)
            info.fbLog = true;
        game->dateTime = engine::DateTime(2026, 12, 28, 12, 0, 0);
        AnalyticsManager::Instance();
        store.LoadTable("FriendsData", "");
        friends = BackendFriendManager::Instance();
        notices = BackendNotificationManager::Instance();
        Frames(1);
    }

    // A friend-list answer of players named by inDate; each nickname is "nick-" + inDate.
    static Result ListOf(const std::vector<std::string>& inDates) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& inDate : inDates)
            rows.push_back(SocialRows::Friend(inDate, "nick-" + inDate, "login-" + inDate, "made-" + inDate));
        return Result::Ok(SocialRows::List(rows));
    }
    static Result RandomOf(const std::vector<std::string>& inDates) {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& inDate : inDates)
            rows.push_back(SocialRows::RandomUser(inDate));
        return Result::Ok(SocialRows::List(rows));
    }
    static std::vector<std::string> Players(int from, int count) {
        std::vector<std::string> names;
        for (int i = from; i < from + count; ++i)
            names.push_back("p" + std::to_string(i));
        return names;
    }
    static std::vector<std::string> InDates(const BackendFriendManager::Friends& list) {
        std::vector<std::string> names;
        for (const auto& data : list)
            names.push_back(data->inDate.S);
        return names;
    }

    // Fetches a list through the manager with the given answer and returns what its callback got.
    std::vector<std::string> Fetch(Category category, const Result& answer) {
        const char* operation = category == Category::Received  ? "GetReceivedRequestList"
                                : category == Category::Request ? "GetSentRequestList"
                                                                : "GetFriendList";
        fake->PushAnswer(operation, answer);
        std::vector<std::string> got;
        auto callback = [&got](const BackendFriendManager::Friends& list) { got = InDates(list); };
        if (category == Category::Received) {
            friends->GetFriendReceiveRequestList(callback);
        } else if (category == Category::Request) {
            friends->GetFriendSendRequestList(callback);
        } else {
            friends->GetFriendList(callback);
        }
        Frames(1);
        return got;
    }

    // The channel connected, as an accepted authorisation leaves it.
    void Connected() {
        notices->Initialize();
        fake->PushNotificationEvent(service::RealtimeEvent::Authorize(true, ""));
        Frames(1);
        ASSERT_TRUE(notices->isConnect);
        fake->ClearCalls();
    }

    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }
    bool Toasted(const std::string& key) {
        for (const auto& text : Toasts()) {
            if (text == key)
                return true;
        }
        return false;
    }
    // The analytics events sent, by name.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line)["event"]);
        return names;
    }
    // The inDates the channel was asked about.
    std::vector<std::string> AskedOnline() const {
        std::vector<std::string> asked;
        for (const auto& call : fake->Calls()) {
            if (call.operation == "IsUserConnect")
                asked.push_back(call.args["inDate"]);
        }
        return asked;
    }

    GameManager* game = nullptr;
    BackendFriendManager* friends = nullptr;
    BackendNotificationManager* notices = nullptr;
};

}  // namespace backend_test
