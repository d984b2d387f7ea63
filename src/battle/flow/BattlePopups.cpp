// The battle's calls into the feature popups.
#include "battle/flow/BattlePopups.h"

namespace {
BattlePopups silentPopups;
BattlePopups* installedPopups = nullptr;
}  // namespace

BattlePopups& BattlePopups::Current() {
    return installedPopups ? *installedPopups : silentPopups;
}

void BattlePopups::Set(BattlePopups* popups) {
    installedPopups = popups;
}
