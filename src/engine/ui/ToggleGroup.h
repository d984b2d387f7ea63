// Keeps at most one toggle of the group on (exactly one unless switching all off is allowed).
#pragma once

#include "engine/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // A toggle of the group was switched on: the others switch off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

protected:
    void OnDestroy() override;

private:
    std::vector<Toggle*> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
