// Toggles and their groups.
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

// Switches toggles on and off and keeps a group to one active toggle. A toggle and its group point
// at each other, so joining, leaving and destruction update both sides. A toggle that goes on
// tells its group, which turns the others off.
void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    RefreshGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_)
        group_->UnregisterToggle(this);
    group_ = group;
    if (group_) {
        group_->RegisterToggle(this);
        // Joining while on switches the others off, silently.
        if (isOn_)
            group_->NotifyToggleOn(this, false);
    }
}

void Toggle::OnDestroy() {
    // Otherwise the group would keep a pointer to a destroyed toggle.
    if (group_)
        group_->UnregisterToggle(this);
    group_ = nullptr;
}

void Toggle::RefreshGraphic() {
    if (graphic_)
        graphic_->SetRendererAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    // The last active toggle of a group refuses to go off, so clicking it changes nothing and
    // raises no event.
    if (!on && group_ && !group_->allowSwitchOff() && group_->ActiveToggles().size() <= 1)
        return;
    isOn_ = on;
    RefreshGraphic();
    // The others go off first, so their events come before this toggle's own.
    if (on && group_)
        group_->NotifyToggleOn(this, notify);
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff_;
    // Lifted for the loop, or the last active toggle would refuse, then put back.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles_)
        t->Set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : toggles_) {
        if (t == toggle || !t->isOn())
            continue;
        // Written directly, which passes by the switch-off check in Set.
        t->isOn_ = false;
        t->RefreshGraphic();
        if (notify)
            t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must not call into it when they are destroyed.
    for (Toggle* t : toggles_)
        t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
