// Drawing a bar: fill, sprite, follower, shield and tick lines.
#include "battle/units/HPGaugeObject.h"

#include <algorithm>
#include <cmath>

#include "battle/units/Character.h"
#include "battle/units/HPGaugeLinePool.h"
#include "battle/units/HPObject.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

// Draws a bar by scaling sprites and keeps it in step by polling rather than by events. Each
// LateUpdate runs Refresh, which compares the source's values with the ones last shown and redraws
// only on a difference. HP changes go through Show to Set and SetShield, mana changes straight to
// Set, and a new base maximum goes through SetMaxHP first. Set scales the fill at once and leaves
// the follower to a delayed routine. The widths used everywhere come from the bar's own scale,
// measured once at Awake.
void HPGaugeObject::Awake() {
    // Measuring twice would be wrong: after the first Set the bar's scale is no longer its full
    // width.
    if (measured_ || !bar)
        return;
    measured_ = true;
    const engine::Vector3 scale = bar->transform()->localScale();
    maxWidth = scale.x;
    defaultHeight = scale.y;
}

std::string HPGaugeObject::GetSprite(float fraction) const {
    // The first match wins, hence the descending order: with thresholds 0.5 and 0, a fraction of
    // 0.7 takes the first sprite and 0.3 the second.
    for (const HPSprite& entry : hpSprites) {
        if (entry.hp <= fraction)
            return entry.sprite;
    }
    return {};
}

void HPGaugeObject::SetSprite(const std::string& sprite) {
    for (HPSprite& entry : hpSprites)
        entry.sprite = sprite;
}

void HPGaugeObject::Set(float fraction) {
    // Only the follower's target is capped. At a fraction of 1.2 the fill is drawn 1.2 times
    // maxWidth wide, while the follower goes to maxWidth.
    current = std::min(fraction, 1.0f);
    if (bar) {
        bar->transform()->SetLocalScale({maxWidth * fraction, defaultHeight, 1.0f});
        const std::string sprite = GetSprite(fraction);
        if (sprite.empty()) {
            bar->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        } else {
            bar->SetSprite(sprite);
        }
    }
    // A newer value cancels a follower still waiting, so a quick series of hits moves it once, a
    // full delay after the last of them.
    if (tweenRoutine_.IsRunning())
        StopRoutine(tweenRoutine_);
    tweenRoutine_.Reset();
    // The routine is started only on an active bar; otherwise the follower keeps its width until a
    // later Set.
    if (preBar && isActiveAndEnabled())
        tweenRoutine_ = StartRoutine(Follow());
}

engine::Routine HPGaugeObject::Follow() {
    co_await engine::Wait(delay);
    engine::Transform* follower = preBar->transform();
    // A tween from an earlier change may still be running after the wait; it is ended so that two
    // tweens do not pull at the same scale.
    engine::TweenShortcuts::Kill(follower);
    const engine::Vector3 scale = follower->localScale();
    engine::TweenShortcuts::Scale(follower, engine::Vector3(maxWidth * current, scale.y, scale.z),
                                  tweenDuration);
    // Dropping the handle tells the next Set that no follower is waiting any more.
    tweenRoutine_.Reset();
}

std::vector<float> HPGaugeObject::LinePositions(int max, float start) {
    std::vector<float> positions;
    if (max <= 0)
        return positions;
    // At 2500 HP n is 25, giving 25 lines spaced 100 / 2500 = 0.04 apart. At 5000 HP n is 50,
    // which reaches maxLineNum, so 5 lines are spaced 1000 / 5000 = 0.2 apart. Offsets are
    // fractions of the maximum, so they fit a bar one unit wide.
    const int n = max / minLineHP;
    const bool perThousand = n >= maxLineNum;
    const int count = perThousand ? n / 10 : n;
    const float step = perThousand ? 1000.0f : 100.0f;
    for (int k = 1; k <= count; ++k)
        positions.push_back(start + static_cast<float>(k) * step / static_cast<float>(max));
    return positions;
}

void HPGaugeObject::SetMaxHP(int max) {
    HPGaugeLinePool* pool = HPGaugeLinePool::Current();
    // Old lines go back before new ones are requested, so the same objects can serve the rebuilt
    // bar.
    for (engine::GameObject* line : currentLineObj) {
        if (pool) {
            pool->PutHPLineObj(line);
        } else {
            engine::GameObject::Destroy(line);
        }
    }
    currentLineObj.clear();
    engine::GameObject* parent = lineObjParent ? lineObjParent : gameObject();
    for (float x : LinePositions(max, lineStartPos)) {
        engine::GameObject* line =
            pool ? pool->GetHPLineObj(parent) : engine::GameObject::Create("hp_line", parent);
        // A pooled line still has the place and rotation it had on its last bar, so both are set
        // again here.
        line->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        line->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        line->transform()->SetLocalScale({0.02f, 1.0f, 1.0f});
        if (auto* renderer = line->GetComponent<engine::SpriteRenderer>())
            renderer->SetSortingOrder(currentDepth);
        currentLineObj.push_back(line);
    }
    // Filling the bar here means a caller with a lower current value must call Show or Set
    // afterwards, as Refresh does.
    Set(1.0f);
    if (preBar) {
        engine::Transform* follower = preBar->transform();
        // The follower jumps to full width without its delay: a new maximum is not a loss to
        // animate.
        engine::TweenShortcuts::Kill(follower);
        follower->SetLocalScale({maxWidth, follower->localScale().y, 1.0f});
    }
}

void HPGaugeObject::SetShield(float fraction) {
    if (shield)
        shield->transform()->SetLocalScale({maxWidthShield * fraction, defaultHeight, 1.0f});
}

