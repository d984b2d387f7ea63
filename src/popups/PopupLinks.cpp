// The popups' links to the lobby.
#include "popups/PopupLinks.h"

namespace {

PopupLinks silentLinks;
PopupLinks* installedLinks = nullptr;

}  // namespace

PopupLinks& PopupLinks::Current() {
    return installedLinks ? *installedLinks : silentLinks;
}

void PopupLinks::Set(PopupLinks* links) {
    installedLinks = links;
}
