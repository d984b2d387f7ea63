// The title scene's manager: the title art and music, the version text, the developer panel (server
// choice and test login) in non-release builds, the loading status and progress the service start-up
// feeds, and the hand-over to the lobby once the consents are stored. Its existence means the title is
// shown.
#pragma once

#include <string>
#include <vector>

#include "base/Locale.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

class TitleManager : public engine::Singleton<TitleManager> {
public:
    struct LocaleSkin {
        Locale locale = Locale::EN;
        std::string skin;
    };

    std::string bgmClip = "Title";
    engine::ObjectRef<engine::Text> versionText;
    std::vector<engine::ObjectRef<engine::Text>> fontUpdateTexts;
    std::vector<LocaleSkin> localeSkinDatas;
    engine::ObjectRef<engine::GameObject> devObj;
    engine::ObjectRef<engine::InputField> testLoginIDField;
    // The server choice: tab i selects GameManager::ServerType i + 1 (Dev, Test, Live).
    std::vector<engine::ObjectRef<engine::Button>> serverTab;
    engine::ObjectRef<engine::Text> stateText;
    engine::ObjectRef<engine::Image> progressImage;
    engine::ObjectRef<engine::Text> progressText;
    int progressTotal = 0;
    int progressCount = 0;

    // The title artwork, with the animations "start" and "play".
    engine::ObjectRef<engine::SkeletonGraphic> titleSkeleton;

    static constexpr const char* kTitleSkeletonAsset = "Title/title";

    void UpdateState(const std::string& text);
    void ResetProgress(int total);
    void StepProgress(int count);
    // The end of the start-up: to the lobby when both consents are stored, else the consent popup.
    void LoadComplete();
    // Ends the developer step: the service start-up may begin.
    void CompleteDev();
    void SetLocale(Locale locale);
    void PlayTitle();
    // The title animation ended: the looping "play" follows.
    void OnTitleAnimationComplete();
    // The title artwork's animation on track 0 and its skin ("" without the artwork).
    std::string TitleAnimation() const;
    std::string TitleSkin() const;
    void ClickStartGame();
    void ChangeInputField(const std::string&) {}
    // Selects the server tab of a server type and stores the choice.
    void SelectServer(int serverType);
    int selectedServer() const { return selectedServer_; }

    static bool HasConsents();

protected:
    void Awake() override;

private:
    void ShowProgress();
    int selectedServer_ = 0;
};
