// A unit's fight numbers and swing: damage rolls, taking hits, healing, mana, buff hooks and reactions,
// and the attack sequence with its hits, shots, effects and cooldown.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Rand.h"
#include "base/Util.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/Effect.h"
#include "battle/units/EffectDamageNum.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "battle/units/Projectile.h"
#include "core/LayoutExtensions.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Hero.h"
#include "data/tables/TableLookup.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SkeletonAnimation.h"

using ExtensionMethods::AddPercent;
using ExtensionMethods::IsSuccess;
using ExtensionMethods::RemovePercent;

namespace {

// floor(v) as an int, held inside the int range (a huge buff value must not overflow the cast).
int FloorToInt(float v) {
    const float floored = std::floor(v);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also
    // lands here instead of reaching the cast.
    if (!(floored > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    // The largest int rounds up to 2147483648 as a float, which itself does not fit, so equality
    // has to be caught too.
    if (floored >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

// Confusion, Berserk and Dominate may lie on a unit as buff or debuff; either counts.
bool Holds(const Character& unit, BuffType type) {
    return unit.buff.HasBuff(type) || unit.buff.HasDebuff(type);
}

// True when the unit's actions stop telling friend from foe. Callers turn this into Side::NONE,
// which UnitsOn reads as everyone.
bool ReachesEverySide(const Character& unit) {
    return unit.confused || Holds(unit, BuffType::Confusion) || Holds(unit, BuffType::Berserk);
}

// Fractions are dropped after summing: buff values of 1.5 and 1.4 total 2.9 and count as 2. A
// missing owner counts as 0.
int FlooredBuff(const Character* owner, BuffType type) {
    return owner ? FloorToInt(owner->buff.GetBuffVal(type)) : 0;
}

BattleBoard* Board() {
    return BattleBoard::Current();
}

bool InBattle() {
    BattleBoard* board = Board();
    return board && board->isBattle();
}

PathGrid* FieldGrid() {
    BattleBoard* board = Board();
    return board ? board->BattleGrid() : nullptr;
}

// Reads 0 outside a battle board, so callers can add it unconditionally.
float WorldTreeStat(WorldTreeStatusType type) {
    BattleBoard* board = Board();
    return board ? board->GetWorldTreeStat(type) : 0.0f;
}

// The spirit's total of a kind; 0 without a spirit.
float SpiritTotal(BuffType type) {
    BattleBoard* board = Board();
    return board && board->HasSpirit() ? board->SpiritBuffTotal(type) : 0.0f;
}

// The attribute a hero-table record takes from its Hero row; other records have none.
CharacterAttribute AttributeOf(const Character& unit) {
    const Character::DataPtr& record = unit.data();
    if (!record || record->resourceSide != Character::Side::PLAYER)
        return CharacterAttribute::None;
    Hero* heroes = TableLookup::Chart<Hero>();
    const HeroInfo* row = heroes ? heroes->Get(record->id) : nullptr;
    return row ? row->attribute : CharacterAttribute::None;
}

// The percentage a unit adds to its own damage through buffs tied to its attribute: an INC of 20
// and a DEC of 5 give 15. Units without a Hero row get 0.
float AttributeBonus(const Character& unit) {
    const CharacterBuff& book = unit.buff;
    auto pair = [&book](BuffType inc, BuffType dec) { return book.GetBuffVal(inc) - book.GetDebuffVal(dec); };
    switch (AttributeOf(unit)) {
        case CharacterAttribute::White:
            return pair(BuffType::DMG_Attribute_White_INC, BuffType::DMG_Attribute_White_DEC);
        case CharacterAttribute::Black:
            return pair(BuffType::DMG_Attribute_Black_INC, BuffType::DMG_Attribute_Black_DEC);
        case CharacterAttribute::Blue:
            return pair(BuffType::DMG_Attribute_Blue_INC, BuffType::DMG_Attribute_Blue_DEC);
        case CharacterAttribute::Red:
            return pair(BuffType::DMG_Attribute_Red_INC, BuffType::DMG_Attribute_Red_DEC);
        case CharacterAttribute::Yellow:
            return pair(BuffType::DMG_Attribute_Yellow_INC, BuffType::DMG_Attribute_Yellow_DEC);
        default:
            return 0;
    }
}

bool IsBossRecord(const Character& unit) {
    return unit.data() && unit.data()->enemyType == EnemyType::Boss;
}

// The uses a unit may hold a spent-on-use bonus for: the next normal attack or the next skill.
float SpendNextBonus(Character& owner, BuffType type) {
    if (!owner.buff.HasBuff(type))
        return 0;
    // The value is read before the removal. Buffs of a kind merge into one entry, so removing that
    // entry spends the whole sum.
    const float value = owner.buff.GetBuffVal(type);
    owner.buff.RemoveBuff(type);
    return value;
}

void PlayEffectAt(const std::string& path, engine::Vector3 position, int depth) {
    BattleBoard* board = Board();
    // An empty path means that the attack has no such effect.
    if (path.empty() || !board)
        return;
    if (Effect* effect = board->GetEffect(path))
        effect->Play(position, Character::Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f, depth);
}

void PlayHealAura(Character& unit) {
    BattleBoard* board = Board();
    if (!board)
        return;
    // Healing borrows the aura of the HP_INC kind.
    if (Effect* effect = board->GetBuffKindEffect(BuffType::HP_INC, unit))
        effect->Play(unit.position(), Character::Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f, unit.depth);
}

// The units standing on the cells, in cell order: of that side, or every unit when side is NONE.
std::vector<Character*> UnitsOn(const std::vector<Node*>& cells, Character::Side side) {
    std::vector<Character*> units;
    for (Node* cell : cells) {
        Character* unit = cell ? cell->character() : nullptr;
        // A cell listed twice yields its unit twice, so callers that must reach each unit once
        // have to drop repeats.
        if (unit && (side == Character::Side::NONE || unit->side == side))
            units.push_back(unit);
    }
    return units;
}

// Appends to the area without checking for cells it already holds.
void AppendArea(std::vector<Node*>& area, const PathGrid& grid, const Node& centre, RangeType type,
                int range) {
    std::vector<Node*> around = grid.GetRangeNodes(centre.gridX, centre.gridY, type, range,
                                                   Util::GetDirectionArr(Character::Direction::None));
    area.insert(area.end(), around.begin(), around.end());
}

// Keeps the first occurrence and the order, so an attack cell placed at the front stays there. The
// search is quadratic, which suits lists of a few cells.
template <typename T>
void RemoveRepeats(std::vector<T*>& list) {
    std::vector<T*> unique;
    for (T* item : list) {
        if (std::find(unique.begin(), unique.end(), item) == unique.end())
            unique.push_back(item);
    }
    list = std::move(unique);
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// ---- The attack record ----

Character::AttackData::AttackData(const AttackData& attackData, float damagePercent)
    : AttackData(attackData) {
    // The scaled row is owned through a shared pointer and info points into it, so copies of this
    // record keep the row alive. A record without a row stays without one.
    if (attackData.info) {
        scaledInfo_ = std::make_shared<const AttackInfo>(*attackData.info, damagePercent);
        info = scaledInfo_.get();
    }
}

// Copies the record's paths and timings, then puts another owner and a scaled copy of the given
// row in place. The caller's attackInfo may go away afterwards.
Character::AttackData::AttackData(const AttackData& attackData, Character* character,
                                  const AttackInfo& attackInfo, float damagePercent)
    : AttackData(attackData) {
    owner = character;
    scaledInfo_ = std::make_shared<const AttackInfo>(attackInfo, damagePercent);
    info = scaledInfo_.get();
}

bool Character::AttackData::IsSkill() const {
    return info && info->attack_grade == AttackGrade::Skill;
}

// Only skills gain from Range_Extend: a search range of 2 with a bonus of 1.5 gives 3 for a skill
// and stays 2 for a normal attack.
int Character::AttackData::GetRange() const {
    if (!info)
        return 0;
    return info->search_range + (IsSkill() ? FlooredBuff(owner, BuffType::Range_Extend) : 0);
}

int Character::AttackData::GetTargetRange() const {
    if (!info)
        return 0;
    return info->target_range + (IsSkill() ? FlooredBuff(owner, BuffType::Range_Extend) : 0);
}

int Character::AttackData::GetHitCount() const {
    if (!info)
        return 0;
    return info->attack_hit_count + (IsSkill() ? FlooredBuff(owner, BuffType::Hit_Plus) : 0);
}

// OrderedTargets reads a result of 0 or less as no limit.
int Character::AttackData::GetTargetCount() const {
    if (!info)
        return 0;
    return info->target_count + (IsSkill() ? FlooredBuff(owner, BuffType::Target_Plus) : 0);
}

// Works out whom the attack may strike, falling back step by step: no owner gives ENEMY, and no
// row is treated like damage aimed at enemies. A confused or berserk owner gives NONE, meaning
// both sides, and that check comes before Dominate is considered.
Character::Side Character::AttackData::TargetSide() const {
    if (!owner)
        return Side::ENEMY;
    if (!info)
        return ExtensionMethods::TargetSide(owner->side, AttackTargetType::Enemy, false, AttackType::Damage);
    if (ReachesEverySide(*owner))
        return Side::NONE;
    return ExtensionMethods::TargetSide(owner->side, info->target_type, Holds(*owner, BuffType::Dominate),
                                        AttackType::Damage);
}

// Rolls one hit. The crit, the random bonus and the spending of a next-use bonus all happen
// inside, so two calls for the same hit would give different numbers and could use up a buff. A
// blind owner rolls 0 without a crit.
Character::DamageData Character::AttackData::GetDamage(bool isBoss) const {
    if (!owner || !info || owner->buff.GetDebuffVal(BuffType::Blind) > 0)
        return {0, false};
    const CharacterBuff& book = owner->buff;
    const Stat* stat = owner->data() ? owner->data()->stat.get() : nullptr;
    // attack_val is a percentage of the unit's attack: 200 attack with a value of 150 gives 200 *
    // 150 * 0.01 = 300. Without stats the value itself is the damage.
    const float base = stat ? AddPercent(stat->atk, book.GetBuffVal(BuffType::ATK_INC) -
                                                        book.GetDebuffVal(BuffType::ATK_DEC)) *
                                  info->attack_val * 0.01f
                            : info->attack_val;
    // Rolled once and kept, because it feeds both the value and the crit flag returned at the end.
    const float crit = owner->GetCriDamage();
    const float value = AddPercent(base, crit);

    // These percentages are summed and applied in a single step at the end, so 20 and 30 act as 50
    // rather than multiplying each other.
    float bonus = book.GetBuffVal(BuffType::DMG_INC) - book.GetDebuffVal(BuffType::DMG_DEC);
    bonus += AttributeBonus(*owner);
    if (info->attack_grade == AttackGrade::Normal)
        bonus += book.GetBuffVal(BuffType::DMG_Basic_INC);
    else if (info->attack_grade == AttackGrade::Skill)
        bonus += book.GetBuffVal(BuffType::DMG_Skill_INC);
    // Adds between nothing and the full buff value; without the buff both bounds are 0.
    bonus += engine::Random::Range(0.0f, book.GetBuffVal(BuffType::DMG_Random_INC));
    if (isBoss)
        bonus += book.GetBuffVal(BuffType::DMG_Boss_INC);
    if (owner->side == Side::PLAYER) {
        BattleBoard* board = Board();
        bonus += board ? board->damageBuffPlayer() : 0.0f;
        // Reading this bonus removes its buff, so a later roll of the same swing goes without it.
        if (info->attack_grade == AttackGrade::Normal)
            bonus += SpendNextBonus(*owner, BuffType::DMG_Basic_INC_Next);
        else if (info->attack_grade == AttackGrade::Skill)
            bonus += SpendNextBonus(*owner, BuffType::DMG_Skill_INC_Next);
    }
    return {FloorToInt(AddPercent(value, bonus)), crit > 0};
}

std::vector<BuffInfo> Character::AttackData::GetBuffs() const {
    std::vector<BuffInfo> buffs;
    ::Buff* table = TableLookup::Chart<::Buff>();
    if (!info || !table)
        return buffs;
    // The attack's own buff and its four upgrade slots, each an id with its value.
    const std::pair<int, float> pairs[] = {{info->attack_buff_id, info->attack_val},
                                           {info->poten01_buff_id, info->poten01_val},
                                           {info->poten02_buff_id, info->poten02_val},
                                           {info->awake01_buff_id, info->awake01_val},
                                           {info->awake02_buff_id, info->awake02_val}};
    for (const auto& [id, value] : pairs) {
        // A slot without an id or with a value of 0 or less is taken as unused.
        if (id <= 0 || value <= 0)
            continue;
        // An id the table does not know adds nothing.
        if (std::optional<BuffInfo> row = table->Get(id, value))
            buffs.push_back(*row);
    }
    return buffs;
}

// ---- Taking hits ----

bool Character::IsInvincible() {
    // This is not a plain query: unless the Invincible buff answers first, it spends an
    // absolute-defence charge. Ask it once per hit and not merely to look.
    return buff.HasBuff(BuffType::Invincible) || buff.UseAbsoluteDefense();
}

bool Character::IsImmortal() const {
    return buff.HasBuff(BuffType::Immortality);
}

// Rolls the crit on each call and returns its bonus percentage, with 0 standing for no crit. Keep
// the result instead of asking twice about the same hit.
float Character::GetCriDamage() const {
    if (!data_ || !data_->stat)
        return 0;
    const Stat& stat = *data_->stat;
    const float chance =
        AddPercent(stat.cri, buff.GetBuffVal(BuffType::CRI_INC) - buff.GetDebuffVal(BuffType::CRI_DEC));
    if (!IsSuccess(chance))
        return 0;
    return AddPercent(stat.criDamage,
                      buff.GetBuffVal(BuffType::CRI_DMG_INC) - buff.GetDebuffVal(BuffType::CRI_DMG_DEC));
}

void Character::Damage(const AttackData& attackData) {
    BattleBoard* board = Board();
    // IsInvincible stands last, so a dead unit or a board that is not in battle does not cost a
    // charge. An absorbed hit ends here, before the dodge roll and any of the attacker's gains.
    if (!IsAlive() || !board || !board->isBattle() || IsInvincible())
        return;
    if (data_ && data_->stat) {
        const float dodge = AddPercent(data_->stat->dodge, buff.GetBuffVal(BuffType::Dodge_INC) -
                                                               buff.GetDebuffVal(BuffType::Dodge_DEC));
        if (IsSuccess(dodge))
            return;
    }
    Character* attacker = attackData.owner;
    if (attacker && attackData.IsSkill()) {
        // The attacker's DMG_CALC passives are laid on the target before the damage is worked out,
        // so a debuff that raises damage taken already counts for this hit.
        for (const BuffInfo& ride : attacker->GetDamageBuff())
            ReceiveBuff(ride, ride.buff_val, attacker);
    }
    // The boss bonus needs both the boss record and the enemy side; the same record fighting for
    // the player does not trigger it.
    const bool isBoss = side == Side::ENEMY && IsBossRecord(*this);
    const DamageData roll = attackData.GetDamage(isBoss);

    const float d = TakenDamage(attackData, static_cast<float>(roll.damage));
    if (hp)
        hp->Damage(FloorToInt(d));
    if (EffectDamageNum* number = board->GetHPEffect())
        number->SetDamage(std::floor(-d) + 0.0f, position(), roll.isCri);  // + 0 turns -0 into 0
    AfterHit(attackData, d);
}

// Turns a rolled hit into the damage this unit suffers. The steps run in order: summed reductions,
// halving by Freeze, the immortality cap, then the low-HP kill. It can also lay a debuff on the
// unit, so it is no pure calculation.
float Character::TakenDamage(const AttackData& attackData, float rolled) {
    BattleBoard* board = Board();
    Character* attacker = attackData.owner;
    const AttackGrade grade = attackData.info ? attackData.info->attack_grade : AttackGrade::None;
    // A positive total lowers the hit and a negative one raises it: 30 from ReceiveDMG_DEC against
    // 10 from ReceiveDMG_INC leaves 20 percent off. The grade, boss and side terms join the same
    // sum.
    float reduction = buff.GetBuffVal(BuffType::ReceiveDMG_DEC) - buff.GetDebuffVal(BuffType::ReceiveDMG_INC);
    if (grade == AttackGrade::Normal)
        reduction += buff.GetBuffVal(BuffType::ReceiveDMG_Basic_DEC) -
                     buff.GetDebuffVal(BuffType::ReceiveDMG_Basic_INC);
    else if (grade == AttackGrade::Skill)
        reduction += buff.GetBuffVal(BuffType::ReceiveDMG_Skill_DEC) -
                     buff.GetDebuffVal(BuffType::ReceiveDMG_Skill_INC);
    if (attacker && IsBossRecord(*attacker))
        reduction +=
            buff.GetBuffVal(BuffType::ReceiveDMG_Boss_DEC) - buff.GetDebuffVal(BuffType::ReceiveDMG_Boss_INC);
    if (side == Side::PLAYER) {
        reduction += board ? board->defenseBuffPlayer() : 0.0f;
    } else if (board && board->HasSpirit()) {
        // With a spirit on the board, a unit not on the player's side may receive the spirit's
        // Bloodsucking_DEC whenever it is hit. ReceiveBuff rolls the rate, and LifeSteal later
        // subtracts the debuff from what the unit drains.
        if (std::optional<BuffInfo> drain = board->SpiritBuffInfo(BuffType::Bloodsucking_DEC))
            ReceiveBuff(*drain, drain->buff_val, nullptr);
    }
    // Reductions above 100 percent would turn the hit into a heal.
    float d = std::max(RemovePercent(rolled, reduction), 0.0f);
    // Halves what is left after the reductions, so 100 lowered by 20 percent to 80 becomes 40.
    if (buff.HasDebuff(BuffType::Freeze))
        d *= 0.5f;
    const float current = static_cast<float>(CurrentHp());
    // Leaves one point: with 50 HP a hit of 70 becomes 49, while a hit of 30 passes unchanged.
    if (IsImmortal() && d >= current)
        d = current - 1;
    // The buff value is a percentage and GetPercent is compared as a fraction, so a value of 20
    // kills below 0.2. It follows the immortality cap and replaces its result.
    if (attacker && attacker->buff.HasBuff(BuffType::Less_HP_Enemy_Kill_Per) && hp &&
        hp->GetPercent() < attacker->buff.GetBuffVal(BuffType::Less_HP_Enemy_Kill_Per) * 0.01f)
        d = current;
    // The cap above gives -1 when current HP is 0; this brings it back to 0.
    return std::max(d, 0.0f);
}

// Settles everything that follows from the damage dealt: reflection, the attacker's gains, waking,
// mana, statistics and silver. Call it after the HP has been reduced, because the kill rewards
// test IsAlive, and only with a board present, as Damage makes sure.
void Character::AfterHit(const AttackData& attackData, float d) {
    BattleBoard* board = Board();
    Character* attacker = attackData.owner;
    const float reflex = buff.GetBuffVal(BuffType::Reflex);
    // Goes through the overload that takes a plain number, which does not lead back here, so two
    // reflecting units cannot bounce a hit between them without end. With Reflex at 25, a hit of
    // 80 returns 20.
    if (reflex > 0 && attacker)
        attacker->Damage(d * reflex * 0.01f);
    if (attacker) {
        // The reflected damage may have killed the attacker, in which case LifeSteal returns
        // without healing.
        attacker->LifeSteal(d);
        attacker->ChargeDamageMana(d);
    }
    PlayEffectAt(attackData.hitEffectPath, position(), depth);
    // Being hit wakes the unit, one Sleep entry per hit.
    buff.RemoveBuff(BuffType::Sleep);
    if (!IsAlive() && attacker && attacker->side == Side::PLAYER)
        attacker->ChargeKillMana();
    // A player unit gains mana for being hit and is recorded by damage taken. For other units the
    // attacker is recorded by damage dealt instead.
    if (side == Side::PLAYER) {
        GainPercentOfMana(WorldTreeStat(WorldTreeStatusType::MP_Attacked_INC));
        GainPercentOfMana(SpiritTotal(BuffType::MP_Attacked_INC));
        board->UpdateDamageData(ID, d);
    } else if (attacker) {
        board->UpdateDealData(attacker->ID, d);
    }
    if (!IsAlive() && attacker) {
        // The buff's value is the amount of silver itself, floored to whole coins.
        const float silver = attacker->buff.GetBuffVal(BuffType::Enemy_Kill_Get_Silver_Val);
        if (silver > 0)
            board->ChargeCoin(FloorToInt(silver));
    }
    board->PlaySoundEffect("fx_hit");
}

// Damage from a plain number, used for reflection and for Dot ticks. It skips reductions, crits
// and AfterHit, and dodges by the base stat without dodge buffs.
void Character::Damage(float dmg) {
    if (!IsAlive() || IsInvincible() || !InBattle())
        return;
    if (data_ && data_->stat && IsSuccess(data_->stat->dodge))
        return;
    if (hp)
        hp->Damage(FloorToInt(dmg));
}

// Passes the same checks as the plain-number overload, but also needs a stat record and leaves the
// amount to the HP object.
void Character::DamagePercent(float percent) {
    if (!IsAlive() || IsInvincible() || !InBattle() || !data_ || !data_->stat)
        return;
    if (IsSuccess(data_->stat->dodge))
        return;
    if (hp)
        hp->DamagePercent(percent);
}

// ---- Healing ----

void Character::Heal(const AttackData& attackData) {
    if (!IsAlive() || !InBattle())
        return;
    Character* healer = attackData.owner;
    const bool isBoss = side == Side::ENEMY && IsBossRecord(*this);
    // Healing uses the damage roll, so attack buffs, crits and next-use bonuses raise it, and a
    // blind healer restores 0.
    const int amount = attackData.GetDamage(isBoss).damage;
    if (hp)
        hp->Charge(amount);
    if (healer) {
        // The mana comes from the rolled amount, whether or not the target had that much HP
        // missing.
        healer->ChargeDamageMana(static_cast<float>(amount));
        if (healer->side == Side::PLAYER) {
            healer->GainPercentOfMana(WorldTreeStat(WorldTreeStatusType::MP_Attacked_INC));
            healer->GainPercentOfMana(SpiritTotal(BuffType::MP_Attacked_INC));
        }
    }
    PlayEffectAt(attackData.hitEffectPath, position(), depth);
}

void Character::Heal(float val) {
    if (!IsAlive() || !InBattle())
        return;
    // The value is floored before it reaches the HP, so a heal below 1 restores nothing, though
    // the aura still plays.
    if (hp)
        hp->Heal(FloorToInt(val));
    PlayHealAura(*this);
}

void Character::HealPercent(float val) {
    if (!IsAlive() || !InBattle() || !hp)
        return;
    hp->HealPercent(std::floor(val));
}

// Hands the value and its duration to the HP object as they are. The book calls this once when a
// Hot arrives, while the Hot's ticks use the overload without a duration.
void Character::Heal(float val, float duration) {
    if (hp)
        hp->Heal(val, duration);
}

void Character::LifeSteal(float realDamage) {
    if (!IsAlive() || !InBattle())
        return;
    // The drain is a percentage of the damage dealt: 20 from the buff minus 5 from the debuff is
    // 15, so a hit of 200 heals 30. A debuff that outweighs the buff stops the heal instead of
    // turning it into a loss.
    const float share =
        buff.GetBuffVal(BuffType::Bloodsucking_INC) - buff.GetDebuffVal(BuffType::Bloodsucking_DEC);
    if (realDamage <= 0 || share <= 0)
        return;
    if (hp)
        hp->Heal(FloorToInt(share * realDamage * 0.01f));
    PlayHealAura(*this);
}

// ---- Mana ----

void Character::SetMana(float value) {
    // The gains below all pass through here, so none of them can lift mana above manaMax.
    mana = std::min(value, static_cast<float>(manaMax));
}

// The percentage refers to the full bar, not to the mana held: 5 percent of a maximum of 200 adds
// 10.
void Character::GainPercentOfMana(float percent) {
    SetMana(mana + percent * static_cast<float>(manaMax) * 0.01f);
}

void Character::ChargeDamageMana(float damage) {
    // The stat is mana per point of damage, so 0.1 with 50 damage gives 5.
    if (data_ && data_->stat)
        SetMana(mana + data_->stat->manaChargeDamage * damage);
}

void Character::ChargeKillMana() {
    GainPercentOfMana(WorldTreeStat(WorldTreeStatusType::MP_Kill_INC));
    GainPercentOfMana(SpiritTotal(BuffType::MP_Kill_INC));
}

void Character::ChargeMana(float percent) {
    SetMana(mana + static_cast<float>(manaMax) * percent * 0.01f);
}

engine::Routine Character::CheckManaChargeTime() {
    // Waits before the first charge, so a unit gains nothing at the moment the routine starts.
    co_await engine::Wait(manaChargeCheckTime);
    while (true) {
        if (data_ && data_->stat) {
            const float bonus =
                buff.GetBuffVal(BuffType::MP_Charge_INC) - buff.GetDebuffVal(BuffType::MP_Charge_DEC);
            SetMana(mana + AddPercent(data_->stat->manaChargeTime, bonus));
        }
        // Death ends the routine for good, so a unit brought back needs it started again.
        if (!IsAlive())
            co_return;
        co_await engine::Wait(manaChargeCheckTime);
    }
}

// ---- Buff hooks ----

void Character::BuffTrigger(::BuffTrigger trigger) {
    BattleBoard* board = Board();
    // Works on a copy, so a change to hasBuffs while a passive is being applied cannot upset the
    // loop.
    const std::vector<BuffInfo> passives = hasBuffs;
    if (isDebug && board) {
        const bool any = std::any_of(passives.begin(), passives.end(),
                                     [trigger](const BuffInfo& b) { return b.buff_trigger == trigger; });
        board->DebugLog("BuffTrigger : " + EnumNames::ToString(trigger) + " | " + (any ? "True" : "False"));
    }
    for (const BuffInfo& passive : passives) {
        if (passive.buff_trigger != trigger)
            continue;
        if (passive.buff_target_type == AttackTargetType::Self) {
            // A passive aimed at the unit itself carries no source and needs no grid.
            ReceiveBuff(passive, passive.buff_val, nullptr);
            continue;
        }
        PathGrid* grid = FieldGrid();
        if (!grid)
            continue;
        // The reach is that of the skill attack, whichever trigger fired. No cells means that the
        // passive finds nobody this time.
        const std::vector<Node*> cells = grid->GetRangeNodes(*this, skillAttack, Direction::None);
        if (cells.empty())
            continue;
        AttackTargetType reach = passive.buff_target_type;
        // A passive that names no target type takes over the skill's.
        if (reach == AttackTargetType::None)
            reach = skillAttack.info ? skillAttack.info->target_type : AttackTargetType::None;
        const bool dominated = Holds(*this, BuffType::Dominate);
        const Side targetSide = ExtensionMethods::TargetSide(side, reach, dominated, AttackType::Damage);
        if (isDebug && board) {
            board->DebugLog(EnumNames::ToString(side) + " | " + EnumNames::ToString(reach) + " | " +
                            (dominated ? "True" : "False") + " | " + EnumNames::ToString(targetSide));
        }
        // A confused or berserk unit spreads the passive to everyone on the cells, overriding the
        // side worked out above.
        Buff(passive, UnitsOn(cells, ReachesEverySide(*this) ? Side::NONE : targetSide));
    }
}

// Picks out the passives marked DMG_CALC, which Damage lays on the target of a skill hit.
std::vector<BuffInfo> Character::GetDamageBuff() const {
    std::vector<BuffInfo> riding;
    for (const BuffInfo& passive : hasBuffs) {
        if (passive.buff_trigger == ::BuffTrigger::DMG_CALC)
            riding.push_back(passive);
    }
    return riding;
}

// The rate is rolled here, once per receiver, before the book sees anything. The value comes
// separately from the row so that a caller can pass one other than buff_val.
void Character::ReceiveBuff(const BuffInfo& buffInfo, float val, Character* from) {
    if (!IsSuccess(buffInfo.buff_rate))
        return;
    if (buffInfo.buff_effect == BuffEffect::Debuff)
        buff.ReceiveDebuff(buffInfo.buff_type, val, buffInfo.buff_duration, from);
    else
        buff.ReceiveBuff(buffInfo.buff_type, val, buffInfo.buff_duration);
}

void Character::ReceiveBuff(BuffType buffType, float val, float duration, Character* from) {
    ::Buff* table = TableLookup::Chart<::Buff>();
    if (!table)
        return;
    // The first row of the kind merely tells whether it is a buff or a debuff. Value and duration
    // come from the caller, no rate is rolled, and a kind absent from the table is dropped.
    auto row = std::find_if(table->rows.begin(), table->rows.end(),
                            [buffType](const BuffInfo& b) { return b.buff_type == buffType; });
    if (row == table->rows.end())
        return;
    if (row->buff_effect == BuffEffect::Buff)
        buff.ReceiveBuff(buffType, val, duration);
    else
        buff.ReceiveDebuff(buffType, val, duration, from);
}

void Character::Buff(const BuffInfo& buffInfo, const std::vector<Character*>& targets) {
    for (Character* target : targets) {
        // Each receiver makes its own rate roll, so one cast may take hold on some targets and not
        // on others.
        if (target)
            target->ReceiveBuff(buffInfo, buffInfo.buff_val, this);
    }
}

void Character::Buff(int buffId, float val, const std::vector<Character*>& targets) {
    ::Buff* table = TableLookup::Chart<::Buff>();
    if (buffId <= 0 || !table)
        return;
    // The row is fetched for this id and value together, and the same value is handed on to each
    // receiver.
    std::optional<BuffInfo> row = table->Get(buffId, val);
    if (!row)
        return;
    for (Character* target : targets) {
        if (target)
            target->ReceiveBuff(*row, val, this);
    }
}

// ---- Reactions of the buff book ----

void Character::HPBuff(float val) {
    if (hp)
        hp->Buff(val);
}

void Character::HPDebuff(float val) {
    if (hp)
        hp->DeBuff(val);
}

void Character::ChargeShield(float val) {
    if (hp)
        hp->ChargeShield(FloorToInt(val));
}

void Character::RemoveShield(float val) {
    if (hp)
        hp->RemoveShield(FloorToInt(val));
}

void Character::EquipBuff(EquipmentType type, float val) {
    if (!data_)
        return;
    // Raises the items in place, and all of the kind rather than just the first.
    for (Equipment::Data& item : data_->equipments) {
        if (item.Kind() == type)
            item.RaiseBaseBuff(val);
    }
}

void Character::Disarmed() {
    if (!data_ || data_->equipments.empty())
        return;
    // Appends instead of overwriting, so items set aside by an earlier disarm are kept when a
    // second one follows.
    backupEquipments.insert(backupEquipments.end(), data_->equipments.begin(), data_->equipments.end());
    data_->equipments.clear();
    // Runs after the items are moved out, so the refresh works from the emptied list.
    UpdateData(false);
}

void Character::FinishDisarmed() {
    // The refresh is skipped when nothing was put back. Clearing the book restores the items
    // without this refresh.
    if (RestoreDisarmedEquipments())
        UpdateData(false);
}

// Puts the set-aside items behind any equipped since and forgets the backup, so a second call does
// not duplicate them. Returns true when items went back into a record.
bool Character::RestoreDisarmedEquipments() {
    if (backupEquipments.empty())
        return false;
    if (data_)
        data_->equipments.insert(data_->equipments.end(), backupEquipments.begin(), backupEquipments.end());
    backupEquipments.clear();
    return data_ != nullptr;
}

// ---- The attack sequence ----

engine::Routine Character::Attack(AttackData& attackData, Direction direction) {
    PathGrid* grid = FieldGrid();
    Node* attackNode = nullptr;
    if (grid && attackData.info) {
        const AttackTargetType type = attackData.info->target_type;
        // An attack on itself or an ally without a direction is centred on the unit's own cell;
        // others look for a cell by the row's priority.
        if (direction == Direction::None &&
            (type == AttackTargetType::Self || type == AttackTargetType::Ally))
            attackNode = grid->NodeFromWorldPoint(position());
        else
            attackNode =
                grid->GetPriorityNode(position(), attackData.info->target_priority, attackData.TargetSide());
    }
    // With nobody to strike the unit goes idle, and neither mana nor cooldown is touched.
    if (!attackNode) {
        Idle();
        co_return;
    }
    co_await Attack(attackData, attackNode, direction);
}

// With the buff, every third skill is free of mana cost and cooldown. Attack raises skillCount
// before asking, so the counts 3 and 6 qualify while 4 and 5 do not.
bool Character::SkipsCooldown() const {
    return buff.HasBuff(BuffType::Third_Skill_Double_Use_Val) && skillCount % 3 == 0;
}

std::vector<Node*> Character::AttackArea(const AttackData& attackData, Node& attackNode,
                                         Direction direction) const {
    PathGrid* grid = FieldGrid();
    const AttackInfo* row = attackData.info;
    // An attack on itself with priority All covers the surroundings by its search range; other
    // attacks are shaped by the target range.
    if (grid && row && row->target_type == AttackTargetType::Self &&
        row->target_priority == AttackPriority::All) {
        std::vector<Node*> area{&attackNode};
        AppendArea(area, *grid, attackNode, row->search_range_type, row->search_range);
        return area;
    }
    return ShapeArea(attackData, &attackNode, direction);
}

std::vector<Node*> Character::ShapeArea(const AttackData& attackData, Node* attackNode,
                                        Direction direction) const {
    if (!attackNode)
        return {};
    // The attack cell comes first and is part of the area whatever the shape. A direction setting
    // other than All or Front leaves it as the only cell.
    std::vector<Node*> area{attackNode};
    PathGrid* grid = FieldGrid();
    const AttackInfo* row = attackData.info;
    if (!grid || !row)
        return area;
    if (row->target_direct == AttackTargetDirection::All) {
        AppendArea(area, *grid, *attackNode, row->target_range_type, attackData.GetTargetRange());
    } else if (row->target_direct == AttackTargetDirection::Front) {
        // The front shape is measured from the unit, not from the attack cell, so it may contain
        // that cell again. Without dropping repeats the unit on it would be struck twice.
        std::vector<Node*> front = grid->GetRangeNodes(*this, attackData, direction);
        area.insert(area.end(), front.begin(), front.end());
        RemoveRepeats(area);
    }
    return area;
}

engine::Routine Character::Attack(AttackData& attackData, Node* attackNode, Direction direction) {
    BattleBoard* board = Board();
    if (!attackData.info || !attackNode) {
        Idle();
        co_return;
    }
    const AttackInfo& row = *attackData.info;
    if (buff.HasBuff(BuffType::First_Attack_Damage_Per) && attackCount % 5 == 0)
        ++attackCount;
    if (attackData.IsSkill()) {
        // Raised before SkipsCooldown is asked, which counts the current skill.
        ++skillCount;
        if (!SkipsCooldown())
            SetMana(0);
        if (row.attack_type == AttackType::CharacterTransform && data_ && data_->containId > 0) {
            // A transforming skill ends here, before the swing begins, with its mana already dealt
            // with above.
            TransformCharacter(true);
            co_return;
        }
    }
    state = State::ATTACK;
    // The cells are fixed at the start of the swing, but the units on them are gathered after the
    // wind-up. A unit that steps off in time escapes, and one that steps on is hit.
    const std::vector<Node*> area = AttackArea(attackData, *attackNode, direction);
    if (!attackData.tileEffect.empty() && board) {
        for (Node* cell : area) {
            if (cell && cell->tile)
                board->TileEffect(*cell->tile, attackData.tileEffect);
        }
    }
    BeginSwing(attackData, attackNode);
    const float speed = AttackSpeed();
    if (!attackData.effectPath.empty()) {
        // Runs as a routine of its own beside the wind-up, so the effect can appear before or
        // after the moment of the hit.
        StartRoutine(EffectDelay(attackData.effectDelay, attackData.effectPath, attackData.effectTarget,
                                 attackData.effectOffset, EffectTargets(attackData, area),
                                 attackData.effectRotate));
    }
    if (isDebug && board)
        board->DebugLog("Attack : " + std::to_string(attackData.delay) + " | " + std::to_string(speed));
    // Attack speed shortens the wind-up: a delay of 0.6 seconds at speed 2 takes 0.3.
    co_await engine::Wait(attackData.delay / speed);
    if (isDebug && board)
        board->DebugLog(std::string("isStun : ") + (IsStun() ? "True" : "False"));
    // A stun that lands during the wind-up cancels the swing before any hit. Mana spent on a skill
    // is not returned.
    if (IsStun()) {
        Idle();
        co_return;
    }
    // Comes after the stun check, so passives waiting for Skill_Success fire only for a skill that
    // got through its wind-up.
    if (attackData.IsSkill())
        BuffTrigger(::BuffTrigger::Skill_Success);
    if (row.attack_type == AttackType::Buff) {
        DoBuff(attackData);
        // Waits out the rest of the swing: a duration of 1 second with 0.3 already spent leaves
        // 0.7.
        co_await engine::Wait(attackData.duration - attackData.delay / speed);
        Idle();
        co_return;
    }
    co_await ActualAttack(attackData, area);
    Idle();
    // Started rather than awaited, so the cooldown counts down while the unit is already idle.
    if (!SkipsCooldown())
        StartRoutine(AttackCool(attackData));
}

void Character::BeginSwing(const AttackData& attackData, const Node* attackNode) {
    // A target straight above or below has the same x and turns the unit to the right.
    if (attackNode)
        SetDirection(attackNode->worldPosition.x >= position().x ? Direction::Right : Direction::Left);
    // The animation runs at the speed that also divides the wind-up, which keeps the picture and
    // the hit together.
    if (skeletonAnimation)
        skeletonAnimation->SetTimeScale(AttackSpeed());
    if (!attackData.aniKey.empty())
        SetAnimation(attackData.aniKey, false);
}

// The receivers of the swing's effect, chosen before the wind-up and independently of the units
// that are later hit.
std::vector<Character*> Character::EffectTargets(const AttackData& attackData,
                                                 const std::vector<Node*>& cells) const {
    if (ReachesEverySide(*this))
        return UnitsOn(cells, Side::NONE);
    if (!attackData.info)
        return UnitsOn(cells, attackData.TargetSide());
    return UnitsOn(cells, ExtensionMethods::TargetSide(side, attackData.info->target_type,
                                                       Holds(*this, BuffType::Dominate), AttackType::Damage));
}

// Chooses between healing and damage by the attack type. Other types do nothing here; Attack sends
// buff attacks to DoBuff instead.
void Character::Hit(const AttackData& attackData, Character& target) {
    if (!attackData.info)
        return;
    if (attackData.info->attack_type == AttackType::Heal)
        target.Heal(attackData);
    else if (attackData.info->attack_type == AttackType::Damage)
        target.Damage(attackData);
}

Character* Character::RandomUnitOf(Side targetSide) const {
    PathGrid* grid = FieldGrid();
    if (!grid)
        return nullptr;
    std::vector<Node*> cells = grid->GetCharacterNodes(targetSide);
    if (cells.empty())
        return nullptr;
    // The index must stay below the list's size, so this relies on the integer Range leaving out
    // its upper bound.
    return cells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))]->character();
}

engine::Vector3 Character::LaunchPoint(const AttackData& attackData) const {
    const engine::Vector3 own = position();
    // The sideways offset is mirrored with the facing: from x 5 with an offset of 2 the shot
    // leaves at 7 facing right and at 3 facing left.
    const float x = direction() == Direction::Left ? own.x - attackData.bulletOffset.x
                                                   : own.x + attackData.bulletOffset.x;
    return {x, own.y + attackData.bulletOffset.y, own.z};
}

engine::Vector3 Character::NearestCellPoint(const std::vector<Node*>& cells) const {
    Node* nearest = nullptr;
    float best = 0;
    for (Node* cell : cells) {
        if (!cell)
            continue;
        const float d = Distance(cell->worldPosition, position());
        // The strict comparison keeps the earlier cell on a tie.
        if (!nearest || d < best) {
            nearest = cell;
            best = d;
        }
    }
    // Without a usable cell the unit's own position serves as the aim.
    return nearest ? nearest->worldPosition : position();
}

void Character::ShootAt(const AttackData& attackData, Character& target) {
    BattleBoard* board = Board();
    Projectile* shot = board ? board->GetProjectile(attackData.bulletPath) : nullptr;
    if (!shot)
        return;
    // A targeting shot leaves from the launch point and is given the unit itself; otherwise it
    // flies from the unit's position to where the target stands now.
    if (attackData.isTargetting)
        shot->Shoot(LaunchPoint(attackData), &target, attackData);
    else
        shot->Shoot(position(), target.position(), attackData);
}

std::vector<Character*> Character::OrderedTargets(const AttackData& attackData, Side targetSide) const {
    PathGrid* grid = FieldGrid();
    if (!grid)
        return {};
    std::vector<Character*> candidates =
        UnitsOn(grid->GetRangeNodes(*this, attackData, Direction::None), targetSide);
    const engine::Vector3 own = position();
    // A smaller key sorts first, so the priorities that want the highest value negate it: 80 HP
    // becomes -80 and comes ahead of -30 under HPHigh. Priorities not listed fall back to the
    // nearest. The row must be present, which ActualAttack checks.
    auto key = [&](const Character* unit) -> float {
        switch (attackData.info->target_priority) {
            case AttackPriority::Far:
                return -Distance(unit->position(), own);
            case AttackPriority::HPLow:
                return static_cast<float>(unit->CurrentHp());
            case AttackPriority::HPHigh:
                return -static_cast<float>(unit->CurrentHp());
            case AttackPriority::ATKHigh:
                return unit->data() && unit->data()->stat ? -unit->data()->stat->atk : 0.0f;
            case AttackPriority::RatingHigh:
                return unit->data() ? -static_cast<float>(unit->data()->grade) : 0.0f;
            default:
                return Distance(unit->position(), own);
        }
    };
    // A stable sort leaves units with equal keys in cell order, so the choice does not change from
    // one volley to the next.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Character* a, const Character* b) { return key(a) < key(b); });
    const int count = attackData.GetTargetCount();
    // Cut after sorting, so the units kept are the best by priority: a count of 2 out of 5 keeps
    // the first two.
    if (count > 0 && static_cast<int>(candidates.size()) > count)
        candidates.resize(static_cast<size_t>(count));
    return candidates;
}

// Fires one round of shots in one of three ways: a single shot for random priority, a single
// scaled shot along a line, or a shot at each ordered target. It needs the row, which ActualAttack
// has checked.
void Character::ShootVolley(const AttackData& attackData, const std::vector<Node*>& attackNodes,
                            Side targetSide, std::vector<engine::ObjectRef<Character>>& targets) {
    BattleBoard* board = Board();
    const AttackInfo& row = *attackData.info;
    if (row.target_priority == AttackPriority::Random) {
        Character* target = RandomUnitOf(targetSide);
        if (!target || !board)
            return;
        if (attackData.isTargetting) {
            if (Projectile* shot = board->GetProjectile(attackData.bulletPath))
                shot->Shoot(LaunchPoint(attackData), target, attackData);
        } else if (Projectile* shot = board->GetProjectile(attackData.bulletPath)) {
            // A linear shot aims at the closest cell of the area rather than at the unit drawn, so
            // that unit merely decides whether there is anything to shoot at.
            const engine::Vector3 point = row.target_range_type == RangeType::Linear
                                              ? NearestCellPoint(attackNodes)
                                              : target->position();
            shot->Shoot(position(), point, attackData);
        }
        return;
    }
    if (row.target_range_type == RangeType::Linear) {
        Projectile* shot = board ? board->GetProjectile(attackData.bulletPath) : nullptr;
        if (!shot)
            return;
        // The projectile grows with the reach: a range of 3 gives a scale of 4, and a range of 0
        // keeps it at 1.
        const float size = static_cast<float>(attackData.GetRange() + 1);
        if (shot->transform())
            shot->transform()->SetLocalScale({size, size, 1.0f});
        shot->Shoot(position(), NearestCellPoint(attackNodes), attackData);
        return;
    }
    // Refills the caller's list with the units shot at in this volley, so the follow-up hit in
    // ActualAttack strikes them. The random and linear branches leave the list as it was.
    targets.clear();
    for (Character* target : OrderedTargets(attackData, targetSide)) {
        targets.emplace_back(target);
        ShootAt(attackData, *target);
    }
}

// The cells are taken by value because the coroutine outlives its first wait and needs a copy of
// its own.
engine::Routine Character::ActualAttack(AttackData& attackData, std::vector<Node*> attackNodes) {
    if (!attackData.info)
        co_return;
    const Side targetSide = attackData.TargetSide();
    std::vector<engine::ObjectRef<Character>> targets;
    // Held as references that turn empty when a unit is gone, since hits are spread over several
    // waits.
    for (Character* unit : UnitsOn(attackNodes, targetSide))
        targets.emplace_back(unit);
    const bool direct = attackData.bulletPath.empty();
    // The hit count is read anew on each pass, so a Hit_Plus gained or lost during the swing
    // changes how many hits follow.
    for (int i = 0; i < attackData.GetHitCount(); ++i) {
        if (direct) {
            if (attackData.info->target_priority == AttackPriority::Random) {
                // Random priority draws a new unit for each hit, from the whole field rather than
                // from the cells.
                if (Character* picked = RandomUnitOf(targetSide))
                    Hit(attackData, *picked);
            } else {
                for (const engine::ObjectRef<Character>& target : targets) {
                    // A unit killed by an earlier hit of the same swing is passed over.
                    if (target && target->IsAlive())
                        Hit(attackData, *target);
                }
            }
        } else {
            const bool anyLiving = std::any_of(attackNodes.begin(), attackNodes.end(), [](Node* cell) {
                return cell && cell->character() && cell->character()->IsAlive();
            });
            // A volley needs somebody alive on the attack cells, of whichever side; otherwise the
            // pause below still passes without a shot.
            if (anyLiving)
                ShootVolley(attackData, attackNodes, targetSide, targets);
        }
        if (buff.HasBuff(BuffType::Attack_Add_Damage_Per)) {
            if (BattleBoard* board = Board())
                board->ShootEquipmentAddAttack(*this, *attackData.info,
                                               buff.GetBuffVal(BuffType::Attack_Add_Damage_Per));
        }
        // Held at 1 or more, because the count may have dropped to 0 since the loop test and is
        // about to be a divisor.
        const int hitCount = std::max(attackData.GetHitCount(), 1);
        // Spreads the time after the wind-up evenly over the hits: a duration of 1.2, a delay of
        // 0.3, 3 hits and speed 1.5 give 0.9 / 3 / 1.5 = 0.2 seconds each.
        co_await engine::Wait((attackData.duration - attackData.delay) / static_cast<float>(hitCount) /
                              AttackSpeed());
        if (IsStun())
            break;
    }
    const float extra = buff.GetBuffVal(BuffType::Attack_Count_Increase_Per);
    if (extra > 0) {
        // A copy of the attack with its row scaled by the buff's percentage, used for one more
        // round. It is applied directly, without a projectile even for ranged attacks.
        const AttackData scaled(attackData, extra);
        for (const engine::ObjectRef<Character>& target : targets) {
            if (target && target->IsAlive())
                Hit(scaled, *target);
        }
    }
}

void Character::DoBuff(AttackData& attackData) {
    ::Buff* table = TableLookup::Chart<::Buff>();
    PathGrid* grid = FieldGrid();
    if (!attackData.info || !table || !grid)
        return;
    const AttackInfo& row = *attackData.info;
    // A positive value on the attack record takes precedence over the row's own.
    std::optional<BuffInfo> given =
        table->Get(row.attack_buff_id, attackData.buffVal > 0 ? attackData.buffVal : row.attack_val);
    if (!given)
        return;
    Node* centre = nullptr;
    Side receiverSide = side;
    Character* source = nullptr;
    // A buff for itself is centred on the unit, reaches its own side and names no source. Other
    // buffs go to the cell with the best priority, use the attack's target side and name this
    // unit, which debuffs such as Taunt need.
    if (given->buff_target_type == AttackTargetType::Self) {
        centre = grid->NodeFromWorldPoint(position());
    } else {
        centre = grid->GetPriorityNode(position(), row.target_priority, attackData.TargetSide());
        receiverSide = attackData.TargetSide();
        source = this;
    }
    if (!centre)
        return;
    std::vector<Node*> cells{centre};
    AppendArea(cells, *grid, *centre, row.target_range_type, attackData.GetTargetRange());
    std::vector<Character*> receivers = UnitsOn(cells, receiverSide);
    // The centre may appear again in the appended area. Debuffs stack, so a repeated receiver
    // would get the same one twice.
    RemoveRepeats(receivers);
    for (Character* receiver : receivers)
        receiver->ReceiveBuff(*given, attackData.buffVal, source);
}

engine::Routine Character::EffectDelay(float delay, std::string effectPath, bool effectTarget,
                                       engine::Vector3 effectOffset, std::vector<Character*> targets,
                                       bool effectRotate) {
    // Read before the wait, so a change of attack speed during it does not alter the effect.
    const float speed = AttackSpeed();
    // Held as references so that a unit gone during the wait is skipped.
    const std::vector<engine::ObjectRef<Character>> alive(targets.begin(), targets.end());
    // Dropping the raw pointers leaves only the references for use after the wait.
    targets.clear();
    co_await engine::Wait(delay / speed);
    // Asked for after the wait, as the board may be gone by then.
    BattleBoard* board = Board();
    if (!board)
        co_return;
    float angle = 0;
    // The angle is taken toward the first target and shared by all copies of the effect. If that
    // unit is gone it stays 0.
    if (effectRotate && !alive.empty() && alive.front())
        angle = Util::GetAngle(position(), alive.front()->position());
    if (effectTarget) {
        for (const engine::ObjectRef<Character>& target : alive) {
            if (!target)
                continue;
            if (Effect* effect = board->GetEffect(effectPath)) {
                const engine::Vector3 at = target->position();
                // On targets the offset is added as it stands and the facing is the target's own.
                effect->Play({at.x + effectOffset.x, at.y + effectOffset.y, at.z + effectOffset.z},
                             target->direction(), 1.0f, speed, angle, 0.0f, target->depth);
            }
        }
        co_return;
    }
    if (Effect* effect = board->GetEffect(effectPath)) {
        const engine::Vector3 own = position();
        // An effect at the attacker has its sideways offset mirrored when the unit does not face
        // right.
        const float x = direction() == Direction::Right ? own.x + effectOffset.x : own.x - effectOffset.x;
        effect->Play({x, own.y + effectOffset.y, own.z + effectOffset.z}, direction(), 1.0f, speed, angle,
                     0.0f, depth);
    }
}

// Counts the cooldown down inside the attack record itself, where other code can read what is
// left. The record is held by reference across frames, so it must outlive the routine.
engine::Routine Character::AttackCool(AttackData& attackData) {
    // Attack speed shortens the cooldown: 6 seconds at speed 1.5 become 4. The speed is read once,
    // so later changes do not affect a cooldown already running.
    attackData.currentCool = attackData.info ? attackData.info->cooltime / AttackSpeed() : 0.0f;
    while (attackData.currentCool > 0) {
        co_await engine::EndOfFrame();
        attackData.currentCool -= engine::Time::deltaTime();
    }
    // The last frame usually overshoots below 0, so the value is set back to exactly 0.
    attackData.currentCool = 0;
}
