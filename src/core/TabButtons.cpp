// A tab bar of index-named buttons.
#include "core/TabButtons.h"

#include <charconv>

#include "engine/Log.h"

// Shows one tab of a bar as selected and reports the choice to a callback. The entry points first
// run Initialize, which collects the tabs once; Select then switches the looks. Select counts tabs
// by their position among the parent's children, so a button's name has to equal that position for
// ClickButton to light the tab clicked. ClickButton reports whenever a callback is set, ClickIdx
// only when asked to.
void TabButtons::SetEventCallback(std::function<void(int)> handler) {
    Initialize();
    callback = std::move(handler);
}

void TabButtons::ClickIdx(int idx, bool executeCallback) {
    Initialize();
    Select(idx);
    if (executeCallback && callback)
        callback(idx);
}

void TabButtons::ClickButton(engine::GameObject* obj) {
    Initialize();
    if (!obj)
        return;
    const std::string& name = obj->name();
    int idx = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), idx);
    // The whole name has to be a number: "2" gives tab 2, while "2a" stops at the letter and is
    // ignored.
    if (error != std::errc() || end != name.data() + name.size()) {
        engine::Log::Warning("Tab button \"{}\" of {} is not named by an index; ignored", name, this->name());
        return;
    }
    Select(idx);
    if (callback)
        callback(idx);
}

void TabButtons::Initialize() {
    if (isInit)
        return;
    isInit = true;
    if (!buttonParent)
        buttonParent = gameObject();
    for (engine::GameObject* child : buttonParent->children()) {
        engine::GameObject* on = child->Find(activateName);
        engine::GameObject* off = child->Find(deactivateName);
        if (!on || !off)
            engine::Log::Warning("Tab {} of {} lacks \"{}\" or \"{}\"", child->name(), name(), activateName,
                                 deactivateName);
        // Missing looks are stored as well, so that the three lists stay aligned and Select can
        // use one index for them.
        childs.emplace_back(child);
        activates.emplace_back(on);
        deactivates.emplace_back(off);
    }
}

void TabButtons::Select(int idx) {
    currentIdx = idx;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        const bool selected = static_cast<int>(i) == idx;
        if (engine::GameObject* on = activates[i].get())
            on->SetActive(selected);
        if (engine::GameObject* off = deactivates[i].get())
            off->SetActive(!selected);
    }
}
