// The backend's calls into the screens above it.
#include "backend/BackendLinks.h"

namespace {
BackendLinks silentLinks;
BackendLinks* installedLinks = nullptr;
}  // namespace

BackendLinks& BackendLinks::Current() {
    return installedLinks ? *installedLinks : silentLinks;
}

void BackendLinks::Set(BackendLinks* links) {
    installedLinks = links;
}
