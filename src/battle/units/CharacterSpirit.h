// The player's spirit in a battle: bound to the spirit record, it casts its active skill when asked,
// runs its passives and the buffs of its artifacts on timers during a fight, and answers the spirit
// values that battle rules read.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/Character.h"
#include "data/player/PlayerListRecords.h"

namespace engine {
class GameObject;
}

struct SpiritAttackInfo;

class CharacterSpirit : public Character {
public:
    // One attack slot of the spirit: its row built from a spirit attack row at a level, with the
    // skill's buff kind, time and value.
    struct SpiritAttack : Character::AttackData {
        void SetInfo(const SpiritAttackInfo& row, int level);
        // No row, and no buff kind, time or value left from an earlier binding.
        void ClearInfo();

    private:
        std::shared_ptr<const AttackInfo> row_;
    };

    CharacterSpirit();
    // The unit class factory of the spirit's template.
    static Character* Create(engine::GameObject& root);

    std::optional<SpiritListData> spiritData;
    SpiritAttack active1;
    SpiritAttack active2;
    // The active slot in use.
    SpiritAttack* active = &active1;
    SpiritAttack passive1;
    SpiritAttack passive2;
    std::vector<BuffInfo> artifactBuffs;
    // Starts the skill button's cool-down (the battle screen's); once per cast.
    std::function<void()> skillCool;

    using Character::SetData;
    // Binds the spirit record: the active and passive slots, the size, the artifact buffs.
    void SetData(const SpiritListData& spirit);
    // The spirit value of a kind: the passives' and artifact buffs' values, with the placement rules of
    // Place_Many_DMG_INC and Place_Few_DMG_INC.
    float GetBuffs(BuffType type) const;
    // The first artifact buff of that kind, or none.
    const BuffInfo* GetBuffInfo(BuffType type) const;
    // Casts the active skill at the best cell for it.
    void DoSkill();
    // Casts the active skill at the field cell under a world point, or at the best cell off the board.
    void DoSkill(engine::Vector3 worldPoint);

    // Starts the passive and artifact timers of a fight (the spirit has no fight loop of its own).
    void StartBattle() override;
    using Character::Attack;
    // The active skill's swing on the aimed cell.
    engine::Routine Attack(AttackData& attackData, Node* attackNode, Direction direction) override;

private:
    engine::Routine PassiveRoutine(SpiritAttack& passive);
    engine::Routine ArtifactRoutine(BuffInfo artifactBuff);
    // Hands an artifact buff to the units it is for: a debuff to every enemy, anything else to every
    // player unit on the field.
    void GiveArtifactBuff(const BuffInfo& artifactBuff);
    void BindSlot(int attackId, int level, SpiritAttack& slot);
    void StartCast(Node* cell, Direction direction);
    void StopTimers();
    engine::RoutineHandle Run(engine::Routine routine);

    std::vector<engine::RoutineHandle> timers_;
};
