// The core's calls into later subsystems.
#include "core/CoreLinks.h"

namespace {
CoreLinks silentLinks;
CoreLinks* installedLinks = nullptr;
}  // namespace

CoreLinks& CoreLinks::Current() {
    return installedLinks ? *installedLinks : silentLinks;
}

void CoreLinks::Set(CoreLinks* links) {
    installedLinks = links;
}
