// An on/off switch with a check graphic; in a toggle group only one is on at a time.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // The check mark: shown while on.
    Graphic* graphic() const { return graphic_; }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool isOn_ = true;
    Graphic* graphic_ = nullptr;
    ToggleGroup* group_ = nullptr;
    UIEvent<bool> onValueChanged_;
    friend class ToggleGroup;
};

}  // namespace engine
