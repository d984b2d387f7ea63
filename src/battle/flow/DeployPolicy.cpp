// The plain deploy phase.
#include "battle/flow/DeployPolicy.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"

namespace {

// The cells of the deploy rows holding a hero that may be dragged (not the doppelganger's placeholder).
std::vector<Node*> HeroCells(const BattleManager& battle, PathGrid* grid) {
    std::vector<Node*> cells;
    if (!grid)
        return cells;
    for (Node* cell : grid->nodeList()) {
        Character* unit = cell->character();
        if (cell->gridY > grid->deployLineNum || !unit || !unit->data() || !unit->IsDraggable())
            continue;
        if (unit->data()->resName == battle.DoppleName())
            continue;
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace

bool DeployPolicy::PlayDeployPhase(BattleManager& battle) {
    // Items are used before the summons so that they leave the bench's room to heroes, and again after,
    // for the heroes just placed.
    UseItems(battle);
    SummonAll(battle);
    MergePairs(battle);
    FillField(battle);
    UseItems(battle);
    if (UIManager::HasInstance()) {
        UIManager::Instance()->ClickBattle();
        return battle.isBattle();
    }
    return battle.StartBattle();
}

void DeployPolicy::SummonAll(BattleManager& battle) {
    // Each summon pays; one that pays nothing found no room or no hero.
    while (battle.hasSilver.Value() >= battle.sceneValues.deployCost) {
        const int before = battle.hasSilver.Value();
        battle.RandomDeploy();
        if (battle.hasSilver.Value() == before)
            return;
    }
}

bool DeployPolicy::Drop(Node& from, Node& to) {
    Character* unit = from.character();
    if (!unit || !unit->data())
        return false;
    Character::DataPtr record = unit->data();
    from.ClearCharacter();
    Character::DataPtr left = to.SetCharacterData(record);
    if (!left)
        return true;
    // The hand puts back what the drop refused or what a swap handed over.
    from.SetCharacterData(left);
    return left != record;
}

bool DeployPolicy::MergeOnePair(BattleManager& battle) {
    std::vector<Node*> cells = HeroCells(battle, battle.BattleGrid());
    for (Node* cell : HeroCells(battle, battle.DeployGrid()))
        cells.push_back(cell);
    for (int grade = 1; grade < Character::Data::MaxGradeLevel; ++grade) {
        for (size_t i = 0; i < cells.size(); ++i) {
            const Character::Data& first = *cells[i]->character()->data();
            if (first.grade != grade)
                continue;
            for (size_t j = i + 1; j < cells.size(); ++j) {
                if (!cells[j]->character()->data()->IsMergeEqual(first))
                    continue;
                // The later cell's hero is dropped on the earlier one: a field hero keeps its place.
                if (Drop(*cells[j], *cells[i]))
                    return true;
            }
        }
    }
    return false;
}

void DeployPolicy::MergePairs(BattleManager& battle) {
    while (MergeOnePair(battle)) {
    }
}

void DeployPolicy::FillField(BattleManager& battle) {
    PathGrid* field = battle.BattleGrid();
    if (!field)
        return;
    while (field->DeployCount() < battle.currentDeployCount()) {
        Node* target = field->GetEmptyDeployNode();
        std::vector<Node*> bench = HeroCells(battle, battle.DeployGrid());
        if (!target || bench.empty())
            return;
        Node* best = bench.front();
        for (Node* cell : bench) {
            if (cell->character()->data()->grade > best->character()->data()->grade)
                best = cell;
        }
        if (!Drop(*best, *target))
            return;
    }
}

void DeployPolicy::UseItems(BattleManager& battle) {
    PathGrid* bench = battle.DeployGrid();
    if (!bench)
        return;
    for (Node* cell : bench->nodeList()) {
        if (!cell->battleItem)
            continue;
        // Only field heroes: a field cell hands back what its hero does not take, where a bench cell would
        // lay the item beside its hero.
        std::vector<Node*> heroes = HeroCells(battle, battle.BattleGrid());
        std::stable_sort(heroes.begin(), heroes.end(), [](const Node* a, const Node* b) {
            return a->character()->data()->grade > b->character()->data()->grade;
        });
        // Lifted as a drag lifts it; a hero that refuses it hands it back.
        std::optional<BattleItem::Data> item = cell->battleItem->battleItemData;
        cell->ClearBattleItem();
        for (Node* hero : heroes) {
            item = hero->SetBattleItem(std::move(item));
            if (!item)
                break;
        }
        if (item)
            cell->SetBattleItem(std::move(item));
    }
}
