// A press animation for any touchable element: shrinks (or moves) it while pressed and springs it back
// when the press ends, with its own easing and delay per animation.
#pragma once

#include <optional>

#include "base/EnumNames.h"
#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/EventInterfaces.h"

class ButtonTweener : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    KESTRAVA_NESTED_ENUM(Type, NONE = 0, SCALE = 1, MOVING = 2)

    // One animation: SCALE multiplies the recorded scale by targetValue, MOVING offsets the recorded
    // position by it.
    struct Data {
        Type type = Type::SCALE;
        engine::Vector3 initValue;  // kept for the scene's use; the animation starts where the element is
        engine::Vector3 targetValue;
        float duration = 0.25f;
        engine::Ease ease = engine::Ease::Linear;
        float delay = 0.0f;
    };

    std::optional<Data> downEvent = Data{Type::SCALE, {}, {0.9f, 0.9f, 1.0f}};
    std::optional<Data> upEvent = Data{Type::SCALE, {}, {1.0f, 1.0f, 1.0f}};
    std::optional<Data> defaultEvent;
    engine::Vector3 defaultScale = engine::Vector3::One();
    engine::Vector3 defaultPosition;
    bool isDown = false;

    // Plays the scene's default animation (nothing when it has none).
    void Play();
    virtual void Play(const Data& data);
    bool isTweening() const { return tween.IsActive(); }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();

    engine::Tween tween;
};
