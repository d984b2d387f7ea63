// The title screen.
#include "core/TitleManager.h"

#include "base/PrefsKey.h"
#include "core/AnalyticsManager.h"
#include "core/CoreLinks.h"
#include "core/CustomSceneManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SkinExtensions.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#ifndef KESTRAVA_RELEASE
#include "core/dev/CheatManager.h"
#endif

namespace {
// Runs the title screen from its set-up to the hand-over. Awake dresses the scene and then either
// finishes the developer step itself, in a release build, or restores the last server choice and
// leaves CompleteDev to be called later. CompleteDev raises the game manager's isConnectReady,
// which the start-up waits for, and starts the title animation. The start-up reports back through
// UpdateState, ResetProgress and StepProgress, and its closing call to LoadComplete opens the main
// scene or the terms.
constexpr int kDefaultServer = 2;  // Test
constexpr engine::Color kSelectedTab{0.95f, 0.65f, 0.2f, 1.0f};
constexpr engine::Color kOtherTab{0.3f, 0.3f, 0.35f, 1.0f};
}  // namespace

void TitleManager::Awake() {
    Singleton::Awake();
    // Attached before CompleteDev below can play "start", so that the end of that animation is
    // heard in release builds too.
    if (engine::SkeletonGraphic* art = titleSkeleton.get(); art && art->state())
        art->state()->Complete.AddListener([this](engine::TrackEntry*) { OnTitleAnimationComplete(); });
    if (devObj)
        devObj->SetActive(!GameManager::IsRelease);
    if (GameManager::IsRelease) {
        CompleteDev();
    } else {
        // Goes through SelectServer so that the tabs, the game manager and the stored setting
        // agree from the start.
        SelectServer(engine::Settings::GetInt(PrefsKey::LAST_CONNECT_SERVER, kDefaultServer));
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBGM(bgmClip, false);
    if (versionText)
        versionText->SetText("Version " + engine::Application::version());
    if (PopupManager* popups = PopupManager::Instance())
        popups->Block(false);
    if (TextManager* text = TextManager::Instance()) {
        for (const auto& view : fontUpdateTexts) {
            if (view)
                view->SetFont(text->GetFont());
        }
        // The text manager chose the language before the title existed, so it could not pass it on.
        SetLocale(text->locale);
    }
    engine::Log::Info("Title screen shown (developer panel {})", GameManager::IsRelease ? "off" : "on");
}

void TitleManager::SelectServer(int serverType) {
    selectedServer_ = serverType;
    for (std::size_t i = 0; i < serverTab.size(); ++i) {
        engine::Button* tab = serverTab[i].get();
        // Server types count from 1 and tabs from 0: type 2 lights serverTab[1]. A type beyond the
        // tabs lights none.
        if (engine::Image* look = tab ? tab->GetComponent<engine::Image>() : nullptr)
            look->SetColor(static_cast<int>(i) + 1 == serverType ? kSelectedTab : kOtherTab);
    }
    if (GameManager* manager = GameManager::Instance())
        manager->serverType = static_cast<GameManager::ServerType>(serverType);
    engine::Settings::SetInt(PrefsKey::LAST_CONNECT_SERVER, serverType);
}

void TitleManager::CompleteDev() {
    std::string id = testLoginIDField ? testLoginIDField->text() : std::string();
    // The literal "ID" counts as nothing typed and gives an empty test id, just as a missing field
    // does.
    if (id == "ID")
        id.clear();
    GameManager* manager = GameManager::Instance();
    if (manager) {
        // The id is in place before the flag is raised, so a start-up that sees the flag can read
        // it.
        manager->testId = id;
        manager->isConnectReady = true;
    }
    if (devObj)
        devObj->SetActive(false);
    PlayTitle();
#ifndef KESTRAVA_RELEASE
    // The console is created once and kept for the whole run.
    if (manager && manager->CurrentServer() && manager->CurrentServer()->isCheat &&
        !CheatManager::HasInstance()) {
        engine::Log::Info("TitleManager: the developer console is on for this server");
        CheatManager::Instance();
    }
#endif
}

void TitleManager::UpdateState(const std::string& text) {
    if (stateText)
        stateText->SetText(text);
}

void TitleManager::ResetProgress(int total) {
    progressTotal = total;
    progressCount = 0;
    ShowProgress();
}

void TitleManager::StepProgress(int count) {
    progressCount += count;
    ShowProgress();
}

void TitleManager::ShowProgress() {
    // A total of 0 would divide by zero, so the bar then keeps its fill and only the text changes.
    // With 1 of 3 steps done the fill is about 0.33.
    if (progressImage && progressTotal > 0)
        progressImage->SetFillAmount(static_cast<float>(progressCount) / static_cast<float>(progressTotal));
    if (progressText)
        progressText->SetText(std::to_string(progressCount) + " / " + std::to_string(progressTotal));
}

bool TitleManager::HasConsents() {
    // Both settings have to hold exactly 1; one accepted consent is not enough.
    return engine::Settings::GetInt(PrefsKey::ACCEPT_TERMS) == 1 &&
           engine::Settings::GetInt(PrefsKey::ACCEPT_PRIVACY) == 1;
}

void TitleManager::LoadComplete() {
    engine::Log::Info("Title: start-up complete, consents {}", HasConsents() ? "stored" : "missing");
    // Logged before the branch, so that the event also covers players who still have to accept the
    // terms.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_game_connect");
    if (HasConsents()) {
        if (CustomSceneManager* scenes = CustomSceneManager::Instance())
            scenes->GoScene(CustomSceneManager::Scene::Main);
        return;
    }
    CoreLinks::Current().OpenTerms();
}

void TitleManager::SetLocale(Locale locale) {
    // A locale without an entry keeps the "EN" skin; with several entries for it the first one
    // counts.
    std::string skin = "EN";
    for (const auto& entry : localeSkinDatas) {
        if (entry.locale == locale) {
            skin = entry.skin;
            break;
        }
    }
    ExtensionMethods::SetSkin(titleSkeleton.get(), skin);
}

void TitleManager::PlayTitle() {
    // Plays once; its end reaches OnTitleAnimationComplete through the listener added in Awake.
    if (engine::SkeletonGraphic* art = titleSkeleton.get(); art && art->state())
        art->state()->SetAnimation(0, "start", false);
}

void TitleManager::OnTitleAnimationComplete() {
    if (engine::SkeletonGraphic* art = titleSkeleton.get(); art && art->state())
        art->state()->SetAnimation(0, "play", true);
}

std::string TitleManager::TitleAnimation() const {
    engine::SkeletonGraphic* art = titleSkeleton.get();
    // The result is also empty when the artwork has no state or nothing is on track 0.
    engine::TrackEntry* entry = art && art->state() ? art->state()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : std::string();
}

std::string TitleManager::TitleSkin() const {
    engine::SkeletonGraphic* art = titleSkeleton.get();
    return art && art->skeleton() ? art->skeleton()->skinName() : std::string();
}

void TitleManager::ClickStartGame() {
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Main);
}
