// The deploy phase's economy: summoning with battle silver and the grade roll, extra slots, selling
// values, the merge button's automatic merge and the sort button, the doppelganger's placeholder, and the
// tutorial's and the developer console's deploys.
#include <algorithm>

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// The bench cell the tutorial's deploy fills.
constexpr int kGuideTrashX = 7;
constexpr int kGuideTrashY = 1;
// The tutorial step at which running out of summon silver moves it on.
constexpr int kGuideSummonStep = 11;
// The extend button's tutorial step.
constexpr int kGuideExtendStep = 7;

// Units grouped by a key, the groups in the order of their first unit, each keeping the units' order.
template <typename Key>
std::vector<std::pair<int, std::vector<Character*>>> GroupBy(const std::vector<Character*>& units, Key key) {
    // A linear search keeps the groups in order of first appearance, which a sorted map would
    // lose: keys 5, 3, 5 give group 5 with two units, then group 3 with one.
    std::vector<std::pair<int, std::vector<Character*>>> groups;
    for (Character* unit : units) {
        const int value = key(*unit);
        auto group =
            std::find_if(groups.begin(), groups.end(), [value](const auto& g) { return g.first == value; });
        if (group == groups.end())
            groups.push_back({value, {unit}});
        else
            group->second.push_back(unit);
    }
    return groups;
}

}  // namespace

// The balance is checked before anything is taken, so a false return leaves the silver untouched
// and callers can simply stop. A negative cost is refused because subtracting it would add silver;
// a cost of 0 passes and takes nothing.
bool BattleManager::UseCoin(int cost) {
    if (cost < 0 || hasSilver.Value() < cost)
        return false;
    hasSilver.Add(-cost);
    return true;
}

void BattleManager::ShowFormattedToast(const std::string& textKey, const std::vector<std::string>& args) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(
            ExtensionMethods::FormatPlaces(TextManager::Get(textKey), args));
}

// ---- Summons ----

Node* BattleManager::SummonCell() const {
    // Both grids are required even when one would do, so a caller that gets a cell may use either
    // grid without testing it again.
    if (!battleGrid_ || !deployGrid_)
        return nullptr;
    // The field is tried first, but only while its counted units are below the slot limit. The
    // bench takes over when the limit is reached and also when the field has no empty deploy cell.
    Node* fieldCell =
        battleGrid_->DeployCount() < currentDeployCount_ ? battleGrid_->GetEmptyDeployNode() : nullptr;
    return fieldCell ? fieldCell : deployGrid_->GetEmptyDeployNode();
}

