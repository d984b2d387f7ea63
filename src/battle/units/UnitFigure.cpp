// Unit figures follow their unit.
#include "battle/units/UnitFigure.h"

#include "base/EnumNames.h"
#include "battle/units/Character.h"
#include "data/tables/Enemy.h"
#include "data/tables/Hero.h"
#include "data/tables/TableLookup.h"
#include "engine/art/PictureBook.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

// Copies the unit's state onto its skeleton in every LateUpdate: the marks first, then the held
// pose, the colour and the hit flash. ShowMarks tests neither the unit nor the skeleton and relies
// on LateUpdate having done so. The ring colour and the last HP are kept between frames, so the
// tables are searched only when the row changes.
std::optional<engine::Color> PaletteColour(const std::string& name) {
    return engine::PictureBook::Current().palette().Find(name);
}

// The attribute colour of the unit's row ("attr.<Attribute>" in the palette).
std::optional<engine::Color> AttributeRing(const Character::Data& record) {
    const CharacterInfo* row = nullptr;
    if (record.resourceSide == Character::Side::PLAYER) {
        if (Hero* heroes = TableLookup::Chart<Hero>())
            row = heroes->Get(record.id);
    } else if (Enemy* enemies = TableLookup::Chart<Enemy>()) {
        row = enemies->Get(record.id);
    }
    if (!row)
        return std::nullopt;
    return PaletteColour("attr." + EnumNames::ToString(row->attribute));
}

}  // namespace

engine::Color UnitFigure::StunTint() {
    return PaletteColour("state.stun").value_or(engine::Color{1.0f, 0.95f, 0.6f, 1.0f});
}

engine::Color UnitFigure::FreezeTint() {
    return PaletteColour("state.freeze").value_or(engine::Color{0.65f, 0.85f, 1.0f, 1.0f});
}

void UnitFigure::OnEnable() {
    // A negative value means no HP was seen yet, so a unit enabled again with less HP than before
    // does not flash.
    lastHp_ = -1;
}

void UnitFigure::ShowMarks() {
    engine::SkeletonAnimation* skeleton = unit_->skeletonAnimation;
    const Character::DataPtr& record = unit_->data();
    engine::PictureOverlay marks;
    if (record) {
        marks.stars = record->grade;
        marks.crown = record->enemyType == EnemyType::Boss;
        const int side = static_cast<int>(record->resourceSide);
        // The side is part of the key because an id alone does not tell the hero table from the
        // enemy table. A lookup without result is kept as well.
        if (ring_.id != record->id || ring_.side != side)
            ring_ = {record->id, side, AttributeRing(*record)};
        marks.ring = ring_.ring;
    }
    if (!(marks == skeleton->marks()))
        skeleton->SetMarks(marks);
}

void UnitFigure::LateUpdate() {
    engine::SkeletonAnimation* skeleton = unit_ ? unit_->skeletonAnimation : nullptr;
    if (!skeleton)
        return;
    ShowMarks();
    // Freeze is tested first, so a unit both frozen and stunned gets the freeze tint.
    if (unit_->buff.HasDebuff(BuffType::Freeze))
        skeleton->SetHold(FreezeTint());
    else if (unit_->IsStun())
        skeleton->SetHold(StunTint());
    else
        skeleton->SetHold(std::nullopt);
    skeleton->SetFigureColor(unit_->skeletonColor);
    const int hp = unit_->CurrentHp();
    // A drop from 100 to 80 flashes; healing from 80 to 100 only updates the stored value.
    if (lastHp_ >= 0 && hp < lastHp_)
        skeleton->Flash();
    lastHp_ = hp;
}

void UnitFigure::OnDisable() {
    // A unit that died is hidden at once; its figure's fall stays behind.
    if (unit_ && unit_->state == Character::State::DEAD && unit_->skeletonAnimation)
        unit_->skeletonAnimation->LeaveFall(unit_->deadAniKey);
}
