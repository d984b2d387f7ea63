// An HP or mana bar: sprites by fill threshold, a delayed follower bar, a shield bar and tick lines
// every 100 or 1,000 HP.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Character;
class HPObject;

class HPGaugeObject : public engine::Component {
public:
    struct HPSprite {
        float hp = 0.0f;  // fraction threshold
        std::string sprite;
    };
    static constexpr int minLineHP = 100;
    static constexpr int maxLineNum = 31;

    // In descending order of threshold.
    std::vector<HPSprite> hpSprites;
    engine::SpriteRenderer* bar = nullptr;
    engine::SpriteRenderer* preBar = nullptr;
    engine::SpriteRenderer* shield = nullptr;
    engine::GameObject* lineObjParent = nullptr;
    float maxWidth = 1.0f, defaultHeight = 1.0f;
    float maxWidthShield = 1.0f;
    float lineStartPos = 0.0f;
    float current = 1.0f;
    float delay = 0.5f;
    float tweenDuration = 0.25f;
    std::vector<engine::GameObject*> currentLineObj;
    int currentDepth = 0;

    // Shows a fraction (the bar keeps an overfull value; the follower catches up after its delay).
    void Set(float fraction);
    // Rebuilds the tick lines for a maximum and shows the bar full.
    void SetMaxHP(int max);
    void SetShield(float fraction);
    void SetDepth(int depth);
    void SetSpriteColor(engine::Color colour);
    // The sprite of the first entry whose threshold is at or below the fraction; empty when none.
    std::string GetSprite(float fraction) const;
    void SetSprite(const std::string& sprite);
    // An HP holder's refresh: the fraction and the shield's share of current HP (0 unless both > 0).
    void Show(int currentHP, int maxHP, int shieldAmount);

    // Shows the HP holder's state from now on: the tick lines follow its base maximum, the bar and the
    // shield its current values (checked once per frame, after the frame's hits and heals).
    void SetSource(HPObject* holder);
    HPObject* source() const { return source_.get(); }

    // Shows a unit's mana from now on: manaCurrent / manaMax (0 without a skill), checked once per frame.
    void SetManaSource(Character* unit);

    // A placeholder bar (fill, follower, shield) above a unit's object, named "hp_gauge".
    static HPGaugeObject* Create(engine::GameObject* unit);
    // A thin placeholder mana bar just below the HP bar, named "mana_gauge".
    static HPGaugeObject* CreateMana(engine::GameObject* unit);

    // The x positions of the tick lines for a maximum (lineStartPos + k x 100 / max, or per 1,000 HP
    // from maxLineNum lines on).
    static std::vector<float> LinePositions(int max, float lineStartPos);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Refresh();
    engine::Routine Follow();
    engine::RoutineHandle tweenRoutine_;
    bool measured_ = false;
    engine::ObjectRef<HPObject> source_;
    engine::ObjectRef<Character> manaSource_;
    float shownMana_ = -1.0f;
    int shownLinesFor_ = -1;
    int shownCurrent_ = 0, shownMax_ = 0, shownShield_ = 0;
};