// The cell and the hero candidates are settled before the silver is taken, so no path that gives
// up costs anything. Keep that order when adding a new reason to refuse.
void BattleManager::RandomDeploy() {
    if (!battleGrid_ || !deployGrid_)
        return;
    Node* cell = SummonCell();
    if (!cell) {
        ShowToast("Battle/Message/NoDeploySpace");
        return;
    }
    // Holds positions in heroIds rather than ids, because heroLevels is read by the same position.
    // With ids 12, 0, 7 the list is 0, 2, and a roll of 1 picks position 2.
    std::vector<size_t> slots;
    for (size_t i = 0; i < heroIds.size(); ++i) {
        if (heroIds[i] != 0)
            slots.push_back(i);
    }
    // A preset without heroes summons nothing and costs nothing.
    if (slots.empty())
        return;
    if (!UseCoin(sceneValues.deployCost)) {
        // The toast names the currency that is short.
        ShowFormattedToast("Common/Notify/Lack/Curreny", {CostItem::Data(ItemType::Silver, 0).GetName()});
        return;
    }
    size_t slot = slots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))];
    CoreLinks& links = CoreLinks::Current();
    // The guide is asked with the unit count before this summon, and -1 stands for no forced hero.
    // A forced position counts only if it is inside the preset and not empty; that hero then stays
    // at grade 1, while a random one gets its grade from GetGrade.
    const int forced = links.HasGuide() ? links.GuideBattleDeployIdx(battleGrid_->DeployCount()) : -1;
    int grade = 1;
    if (forced >= 0 && static_cast<size_t>(forced) < heroIds.size() &&
        heroIds[static_cast<size_t>(forced)] != 0)
        slot = static_cast<size_t>(forced);
    else
        grade = GetGrade(highRateSummonCount > 0 ? 2 : 1, true, false);
    // A missing level or one below 1 is treated as level 1.
    const int level = slot < heroLevels.size() ? heroLevels[slot] : 1;
    auto record = std::make_shared<Character::Data>(heroIds[slot], std::max(level, 1), grade);
    DeployCharacter(record, *cell, false);
    // Lowered only after GetGrade has read it, so the last boosted summon still passes 2 as its
    // first argument.
    if (highRateSummonCount > 0)
        --highRateSummonCount;
    // The screen is refreshed after the deploy, so the count it shows already includes a hero that
    // landed on the field.
    if (UIManager* screen = Screen()) {
        screen->UpdateDeployCount(battleGrid_->DeployCount(), currentDeployCount_);
        screen->UpdateHighRateSummonCount(highRateSummonCount);
    }
    // The guide now gets the count after the summon. The silver test also sees the balance after
    // payment, so the step moves on as soon as the next summon is out of reach.
    if (links.HasGuide()) {
        links.GuideRandomDeployNext(battleGrid_->DeployCount());
        if (links.GuideStep() == kGuideSummonStep && hasSilver.Value() < sceneValues.deployCost)
            links.GuideNextStep();
    }
    // The first hero on the field is what brings in the doppelganger's placeholder, so this has to
    // follow the deploy.
    UpdateDoppleganger();
    PlaySoundEffect("fx_stage_summon");
}

// ---- Slots and selling ----

int BattleManager::GetAddDeployCost() const {
    const std::vector<int>& prices = sceneValues.addDeployCost;
    if (prices.empty())
        return 0;
    // The index is the number of slots gained since the start. With 3 at the start and 5 now it is
    // 2, the third price; the doppelganger buff makes it 3. Beyond the end of the list the last
    // price repeats.
    int bought = currentDeployCount_ - sceneValues.startDeployCount;
    if (HasDoppelgangerBuff())
        ++bought;
    // Fewer slots than at the start price as the first one: a slot is never free.
    const int last = static_cast<int>(prices.size()) - 1;
    return prices[static_cast<size_t>(std::clamp(bought, 0, last))];
}

// The price comes from the count before the increase, and the count rises only once UseCoin has
// succeeded. An empty price list makes the slot cost 0, which UseCoin accepts.
void BattleManager::AddDeployCount() {
    if (!UseCoin(GetAddDeployCost())) {
        ShowFormattedToast("Common/Notify/Lack/Curreny", {CostItem::Data(ItemType::Silver, 0).GetName()});
        return;
    }
    ++currentDeployCount_;
    if (UIManager* screen = Screen())
        screen->UpdateDeployCount(battleGrid_ ? battleGrid_->DeployCount() : 0, currentDeployCount_);
    AdvanceGuide(MissionType::Dungeon_Clear_1, kGuideExtendStep);
}

int BattleManager::GetTrashVal(int grade) const {
    const std::vector<int>& values = sceneValues.trashVal;
    if (values.empty())
        return 0;
    // Grade 1 reads the first value. Grades below 1 also read the first, and grades beyond the
    // table read the last.
    const int last = static_cast<int>(values.size()) - 1;
    return values[static_cast<size_t>(std::clamp(grade - 1, 0, last))];
}

// ---- The merge and sort buttons ----

