// The only way to change scene: refuses a second switch while one runs, clears tweens and popups, blocks
// input, fades to black, loads the next scene over frames and fades back in.
#pragma once

#include "base/EnumNames.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class CustomSceneManager : public engine::Singleton<CustomSceneManager> {
public:
    // The value is also the scene's build index.
    KESTRAVA_NESTED_ENUM(Scene, NONE = -1, Title = 0, Main = 1, Battle = 2)
    KESTRAVA_NESTED_ENUM(State, None = 0, FadeOut = 1, Loading = 2, FadeIn = 3)

    static constexpr float kFadeInDelay = 0.2f;

    Scene preScene = Scene::Title;
    Scene targetScene = Scene::Title;
    // NONE while a switch runs.
    Scene currentScene = Scene::Title;
    bool isLoadingScene = false;
    State state = State::None;

    // Starts a switch to the scene; ignored while one runs.
    void GoScene(Scene scene);

    Scene CurrentScene() const { return currentScene; }
    Scene TargetScene() const { return targetScene; }
    // The state of the switch, None when no manager exists.
    static State CurrentState();

protected:
    void Awake() override;

private:
    void OnFadedOut();
    engine::Routine LoadingRoutine();
    void OnLoaded();
    void OnFadedIn();
    static bool TutorialAdvancesOnReturn(Scene from, Scene to);
};
