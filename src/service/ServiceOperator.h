// The operator's controls of the embedded service (used by tests and the developer console): each
// writes to the database, so every process sharing it sees the change, and tells the connected
// players. Also the withdrawal's hooks and the reading of reports, which no player can do.
#pragma once

#include "service/MailStore.h"
#include "service/ReportStore.h"
#include "service/SocialServer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace service {

class ServiceOperator {
public:
    ServiceOperator(SocialServer& social, MailStore& mail) : social_(social), mail_(mail) {}

    // Every player on the notification channel hears "server status changed".
    void SetServerStatus(int status);
    void SetTempNotice(const std::string& noticeJson);
    void SetLatestVersion(const nlohmann::json& version);
    // Stores a new administrator mail (given its members as a seeded mail has them; the inDate is
    // issued when absent) and tells every player on the notification channel; answers its inDate.
    std::string PostAdminMail(nlohmann::json mail);
    // Every player in a chat channel gets the notice.
    void PostChatNotice(const std::string& subject, const std::string& message);
    // Closing the chat server takes every member out of its channel.
    void SetChatOpen(bool open);
    // A banned player's lines are refused with the chat error 12. False when no player has the nickname.
    bool SetChatBan(const std::string& nickname, bool banned);
    std::vector<StoredReport> Reports();

    // Withdrawal hooks: hidden during the grace, purged at its end.
    void SetWithdrawnHidden(const std::string& inDate, bool hidden) { social_.SetHidden(inDate, hidden); }
    void PurgeSocialRows(const std::string& inDate) { social_.PurgeAccount(inDate); }

private:
    SocialStores& Stores() { return social_.Stores(); }

    SocialServer& social_;
    MailStore& mail_;
};

}  // namespace service
