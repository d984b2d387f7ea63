// A stage of the stage selection's path.
#include "popups/StageSelectListItem.h"

#include <string>

#include "core/UiWidgets.h"
#include "engine/Templates.h"

// Shows one stage record on a row and builds the row's template. SetData hands the record to the
// base class, then reads it back through data and turns it into a number and four on/off states.
// The objects it switches are the ones the template stored in the row's references.
void StageSelectListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    // A row without data falls back to a default record, so no earlier stage's look stays behind.
    const StageSelectListData shown = data ? *data : StageSelectListData{};
    if (engine::Text* text = stageText.get())
        text->SetText(std::to_string(shown.idx));
    // The clear and not-clear marks are opposites, so one of the two shows. A cleared, selectable
    // stage that isn't the last gets clear and line on, not-clear and lock off.
    for (auto [object, on] :
         {std::pair{clearObj.get(), shown.isClear}, std::pair{noClearObj.get(), !shown.isClear},
          std::pair{lineObj.get(), !shown.isLast}, std::pair{lockObj.get(), !shown.isSelectable}}) {
        if (object)
            object->SetActive(on);
    }
}

void StageSelectListItem::RegisterTemplate() {
    using namespace ui_widgets;
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        const engine::Vector2 size{150.0f, 150.0f};
        engine::GameObject* root = RowRoot("StageSelectListItem", parent, size, {0.0f, 0.0f, 0.0f, 0.0f});
        auto* row = root->AddComponent<StageSelectListItem>();
        ClickRow(root, row);
        // The line to the next stage runs behind the node, from its centre to the next one's.
        row->lineObj = Flat("Line", root, {75.0f, -75.0f}, {150.0f, 14.0f}, kPanelLight)->gameObject();
        // Anchored at the top centre like the node, so both offsets count from the same point:
        // centred 75 to the right and 150 wide, the line covers 0 to 150.
        row->lineObj->rectTransform()->SetAnchorMin({0.5f, 1.0f});
        row->lineObj->rectTransform()->SetAnchorMax({0.5f, 1.0f});
        engine::GameObject* node = Box("Node", root, {0.0f, -75.0f}, {110.0f, 110.0f}, {0.5f, 1.0f});
        row->focusObj = Flat("Focus", node, {0.0f, 0.0f}, {130.0f, 130.0f}, kAccent)->gameObject();
        // Starts hidden, and SetData above doesn't switch it directly.
        row->focusObj->SetActive(false);
        row->noClearObj = Flat("NoClear", node, {0.0f, 0.0f}, {110.0f, 110.0f}, kPanelLight)->gameObject();
        row->clearObj = Flat("Clear", node, {0.0f, 0.0f}, {110.0f, 110.0f}, kGood)->gameObject();
        // A child of the clear mark, so it appears and vanishes with it; the lock icon below hangs
        // on its shade likewise.
        Picture("Check", row->clearObj.get(), {34.0f, 34.0f}, {44.0f, 44.0f}, "Graphic/UI/Icon/Check");
        row->stageText = Text("Stage", node, {0.0f, 0.0f}, {110.0f, 110.0f}, "", 48);
        row->lockObj = Flat("Lock", node, {0.0f, 0.0f}, {110.0f, 110.0f}, kShade)->gameObject();
        Picture("Icon", row->lockObj.get(), {0.0f, 0.0f}, {50.0f, 50.0f}, "Graphic/UI/Icon/Lock");
        return root;
    });
}
