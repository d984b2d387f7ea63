// The standard button: enabled and disabled looks, an optional price, a label, a press animation, a
// click sound, and a press-and-hold repeat that speeds up by steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/EnumNames.h"
#include "data/player/CostItem.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

class CostItemView;

class ButtonUtil : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler {
public:
    KESTRAVA_NESTED_ENUM(Type, NONE = 0, SCALE = 1, MOVING = 2)

    // One speed step of the hold repeat.
    struct CountTime {
        int count = 0;          // repeats before the next step
        float time = 0.0f;      // seconds between repeats
        int callbackCount = 1;  // clicks per repeat
    };
    static std::vector<CountTime> DefaultCountTimes() { return {{5, 0.2f, 1}, {50, 0.02f, 1}}; }

    std::string enableSprite;
    std::string disableSprite;
    engine::Color enableTextColor = engine::Color::White();
    engine::Color disableTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::ObjectRef<engine::Image> image;
    engine::ObjectRef<engine::Text> text;
    engine::ObjectRef<CostItemView> cost;
    engine::UIEvent<> callback;
    std::optional<engine::UIEvent<int>> countCallback;
    engine::UIEvent<> completeCallback;
    bool callbackOnlyEnable = false;
    bool isEnable = true;
    Type type = Type::SCALE;
    engine::Vector3 defaultValue{1.0f, 1.0f, 1.0f};
    engine::Vector3 downValue{0.9f, 0.9f, 1.0f};
    float duration = 0.25f;
    engine::Vector3 defaultScale = engine::Vector3::One();
    engine::Vector3 defaultPosition;
    std::vector<CountTime> countTimeDatas = DefaultCountTimes();
    float continueStartTime = 0.0f;
    // Sound paths under "Sounds/Effect/"; empty plays the standard click.
    std::vector<std::string> soundClips;
    bool isDown = false;

    void Enable();
    void Disable();
    bool enable() const { return isEnable; }
    void SetCost(const CostItem::Data& costData);
    // The record of the price view; none without one.
    const CostItem::Data* GetCost() const;
    void SetText(const std::string& label);
    int AddCallback(std::function<void()> action) { return callback.AddListener(std::move(action)); }
    void RemoveCallback(int id) { callback.RemoveListener(id); }
    void SetCountEvent(std::function<void(int)> action);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HoldRoutine();
    void Animate(engine::Vector3 value);
    void PlaySound();

    engine::Tween tween;
    engine::RoutineHandle holdRoutine;
};
