// A unit on a battle grid: its record, grade rises, equipment and the states the board reads.
#include "battle/units/Character.h"

#include <algorithm>
#include <stdexcept>

#include "battle/units/BattleBoard.h"
#include "battle/units/CharacterMove.h"
#include "data/tables/AttackInfo.h"
#include "engine/GameObject.h"

Character::Data::Data(int idValue, int levelValue, int gradeValue, Side sideValue)
    : id(idValue),
      level(levelValue),
      grade(ClampGrade(gradeValue)),
      side(sideValue),
      resourceSide(sideValue) {}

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

int Character::AttackData::GetRange() const {
    return info ? info->search_range : 0;
}

Character::Side Character::AttackData::TargetSide() const {
    if (!owner)
        return Side::ENEMY;
    if (owner->confused)
        return Side::NONE;
    const Side own = owner->side == Side::PLAYER ? Side::PLAYER : Side::ENEMY;
    const Side other = own == Side::PLAYER ? Side::ENEMY : Side::PLAYER;
    if (info && info->target_type == AttackTargetType::Ally)
        return own;
    return other;
}

void Character::Awake() {
    if (!move)
        move = GetComponent<CharacterMove>();
    if (move && !move->character)
        move->character = this;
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
    return IsShown() && state != State::DEAD && currentHp > 0;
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
