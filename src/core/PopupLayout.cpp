// The popup layer's looks.
#include "core/PopupLayout.h"

#include "core/CostTooltip.h"
#include "core/PopupManager.h"
#include "core/SimpleMessageObj.h"
#include "core/TextSetter.h"
#include "core/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"

namespace {

using engine::Color;
using engine::Vector2;

// Builds the popup layer in code and hands its pieces to the manager. Build creates one canvas
// under the manager's object and adds the layers from back to front, with helpers filling in the
// message box, notice bar and loading cover. References to the finished parts are written into the
// manager's fields, and button clicks return to the manager or the box through lambdas. Toasts are
// the exception: only their parent and a factory function are set up here, and BuildToast makes
// each one on request.
constexpr float kToastHeight = 90.0f;
// Toasts stack upwards from below the message box.
constexpr Vector2 kToastBase{0.0f, -560.0f};
constexpr float kToastSlideSeconds = 0.15f;
constexpr float kToastShowSeconds = 1.5f;
constexpr float kToastFadeSeconds = 0.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr Vector2 kNoticeBarSize{1080.0f, 80.0f};

// Positions are offsets from the panel's centre: the panel is 640 high, so its edges lie at 320
// and -320, and the button rows at -240 with height 110 span -185 to -295, just inside the bottom.
void BuildMessageBox(PopupManager& manager, engine::GameObject* layer) {
    engine::GameObject* root = ui_build::Stretched("PopupMessage", layer);
    root->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto* box = root->AddComponent<PopupMessage>();
    engine::GameObject* panel = ui_build::Box("Panel", root, {0.0f, 0.0f}, {860.0f, 640.0f});
    panel->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.24f, 1.0f});
    box->titleText = ui_build::Label(ui_build::Box("Title", panel, {0.0f, 250.0f}, {800.0f, 80.0f}), "", 46);
    auto* message = ui_build::Label(ui_build::Box("Message", panel, {0.0f, 60.0f}, {780.0f, 280.0f}), "", 38);
    box->messageText = message;
    box->costList = ui_build::Label(ui_build::Box("CostList", panel, {0.0f, -120.0f}, {780.0f, 90.0f}), "",
                                    32, {1.0f, 0.85f, 0.4f, 1.0f});
    engine::GameObject* single = ui_build::Box("NoChoiceButtons", panel, {0.0f, -240.0f}, {800.0f, 110.0f});
    // The single button runs ClickYes, so confirming a message without a choice takes the same
    // path as answering yes.
    auto* confirm = ui_build::LabelledButton("Confirm", single, {0.0f, 0.0f}, {340.0f, 100.0f}, "OK",
                                             [box] { box->ClickYes(); });
    // Shares its place with the single-button row, so the two are alternatives. The buttons are
    // 340 wide at -200 and 200, which leaves a gap of 60 between them.
    engine::GameObject* choice = ui_build::Box("ChoiceButtons", panel, {0.0f, -240.0f}, {800.0f, 110.0f});
    auto* no = ui_build::LabelledButton("No", choice, {-200.0f, 0.0f}, {340.0f, 100.0f}, "No",
                                        [box] { box->ClickNo(); }, {0.45f, 0.45f, 0.5f, 1.0f});
    auto* yes = ui_build::LabelledButton("Yes", choice, {200.0f, 0.0f}, {340.0f, 100.0f}, "Yes",
                                         [box] { box->ClickYes(); });
    box->noChoiceButtons = single;
    box->choiceButtons = choice;
    // Relies on LabelledButton creating a child named "Label" that holds a Text; the lookup is not
    // checked, so renaming that child breaks this.
    box->confirmText = confirm->gameObject()->Find("Label")->GetComponent<engine::Text>();
    box->noText = no->gameObject()->Find("Label")->GetComponent<engine::Text>();
    box->yesText = yes->gameObject()->Find("Label")->GetComponent<engine::Text>();
    // The box never resets its labels: each label takes its own text again whenever the box is shown, so
    // a caller's label (MessageButtonText) lasts for its one message.
    const std::pair<engine::Text*, const char*> labels[] = {{box->confirmText.get(), "Popup/Message/Btn/Ok"},
                                                            {box->noText.get(), "Popup/Message/Btn/No"},
                                                            {box->yesText.get(), "Popup/Message/Btn/Yes"}};
    for (const auto& [label, key] : labels) {
        auto* setter = label->gameObject()->AddComponent<TextSetter>();
        setter->text = label;
        setter->key = key;
    }
    box->fontUpdateTexts = {box->titleText, box->messageText};
    root->SetActive(false);
    manager.messageObj = box;
}

