// Chat reports of the game-backend service.
#include "backend/BackendChatManager.h"

void BackendChatManager::ReportSelf(const std::string& reason, const std::string& text) {
    reports.push_back({reason, text});
}
