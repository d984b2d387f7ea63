// The application core's scenes and templates.
#include "app/CoreScenes.h"

#include "backend/BackendChatManager.h"
#include "backend/BackendManager.h"
#include "backend/ChatFilterManager.h"
#include "backend/SendQueueManager.h"
#include "core/CoreContent.h"
#include "core/CustomSceneManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TextSetter.h"
#include "core/TitleManager.h"
#include "core/UiBuild.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SkeletonGraphic.h"
#include "lobby/LobbyScene.h"

namespace {

using engine::Color;

using ui_build::SceneCanvas;

// BuildTitle calls this before it makes any element. The Instance() calls stand for their effect
// and drop the result; only the text manager is used further, and its object is marked to outlast
// the scene.
void StartPersistentManagers() {
    engine::EventSystem::EnsureExists();
    CoreContent::StartManagers();
    if (TextManager* text = TextManager::Instance())
        engine::GameObject::DontDestroyOnLoad(text->gameObject());
    PopupManager::Instance();
    CustomSceneManager::Instance();
    // Starts signing in once the title marks the connection ready; the request queue runs from now on.
    BackendManager::Instance();
    SendQueueManager::Instance();
    // The chat client files the game's error reports; the filter takes the forbidden words.
    BackendChatManager::Instance();
    ChatFilterManager::Instance();
}

// Builds the panel and hands its parts to the title manager: the server buttons, the ID field and
// the panel itself. The callbacks hold a plain pointer to that manager, which works because it
// sits on the canvas the panel hangs under; a panel moved elsewhere could outlive it.
void BuildDeveloperPanel(TitleManager& title, engine::GameObject* canvas) {
    engine::GameObject* panel = ui_build::Box("DevPanel", canvas, {0.0f, -420.0f}, {900.0f, 420.0f});
    panel->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 0.85f});
    const char* servers[] = {"Dev", "Test", "Live"};
    for (int i = 0; i < 3; ++i) {
        // Server types count from 1: Dev 1, Test 2, Live 3, while serverTab holds the same buttons
        // from index 0. The callback takes a copy, as `i` is gone by the time of a tap.
        const int serverType = i + 1;
        TitleManager* manager = &title;
        // The centres lie at -280, 0 and 280; with buttons 250 wide that leaves 30 between
        // neighbours.
        title.serverTab.emplace_back(ui_build::LabelledButton(
            std::string("Server") + servers[i], panel, {-280.0f + 280.0f * static_cast<float>(i), 130.0f},
            {250.0f, 90.0f}, servers[i], [manager, serverType] { manager->SelectServer(serverType); }));
    }
    engine::GameObject* field = ui_build::Box("TestLoginID", panel, {0.0f, 0.0f}, {800.0f, 90.0f});
    field->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    auto* input = field->AddComponent<engine::InputField>();
    auto* inputText = ui_build::Label(ui_build::Stretched("Text", field), "", 38, Color::Black());
    input->SetTextComponent(inputText);
    auto* placeholder =
        ui_build::Label(ui_build::Stretched("Placeholder", field), "ID", 38, {0.5f, 0.5f, 0.5f, 1.0f});
    input->SetPlaceholder(placeholder);
    TitleManager* manager = &title;
    // Each change of the text goes to the manager straight away. Confirm passes nothing along, so
    // the server and the ID have to reach the manager through these callbacks or its own fields.
    input->onValueChanged().AddListener(
        [manager](const std::string& text) { manager->ChangeInputField(text); });
    title.testLoginIDField = input;
    ui_build::LabelledButton("DevConfirm", panel, {0.0f, -130.0f}, {400.0f, 100.0f}, "Confirm",
                             [manager] { manager->CompleteDev(); }, {0.2f, 0.6f, 0.35f, 1.0f});
    title.devObj = panel;
}

}  // namespace

// Hands the scene manager a builder for each scene and builds neither here. The templates of the
// core and the lobby are registered ahead of both.
void CoreScenes::Register() {
    CoreContent::RegisterTemplates();
    LobbyScene::RegisterTemplates();
    engine::SceneManager::Register(kTitle, "Title", [] { BuildTitle(); });
    engine::SceneManager::Register(kMain, "Main", [] { BuildMain(); });
}

// Starts the managers, then lays out the canvas from the background up and wires the elements into
// the TitleManager on it.
void CoreScenes::BuildTitle() {
    StartPersistentManagers();
    engine::GameObject* canvas = SceneCanvas("TitleCanvas");
    ui_build::Panel("Background", canvas, {0.09f, 0.12f, 0.2f, 1.0f});
    auto* art = ui_build::Box("TitleSkeleton", canvas, {0.0f, 420.0f}, {960.0f, 600.0f})
                    ->AddComponent<engine::SkeletonGraphic>();
    art->SetUnscaledTime(true);
    art->Load(TitleManager::kTitleSkeletonAsset);
    auto* logo = ui_build::Label(ui_build::Box("TitleArt", canvas, {0.0f, 420.0f}, {900.0f, 260.0f}), "", 110,
                                 {1.0f, 0.85f, 0.35f, 1.0f});
    // The texts are read when the scene is shown: the text manager fills them only once it is built.
    auto* logoText = logo->gameObject()->AddComponent<TextSetter>();
    logoText->text = logo;
    logoText->key = "Kestrava/Title";
    // Sits on the canvas itself, next to the elements it points to. Its fields are filled from
    // here to the end of the function, so code that needs them set belongs after the last one.
    auto* title = canvas->AddComponent<TitleManager>();
    title->fontUpdateTexts = {logo};
    title->titleSkeleton = art;
    // Pairs each language with a skin name of the title animation. The two need not match: KOR
    // uses "KR".
    title->localeSkinDatas = {
        {Locale::EN, "EN"}, {Locale::KOR, "KR"}, {Locale::JP, "JP"}, {Locale::TW, "TW"}};
    auto* version =
        ui_build::Label(ui_build::Box("Version", canvas, {-20.0f, 40.0f}, {500.0f, 50.0f}, {1.0f, 0.0f}), "",
                        30, {0.8f, 0.8f, 0.8f, 1.0f});
    // Moves the pivot to the right edge, so the box ends 20 units inside the screen's right border
    // and grows to the left. With a centred pivot, its 500 units would reach 230 past the border.
    version->gameObject()->rectTransform()->SetPivot({1.0f, 0.5f});
    version->SetAlignment(engine::TextAnchor::MiddleRight);
    title->versionText = version;
    title->stateText = ui_build::Label(
        ui_build::Box("State", canvas, {0.0f, 260.0f}, {900.0f, 60.0f}, {0.5f, 0.0f}), "", 36);
    engine::GameObject* bar =
        ui_build::Box("Progress", canvas, {0.0f, 180.0f}, {800.0f, 40.0f}, {0.5f, 0.0f});
    bar->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    engine::Image* fill = ui_build::Panel("Fill", bar, {0.3f, 0.8f, 0.4f, 1.0f});
    // The fill amount only shows on an image of the Filled type. It starts at 0, an empty bar;
    // 0.25 would cover 200 of the 800 units.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    title->progressImage = fill;
    title->progressText = ui_build::Label(
        ui_build::Box("ProgressText", canvas, {0.0f, 120.0f}, {400.0f, 50.0f}, {0.5f, 0.0f}), "", 30);
    // Comes last because it needs the finished TitleManager to wire its buttons to.
    BuildDeveloperPanel(*title, canvas);
}

// Leaves the whole scene to the lobby; the persistent managers are started in BuildTitle, not
// here.
void CoreScenes::BuildMain() {
    LobbyScene::Build();
}
