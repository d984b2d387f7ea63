// What the backend asks of the screens above it: refreshing the popups that show its answers, the
// mailbox's part of "receive all", and the red dots. Silent by default (no screen open); the game's
// composition root installs the real links.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"

class BackendLinks {
public:
    // The popups whose shown state follows a backend answer.
    enum class Screen { Mailbox, OptionAccount, Option, Friend };

    virtual ~BackendLinks() = default;

    // Refreshes the popup when it is open.
    virtual void UpdatePopup(Screen /*screen*/) {}
    // The open mailbox adds its local mails to the server's rewards, credits and logs them all; false
    // when no mailbox is open to do it.
    virtual bool ReceiveAllUserMail(const std::vector<CostItem::Data>& /*rewards*/,
                                    const std::string& /*types*/, const std::string& /*idxs*/) {
        return false;
    }
    // Refreshes the red dot of a lock button.
    virtual void UpdateAlert(ContentsCategory /*category*/, ContentsSubCategory /*subCategory*/) {}

    // The installed links, or silent ones.
    static BackendLinks& Current();
    // Installs links (not owned); none restores the silent ones.
    static void Set(BackendLinks* links);
};
