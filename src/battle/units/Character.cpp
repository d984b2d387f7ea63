// A unit on a battle grid: its record, grade rises, equipment and the states the board reads.
#include "battle/units/Character.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/units/BattleBoard.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/HPObject.h"
#include "core/Rand.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/Enemy.h"
#include "data/tables/EnemyRating.h"
#include "data/tables/Hero.h"
#include "data/tables/HeroRating.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"

namespace {

const CharacterInfo* RowOf(const Character::Data& record) {
    if (record.resourceSide == Character::Side::PLAYER) {
        Hero* heroes = TableLookup::Chart<Hero>();
        return heroes ? heroes->Get(record.id) : nullptr;
    }
    Enemy* enemies = TableLookup::Chart<Enemy>();
    return enemies ? enemies->Get(record.id) : nullptr;
}

const CharacterRatingInfo* RatingOf(const Character::Data& record) {
    if (record.resourceSide == Character::Side::PLAYER) {
        HeroRating* ratings = TableLookup::Chart<HeroRating>();
        return ratings ? ratings->Get(record.grade) : nullptr;
    }
    EnemyRating* ratings = TableLookup::Chart<EnemyRating>();
    return ratings ? ratings->Get(record.grade) : nullptr;
}

float SpiritTotal(BuffType type) {
    BattleBoard* board = BattleBoard::Current();
    return board ? board->SpiritBuffTotal(type) : 0.0f;
}

}  // namespace

void Character::Stat::ApplyRating(const CharacterRatingInfo& rating) {
    using ExtensionMethods::AddPercent;
    hp = AddPercent(hp, static_cast<float>(rating.hp_inc));
    atk = AddPercent(atk, static_cast<float>(rating.atk_inc));
    moveSpeed = AddPercent(moveSpeed, static_cast<float>(rating.spd_move_inc));
    atkSpeed = AddPercent(atkSpeed, static_cast<float>(rating.spd_attack_inc));
    manaChargeDamage = AddPercent(manaChargeDamage, static_cast<float>(rating.mp_charge_inc));
    manaChargeTime = AddPercent(manaChargeTime, static_cast<float>(rating.mp_charge_inc));
}

void Character::Stat::ApplyEquipment(const std::vector<Equipment::Data>& items) {
    using ExtensionMethods::AddPercent;
    for (const Equipment::Data& item : items) {
        std::optional<BuffInfo> base = item.GetBaseBuff();
        if (!base)
            continue;
        switch (base->buff_type) {
            case BuffType::HP_INC:
                hp = AddPercent(hp, base->buff_val + SpiritTotal(BuffType::Equip_Armor_HP_INC));
                break;
            case BuffType::ATK_INC:
                atk = AddPercent(atk, base->buff_val + SpiritTotal(BuffType::Equip_Sword_ATK_INC));
                break;
            case BuffType::SPD_Attack_INC:
                atkSpeed =
                    AddPercent(atkSpeed, base->buff_val + SpiritTotal(BuffType::Equip_Bow_SPD_Attack_INC));
                break;
            default:
                break;
        }
    }
}

Character::Data::Data(int idValue, int levelValue, int gradeValue, Side sideValue)
    : id(idValue),
      level(levelValue),
      grade(ClampGrade(gradeValue)),
      side(sideValue),
      resourceSide(sideValue) {
    if (sideValue != Side::PLAYER)
        return;
    Hero* heroes = TableLookup::Chart<Hero>();
    if (const HeroInfo* row = heroes ? heroes->Get(idValue) : nullptr) {
        resName = row->res_name;
        tier = row->tier;
        scale = row->res_scale;
    }
}

std::shared_ptr<Character::Data> Character::Data::RoundEnemy(int enemyId, int gradeValue,
                                                             std::vector<Equipment::Data> items) {
    auto record = std::make_shared<Data>(enemyId, 1, gradeValue, Side::ENEMY);
    record->equipments = std::move(items);
    Enemy* enemies = TableLookup::Chart<Enemy>();
    if (const EnemyInfo* row = enemies ? enemies->Get(enemyId) : nullptr) {
        record->resName = row->res_name;
        record->scale = row->res_scale;
    }
    return record;
}

std::optional<Character::Stat> Character::Data::BuildStat() const {
    const CharacterInfo* row = RowOf(*this);
    const CharacterRatingInfo* rating = RatingOf(*this);
    if (!row || !rating)
        return std::nullopt;
    const bool heroTables = resourceSide == Side::PLAYER;
    Stat built(row->GetCharacterStat(level, heroTables ? percent : 100.0f));
    built.ApplyRating(*rating);
    if (heroTables)
        built.ApplyEquipment(equipments);
    return built;
}

int Character::Data::ClampGrade(int grade) {
    return std::min(grade, MaxGradeLevel);
}

std::string Character::Data::GetPath() const {
    return (resourceSide == Side::PLAYER ? "Player/" : "Enemy/") + resName;
}

