// The demo screen's layout and behaviour.
#include "engine/ui/DemoScreen.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TileMapLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The back key leaves the demo.
class DemoBackKey : public Component {
protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape))
            Application::Quit();
    }
};

// Where the anchors span the parent, size is a difference from the parent's size rather than a
// length: the -40 width used by the rows below makes them 40 units narrower than the canvas.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pos = {}, Vector2 size = {}) {
    GameObject* o = GameObject::CreateUI(name, parent);
    RectTransform* rt = o->rectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return o;
}

Text* Label(GameObject* parent, const std::string& text, int size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* o = Element("Text", parent, {0, 0}, {1, 1});
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    // The raycast skips the text, so the object hit is the graphic behind it and not the label
    // lying on top.
    t->SetRaycastTarget(false);
    return t;
}

// The image is both the button's target graphic and the surface that raycasts hit, since the label
// declines them. No anchors or size are set here, because both callers place the button under a
// layout group.
Button* MakeButton(GameObject* parent, const char* name, const std::string& caption) {
    GameObject* o = GameObject::CreateUI(name, parent);
    auto* image = o->AddComponent<Image>();
    image->SetColor({0.25f, 0.45f, 0.8f, 1.0f});
    auto* button = o->AddComponent<Button>();
    button->SetTargetGraphic(image);
    Label(o, caption, 40);
    return button;
}

void BuildWorld() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->SetOrthographicSize(8.0f);
    TileMapLoader::Load("demo");
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({0.0f, -3.0f, 0.0f});
    auto* skeleton = hero->AddComponent<SkeletonAnimation>();
    skeleton->SetSortingOrder(10);
    // The skeleton data and the starting animation are set before Initialize, which is called
    // last.
    skeleton->SetSkeletonDataAsset(SkeletonData::Load("Character/Player/demo/demo"));
    skeleton->SetStartingAnimation("idle", true);
    skeleton->Initialize(true);
    GameObject* sparkle = GameObject::Create("Sparkle");
    sparkle->transform()->SetPosition({2.0f, -2.0f, 0.0f});
    auto* particles = sparkle->AddComponent<ParticleSystem>();
    particles->main().loop = true;
    particles->SetSortingOrder(20);
}

}  // namespace

