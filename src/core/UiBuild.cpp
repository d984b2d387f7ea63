// Small builders for the core's screens.
#include "core/UiBuild.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace ui_build {

// Builds UI objects in code: create the object, place its rectangle, then add the graphics.
// Stretched and Box are the two ways of placing, and the panel and button builders start from
// them, while Label only adds text to an element that already exists. Callers get a pointer to the
// new object or component and can adjust it further.
engine::GameObject* SceneCanvas(const std::string& name) {
    engine::GameObject* object = engine::GameObject::CreateUI(name);
    object->AddComponent<engine::Canvas>();
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceResolution);
    return object;
}

engine::GameObject* Stretched(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    // With the anchors on opposite corners the size delta is relative to the parent, so zero means
    // exactly the parent's rectangle, also after it resizes.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                        engine::Vector2 size, engine::Vector2 anchor) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = object->rectTransform();
    // With both anchors on one point the size delta is an absolute size: {200, 80} stays 200 by 80
    // whatever the parent measures.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Color color) {
    auto* image = Stretched(name, parent)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Label(engine::GameObject* element, const std::string& text, int fontSize, engine::Color color) {
    auto* label = element->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* LabelledButton(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                               engine::Vector2 size, const std::string& label, std::function<void()> onClick,
                               engine::Color color) {
    engine::GameObject* object = Box(name, parent, position, size);
    // The image is the button's touch area, since the label takes no touches.
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    // An empty function is not registered, so a button can be built first and given its handler
    // later.
    if (onClick)
        button->onClick().AddListener(std::move(onClick));
    Label(Stretched("Label", object), label, 40);
    return button;
}

}  // namespace ui_build
