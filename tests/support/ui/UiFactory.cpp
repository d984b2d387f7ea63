// UI test scene builders.
#include "support/ui/UiFactory.h"

namespace testing_support {

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* object = engine::GameObject::CreateUI(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->UpdateCanvas();
    return canvas;
}

engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent, engine::Rect rect) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rt = object->rectTransform();
    // With both anchors and the pivot at zero, the size delta is the plain size and the anchored
    // position is the offset of the lower-left corner. A rect of x 10, y 20, width 100, height 30
    // spans 10 to 110 across and 20 to 50 up; anchors set apart would add their span to the size.
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({0.0f, 0.0f});
    rt->SetPivot({0.0f, 0.0f});
    rt->SetSizeDelta({rect.width, rect.height});
    rt->SetAnchoredPosition({rect.x, rect.y});
    return object;
}

engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Rect rect) {
    return MakeElement(name, parent, rect)->AddComponent<engine::Image>();
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                           int* counter) {
    engine::Image* image = MakeImage(name, parent, rect);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // The listener keeps the pointer itself, so the int must outlive the clicks. Null adds no
    // listener.
    if (counter)
        button->onClick().AddListener([counter] { ++*counter; });
    return button;
}

}  // namespace testing_support