std::vector<BattleManager::MergeGroup> BattleManager::MergeGroups(PathGrid& grid) const {
    std::vector<Character*> heroes;
    for (Node* cell : grid.GetCharacterNodes(Character::Side::PLAYER)) {
        Character* unit = cell->character();
        // The tower and the placeholder share the player's side but must not be merged away, so
        // they are left out here and the merge passes need no test for them.
        if (!unit || !unit->data() || unit->IsTower() || unit->data()->resName == DoppleName())
            continue;
        // One unit can be reached through more than one cell; listed twice, it could be merged
        // with itself.
        if (std::find(heroes.begin(), heroes.end(), unit) == heroes.end())
            heroes.push_back(unit);
    }
    std::vector<MergeGroup> groups;
    for (auto& [id, units] : GroupBy(heroes, [](const Character& unit) { return unit.data()->id; })) {
        // Lowest grades come first, and equal grades keep their cell order, so the choice of
        // partner is predictable.
        std::stable_sort(units.begin(), units.end(), [](const Character* a, const Character* b) {
            return a->data()->grade < b->data()->grade;
        });
        groups.push_back({id, std::move(units)});
    }
    return groups;
}

// Both callers take the merged unit out of its group before calling this, so no later pass looks
// at it again.
void BattleManager::MergeInto(Character& keeper, Character& merged) {
    const Character::DataPtr record = merged.data();
    // The cell is emptied only if it still points back at the merged unit; otherwise another unit
    // standing there would be removed.
    Node* cell = merged.node && merged.node->character() == &merged ? merged.node : nullptr;
    keeper.GradeUp(record.get(), false);
    if (cell)
        cell->SetCharacterData(nullptr);
}

// One pass, with the groups changed in place. Each field unit takes at most one bench unit of its
// id and grade, then the bench pairs up what is left; two field units are not merged with each
// other. The result tells AutoMerge whether new grades may have opened further matches.
bool BattleManager::CheckAndMerge(std::vector<MergeGroup>& fieldGroups,
                                  std::vector<MergeGroup>& benchGroups) {
    bool merged = false;
    for (MergeGroup& fieldGroup : fieldGroups) {
        auto bench = std::find_if(benchGroups.begin(), benchGroups.end(),
                                  [&](const MergeGroup& g) { return g.id == fieldGroup.id; });
        if (bench == benchGroups.end())
            continue;
        for (Character* unit : fieldGroup.units) {
            const int grade = unit->data()->grade;
            if (grade >= Character::Data::MaxGradeLevel)
                continue;
            auto partner = std::find_if(bench->units.begin(), bench->units.end(),
                                        [grade](const Character* b) { return b->data()->grade == grade; });
            if (partner == bench->units.end())
                continue;
            Character* benchUnit = *partner;
            // The iterator is not valid after the erase, which is why the unit's pointer is copied
            // out first.
            bench->units.erase(partner);
            MergeInto(*unit, *benchUnit);
            merged = true;
        }
    }
    // The bench pairs up only after the field has chosen, so heroes on the field get first claim
    // on the partners.
    for (MergeGroup& group : benchGroups) {
        if (MergeList(group))
            merged = true;
    }
    return merged;
}

bool BattleManager::MergeList(MergeGroup& group) {
    // The grades as the pass found them, in the order they first appear.
    const auto byGrade = GroupBy(group.units, [](const Character& unit) { return unit.data()->grade; });
    // The grouping is a snapshot, so a keeper that rises during this call is not matched at its
    // new grade until the next pass. Each grade merges one pair per call: of three units of grade
    // 1, the first keeps, the second goes and the third waits.
    bool merged = false;
    for (const auto& [grade, units] : byGrade) {
        if (grade >= Character::Data::MaxGradeLevel || units.size() < 2)
            continue;
        Character* second = units[1];
        group.units.erase(std::find(group.units.begin(), group.units.end(), second));
        MergeInto(*units[0], *second);
        merged = true;
    }
    return merged;
}

void BattleManager::AutoMerge() {
    if (!battleGrid_ || !deployGrid_ || isBattle_)
        return;
    std::vector<MergeGroup> fieldGroups = MergeGroups(*battleGrid_);
    std::vector<MergeGroup> benchGroups = MergeGroups(*deployGrid_);
    // Each merge removes a bench unit from the lists, so the loop must end. A field unit of grade
    // 1 with bench units of grades 1 and 2 takes the first in one pass and, once it stands at 2,
    // the other in the next.
    while (CheckAndMerge(fieldGroups, benchGroups)) {
    }
    deployGrid_->Sort();
}

