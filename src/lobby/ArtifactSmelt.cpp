// The smelt panel's rules.
#include "lobby/ArtifactSmelt.h"

#include <algorithm>
#include <map>

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "core/AnalyticsManager.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "data/player/ArtifactData.h"
#include "data/player/MissionData.h"
#include "data/player/RewardLog.h"
#include "data/player/SpiritData.h"
#include "data/tables/Artifact.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

namespace {

using TableLookup::Table;

// Runs the fuse, re-roll and break of artifacts over one shared state: the open tab, the selection
// and the chosen potential record. Tap fills that state, the refusal checks read it, and Fuse,
// Reroll and Break act on it. Each action takes its "before" figures first, then changes the
// player's tables, then reads the "after" figures, reports the mission and sends one analytics
// event. Fuse and Break clear the selection near their end, so whatever they need from it is read
// earlier.
const Artifact* Rows() {
    return TableLookup::Chart<Artifact>();
}

int CountOf(int id) {
    const ArtifactData* artifacts = Table<ArtifactData>();
    return artifacts ? artifacts->GetCount(id) : 0;
}

int Balance(const CostItem::Data& cost) {
    DataManager* store = DataManager::Current();
    return store ? store->GetCost(cost) : 0;
}

void Report(MissionType type, int id) {
    if (MissionData* missions = Table<MissionData>())
        missions->UpdateMission(type, id, 1);
}

// The type tells the three actions apart: "0" for a fuse, "1" for a re-roll, "2" for a break. The
// parameters are taken by value so that the type can be put in front of them.
void SendRemnant(const std::string& type, std::vector<AnalyticsManager::LogParam> params) {
    params.insert(params.begin(), {"type", type});
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_remnant", params);
}

// The callback holds its own copy of the reward, so it does not depend on the caller's local
// variable still being alive.
void ShowReward(const CostItem::Data& reward) {
    if (!PopupManager::HasInstance())
        return;
    PopupManager::Instance()->Open<PopupReward>([reward](PopupReward* popup) {
        if (popup)
            popup->SetData(reward, nullptr);
    });
}

// Potential kinds with grades, and values, each joined with ", ".
std::pair<std::string, std::string> PotenTexts(const ArtifactListData& artifact) {
    std::string kinds, values;
    // Both texts follow the order of the lines, so the second kind belongs to the second value. An
    // artifact without lines gives two empty texts.
    for (const ArtifactPotenListData& line : artifact.GetPotenDatas()) {
        kinds = ExtensionMethods::AddParam(
            kinds, EnumNames::ToString(line.buffType) + "_" + std::to_string(line.grade));
        values = ExtensionMethods::AddParam(values, ExtensionMethods::ToFloatText(line.buffVal));
    }
    return {kinds, values};
}

}  // namespace

// Every record is a separate shared object built here, so a later change in the player's table
// does not show in it until it is fetched again.
std::vector<ArtifactSmelt::Record> ArtifactSmelt::Owned() {
    std::vector<Record> records;
    if (const ArtifactData* artifacts = Table<ArtifactData>()) {
        for (ArtifactListData& data : artifacts->GetArtifactDatas())
            records.push_back(std::make_shared<ArtifactListData>(std::move(data)));
    }
    return records;
}

// These are compared with a record's uid, which names one owned artifact, and not with its id,
// which several owned artifacts can share.
std::vector<int> ArtifactSmelt::WornUids() {
    const SpiritData* spirits = Table<SpiritData>();
    return spirits ? spirits->GetEquipArtifactsIds() : std::vector<int>{};
}

// A negative step matches any step of the mission.
bool ArtifactSmelt::GuideAt(int missionType, int step) {
    CoreLinks& links = CoreLinks::Current();
    return links.HasGuide() && static_cast<int>(links.GuideMissionType()) == missionType &&
           (step < 0 || links.GuideStep() == step);
}