GameObject* DemoScreen::Build() {
    BuildWorld();
    GameObject* root = GameObject::CreateUI("DemoCanvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Width and height count equally. On a 1080 x 2400 screen the ratios are 1 and 1.25, and with
    // match 0.5 the scale is the square root of 1.25, about 1.118.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<DemoBackKey>();

    // The rows down to Options are anchored to the top edge, so their y positions are negative
    // offsets from it and do not depend on the screen height.
    GameObject* header = Element("Header", root, {0, 1}, {1, 1}, {0, -110}, {-40, 180});
    header->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.14f, 0.85f});
    Label(header, "Kestrava engine demo", 64);
    GameObject* statusBox = Element("Status", root, {0, 1}, {1, 1}, {0, -250}, {-40, 80});
    // The listeners below capture this raw pointer. It stays usable for them because the text and
    // the controls belong to the same canvas tree and must be kept or removed together.
    Text* status = Label(statusBox, "Press a button, scroll the list, type a name", 36);

    GameObject* buttons = Element("Buttons", root, {0, 1}, {1, 1}, {0, -380}, {-40, 140});
    auto* row = buttons->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(20);
    for (const char* caption : {"Summon", "Merge", "Options"}) {
        Button* b = MakeButton(buttons, caption, caption);
        // Each button gets its own counter. It is held by shared pointer so that copies of the
        // listener count together, and so that the non-mutable lambda can still increment it. A
        // second press of Merge shows "Merge pressed (2)".
        auto count = std::make_shared<int>(0);
        b->onClick().AddListener(
            [status, caption, count] { status->SetText(fmt::format("{} pressed ({})", caption, ++*count)); });
    }

    GameObject* field = Element("NameField", root, {0, 1}, {1, 1}, {0, -520}, {-40, 110});
    field->AddComponent<Image>()->SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    auto* input = field->AddComponent<InputField>();
    input->SetCharacterLimit(12);
    // The typed text and the placeholder fill the same box with the same size and alignment, so
    // one appears exactly where the other does.
    Text* typed = Label(field, "", 44, TextAnchor::MiddleLeft);
    typed->SetColor(Color::Black());
    Text* placeholder = Label(field, "Type a name", 44, TextAnchor::MiddleLeft);
    placeholder->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    input->SetTextComponent(typed);
    input->SetPlaceholder(placeholder);
    // An edit that ends with nothing typed is reported as "No name" rather than as a greeting
    // without a name.
    input->onEndEdit().AddListener(
        [status](const std::string& name) { status->SetText(name.empty() ? "No name" : "Hello, " + name); });

    GameObject* options = Element("Options", root, {0, 1}, {1, 1}, {0, -650}, {-40, 100});
    options->AddComponent<HorizontalLayoutGroup>()->SetSpacing(30);
    GameObject* toggleObject = GameObject::CreateUI("Sound", options);
    toggleObject->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.35f, 1.0f});
    auto* toggle = toggleObject->AddComponent<Toggle>();
    Text* toggleLabel = Label(toggleObject, "Sound: on", 40);
    toggle->onValueChanged().AddListener(
        [toggleLabel](bool on) { toggleLabel->SetText(on ? "Sound: on" : "Sound: off"); });
    GameObject* sliderObject = GameObject::CreateUI("Volume", options);
    sliderObject->AddComponent<Image>()->SetColor({0.3f, 0.3f, 0.35f, 1.0f});
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* fill = Element("Fill", sliderObject, {0, 0}, {1, 1});
    fill->AddComponent<Image>()->SetColor({0.3f, 0.75f, 0.4f, 1.0f});
    // Keeps the fill from being the object hit, so a press on the filled part lands on the
    // slider's own image like a press on the rest.
    fill->GetComponent<Image>()->SetRaycastTarget(false);
    slider->SetFillRect(fill->rectTransform());
    // The value is set before the listener is added, so this change does not reach the listener
    // and the label's starting text has to be written by hand to match.
    slider->SetValue(0.7f);
    Text* volume = Label(sliderObject, "Volume 70%", 40);
    slider->onValueChanged().AddListener([volume](float v) {
        // Adding 0.5 before the cast rounds to the nearest percent: 0.456 gives 46.1 and shows 46,
        // where truncation alone would show 45.
        volume->SetText(fmt::format("Volume {}%", static_cast<int>(v * 100.0f + 0.5f)));
    });

    // Stretched over the whole canvas, then made 1100 units shorter and moved down to leave room
    // for the rows above, so the list takes up the change when the screen height differs.
    GameObject* view = Element("List", root, {0, 0}, {1, 1}, {0, -340}, {-40, -1100});
    view->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    // The mask's rectangle becomes the clip of everything below it, so list rows scrolled outside
    // the view no longer take presses either.
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* content = Element("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge, the content grows downwards as its height is fitted and the
    // first row stays at the top.
    content->rectTransform()->SetPivot({0.5f, 1.0f});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(12);
    column->SetPadding({16, 16, 16, 16});
    column->SetChildForceExpandHeight(false);
    // The content height follows the rows: 30 rows of 120, 29 gaps of 12 and padding of 16 above
    // and below come to 3600 + 348 + 32 = 3980 units. Changing the row count needs no other edit.
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content->rectTransform());
    for (int i = 1; i <= 30; ++i) {
        const std::string caption = fmt::format("Stage 1-{}", i);
        Button* b = MakeButton(content, "Row", caption);
        // Cycles through six banners with two-digit numbers: row 6 uses 06, row 7 starts again at
        // 01 and row 30 ends on 06.
        b->GetComponent<Image>()->SetSprite(fmt::format("stage_banner_{:02}", (i - 1) % 6 + 1));
        b->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(120);
        // The caption is captured by value because the loop's string is gone after each pass, long
        // before a click.
        b->onClick().AddListener([status, caption] { status->SetText(caption + " selected"); });
    }
    return root;
}

void DemoScreen::ShowWhenNothingElse(World& world) {
    // The hook has to know its own id to remove itself, but the id exists only once AddFrameHook
    // returns. The shared integer is filled in then and read when the hook runs on a later frame.
    // The world is captured by reference and must outlive the hook.
    auto hook = std::make_shared<int>(0);
    *hook = world.AddFrameHook([&world, hook] {
        bool shows = Camera::main() != nullptr;
        // A canvas counts by its presence alone, even a disabled one. The flag is only ever turned
        // on, so later components cannot undo an earlier match.
        world.ForEachComponent([&](Component* c) { shows = shows || dynamic_cast<Canvas*>(c) != nullptr; });
        if (!shows)
            DemoScreen::Build();
        // The hook runs once, whether or not the demo was built, so a world that becomes empty
        // later does not bring the demo up.
        world.RemoveFrameHook(*hook);
    });
}

}  // namespace engine
