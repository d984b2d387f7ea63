// A stack of toasts.
#include "core/SimpleMessageStack.h"

#include <algorithm>

#include "engine/TweenShortcuts.h"

// Moves toasts between the shown list and a pool of hidden ones. Show obtains a toast, starts its
// text, slides the older ones up and appends it; when its fade ends, the hide callback leads to
// CompleteSimpleMessage, which hides and pools it. That callback captures the stack's address, so
// the stack must stay in place while its toasts can still finish.
void SimpleMessageStack::Show(const std::string& message) {
    engine::GameObject* parent = simpleMessageParent.get();
    if (!simpleMeesgaeObj || !parent)
        return;
    std::vector<SimpleMessageObj*> shown = Shown();
    // Only the newest text is compared: A, A shows one toast, while A, B, A shows three. A skipped
    // repeat does not restart the wait.
    if (!shown.empty() && shown.back()->GetMessage() == message)
        return;
    // Slides are relative, so the running ones are completed before new ones start. A toast caught
    // halfway, at 45, would otherwise end at 135 instead of 180.
    CompleteSlides();
    SimpleMessageObj* toast = TakeToast();
    if (!toast)
        return;
    engine::GameObject* object = toast->gameObject();
    // A reused toast may be inactive and still stand at its old height, so both are reset.
    object->SetActive(true);
    object->transform()->SetLocalPosition(engine::Vector3());
    toast->SetHideCallback([this](SimpleMessageObj* done) { CompleteSimpleMessage(done); });
    toast->SetMessage(message);
    object->SetAsLastSibling();
    // The new toast is not in the list yet, so only older ones move. After three messages they end
    // at heights 180, 90 and 0.
    for (SimpleMessageObj* older : Shown()) {
        engine::Transform* transform = older->transform();
        simpleMessageTweeners.push_back(
            engine::TweenShortcuts::LocalMoveY(transform, simpleMessageHeight, simpleMessageUpDuration)
                .SetRelative()
                .SetIgnoreTimeScale());
    }
    currentSimpleMessages.emplace_back(toast);
}

SimpleMessageObj* SimpleMessageStack::TakeToast() {
    // Toasts destroyed with their scene are forgotten first.
    auto gone = [](const engine::ObjectRef<SimpleMessageObj>& ref) { return !ref; };
    std::erase_if(currentSimpleMessages, gone);
    std::erase_if(simpleMessagePool, gone);
    // Below the limit, a pooled toast is preferred to building another.
    if (static_cast<int>(currentSimpleMessages.size()) < simpleMessageMaxCount) {
        if (!simpleMessagePool.empty()) {
            SimpleMessageObj* pooled = simpleMessagePool.front().get();
            simpleMessagePool.erase(simpleMessagePool.begin());
            return pooled;
        }
        return simpleMeesgaeObj(simpleMessageParent.get());
    }
    // With the limit at 5, a sixth message takes over the first toast. The limit must be at least
    // 1, because this reads the front of the shown list.
    SimpleMessageObj* oldest = currentSimpleMessages.front().get();
    currentSimpleMessages.erase(currentSimpleMessages.begin());
    // Ends the old wait or fade and drops its callback, so the earlier message cannot hide the new
    // one.
    oldest->CancelHide();
    return oldest;
}

void SimpleMessageStack::CompleteSlides() {
    // The list is emptied before the tweens complete, so anything they trigger cannot change the
    // vector being walked.
    const std::vector<engine::Tween> slides = std::move(simpleMessageTweeners);
    simpleMessageTweeners.clear();
    for (engine::Tween slide : slides)
        slide.Kill(true);
}

void SimpleMessageStack::CompleteSimpleMessage(SimpleMessageObj* toast) {
    if (!toast)
        return;
    toast->gameObject()->SetActive(false);
    Remove(currentSimpleMessages, toast);
    // A toast pooled twice could be handed to two messages at once.
    const bool pooled = std::any_of(simpleMessagePool.begin(), simpleMessagePool.end(),
                                    [toast](const auto& ref) { return ref.get() == toast; });
    if (!pooled)
        simpleMessagePool.emplace_back(toast);
}

void SimpleMessageStack::CompleteSimpleMessages() {
    CompleteSlides();
    // Shown returns a separate vector, so removing toasts from the stack's list does not disturb
    // this loop.
    for (SimpleMessageObj* toast : Shown()) {
        // The full cancel first, so no running fade can hand the toast back a second time later.
        toast->CancelHide();
        CompleteSimpleMessage(toast);
    }
}

void SimpleMessageStack::Remove(std::vector<engine::ObjectRef<SimpleMessageObj>>& list,
                                const SimpleMessageObj* toast) {
    // References to destroyed toasts are dropped along with the one asked for.
    std::erase_if(list, [toast](const auto& ref) { return !ref || ref.get() == toast; });
}

std::vector<SimpleMessageObj*> SimpleMessageStack::Shown() const {
    std::vector<SimpleMessageObj*> shown;
    for (const auto& ref : currentSimpleMessages) {
        if (SimpleMessageObj* toast = ref.get())
            shown.push_back(toast);
    }
    return shown;
}

std::vector<std::string> SimpleMessageStack::ShownTexts() const {
    std::vector<std::string> texts;
    for (SimpleMessageObj* toast : Shown())
        texts.push_back(toast->GetMessage());
    return texts;
}

// Counts only toasts that still exist, so the result can be lower than the pool's size.
int SimpleMessageStack::PoolCount() const {
    return static_cast<int>(std::count_if(simpleMessagePool.begin(), simpleMessagePool.end(),
                                          [](const auto& ref) { return static_cast<bool>(ref); }));
}