void BattleManager::SortDeployGrid() {
    if (deployGrid_ && !isBattle_)
        deployGrid_->Sort();
}

// ---- The doppelganger ----

bool BattleManager::HasDoppelgangerBuff() const {
    // The spirit is tested first, so without one the buff total is not asked for.
    return spirit && SpiritBuffTotal(BuffType::Doppelganger) > 0;
}

// The record carries no hero id; the rest of the code recognises the placeholder by its resName
// alone.
Character::DataPtr BattleManager::DopplegangerRecord() const {
    auto record = std::make_shared<Character::Data>();
    record->level = 1;
    record->grade = 1;
    record->side = Character::Side::PLAYER;
    record->resourceSide = Character::Side::PLAYER;
    record->resName = sceneValues.doppleName;
    return record;
}

Node* BattleManager::DopplegangerCell() const {
    if (!battleGrid_)
        return nullptr;
    for (Node* cell : battleGrid_->GetCharacterNodes(Character::Side::PLAYER)) {
        const Character* unit = cell->character();
        if (unit && unit->data() && unit->data()->resName == DoppleName())
            return cell;
    }
    return nullptr;
}

bool BattleManager::isDeployDoppleganger() const {
    return DopplegangerCell() != nullptr;
}

void BattleManager::UpdateDoppleganger() {
    if (!battleGrid_ || !HasDoppelgangerBuff())
        return;
    Node* placeholder = DopplegangerCell();
    // This relies on DeployCount leaving the placeholder out: if it were counted, the count could
    // not be 0 while the placeholder stands, and it would stay on a field without heroes.
    const int counted = battleGrid_->DeployCount();
    if (counted > 0 && !placeholder) {
        if (Node* cell = battleGrid_->GetEmptyDeployNode())
            DeployCharacter(DopplegangerRecord(), *cell, false);
    } else if (counted == 0 && placeholder) {
        placeholder->SetEmpty();
    }
}

// ---- The tutorial's and the developer console's deploys ----

void BattleManager::GuideTrashDeploy() {
    // Uses the second preset hero at grade 1, without cost. An occupied cell ends the call, so
    // repeating it does not stack or replace a unit.
    if (!deployGrid_ || heroIds.size() < 2 || heroIds[1] == 0)
        return;
    Node* cell = deployGrid_->GetNode(kGuideTrashX, kGuideTrashY);
    if (!cell || cell->character())
        return;
    const int level = heroLevels.size() > 1 ? std::max(heroLevels[1], 1) : 1;
    DeployCharacter(std::make_shared<Character::Data>(heroIds[1], level, 1), *cell, false);
}

void BattleManager::CheatDeploy(int heroId) {
    auto slot = std::find(heroIds.begin(), heroIds.end(), heroId);
    // Id 0 marks an empty preset slot, so the search could find it; it has to be refused
    // separately.
    if (heroId == 0 || slot == heroIds.end()) {
        engine::Log::Warning("CheatDeploy: hero {} is not in the battle's preset", heroId);
        return;
    }
    Node* cell = SummonCell();
    if (!cell) {
        ShowToast("Battle/Message/NoDeploySpace");
        return;
    }
    const size_t index = static_cast<size_t>(slot - heroIds.begin());
    const int level = index < heroLevels.size() ? std::max(heroLevels[index], 1) : 1;
    const int grade = GetGrade(1, false, false);
    DeployCharacter(std::make_shared<Character::Data>(heroId, level, grade), *cell, false);
    // A cell from SummonCell implies that both grids exist, so the field can be read here without
    // a test.
    if (UIManager* screen = Screen())
        screen->UpdateDeployCount(battleGrid_->DeployCount(), currentDeployCount_);
    UpdateDoppleganger();
}
