// Operator controls of the embedded service.
#include "service/ServiceOperator.h"

namespace service {

using nlohmann::json;

// Changes what the operator controls in the database behind the social stores and lets the players
// concerned know. State, mail and bans are written inside write transactions, and a status change
// or new mail files its notification event within the same transaction, so change and event belong
// to one unit. Chat notices go straight to the chat server, and reports are only read.
void ServiceOperator::SetServerStatus(int status) {
    Stores().db.WriteTransaction([&] {
        Stores().state.SetServerStatus(status);
        Stores().inbox.FileAll(EventChannel::Notification, RealtimeEvent::ServerStatusChanged(status),
                               Stores().Now());
    });
}

void ServiceOperator::SetTempNotice(const std::string& noticeJson) {
    Stores().db.WriteTransaction([&] { Stores().state.SetTempNotice(noticeJson); });
}

void ServiceOperator::SetLatestVersion(const json& version) {
    Stores().db.WriteTransaction([&] { Stores().state.SetLatestVersion(version); });
}

std::string ServiceOperator::PostAdminMail(json mail) {
    // Anything but an object becomes an empty one, so the member accesses below work and a mail is
    // still posted, with empty texts in its event.
    if (!mail.is_object())
        mail = json::object();
    std::string inDate;
    Stores().db.WriteTransaction([&] {
        // A string inDate from the caller is kept; a missing one, or a number such as 5, is
        // replaced. This comes before Seed so that the stored mail carries the inDate returned.
        if (!mail.contains("inDate") || !mail["inDate"].is_string())
            mail["inDate"] = Stores().inDates.Next();
        inDate = mail["inDate"].get<std::string>();
        mail_.Seed({{"mails", json::array({mail})}});
        auto text = [&](const char* member) -> std::string {
            return mail.contains(member) && mail[member].is_string() ? mail[member].get<std::string>() : "";
        };
        Stores().inbox.FileAll(
            EventChannel::Notification,
            RealtimeEvent::NewPostCreated(0, text("title"), text("content"), text("author")), Stores().Now());
    });
    return inDate;
}

void ServiceOperator::PostChatNotice(const std::string& subject, const std::string& message) {
    social_.Chat().Notice(subject, message);
}

void ServiceOperator::SetChatOpen(bool open) {
    Stores().db.WriteTransaction([&] {
        Stores().state.SetChatOpen(open);
        // Opening only stores the state; members are taken out on closing alone.
        if (!open)
            social_.Chat().CloseAll({kChatErrorClosed, kChatErrorClosed, "the chat server is closed"});
    });
}

bool ServiceOperator::SetChatBan(const std::string& nickname, bool banned) {
    auto account = Stores().accounts.Find(AccountStore::Key::Nickname, nickname);
    if (!account)
        return false;
    // The ban is stored under the account's inDate; the nickname serves only to find the account.
    Stores().db.WriteTransaction([&] { Stores().chat.SetBanned(account->inDate, banned); });
    return true;
}

std::vector<StoredReport> ServiceOperator::Reports() {
    return Stores().reports.All();
}

}  // namespace service