std::vector<ArtifactSmelt::Record> ArtifactSmelt::ProduceList() const {
    const std::vector<int> worn = WornUids();
    // Zero means no filter by id. A selection takes precedence over the tutorial's restriction to
    // the first table row.
    int onlyId = selection.empty() ? 0 : selection.front()->id;
    if (selection.empty() && GuideAt(static_cast<int>(MissionType::Artifact_Produce), -1)) {
        const Artifact* rows = Rows();
        onlyId = rows && !rows->rows.empty() ? rows->rows.front().artifact_id : 0;
    }
    std::vector<Record> list;
    for (Record& record : Owned()) {
        if (std::find(worn.begin(), worn.end(), record->uid) != worn.end())
            continue;
        if (onlyId != 0 && record->id != onlyId)
            continue;
        list.push_back(std::move(record));
    }
    return list;
}

// The first record sets the id even when it is itself worn and so dropped. With a need of 3,
// unworn records of ids 7, 7, 9, 7, 7 are cut to the first three 7s; a need of 0 empties the
// selection.
void ArtifactSmelt::TrimForProduce() {
    if (selection.empty())
        return;
    const int id = selection.front()->id;
    const int need = Need();
    const std::vector<int> worn = WornUids();
    std::vector<Record> kept;
    for (const Record& record : selection) {
        const bool isWorn = std::find(worn.begin(), worn.end(), record->uid) != worn.end();
        if (record->id == id && !isWorn && static_cast<int>(kept.size()) < need)
            kept.push_back(record);
    }
    selection = std::move(kept);
}

// The answer points into the table itself and is not a copy. For a row of sort 2 and rating 3 it
// is the first row of sort 2 with rating 4.
const ArtifactInfo* ArtifactSmelt::Successor(const ArtifactInfo& row) {
    const Artifact* rows = Rows();
    if (!rows)
        return nullptr;
    for (const ArtifactInfo& next : rows->rows) {
        if (next.artifact_sort == row.artifact_sort && next.rating == row.rating + 1)
            return &next;
    }
    return nullptr;
}

// The first selected record alone decides the number. It is also 0 when that record has no table
// row.
int ArtifactSmelt::Need() const {
    if (selection.empty() || !selection.front()->info)
        return 0;
    return selection.front()->info->rating_up_cost_artifact;
}

// The order of the tests matters to Fuse, which follows the first record's info and its successor
// without checking them again: an empty answer guarantees that both exist. A top-rated artifact is
// reported as such before the number selected is looked at.
std::string ArtifactSmelt::FuseRefusal() const {
    if (selection.empty())
        return "Artifact/Produce/Message/NoSelect";
    const ArtifactInfo* first = selection.front()->info;
    if (!first || first->rating_up_cost_artifact <= 0 || !Successor(*first))
        return "Artifact/Produce/Message/MaxRating";
    if (static_cast<int>(selection.size()) != Need())
        return "Artifact/Produce/Message/NeedMoreSelect";
    return {};
}

std::string ArtifactSmelt::RerollBlock() const {
    if (!currentPotenData)
        return "Artifact/Poten/Message/NoSelect";
    const std::vector<ArtifactPotenListData> lines = currentPotenData->GetPotenDatas();
    // An artifact without any lines is refused here too, because all_of answers true for an empty
    // list.
    if (std::all_of(lines.begin(), lines.end(), [](const ArtifactPotenListData& l) { return l.isLock; }))
        return "Artifact/Poten/Message/AllLocked";
    if (currentPotenData->GetPotenResetCostData().amount <= 0)
        return "Artifact/Poten/Message/NoPrice";
    return {};
}

// With nothing selected this answers an amount of 0, so Break has to call it before it clears the
// selection.
CostItem::Data ArtifactSmelt::BreakReward() const {
    std::vector<CostItem::Data> yields;
    for (const Record& record : selection)
        yields.push_back(record->GetBreakCostData());
    const std::vector<CostItem::Data> merged = ExtensionMethods::Summary(yields);
    return merged.empty() ? CostItem::Data(ItemType::Artifact_Powder, 0) : merged.front();
}

bool ArtifactSmelt::IsSelected(const ArtifactListData& data) const {
    return std::any_of(selection.begin(), selection.end(),
                       [&data](const Record& r) { return IsSameArtifact(*r, data); });
}

