// Drives the developer console's panel through the UI test kit as a tester does: its elements found by
// name under the console (the screens below may use the same names), scrolled into view, then clicked or
// typed into.
#pragma once

#include <string>

#include "core/dev/CheatManager.h"
#include "support/ui/UiTestKit.h"

namespace core_test {

class CheatPanelDriver {
public:
    explicit CheatPanelDriver(testing_support::UiTestKit& kit) : kit_(kit) {}

    // The path of the panel's element of that name; "" when the panel shows none.
    std::string Path(const std::string& name) const {
        return CheatManager::HasInstance()
                   ? testing_support::UiTestKit::PathIn(*CheatManager::Instance()->gameObject(), name)
                   : std::string();
    }
    // Scrolls the panel until the element lies inside its view.
    bool Reveal(const std::string& name) { return kit_.ScrollIntoView(Path(name), Path("CheatScroll")); }
    bool Press(const std::string& name) { return Reveal(name) && kit_.Click(Path(name)); }
    // Replaces what the field holds with the text.
    bool Type(const std::string& field, const std::string& text) {
        return Reveal(field) && kit_.Retype(Path(field), text);
    }

private:
    testing_support::UiTestKit& kit_;
};

}  // namespace core_test
