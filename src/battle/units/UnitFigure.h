// How a unit's figure shows what happens to it, read from the unit each frame: its grade as stars, its
// attribute as the ring, a crown on a boss, a white flash when it loses HP, a still, tinted pose while
// stunned or frozen, its fades, and its fall where it dies. Looks only: nothing of play reads this.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>

class Character;

class UnitFigure : public engine::Component {
public:
    explicit UnitFigure(Character* unit) : unit_(unit) {}

    // The tints of a held figure (palette "state.stun" and "state.freeze").
    static engine::Color StunTint();
    static engine::Color FreezeTint();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ShowMarks();

    Character* unit_;
    int lastHp_ = -1;
    // The ring of the record last shown, by the row it came from (looked up again when the row changes).
    struct RingOf {
        int id = 0;
        int side = -1;
        std::optional<engine::Color> ring;
    } ring_;
};