bool ArtifactSmelt::Tap(const Record& data) {
    if (!data)
        return false;
    // The search goes by IsSameArtifact and not by pointer, because the list may hand over a newly
    // built record of an artifact that is already selected.
    auto same = std::find_if(selection.begin(), selection.end(),
                             [&data](const Record& r) { return IsSameArtifact(*r, *data); });
    switch (tab) {
        case ArtifactSmeltTab::Produce:
            if (same != selection.end()) {
                // Removing the first record makes the next one the first, and that one then
                // decides the id and the need.
                selection.erase(same);
            } else if (!selection.empty() && static_cast<int>(selection.size()) >= Need()) {
                return false;
            } else {
                selection.push_back(data);
            }
            return true;
        case ArtifactSmeltTab::Poten:
            currentPotenData = data;
            return true;
        case ArtifactSmeltTab::Break:
            // Break has no upper limit and accepts mixed ids, unlike Produce.
            if (same != selection.end())
                selection.erase(same);
            else
                selection.push_back(data);
            return true;
        default:
            return false;
    }
}

void ArtifactSmelt::TogglePotenLock(int potenIdx) {
    ArtifactData* artifacts = Table<ArtifactData>();
    if (!currentPotenData || !artifacts)
        return;
    artifacts->ArtifactPotenLock(currentPotenData->uid, potenIdx);
    // The held record is a separate object, so it is replaced by a fresh one to show the new lock
    // state. If the artifact is not found, the old record stays.
    if (std::optional<ArtifactListData> fresh = artifacts->GetArtifactData(currentPotenData->uid))
        currentPotenData = std::make_shared<ArtifactListData>(std::move(*fresh));
}

std::string ArtifactSmelt::Fuse() {
    if (std::string refusal = FuseRefusal(); !refusal.empty())
        return refusal;
    ArtifactData* artifacts = Table<ArtifactData>();
    if (!artifacts)
        return "Artifact/Produce/Message/NoSelect";
    // This refers into the selection and must not be used once the selection is cleared; the id,
    // the need and the product are copied out for the later steps.
    const ArtifactListData& first = *selection.front();
    const int id = first.id;
    const int need = Need();
    const int productId = Successor(*first.info)->artifact_id;
    if (GuideAt(static_cast<int>(MissionType::Artifact_Produce), 5))
        CoreLinks::Current().GuideNextStep();
    const std::string usedType = "Artifact_" + std::to_string(id);
    // Taken before the artifacts are used, so that the event can set it against the count kept
    // afterwards.
    const int formerCount = CountOf(id);
    std::vector<int> uids;
    for (const Record& record : selection)
        uids.push_back(record->uid);
    artifacts->Use(uids);
    const CostItem::Data reward(ItemCategory::Artifact, productId, 1);
    // Read after the spending and before the charge, so the difference between before_quan and
    // after_quan comes from the charge alone.
    const int productBefore = CountOf(productId);
    ShowReward(reward);
    std::optional<ArtifactListData> made = artifacts->Charge(productId);
    selection.clear();
    // When the charge hands back no record, the mission is still reported with the product's id.
    Report(MissionType::Artifact_Produce, made ? made->id : productId);
    SendRemnant("0", {{"used_type", usedType},
                      {"former_quan", std::to_string(formerCount)},
                      {"used_quan", std::to_string(need)},
                      {"keep_quan", std::to_string(CountOf(id))},
                      {"reward_type", reward.GetLog()},
                      {"before_quan", std::to_string(productBefore)},
                      {"reward_quan", "1"},
                      {"after_quan", std::to_string(CountOf(productId))}});
    return {};
}

