// The rules of the hero page's smelt panel, apart from its views: the open tab, the selection that the
// Produce and Break tabs share, the artifact chosen on the Poten tab, and the fuse, re-roll and break
// with their refusals, rewards, mission reports and analytics events. A fuse or a break spends exactly
// the selected artifacts; nothing is spent or removed when it is refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "data/player/PlayerListRecords.h"

struct ArtifactInfo;

KESTRAVA_ENUM(ArtifactSmeltTab, Main = 0, Produce = 1, Poten = 2, Break = 3)

class ArtifactSmelt {
public:
    using Record = std::shared_ptr<ArtifactListData>;

    ArtifactSmeltTab tab = ArtifactSmeltTab::Main;
    // The selection of the Produce and Break tabs.
    std::vector<Record> selection;
    // The artifact chosen on the Poten tab.
    Record currentPotenData;

    // Every owned artifact, in storage order.
    static std::vector<Record> Owned();
    // What the Produce list offers: unworn artifacts, of the first selected one's id once one is picked
    // (during the tutorial's fuse mission only those of the first Artifact row).
    std::vector<Record> ProduceList() const;
    // Keeps only what a fuse may take: unworn artifacts of the first one's id, at most `need` of them.
    void TrimForProduce();

    // The row of the same sort one rating up; none at the top rating.
    static const ArtifactInfo* Successor(const ArtifactInfo& row);
    // Artifacts a fuse of the selection takes; 0 with nothing selected.
    int Need() const;
    // The reason a fuse cannot start, as a text key; empty when it can.
    std::string FuseRefusal() const;
    // The re-roll's refusal for the chosen artifact (a missing price, every line locked); empty when it
    // can be paid for.
    std::string RerollBlock() const;
    // The summed powder a break of the selection yields.
    CostItem::Data BreakReward() const;

    // A list tap on the Produce, Poten or Break tab; answers whether the panel must be redrawn.
    bool Tap(const Record& data);
    // Flips a potential lock of the chosen artifact.
    void TogglePotenLock(int potenIdx);

    // Each answers the refusal's text key (shown by the caller), or empty after doing the work.
    std::string Fuse();
    std::string Reroll();
    std::string Break();

    bool IsSelected(const ArtifactListData& data) const;

private:
    static std::vector<int> WornUids();
    static bool GuideAt(int missionType, int step);
};
