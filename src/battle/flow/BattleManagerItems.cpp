// What the battle hands the player inside a battle: offer rewards (silver, summon boosts, grade-ups,
// slots, lives, items for the bench), the tutorial's and the console's equipment, a deal's cost buff on
// the rounds it runs, and the developer console's round buttons.
#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "data/tables/Battle.h"
#include "data/tables/Equip.h"
#include "data/tables/Item.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// What a summon-boost item adds to the summons that start a grade higher; 0 for other items.
int SummonBoostOf(ItemType type) {
    switch (type) {
        case ItemType::Hero_RatingUp_Summon_2:
            return 2;
        case ItemType::Hero_RatingUp_Summon_4:
            return 4;
        case ItemType::Hero_RatingUp_Summon_6:
            return 6;
        default:
            return 0;
    }
}

// The smallest round among a stage's Battle rows; 0 without one.
int FirstStageRound(BattleType battleType, int chapter, int stage) {
    Battle* battles = TableLookup::Chart<Battle>();
    if (!battles)
        return 0;
    // 0 doubles as "nothing found yet", so the first matching row is taken whatever its round.
    // Rows with rounds 3, 1, 2 give 1.
    int first = 0;
    for (const BattleInfo& row : battles->rows) {
        if (row.dungeon_type == DungeonType::Stage && row.battle_type == battleType &&
            row.chapter == chapter && row.stage == stage && (first == 0 || row.round < first))
            first = row.round;
    }
    return first;
}

}  // namespace

// ---- Rewards in battle ----

void BattleManager::RewardBattleItem(const CostItem::Data& reward) {
    // The table row is looked up before anything is handed out, so an unknown reward changes
    // nothing and shows no toast. Categories other than these three are ignored without a warning.
    switch (reward.category) {
        case ItemCategory::Currency:
        case ItemCategory::BattleItem: {
            Item* items = TableLookup::Chart<Item>();
            if (!items || !items->GetFirst(reward.itemType)) {
                engine::Log::Warning("RewardBattleItem: no Item row for {}; nothing is given",
                                     reward.GetLog());
                return;
            }
            if (reward.itemType == ItemType::Silver) {
                ChargeCoin(reward.amount);
            } else if (const int boost = SummonBoostOf(reward.itemType); boost > 0) {
                // Boosts add up: with 1 left, an item worth 4 makes 5. RandomDeploy uses up one
                // per summon.
                highRateSummonCount += boost;
                if (UIManager* screen = Screen())
                    screen->UpdateHighRateSummonCount(highRateSummonCount);
            } else if (reward.itemType == ItemType::Hero_RatingUp_Random) {
                GradeUpRandomHero();
            } else if (reward.itemType == ItemType::Slot_Expansion) {
                // This is the same count that a bought slot raises, so the free slot also moves
                // GetAddDeployCost one price along.
                ++currentDeployCount_;
                if (UIManager* screen = Screen())
                    screen->UpdateDeployCount(battleGrid_ ? battleGrid_->DeployCount() : 0,
                                              currentDeployCount_);
            } else if (reward.itemType == ItemType::Life_Recovery) {
                // Goes through SetCurrentLife so that the number on the screen follows.
                SetCurrentLife(currentLife_ + 1);
            } else {
                // Whatever has no immediate effect above becomes an item to be placed.
                DeployBattleItem(BattleItem::Data(reward, false));
            }
            ShowFormattedToast("Battle/Message/RewardBattleItem", {reward.GetName()});
            break;
        }
        case ItemCategory::BattleEquipment: {
            Equip* equips = TableLookup::Chart<Equip>();
            // Equipment is identified by typeId, unlike the branch above, which looks its row up
            // by itemType.
            if (!equips || !equips->Get(reward.typeId)) {
                engine::Log::Warning("RewardBattleItem: no Equip row {}; nothing is given", reward.typeId);
                return;
            }
            DeployBattleItem(BattleItem::Data(reward, true));
            ShowFormattedToast("Battle/Message/RewardEquipment", {reward.GetName()});
            break;
        }
        default:
            break;
    }
}