std::string ArtifactSmelt::Reroll() {
    // With nothing chosen the answer is empty, so the caller has no message to show, although
    // RerollBlock has a key for that case.
    if (!currentPotenData)
        return {};
    if (std::string block = RerollBlock(); !block.empty()) {
        // The price is tested again instead of comparing the key, so a record with every line
        // locked and no price is logged as well, even though its key names the locks.
        if (currentPotenData->GetPotenResetCostData().amount <= 0) {
            engine::Log::Error(
                "Artifact re-roll refused: no price const \"artifactpoten_gacha_price_lock_{}\"",
                currentPotenData->LockedCount());
        }
        return block;
    }
    DataManager* store = DataManager::Current();
    ArtifactData* artifacts = Table<ArtifactData>();
    if (!store || !artifacts)
        return {};
    const CostItem::Data price = currentPotenData->GetPotenResetCostData();
    // The balance and the potential texts must be taken now, since the spend changes the one and
    // the reset the others.
    const int balanceBefore = Balance(price);
    const auto [kindsBefore, valuesBefore] = PotenTexts(*currentPotenData);
    // A failed spend shows its own toast.
    if (!store->UseCost(price))
        return {};
    const int uid = currentPotenData->uid;
    artifacts->ResetArtifactPoten(uid);
    // If the artifact is not found the former record stays, so the pointer is still valid for the
    // report and the event below.
    if (std::optional<ArtifactListData> fresh = artifacts->GetArtifactData(uid))
        currentPotenData = std::make_shared<ArtifactListData>(std::move(*fresh));
    Report(MissionType::Artifact_Poten_Gacha, currentPotenData->id);
    if (GuideAt(static_cast<int>(MissionType::Artifact_Poten_Gacha), 5))
        CoreLinks::Current().GuideNextStep();
    const auto [kindsAfter, valuesAfter] = PotenTexts(*currentPotenData);
    // Here the reward fields carry potentials instead of amounts: reward_type and before_quan hold
    // the old kinds and values, reward_quan and after_quan the new ones.
    SendRemnant("1", {{"used_type", price.GetLog()},
                      {"former_quan", std::to_string(balanceBefore)},
                      {"used_quan", std::to_string(price.amount)},
                      {"keep_quan", std::to_string(Balance(price))},
                      {"reward_type", kindsBefore},
                      {"before_quan", valuesBefore},
                      {"reward_quan", kindsAfter},
                      {"after_quan", valuesAfter}});
    return {};
}

std::string ArtifactSmelt::Break() {
    ArtifactData* artifacts = Table<ArtifactData>();
    if (selection.empty() || !artifacts)
        return {};
    // Groups by artifact id, in order of first appearance.
    std::vector<std::pair<int, int>> groups;
    // Selected ids 4, 9, 4 become the groups (4, 2) and (9, 1), and used_quan then reads "2, 1".
    for (const Record& record : selection) {
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == record->id; });
        if (group == groups.end())
            groups.emplace_back(record->id, 1);
        else
            ++group->second;
    }
    std::string usedType, former, used, keep;
    for (const auto& [id, size] : groups) {
        usedType = ExtensionMethods::AddParam(usedType, "Artifact_" + std::to_string(id));
        // The former counts are read before the artifacts are used and the kept counts after, both
        // in group order, so the positions in the joined texts match.
        former = ExtensionMethods::AddParam(former, std::to_string(CountOf(id)));
        used = ExtensionMethods::AddParam(used, std::to_string(size));
    }
    const CostItem::Data reward = BreakReward();
    std::vector<int> uids, ids;
    for (const Record& record : selection) {
        uids.push_back(record->uid);
        ids.push_back(record->id);
    }
    artifacts->Use(uids);
    for (const auto& group : groups)
        keep = ExtensionMethods::AddParam(keep, std::to_string(CountOf(group.first)));
    if (GuideAt(static_cast<int>(MissionType::Artifact_Poten_Disassemble), 5))
        CoreLinks::Current().GuideNextStep();
    const RewardLog log = ExtensionMethods::ToRewardLog({reward}, false);
    ShowReward(reward);
    // The mission is reported once for each artifact, not for each group: ids 4, 9, 4 give three
    // reports.
    for (int id : ids)
        Report(MissionType::Artifact_Poten_Disassemble, id);
    selection.clear();
    SendRemnant("2", {{"used_type", usedType},
                      {"former_quan", former},
                      {"used_quan", used},
                      {"keep_quan", keep},
                      {"reward_type", log.types},
                      {"before_quan", log.before},
                      {"reward_quan", log.amount},
                      {"after_quan", log.after}});
    return {};
}
