// The battle screen's own toast stack, with the same rules as the popup layer's; its toasts stack on the
// component's object.
#pragma once

#include <string>

#include "core/SimpleMessageStack.h"
#include "engine/Component.h"

class SimpleMessage : public engine::Component {
public:
    SimpleMessageStack stack;

    void Show(const std::string& message) { stack.Show(message); }
    void CompleteSimpleMessage(SimpleMessageObj* toast) { stack.CompleteSimpleMessage(toast); }
    void CompleteSimpleMessages() { stack.CompleteSimpleMessages(); }

protected:
    void Awake() override;
};
