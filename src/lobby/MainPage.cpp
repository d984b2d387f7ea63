// The base of the lobby's pages.
#include "lobby/MainPage.h"

#include "core/TextManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "lobby/MainManager.h"

// Runs a page's virtual Init when it wakes and gives the lobby what it needs to move it: GetRT
// supplies the rectangle that slides, and IsAvailableSwipe compares the pointer with the no-swipe
// areas in world space.
void MainPage::Awake() {
    Init();
}

void MainPage::Refresh() {
    TextManager::FollowFont(fontUpdateTexts, lastUpdateLocale);
}

engine::RectTransform* MainPage::GetRT() {
    // Looked up once and kept; while there is no game object the answer is null and the next call
    // tries again.
    if (!rt_ && gameObject())
        rt_ = gameObject()->rectTransform();
    return rt_;
}

bool MainPage::IsAvailableSwipe() {
    if (noneSwipeRTs.empty())
        return true;
    // The first finger counts, or the mouse when nothing touches the screen.
    const engine::Vector2 pointer = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                                    : engine::Input::mousePosition();
    MainManager* lobby = MainManager::HasInstance() ? MainManager::Instance() : nullptr;
    engine::Canvas* camera = lobby ? lobby->GetCamera() : nullptr;
    // Without a canvas the pointer cannot be turned into a world position, so the swipe is
    // allowed.
    if (!camera)
        return true;
    const engine::Vector3 world = camera->ScreenToWorld(pointer);
    for (const auto& ref : noneSwipeRTs) {
        const engine::GameObject* object = ref.get();
        const engine::RectTransform* area = object ? object->rectTransform() : nullptr;
        // A hidden area blocks nothing, even if the pointer is over its rectangle.
        if (!area || !object->activeInHierarchy())
            continue;
        const auto corners = area->GetWorldCorners();
        // Corners run bottom-left, top-left, top-right, bottom-right.
        if (world.x >= corners[0].x && world.x <= corners[2].x && world.y >= corners[0].y &&
            world.y <= corners[2].y)
            return false;
    }
    return true;
}
