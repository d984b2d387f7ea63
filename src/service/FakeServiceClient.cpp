// Scripted service client.
#include "service/FakeServiceClient.h"

namespace service {

// Plays back scripted results in place of a real service. Send records each call and picks its
// answer, and Submit uses Send too, then parks the result either on the request queue or in the
// held list. Tests drain the held list through Release, while scripted events wait per channel
// until TakeEvents empties them.
void FakeServiceClient::SetAnswer(const std::string& operation, Result answer) {
    standing_[operation] = std::move(answer);
}

void FakeServiceClient::PushAnswer(const std::string& operation, Result answer) {
    pushed_[operation].push_back(std::move(answer));
}

void FakeServiceClient::SetHandler(const std::string& operation, Handler handler) {
    handlers_[operation] = std::move(handler);
}

void FakeServiceClient::PushNotificationEvent(nlohmann::json event) {
    // The first push finds a null value, which push_back turns into an array.
    events_[EventChannel::Notification].push_back(std::move(event));
}

void FakeServiceClient::PushChatEvent(nlohmann::json event) {
    events_[EventChannel::Chat].push_back(std::move(event));
}

size_t FakeServiceClient::WaitingEvents(EventChannel channel) const {
    auto it = events_.find(channel);
    return it == events_.end() ? 0 : it->second.size();
}

nlohmann::json FakeServiceClient::TakeEvents(EventChannel channel) {
    nlohmann::json taken = nlohmann::json::array();
    // The swap leaves the channel an empty array, so each event is delivered once.
    if (auto it = events_.find(channel); it != events_.end())
        taken.swap(it->second);
    return taken;
}

int FakeServiceClient::CallCount(const std::string& operation) const {
    int count = 0;
    for (const auto& call : calls_)
        count += call.operation == operation;
    return count;
}

nlohmann::json FakeServiceClient::LastArgs(const std::string& operation) const {
    // Searches from the newest call backwards, so the first match is the latest one.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->operation == operation)
            return it->args;
    }
    return nullptr;
}

std::vector<std::string> FakeServiceClient::HeldOperations() const {
    std::vector<std::string> operations;
    for (const auto& held : held_)
        operations.push_back(held.request.operation);
    return operations;
}

bool FakeServiceClient::Release(size_t index) {
    if (index >= held_.size())
        return false;
    // The entry leaves the list before its callback runs, because the callback may submit another
    // call or release answers and so change held_.
    Held held = std::move(held_[index]);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    if (held.callback)
        held.callback(held.answer);
    return true;
}

void FakeServiceClient::ReleaseAll() {
    while (ReleaseNext()) {
    }
}

Result FakeServiceClient::Send(const Request& request) {
    // Recorded before the answer is chosen, so unscripted calls count too and a handler already
    // sees its own call in Calls().
    calls_.push_back(request);
    // The queue stays in the map after its last answer is taken, hence the test for emptiness.
    if (auto pushed = pushed_.find(request.operation); pushed != pushed_.end() && !pushed->second.empty()) {
        Result answer = std::move(pushed->second.front());
        pushed->second.pop_front();
        return answer;
    }
    if (auto handler = handlers_.find(request.operation); handler != handlers_.end())
        return handler->second(request.args);
    if (auto standing = standing_.find(request.operation); standing != standing_.end())
        return standing->second;
    return Result::Fail("", error::kNotScripted, "no answer scripted for " + request.operation);
}

void FakeServiceClient::Submit(const Request& request, Callback callback) {
    // The answer is fixed at submission: a script changed later does not affect a call that is
    // already queued or held.
    Result answer = Send(request);
    if (holdQueued_) {
        // Turning holding off later does not deliver these entries; they stay until released or
        // dropped.
        held_.push_back({request, std::move(answer), std::move(callback)});
        return;
    }
    Queue().Add(std::move(answer), std::move(callback));
}

}  // namespace service
