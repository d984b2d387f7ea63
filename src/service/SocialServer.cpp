// Social half of the embedded service.
#include "service/SocialServer.h"

namespace service {

// Routes social calls by name through one table, which the constructor fills from the three
// operation groups and the two polls. The groups share stores_, which is built before them because
// each receives it. A poll first sweeps departed connections, then refreshes the caller's seat and
// takes its events. Changes that span several stores run in one write transaction.
SocialServer::SocialServer(SqliteDatabase& db, AccountStore& accounts, InDateSource& inDates,
                           ServiceStateStore& state, const ServiceSeed& seed, Clock clock)
    : stores_(db, accounts, inDates, state, seed, std::move(clock)),
      friends_(stores_),
      notifications_(stores_),
      chat_(stores_) {
    friends_.Register(operations_);
    notifications_.Register(operations_);
    chat_.Register(operations_);
    // The lambda keeps this, so the server must stay at its address while the table is used.
    operations_["PollNotification"] = [this](const Account& caller, const nlohmann::json&) {
        return Poll(caller, EventChannel::Notification);
    };
    operations_["PollChat"] = [this](const Account& caller, const nlohmann::json&) {
        return Poll(caller, EventChannel::Chat);
    };
}

bool SocialServer::Handles(const std::string& operation) const {
    return operations_.count(operation) > 0;
}

Result SocialServer::Handle(const Account& caller, const std::string& operation, const nlohmann::json& args) {
    // An unknown name makes at() throw std::out_of_range, hence the Handles precondition.
    return operations_.at(operation)(caller, args);
}

Result SocialServer::Poll(const Account& caller, EventChannel channel) {
    std::int64_t now = stores_.Now();
    Sweep(now);
    auto seat = stores_.connections.Find(caller.inDate, channel);
    // With a 5-second refresh, a seat last seen at 10000 is left alone at 14999 and touched at
    // 15000.
    bool touch = seat && now - seat->lastSeenMs >= ConnectionStore::kRefreshEveryMs;
    nlohmann::json events = nlohmann::json::array();
    // An idle poll skips the transaction, so it doesn't compete for the write lock.
    if (touch || stores_.inbox.HasWaiting(caller.inDate, channel, now)) {
        stores_.db.WriteTransaction([&] {
            if (touch)
                stores_.connections.Touch(caller.inDate, channel, now);
            events = stores_.inbox.Take(caller.inDate, channel, now);
        });
    }
    return Result::Ok({{"events", std::move(events)}});
}

void SocialServer::Sweep(std::int64_t nowMs) {
    // Checked outside the transaction, so polls with nobody gone take no write lock.
    if (!stores_.connections.AnyGone(nowMs))
        return;
    // Inside one write transaction, so of several processes noticing the same departure only the
    // first tells of it.
    stores_.db.WriteTransaction([&] {
        notifications_.SweepGone(nowMs);
        chat_.SweepGone(nowMs);
    });
}

void SocialServer::EndSession(const std::string& inDate) {
    // Both departures commit together or not at all.
    stores_.db.WriteTransaction([&] {
        notifications_.Depart(inDate, "signed out");
        chat_.Leave(inDate, {});
    });
}

void SocialServer::SetHidden(const std::string& inDate, bool hidden) {
    stores_.db.WriteTransaction([&] { stores_.directory.SetHidden(inDate, hidden); });
}

void SocialServer::PurgeAccount(const std::string& inDate) {
    stores_.PurgeAccount(inDate);
}

}  // namespace service
