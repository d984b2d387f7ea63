// The scene switch.
#include "core/CustomSceneManager.h"
#include "core/CoreLinks.h"

#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/World.h"

CustomSceneManager::State CustomSceneManager::CurrentState() {
    return HasInstance() ? Instance()->state : State::None;
}

void CustomSceneManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void CustomSceneManager::GoScene(Scene scene) {
    if (isLoadingScene)
        return;
    engine::World::Current().Tweens().KillAll();
    PopupManager* popups = PopupManager::Instance();
    if (popups)
        popups->CloseAll();
    // preScene keeps the scene being left, because currentScene becomes NONE here and is not set
    // again until OnFadedIn. OnLoaded needs the pair of preScene and targetScene to decide about
    // the tutorial.
    preScene = currentScene;
    currentScene = Scene::NONE;
    targetScene = scene;
    state = State::FadeOut;
    // Raised before any fade or load begins and lowered only in OnFadedIn, so the guard at the top
    // also refuses a call made during the fade back in.
    isLoadingScene = true;
    engine::Log::Info("Scene switch: {} to {}", EnumNames::ToString(preScene), EnumNames::ToString(scene));
    // Without a popup manager there is no fade to wait for, so the step its callback would have
    // run is called directly. OnLoaded does the same with OnFadedIn, so the switch still reaches
    // its end.
    if (!popups) {
        OnFadedOut();
        return;
    }
    popups->Block(true);
    popups->FadeOut([this] { OnFadedOut(); });
    popups->CompleteSimpleMessages();
}

void CustomSceneManager::OnFadedOut() {
    StartRoutine(LoadingRoutine());
}

engine::Routine CustomSceneManager::LoadingRoutine() {
    state = State::Loading;
    engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(static_cast<int>(targetScene));
    // Looks at the load once per frame, so the game keeps running while the scene is read.
    while (!load.isDone())
        co_await engine::EndOfFrame();
    OnLoaded();
}

void CustomSceneManager::OnLoaded() {
    state = State::FadeIn;
    if (TutorialAdvancesOnReturn(preScene, targetScene))
        CoreLinks::Current().GuideNextStep();
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->FadeIn([this] { OnFadedIn(); }, kFadeInDelay);
    } else {
        OnFadedIn();
    }
}

void CustomSceneManager::OnFadedIn() {
    isLoadingScene = false;
    state = State::None;
    // Set from targetScene, which GoScene cannot have changed meanwhile, since it returns early
    // while isLoadingScene is true.
    currentScene = targetScene;
    engine::Log::Info("Scene shown: {}", EnumNames::ToString(currentScene));
}

bool CustomSceneManager::TutorialAdvancesOnReturn(Scene from, Scene to) {
    if (from != Scene::Battle || to != Scene::Main)
        return false;
    const CoreLinks& links = CoreLinks::Current();
    if (links.GetBackendState() != BackendState::COMPLETE)
        return false;
    if (!links.HasGuide())
        return false;
    // Without the mission table the tutorial's place is unknown: nothing to advance.
    DataManager* store = DataManager::Current();
    const MissionData* missions = store ? store->GetTable<MissionData>() : nullptr;
    // Advances only while some guide mission is still open.
    return missions && !missions->IsClearGuideAll();
}
