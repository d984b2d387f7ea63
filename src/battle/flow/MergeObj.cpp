// The drag ghost.
#include "battle/flow/MergeObj.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleUiBuild.h"
#include "core/GameLookups.h"
#include "core/LayoutExtensions.h"
#include "core/SkinExtensions.h"
#include "core/UiBuild.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace {

// Builds and drives the single figure that follows the finger during a drag. Build creates all its
// parts once and leaves it hidden; the caller activates it and then calls one of the two SetData
// forms, for a hero or for an item. As the same ghost serves one drag after another, both forms
// set the visibility of all five parts, so nothing remains from the last drag.
constexpr engine::Vector2 kGhostSize{80.0f, 80.0f};

// For references to components, which are shown or hidden through their object. The plain overload
// below is preferred for references to an object itself.
template <typename T>
void Show(const engine::ObjectRef<T>& part, bool shown) {
    if (T* object = part.get())
        object->gameObject()->SetActive(shown);
}

void Show(const engine::ObjectRef<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.get())
        object->SetActive(shown);
}

}  // namespace

MergeObj* MergeObj::Build(engine::GameObject* canvas) {
    engine::GameObject* root = ui_build::Box("mergeObj", canvas, {}, kGhostSize);
    auto* ghost = root->AddComponent<MergeObj>();
    ghost->skeleton = battle_ui_build::Figure("Skeleton", root, {0.0f, 8.0f}, {96.0f, 96.0f});
    ghost->battleItem = battle_ui_build::ItemView("BattleItem", root, {}, {72.0f, 72.0f});
    engine::Image* dopple =
        battle_ui_build::Picture("Doppleganger", root, "Skeleton/doppleganger", {0.0f, 8.0f}, {90.0f, 90.0f});
    ghost->doppleganger = dopple->gameObject();
    // Grade 1 is just a starting picture; SetData puts in the frame of the hero's own grade.
    ghost->gradeFrame = battle_ui_build::Picture("GradeFrame", root, GameLookups::GetGradeFrame(1),
                                                 {-34.0f, -40.0f}, {32.0f, 32.0f});
    ghost->gradeText =
        battle_ui_build::Text("GradeText", ghost->gradeFrame->gameObject(), {}, {32.0f, 32.0f}, 20);
    root->SetActive(false);
    return ghost;
}

void MergeObj::SetData(const Character::Data& record) {
    ExtensionMethods::BBooing(gameObject()->rectTransform());
    const bool isDopple =
        BattleManager::HasInstance() && record.resName == BattleManager::Instance()->DoppleName();
    Show(doppleganger, isDopple);
    Show(battleItem, false);
    Show(skeleton, !isDopple);
    Show(gradeFrame, !isDopple);
    Show(gradeText, !isDopple);
    // The doppleganger is a fixed picture, so skeleton, frame and grade text stay hidden and need
    // no filling.
    if (isDopple)
        return;
    ExtensionMethods::LoadSkeletonData(skeleton.get(), record.resName, record.skinNum);
    if (engine::Image* frame = gradeFrame.get())
        frame->SetSprite(GameLookups::GetGradeFrame(record.grade));
    if (engine::Text* text = gradeText.get()) {
        text->SetColor(GameLookups::GetGradeColor(record.grade));
        text->SetText(std::to_string(record.grade));
    }
}

void MergeObj::SetData(const BattleItem::Data& item) {
    ExtensionMethods::BBooing(gameObject()->rectTransform());
    Show(doppleganger, false);
    Show(skeleton, false);
    Show(battleItem, true);
    Show(gradeFrame, false);
    Show(gradeText, false);
    BattleItem* view = battleItem.get();
    if (!view)
        return;
    // The table row goes before the equipment record when an item carries both.
    if (item.data)
        view->SetData(*item.data);
    else if (item.equipmentData)
        view->SetEquipmentData(*item.equipmentData);
}

void MergeObj::SetScreenPosition(engine::Vector2 fromCentre) {
    engine::RectTransform* rect = gameObject()->rectTransform();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    // Screen pixels are divided by the root canvas scale to get canvas units: 300 pixels from the
    // centre at scale 1.5 become 200. Without a canvas the scale is 1.
    const float scale = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // Both anchors sit at the parent's centre because the position passed in is measured from the
    // centre.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({fromCentre.x / scale, fromCentre.y / scale});
}
