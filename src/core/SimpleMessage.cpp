// The battle screen's toast stack.
#include "core/SimpleMessage.h"

#include "core/PopupLayout.h"

// Fills in only a parent or builder left unset, since the stack shows nothing without both.
void SimpleMessage::Awake() {
    if (!stack.simpleMessageParent)
        stack.simpleMessageParent = gameObject();
    if (!stack.simpleMeesgaeObj)
        stack.simpleMeesgaeObj = &PopupLayout::BuildToast;
}
