// What the feature popups ask of the lobby and its feature locks beyond the core's links: the red dots of
// the lobby's buttons. Silent by default (no lobby); the game's composition root installs the real links.
#pragma once

#include "data/tables/EconomyEnums.h"

class PopupLinks {
public:
    virtual ~PopupLinks() = default;

    // ContentsLockManager.UpdateAlert: refreshes the red dot of a lock button when the lock manager exists.
    virtual void UpdateAlert(ContentsCategory /*category*/, ContentsSubCategory /*subCategory*/) {}

    // The installed links, or silent ones.
    static PopupLinks& Current();
    // Installs links (not owned); none restores the silent ones.
    static void Set(PopupLinks* links);
};
