// A scripted service client for tests of the game's backend code: the test sets the answer of each
// operation (by the ServiceClient method's name), reads back the calls made, and decides when, and in
// which order, the answers of queued calls arrive. An operation without a script answers a failure.
// Realtime events are scripted too: pushed events arrive at the channel's next poll, in push order
// (polls are not recorded as calls). Answers and events are built with SocialRows and RealtimeEvent,
// the shapes the embedded service answers.
#pragma once

#include "service/ServiceClient.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace service {

class FakeServiceClient : public ServiceClient {
public:
    using Handler = std::function<Result(const nlohmann::json& args)>;

    // --- client state, as the test sets it ---
    bool IsInitialized() const override { return initialized_; }
    std::string OwnerInDate() const override { return ownerInDate_; }
    std::string Nickname() const override { return nickname_; }
    std::string DeviceToken() const override { return deviceToken_; }
    void SetInitialized(bool on) { initialized_ = on; }
    void SetOwnerInDate(std::string inDate) { ownerInDate_ = std::move(inDate); }
    void SetNickname(std::string nickname) { nickname_ = std::move(nickname); }
    void SetDeviceToken(std::string token) { deviceToken_ = std::move(token); }

    // --- answers ---
    // The answer of every later call of the operation.
    void SetAnswer(const std::string& operation, Result answer);
    // The answer of the next call only; several queue up and come before the standing answer.
    void PushAnswer(const std::string& operation, Result answer);
    // Answers computed from the call's arguments (after pushed answers, before the standing one).
    void SetHandler(const std::string& operation, Handler handler);

    // --- realtime events ---
    // An event (RealtimeEvent::...) delivered at the next PollNotification or PollChat.
    void PushNotificationEvent(nlohmann::json event);
    void PushChatEvent(nlohmann::json event);
    size_t WaitingEvents(EventChannel channel) const;

    // --- calls made ---
    const std::vector<Request>& Calls() const { return calls_; }
    int CallCount(const std::string& operation) const;
    // The arguments of the last call of the operation (null when it was never called).
    nlohmann::json LastArgs(const std::string& operation) const;
    void ClearCalls() { calls_.clear(); }

    // --- queued answers ---
    // Off (the default): answers of queued calls wait on the request queue and arrive at its next
    // poll in call order. On: they are held until the test releases them, in any order.
    void SetHoldQueued(bool hold) { holdQueued_ = hold; }
    size_t HeldCount() const { return held_.size(); }
    std::vector<std::string> HeldOperations() const;
    // Runs the callback of the held answer at that position now; false when there is none.
    bool Release(size_t index);
    bool ReleaseNext() { return Release(0); }
    bool ReleaseLast() { return !held_.empty() && Release(held_.size() - 1); }
    // Releases every held answer, oldest first (including answers held by their callbacks).
    void ReleaseAll();
    // Forgets the held answers without answering them (a request lost on the way).
    void DropHeld() { held_.clear(); }

protected:
    Result Send(const Request& request) override;
    void Submit(const Request& request, Callback callback) override;
    nlohmann::json TakeEvents(EventChannel channel) override;

private:
    struct Held {
        Request request;
        Result answer;
        Callback callback;
    };

    bool initialized_ = true;
    std::string ownerInDate_;
    std::string nickname_;
    std::string deviceToken_ = "fake-device-token";
    std::map<std::string, Result> standing_;
    std::map<std::string, std::deque<Result>> pushed_;
    std::map<std::string, Handler> handlers_;
    std::vector<Request> calls_;
    bool holdQueued_ = false;
    std::deque<Held> held_;
    std::map<EventChannel, nlohmann::json> events_;
};

}  // namespace service