bool Character::Data::AddEquipment(const Equipment::Data& item) {
    auto equalWorn = [this](const Equipment::Data& hand) {
        return std::find_if(equipments.begin(), equipments.end(),
                            [&](const Equipment::Data& worn) { return worn.IsMergeEqual(hand); });
    };
    auto worn = equalWorn(item);
    if (worn == equipments.end()) {
        if (static_cast<int>(equipments.size()) >= MaxEquipCount)
            return false;
        equipments.push_back(item);
        return true;
    }
    Equipment::Data hand = item;
    while (worn != equipments.end()) {
        Equipment::Data merged = *worn;
        equipments.erase(worn);
        merged.Merge(hand);
        hand = merged;
        worn = equalWorn(hand);
    }
    equipments.push_back(hand);
    return true;
}

void Character::Awake() {
    if (!move)
        move = GetComponent<CharacterMove>();
    if (move && !move->character)
        move->character = this;
    if (!hp)
        hp = GetComponent<HPObject>();
}

void Character::UpdateData(bool initialize) {
    if (!data_)
        return;
    std::optional<Stat> built = data_->BuildStat();
    if (!built)
        return;
    data_->stat = std::make_shared<Stat>(*built);
    if (data_->resourceSide == Side::PLAYER) {
        equipBuffs.clear();
        for (const Equipment::Data& item : data_->equipments) {
            std::vector<BuffInfo> options = item.GetBuffs();
            equipBuffs.insert(equipBuffs.end(), options.begin(), options.end());
        }
    }
    if (move)
        move->SetSpeed(built->moveSpeed);
    if (!initialize)
        return;
    const int maxHpValue = static_cast<int>(std::floor(built->hp));
    if (hp) {
        hp->Set(maxHpValue, 1.0f);
    } else {
        maxHp = maxHpValue;
        currentHp = maxHpValue;
    }
    buff.Clear();
    for (const BuffInfo& option : equipBuffs) {
        if (option.buff_effect == BuffEffect::Debuff) {
            buff.ReceiveDebuff(option.buff_type, option.buff_val, option.buff_duration, nullptr);
        } else {
            buff.ReceiveBuff(option.buff_type, option.buff_val, option.buff_duration);
        }
    }
}

float Character::MoveSpeed() const {
    if (buff.HasDebuff(BuffType::Root) || !data_ || !data_->stat)
        return 0;
    using ExtensionMethods::AddPercent;
    using ExtensionMethods::RemovePercent;
    float speed = AddPercent(data_->stat->moveSpeed, buff.GetBuffVal(BuffType::SPD_Move_INC));
    speed = RemovePercent(speed, buff.GetDebuffVal(BuffType::SPD_Move_DEC));
    speed = RemovePercent(speed, buff.GetDebuffVal(BuffType::Slow));
    for (const CharacterBuff::Data& entry : buff.currentDebuffs) {
        if (entry.type == BuffType::Flee || entry.type == BuffType::Charm)
            speed *= 0.7f;
    }
    return speed;
}

float Character::AttackSpeed() const {
    if (!data_ || !data_->stat)
        return 1.0f;
    const float bonus = buff.GetBuffVal(BuffType::SPD_Attack_INC) -
                        buff.GetDebuffVal(BuffType::SPD_Attack_DEC) - buff.GetDebuffVal(BuffType::Slow);
    return std::max(ExtensionMethods::AddPercent(data_->stat->atkSpeed, bonus), 0.01f);
}

void Character::UpdateMoveSpeed() {
    if (move)
        move->SetSpeed(MoveSpeed());
}

int Character::CurrentHp() const {
    return hp ? hp->currentHP() : currentHp;
}

void Character::SetData(DataPtr record) {
    data_ = std::move(record);
    if (data_)
        side = data_->side;
}

engine::Vector3 Character::position() const {
    return transform() ? transform()->position() : position_;
}

void Character::SetPosition(engine::Vector3 position) {
    if (transform()) {
        transform()->SetPosition(position);
    } else {
        position_ = position;
    }
}

bool Character::IsShown() const {
    return gameObject() ? gameObject()->activeInHierarchy() && active : active;
}

bool Character::IsAlive() const {
    if (!IsShown() || state == State::DEAD)
        return false;
    return (hp && hp->isInfinite) || CurrentHp() > 0;
}

void Character::Idle() {
    if (IsTower())
        return;
    state = State::IDLE;
}

void Character::Move() {
    state = State::MOVE;
}

bool Character::IsDraggable() const {
    return side == Side::PLAYER && !IsTower() && !isBattle;
}

void Character::GradeUp(const Data* mergeData, bool useItem) {
    if (!data_)
        return;
    if (mergeData) {
        for (const Equipment::Data& item : mergeData->equipments)
            data_->AddEquipment(item);
    }
    BattleBoard* board = BattleBoard::Current();
    int raised = board ? board->GetGrade(data_->grade + 1, false, useItem) : data_->grade + 1;
    data_->grade = Data::ClampGrade(raised);
    SetData(data_);
}

bool Character::AddEquipment(const Equipment::Data& item) {
    return data_ && data_->AddEquipment(item);
}
