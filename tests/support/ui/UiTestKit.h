// Drives screens in tests the way a player would: the engine's screen driver, with an element that is
// not there reported as a test failure, and the finer look-ups the screens' tests share.
#pragma once

#include "engine/ui/UiDriver.h"

#include <string>
#include <string_view>

namespace testing_support {

class UiTestKit : public engine::UiDriver {
public:
    using engine::UiDriver::UiDriver;

    // As the driver's, adding a test failure when an element is not found.
    bool Click(std::string_view pathOrName);
    bool Drag(std::string_view fromPathOrName, std::string_view toPathOrName, int steps = 5);
    bool Type(std::string_view pathOrName, std::string_view text);

    // The first active descendant of that name under root (depth first), as a path Find resolves; "" when
    // there is none. Names a screen's element where another screen may use the same name.
    static std::string PathIn(const engine::GameObject& root, std::string_view name);
    // The first active object of that name at or below `within` (depth first).
    static engine::GameObject* FindUnder(engine::GameObject& within, std::string_view name);
    // Clicks the first active element of that name at or below `within`; false when there is none.
    bool ClickUnder(engine::GameObject& within, std::string_view name);
    // Types after deleting what the field holds, as a player clears it with backspace first.
    bool Retype(std::string_view pathOrName, std::string_view text);
    // Turns the wheel over the scroll view until the element lies wholly inside it (or the view can move
    // no further); false when either is not found or it stays outside.
    bool ScrollIntoView(std::string_view pathOrName, std::string_view scrollView);
};

}  // namespace testing_support