void BattleManager::GradeUpRandomHero() {
    if (!battleGrid_)
        return;
    // Heroes that can still rise (never the doppelganger's placeholder or the tower).
    std::vector<Character*> heroes;
    // Units at the highest grade are filtered out before the roll, so the pick cannot land on a
    // hero that has nothing to gain.
    for (Node* cell : battleGrid_->GetCharacterNodes(Character::Side::PLAYER)) {
        Character* unit = cell->character();
        if (!unit || !unit->data() || unit->IsTower() || unit->data()->resName == DoppleName() ||
            unit->data()->grade >= Character::Data::MaxGradeLevel)
            continue;
        // A unit reached through several cells is listed once; otherwise it would have a better
        // chance than the others.
        if (std::find(heroes.begin(), heroes.end(), unit) == heroes.end())
            heroes.push_back(unit);
    }
    if (heroes.empty())
        return;
    Character* picked =
        heroes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(heroes.size())))];
    // Null because no second unit is used up here, whereas MergeInto passes the record of the
    // merged one.
    picked->GradeUp(nullptr, true);
}

void BattleManager::RandomDeployEquipment(EquipmentType type) {
    Equip* equips = TableLookup::Chart<Equip>();
    // A missing table and a missing row both end as null, so one test covers them.
    const EquipInfo* row = equips ? equips->GetInfo(type, 1) : nullptr;
    if (!row) {
        engine::Log::Warning("RandomDeployEquipment: no tier-1 Equip row of kind {}", static_cast<int>(type));
        return;
    }
    DeployBattleItem(
        BattleItem::Data(CostItem::Data(ItemCategory::BattleEquipment, row->equip_id, 1), false));
}

// ---- A deal's cost buff ----

void BattleManager::CostBuff(const BuffInfo& buff, int rounds) {
    // The buff and its rounds are stored before ApplyCostBuff, which reads both. Accepting the
    // deal already uses one round: with 2 rounds it acts now and once more at the next NextStage,
    // then it is dropped.
    costBuff = buff;
    costRound = rounds;
    // Accepted in the deploy phase: the enemies it burdens are the ones standing on the field now.
    if (!isBattle_)
        RebuildEnemyList();
    ApplyCostBuff();
}

void BattleManager::ApplyCostBuff() {
    if (!costBuff)
        return;
    switch (costBuff->buff_type) {
        case BuffType::Enemy_Tier_Increase_Val:
        case BuffType::Enemy_LevelUp:
            // The list must match the units now on the field, so each caller rebuilds it where the
            // board may have changed. The records are changed first, and UpdateData then lets the
            // units take over the new values.
            for (Character* unit : others) {
                if (!unit->data())
                    continue;
                // The grade is clamped after the increase, so a unit already at the top stays
                // there; the level has no such limit here.
                if (costBuff->buff_type == BuffType::Enemy_Tier_Increase_Val)
                    unit->data()->grade = Character::Data::ClampGrade(unit->data()->grade + 1);
                else
                    unit->data()->level += 1;
            }
            for (Character* unit : others)
                unit->UpdateData(true);
            break;
        case BuffType::Life_Decrease_Val:
            // The fraction of the buff value is cut off, so 1.9 takes one life, and the result
            // stops at 0.
            SetCurrentLife(std::max(0, currentLife() - static_cast<int>(costBuff->buff_val)));
            break;
        default:
            break;
    }
    // Counted after the effect, so a deal of 1 round still acts once. Kinds without an effect
    // above also run down and are dropped here.
    if (--costRound <= 0)
        costBuff.reset();
}

// ---- The developer console's round buttons ----

void BattleManager::RoundUp() {
    if (currentDungeonType != DungeonType::Stage || isBattle_ || !IsDeployPhase())
        return;
    // The test is strict because NextStage raises the round first: called on the last round, it
    // would clear the stage and pay its rewards.
    if (currentRound < LastRound())
        NextStage();
}

void BattleManager::RoundDown() {
    if (currentDungeonType != DungeonType::Stage || isBattle_ || !IsDeployPhase())
        return;
    // On the first round there is nothing to go back to, so the button does nothing.
    if (currentRound > FirstStageRound(currentBattleType, currentChapter, currentStage)) {
        // NextStage adds 1 again, so taking off 2 lands one round back: round 5 becomes 3, then 4.
        // Going through NextStage sets up the board, lives and offers just as after a win.
        currentRound -= 2;
        NextStage();
    }
}
