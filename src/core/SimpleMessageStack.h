// A stack of toasts at one place: at most a few at once, no immediate repeat of the newest text, the
// oldest taken back when full, older toasts sliding up as new ones arrive. The popup layer and the
// battle screen each keep one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SimpleMessageObj.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class SimpleMessageStack {
public:
    // Builds one toast under the parent (the toast template).
    using Builder = std::function<SimpleMessageObj*(engine::GameObject* parent)>;

    Builder simpleMeesgaeObj;
    engine::ObjectRef<engine::GameObject> simpleMessageParent;
    // Shown toasts, oldest first, and hidden ones ready for reuse.
    std::vector<engine::ObjectRef<SimpleMessageObj>> currentSimpleMessages;
    std::vector<engine::ObjectRef<SimpleMessageObj>> simpleMessagePool;
    std::vector<engine::Tween> simpleMessageTweeners;
    float simpleMessageHeight = 90.0f;
    float simpleMessageUpDuration = 0.15f;
    int simpleMessageMaxCount = 5;

    void Show(const std::string& message);
    // The hide callback of every toast of this stack: hides it and files it in the pool once.
    void CompleteSimpleMessage(SimpleMessageObj* toast);
    // Ends every toast at once.
    void CompleteSimpleMessages();

    std::vector<SimpleMessageObj*> Shown() const;
    std::vector<std::string> ShownTexts() const;
    int PoolCount() const;

private:
    void CompleteSlides();
    SimpleMessageObj* TakeToast();
    void Remove(std::vector<engine::ObjectRef<SimpleMessageObj>>& list, const SimpleMessageObj* toast);
};
