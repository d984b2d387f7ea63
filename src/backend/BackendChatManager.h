// Chat of the game-backend service: the reports the game files about itself.
#pragma once

#include <string>
#include <vector>

#include "engine/Singleton.h"

class BackendChatManager : public engine::Singleton<BackendChatManager> {
public:
    struct Report {
        std::string reason;
        std::string text;
    };

    // The last join of the public channel failed (the save queue then asks for the server status).
    bool failConnect = false;

    // Queues a chat report of the player's own nickname with the reason and the text.
    void ReportSelf(const std::string& reason, const std::string& text);
    // Reports queued and not yet sent.
    const std::vector<Report>& pendingReports() const { return reports; }

private:
    std::vector<Report> reports;
};