void BuildNoticeBar(PopupManager& manager, engine::GameObject* layer) {
    // Anchored to the middle of the layer's top edge, so -180 is measured down from the top
    // whatever the screen height.
    engine::GameObject* bar =
        ui_build::Box("SystemMessage", layer, {0.0f, -180.0f}, kNoticeBarSize, {0.5f, 1.0f});
    auto* background = bar->AddComponent<engine::Image>();
    background->SetColor({0.1f, 0.1f, 0.1f, 0.0f});
    background->SetRaycastTarget(false);
    // Clips the text to the bar, so a notice is visible only while it passes through the bar's
    // width.
    bar->AddComponent<engine::Mask>();
    engine::GameObject* textObject = ui_build::Box("Text", bar, {560.0f, 0.0f}, {1080.0f, 70.0f});
    // With the pivot on the left edge, the text's x is where its first letter starts: 560 lies 20
    // beyond the bar's right edge at 540, so it begins out of sight.
    textObject->rectTransform()->SetPivot({0.0f, 0.5f});
    auto* text = ui_build::Label(textObject, "", 40);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Keeps a long notice on one line, running past the 1080 wide box instead of wrapping.
    text->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
    bar->SetActive(false);
    manager.systemMessageObj = bar;
    manager.systemMessageBg = background;
    manager.systemMessageText = text;
    // Half the bar's width each way: 1080 / 2 gives a run from 540 to -540, the bar's right and
    // left edges. Both follow kNoticeBarSize if it changes.
    manager.systemMessageTextInitPosition = {kNoticeBarSize.x / 2.0f, 0.0f};
    manager.systemMessageTextTargetPosition = {-kNoticeBarSize.x / 2.0f, 0.0f};
    // The lambda holds the manager by reference, which works because the button sits under the
    // manager's own object.
    auto* replay = ui_build::LabelledButton("NotiButtonOn", layer, {-90.0f, -180.0f}, {140.0f, 70.0f}, "!",
                                            [&manager] { manager.ClickSytemMessage(); });
    // Moves the anchor to the top right corner, so the button keeps its distance from that corner
    // on any screen width.
    replay->rectTransform()->SetAnchorMin({1.0f, 1.0f});
    replay->rectTransform()->SetAnchorMax({1.0f, 1.0f});
    replay->gameObject()->SetActive(false);
    manager.notiButtonOn = replay->gameObject();
}

void BuildLoading(PopupManager& manager, engine::GameObject* layer) {
    engine::Image* cover = ui_build::Panel("Loading", layer, {0.0f, 0.0f, 0.0f, 0.5f});
    ui_build::Label(ui_build::Box("Spinner", cover->gameObject(), {0.0f, 0.0f}, {400.0f, 100.0f}),
                    "Loading...", 44);
    cover->gameObject()->SetActive(false);
    manager.loadingObject = cover->gameObject();
}

}  // namespace

// The order of creation is the stacking order, with later siblings drawn over earlier ones, so
// moving a block of this method changes what covers what. The manager's referenceResolution must
// be set beforehand, since the scaler takes it here.
void PopupLayout::Build(PopupManager& manager) {
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("PopupCanvas", manager.gameObject());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCanvasSortingOrder);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(manager.referenceResolution);
    manager.canvasScaler = scaler;

    manager.popupTransform = ui_build::Stretched("Popups", canvasObject);
    // Lies above the popups but below the message layer, so a message can still appear over it.
    engine::Image* block = ui_build::Panel("Block", canvasObject, Color::Clear());
    block->gameObject()->SetActive(false);
    manager.blockObj = block->gameObject();
    BuildMessageBox(manager, ui_build::Stretched("MessageLayer", canvasObject));
    engine::GameObject* notices = ui_build::Stretched("NoticeLayer", canvasObject);
    BuildNoticeBar(manager, notices);

    engine::GameObject* toasts = ui_build::Box("SimpleMessages", canvasObject, kToastBase, {900.0f, 80.0f});
    manager.simpleMessages.simpleMessageParent = toasts;
    // A function rather than a ready object, so no toast exists until one is asked for.
    manager.simpleMessages.simpleMeesgaeObj = &PopupLayout::BuildToast;
    // Toasts are 80 high, so a step of 90 leaves a gap of 10 between stacked ones.
    manager.simpleMessages.simpleMessageHeight = kToastHeight;
    manager.simpleMessages.simpleMessageUpDuration = kToastSlideSeconds;
    manager.simpleMessages.simpleMessageMaxCount = PopupManager::simpleMessageMaxCount;

    manager.costTooltip = CostTooltip::Build(ui_build::Stretched("TooltipLayer", canvasObject));
    BuildLoading(manager, canvasObject);
    // Created last so that it covers everything else on this canvas, the loading cover included.
    // It starts clear and inactive.
    engine::Image* fade = ui_build::Panel("Fade", canvasObject, Color::Clear());
    fade->gameObject()->SetActive(false);
    manager.fadeImage = fade;
    manager.fadeDuration = kFadeSeconds;
}

SimpleMessageObj* PopupLayout::BuildToast(engine::GameObject* parent) {
    engine::GameObject* object = ui_build::Box("SimpleMessageObj", parent, {0.0f, 0.0f}, {900.0f, 80.0f});
    auto* background = object->AddComponent<engine::Image>();
    background->SetColor({0.05f, 0.05f, 0.05f, 0.8f});
    background->SetRaycastTarget(false);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    // Together with the image's own setting, this lets touches pass through a toast to whatever
    // lies beneath it.
    group->SetBlocksRaycasts(false);
    auto* toast = object->AddComponent<SimpleMessageObj>();
    toast->canvasGroup = group;
    toast->messageText = ui_build::Label(ui_build::Stretched("Text", object), "", 36);
    toast->showTime = kToastShowSeconds;
    toast->hideDuration = kToastFadeSeconds;
    return toast;
}
