// What the application core asks of the lobby, the tutorial, the feature locks, the feature popups and
// the battle: the calls its widgets and shortcuts make into later subsystems. Every call does nothing
// (or answers "absent") by default; the game's wiring installs its own with Set.
#pragma once

#include <string>

#include "data/tables/EconomyEnums.h"
#include "data/tables/ItemType.h"

class CoreLinks {
public:
    virtual ~CoreLinks() = default;

    // ---- tutorial (GuideManager), absent unless it exists
    virtual bool HasGuide() const { return false; }
    virtual MissionType GuideMissionType() const { return MissionType::None; }
    virtual void HideFinger() {}
    virtual void RewardNext(int /*idx*/) {}
    // Closes the tutorial's message popup when it is open.
    virtual void CloseGuideMessage() {}

    // ---- feature locks (ContentsLockManager)
    virtual bool HasContentsLock() const { return false; }
    virtual void UpdateContents() {}

    // ---- lobby (MainManager and its pages)
    virtual bool HasLobby() const { return false; }
    virtual void GoBattlePage() {}
    virtual void GoDungeonPage() {}
    virtual void GoHeroPage(int /*tab*/) {}
    virtual void GoShopPage(ItemType /*type*/) {}
    // 0 main, 1 produce, 2 potential, 3 break view of the artifact smelt.
    virtual void OpenArtifactSmelt(int /*view*/) {}
    // The battle page's battle button.
    virtual void ClickBattle() {}

    // ---- feature popups
    virtual void OpenMissionDailyTab() {}
    virtual void OpenAttendance() {}
    virtual void OpenRoulette() {}

    // ---- battle: the silver counter while a battle runs
    virtual bool HasBattle() const { return false; }
    virtual int BattleSilver() const { return 0; }

    // The installed links, or silent ones.
    static CoreLinks& Current();
    // Installs links (not owned); none restores the silent ones.
    static void Set(CoreLinks* links);
};
