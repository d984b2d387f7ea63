// The title screen.
#include "core/TitleManager.h"

#include "core/AnalyticsManager.h"
#include "core/CustomSceneManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/PrefsKey.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "popups/PopupTerms.h"

namespace {
constexpr int kDefaultServer = 2;  // Test
constexpr engine::Color kSelectedTab{0.95f, 0.65f, 0.2f, 1.0f};
constexpr engine::Color kOtherTab{0.3f, 0.3f, 0.35f, 1.0f};
}  // namespace

void TitleManager::Awake() {
    Singleton::Awake();
    if (devObj)
        devObj->SetActive(!GameManager::IsRelease);
    if (GameManager::IsRelease) {
        CompleteDev();
    } else {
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
    }
    engine::Log::Info("Title screen shown (developer panel {})", GameManager::IsRelease ? "off" : "on");
}

void TitleManager::SelectServer(int serverType) {
    selectedServer_ = serverType;
    for (std::size_t i = 0; i < serverTab.size(); ++i) {
        engine::Button* tab = serverTab[i].get();
        if (engine::Image* look = tab ? tab->GetComponent<engine::Image>() : nullptr)
            look->SetColor(static_cast<int>(i) + 1 == serverType ? kSelectedTab : kOtherTab);
    }
    if (GameManager* manager = GameManager::Instance())
        manager->serverType = static_cast<GameManager::ServerType>(serverType);
    engine::Settings::SetInt(PrefsKey::LAST_CONNECT_SERVER, serverType);
}

void TitleManager::CompleteDev() {
    std::string id = testLoginIDField ? testLoginIDField->text() : std::string();
    if (id == "ID")
        id.clear();
    GameManager* manager = GameManager::Instance();
    if (manager) {
        manager->testId = id;
        manager->isConnectReady = true;
    }
    if (devObj)
        devObj->SetActive(false);
    PlayTitle();
    if (manager && manager->CurrentServer() && manager->CurrentServer()->isCheat)
        engine::Log::Info("TitleManager: the developer console is on for this server");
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
    if (progressImage && progressTotal > 0)
        progressImage->SetFillAmount(static_cast<float>(progressCount) / static_cast<float>(progressTotal));
    if (progressText)
        progressText->SetText(std::to_string(progressCount) + " / " + std::to_string(progressTotal));
}

bool TitleManager::HasConsents() {
    return engine::Settings::GetInt(PrefsKey::ACCEPT_TERMS) == 1 &&
           engine::Settings::GetInt(PrefsKey::ACCEPT_PRIVACY) == 1;
}

void TitleManager::LoadComplete() {
    engine::Log::Info("Title: start-up complete, consents {}", HasConsents() ? "stored" : "missing");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_game_connect");
    if (HasConsents()) {
        if (CustomSceneManager* scenes = CustomSceneManager::Instance())
            scenes->GoScene(CustomSceneManager::Scene::Main);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupTerms>();
}

void TitleManager::SetLocale(Locale locale) {
    titleSkin = "EN";
    for (const auto& entry : localeSkinDatas) {
        if (entry.locale == locale) {
            titleSkin = entry.skin;
            break;
        }
    }
}

void TitleManager::PlayTitle() {
    titleAnimation = "start";
    titleAnimationLoops = false;
}

void TitleManager::OnTitleAnimationComplete() {
    titleAnimation = "play";
    titleAnimationLoops = true;
}

void TitleManager::ClickStartGame() {
    if (CustomSceneManager* scenes = CustomSceneManager::Instance())
        scenes->GoScene(CustomSceneManager::Scene::Main);
}