void HPGaugeObject::SetDepth(int depth) {
    // Kept so that lines made later by SetMaxHP can be sorted and Refresh can tell when the unit's
    // depth has moved.
    currentDepth = depth;
    if (bar)
        bar->SetSortingOrder(depth + 1);
    if (preBar)
        preBar->SetSortingOrder(depth);
    for (engine::GameObject* line : currentLineObj) {
        if (auto* renderer = line->GetComponent<engine::SpriteRenderer>())
            renderer->SetSortingOrder(depth + 2);
    }
}

void HPGaugeObject::SetSpriteColor(engine::Color colour) {
    if (bar)
        bar->SetColor(colour);
}

void HPGaugeObject::Show(int currentHP, int maxHP, int shieldAmount) {
    // A maximum of 0 gives an empty bar instead of a division by zero.
    Set(maxHP > 0 ? static_cast<float>(currentHP) / static_cast<float>(maxHP) : 0.0f);
    // The shield is measured against current HP, not the maximum: a shield of 50 on 200 HP gives
    // 0.25 of maxWidthShield.
    SetShield(shieldAmount > 0 && currentHP > 0
                  ? static_cast<float>(shieldAmount) / static_cast<float>(currentHP)
                  : 0.0f);
}

void HPGaugeObject::SetSource(HPObject* holder) {
    source_ = engine::ObjectRef<HPObject>(holder);
    // Forgetting the last base maximum forces a full redraw, even when the new holder has the same
    // numbers as the old one.
    shownLinesFor_ = -1;
    Refresh();
}

void HPGaugeObject::LateUpdate() {
    Refresh();
}

void HPGaugeObject::SetManaSource(Character* unit) {
    manaSource_ = engine::ObjectRef<Character>(unit);
    // Mana fractions start at 0, so -1 makes the first Refresh draw even an empty bar.
    shownMana_ = -1.0f;
    Refresh();
}

void HPGaugeObject::Refresh() {
    if (Character* unit = manaSource_.get()) {
        const float fraction =
            unit->manaMax > 0 ? unit->manaCurrent() / static_cast<float>(unit->manaMax) : 0.0f;
        if (fraction != shownMana_) {
            shownMana_ = fraction;
            Set(fraction);
        }
        // The unit sorts its HP bar; the mana bar keeps the same order as the unit walks.
        if (currentDepth != unit->depth + 10)
            SetDepth(unit->depth + 10);
    }
    HPObject* holder = source_.get();
    if (!holder)
        return;
    bool changed = false;
    // The base maximum triggers the rebuild, but the lines are spaced by maxHP(). A Buff, which
    // changes only the latter, therefore redraws the fill and keeps the lines.
    if (holder->defaultHP != shownLinesFor_) {
        shownLinesFor_ = holder->defaultHP;
        SetMaxHP(holder->maxHP());
        // SetMaxHP has just shown the bar full, so Show must run even when the current values
        // equal the ones shown before.
        changed = true;
    }
    changed = changed || holder->currentHP() != shownCurrent_ || holder->maxHP() != shownMax_ ||
              holder->shield != shownShield_;
    if (!changed)
        return;
    // The values are stored before drawing, so the next frame compares against what this one
    // shows.
    shownCurrent_ = holder->currentHP();
    shownMax_ = holder->maxHP();
    shownShield_ = holder->shield;
    Show(shownCurrent_, shownMax_, shownShield_);
}

namespace {

constexpr const char* barSprite = "hp_bar";
constexpr float barWidth = 1.0f;
constexpr float barHeight = 0.12f;

engine::SpriteRenderer* BarPart(engine::GameObject* parent, const char* name, engine::Color colour,
                                float width) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalScale({width, barHeight, 1.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(barSprite);
    renderer->SetColor(colour);
    return renderer;
}

}  // namespace

HPGaugeObject* HPGaugeObject::CreateMana(engine::GameObject* unit) {
    // The scope holds Awake back until the bar has its halved height; measured earlier,
    // defaultHeight would be missing or too tall.
    engine::World::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("mana_gauge", unit);
    // One bar height below the HP bar: 1.1 - 0.12 = 0.98.
    root->transform()->SetLocalPosition({0.0f, 1.1f - barHeight, 0.0f});
    HPGaugeObject* gauge = root->AddComponent<HPGaugeObject>();
    gauge->bar = BarPart(root, "mana_bar", {0.3f, 0.55f, 1.0f, 1.0f}, barWidth);
    gauge->bar->transform()->SetLocalScale({barWidth, barHeight * 0.5f, 1.0f});
    // A single entry at threshold 0 gives the same sprite for every fraction from 0 up.
    gauge->hpSprites = {{0.0f, barSprite}};
    return gauge;
}

HPGaugeObject* HPGaugeObject::Create(engine::GameObject* unit) {
    engine::World::BuildScope scope;  // Awake measures the finished bar
    engine::GameObject* root = engine::GameObject::Create("hp_gauge", unit);
    root->transform()->SetLocalPosition({0.0f, 1.1f, 0.0f});
    HPGaugeObject* gauge = root->AddComponent<HPGaugeObject>();
    gauge->preBar = BarPart(root, "hp_prebar", {1.0f, 1.0f, 1.0f, 0.8f}, barWidth);
    gauge->bar = BarPart(root, "hp_bar", engine::Color::White(), barWidth);
    // Width 0 hides the shield until SetShield gets a positive fraction.
    gauge->shield = BarPart(root, "hp_shield", {0.75f, 0.85f, 1.0f, 0.9f}, 0.0f);
    gauge->maxWidthShield = barWidth;
    gauge->lineObjParent = root;
    // Lines are counted from the left edge of a centred bar, half its width from the middle.
    gauge->lineStartPos = -barWidth * 0.5f;
    gauge->hpSprites = {{0.0f, barSprite}};
    return gauge;
}
