// The popup layer: popups opened by class from pooled templates, the open list with the topmost first,
// the back key's close, refreshes, the canvas fit, the input block and the screen fades; and the message
// box, the toasts, the notice bar and the loading indicator shown above every popup.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/CostTooltip.h"
#include "core/CustomSceneManager.h"
#include "core/ObjectPooler.h"
#include "core/Popup.h"
#include "core/PopupMessage.h"
#include "core/SimpleMessageStack.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/TypeName.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

class PopupManager : public engine::Singleton<PopupManager> {
public:
    static constexpr const char* POPUP_PATH = "Prefabs/Popup/";
    static constexpr int simpleMessageMaxCount = 5;

    ObjectPooler<Popup> popupPooler{POPUP_PATH};
    engine::ObjectRef<engine::GameObject> popupTransform;
    // Open popups; index 0 is the topmost.
    std::vector<engine::ObjectRef<Popup>> currentPopups;
    // Class names of the popups whose creation is under way, until their Open and callback have run.
    std::set<std::string> currentOpeningPopups;
    // Class names of popups that the back key never closes.
    std::vector<std::string> exceptBackClose;
    engine::ObjectRef<engine::CanvasScaler> canvasScaler;
    // Reference resolution of the popup canvas.
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    engine::ObjectRef<engine::Image> fadeImage;
    float fadeDuration = 0.3f;
    engine::ObjectRef<engine::GameObject> blockObj;
    // The currency tooltip panel, hidden until a balance is pressed.
    engine::ObjectRef<CostTooltip> costTooltip;

    // ---- message box, toasts, notice bar, loading
    engine::ObjectRef<PopupMessage> messageObj;
    SimpleMessageStack simpleMessages;
    engine::ObjectRef<engine::GameObject> systemMessageObj;
    engine::ObjectRef<engine::Image> systemMessageBg;
    engine::ObjectRef<engine::Text> systemMessageText;
    engine::Vector2 systemMessageTextInitPosition{560.0f, 0.0f};
    engine::Vector2 systemMessageTextTargetPosition{-560.0f, 0.0f};
    engine::ObjectRef<engine::GameObject> notiButtonOn;
    float systemMessageTextFlowDuration = 2.0f;
    int systemMessageRepeatCount = 1;
    std::string lastNotiTitle;
    std::string lastNotiMessage;
    engine::Tween systemMessageTweener;
    int currentSystemMessageShowCount = 0;
    engine::ObjectRef<engine::GameObject> loadingObject;
    engine::RoutineHandle loadingRoutine;

    // ---- popups
    // Opens a popup of class T; callback gets the shown popup once it is open (none: nothing to feed).
    // False when the request is refused: a stage selection during a fade-out, or T still loading.
    template <typename T>
    bool Open(std::function<void(T*)> callback = nullptr);
    Popup* GetCurrentPopup() const;
    // The first open popup, topmost first, of exactly class T.
    template <typename T>
    T* GetCurrentPopup() const;
    template <typename T>
    void UpdatePopup();
    void UpdateAllPopup();
    void UpdateCurrentPopup();
    bool HasPopup() const;
    // The back key's close: true when the key was used up.
    bool ClosePopup();
    // Takes a popup that finished closing off the screen.
    void CloseComplete(Popup* popup);
    // Hides every open popup and returns it to the pool; no close callback runs.
    void CloseAll();
    // Fits the popup canvas: match height (1) when the screen is wider than the reference, else width (0).
    void UpdateCanvasScale();
    float matchWidthOrHeight() const { return match; }
    void Block(bool isBlock);
    bool isBlocked() const;
    void FadeOut(std::function<void()> completeAction);
    void FadeIn(std::function<void()> completeAction, float delay = 0.0f);
    bool isOpen() const { return open; }
    bool isFade() const { return fading; }
    void Init() {}
    void SetCurrentServer() {}
    void OpenComplete(Popup*) {}
    void MessageDialogue(const std::string&) {}

    // ---- message box
    void Message(const std::string& msg);
    void Message(const std::string& msg, PopupMessage::MessageCallback callback);
    void Message(const std::string& msg, bool showButton, PopupMessage::MessageCallback callback,
                 const std::vector<CostItem::Data>* rewards);
    void Message(const std::string& title, const std::string& msg, bool showButton,
                 PopupMessage::MessageCallback callback);
    void MessageButtonText(const std::string& confirm, const std::string& no, const std::string& yes);
    PopupMessage& messageBox() { return *messageObj; }

    // ---- toasts
    void SimpleMessage(const std::string& message);
    void CompleteSimpleMessage(SimpleMessageObj* toast) { simpleMessages.CompleteSimpleMessage(toast); }
    void CompleteSimpleMessages() { simpleMessages.CompleteSimpleMessages(); }
    // The texts of the shown toasts, oldest first.
    std::vector<std::string> currentSimpleMessages() const { return simpleMessages.ShownTexts(); }

    // ---- notice bar
    // title: "background|text colour|scroll seconds|repeats"; message: "key|{0}|{1}".
    void SystemMessage(const std::string& title, const std::string& message);
    void ClickSytemMessage();
    void CloseSystemMessage();
    bool isSystemMessageShown() const;

    // ---- loading
    // Shows the indicator; hides it after waitTime seconds of game time when waitTime > 0.
    void Loading(float waitTime);
    void CloseLoading();
    bool isLoadingShown() const;

protected:
    void Awake() override;

private:
    using PopupCallback = std::function<void(Popup*)>;
    bool OpenByName(const std::string& className, PopupCallback callback);
    void ShowOpened(Popup* popup, const std::string& className, const PopupCallback& callback);
    std::vector<Popup*> OpenPopups() const;
    bool IsSleepmodeOpen() const;
    engine::Routine LoadingTimeout(float waitTime);
    void ScrollSystemMessage();
    void EndSystemMessage();

    float match = 0.0f;
    bool open = false;
    bool fading = false;
    float scrollTime = 2.0f;
    int repeatCount = 1;
};

// The class name a popup is opened by and its template named after: the name without its namespaces.
std::string PopupClassNameOf(const std::string& typeName);
template <typename T>
std::string PopupClassName() {
    return PopupClassNameOf(engine::TypeName<T>());
}

template <typename T>
bool PopupManager::Open(std::function<void(T*)> callback) {
    static_assert(std::is_base_of_v<Popup, T>, "Open takes a Popup class");
    return OpenByName(PopupClassName<T>(), [callback = std::move(callback)](Popup* popup) {
        if (callback)
            callback(dynamic_cast<T*>(popup));
    });
}

template <typename T>
T* PopupManager::GetCurrentPopup() const {
    for (Popup* popup : OpenPopups()) {
        if (typeid(*popup) == typeid(T))
            return static_cast<T*>(popup);
    }
    return nullptr;
}

template <typename T>
void PopupManager::UpdatePopup() {
    for (Popup* popup : OpenPopups()) {
        if (typeid(*popup) == typeid(T))
            popup->UpdatePopup();
    }
}
