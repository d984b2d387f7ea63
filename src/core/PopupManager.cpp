// The popup layer.
#include "core/PopupManager.h"

#include <algorithm>
#include <cctype>

#include "base/HtmlColor.h"
#include "core/PopupLayout.h"
#include "core/TextManager.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"

namespace {

// Popups are opened by class name through a pooled asynchronous load, put in an open list when
// they arrive, and taken out again once they report that they have closed. A set of names under
// way keeps a second request for a class from starting while the first still loads. Fades and the
// notice bar run as chains of tweens that ignore the time scale, each stage starting the next from
// its completion, so a new run first kills the old one. The loading indicator is hidden by a
// routine that counts down game time or by an explicit close.
constexpr float kNoticeFadeSeconds = 0.5f;
constexpr float kDefaultScrollSeconds = 2.0f;
constexpr int kMaxNoticeRepeats = 10;

// Keeps empty parts and returns at least one: "a||b" gives "a", "" and "b", and an empty text
// gives one empty part, so index 0 can be read without a check.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

// Received text is never a format: each placeholder is replaced literally, once per occurrence.
std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
    // The placeholder must not be empty. The search resumes behind the inserted value, so a value
    // that itself contains the placeholder is not expanded again and the loop ends.
    std::string::size_type at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

// The whole text has to be one finite number above zero: "2.5" is read, while "2.5s", "0", "inf"
// and an empty text give nullopt and leave the default to the caller.
std::optional<float> ReadSeconds(const std::string& text) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        if (used == text.size() && value > 0.0f && std::isfinite(value))
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Falls back to 1 and caps at kMaxNoticeRepeats: "3" gives 3, "25" gives 10, "0" and "3x" give 1.
// A number too large for int makes stoi throw, so it gives 1 and not the cap.
int ReadRepeats(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 1)
            return std::min(value, kMaxNoticeRepeats);
    } catch (const std::exception&) {
    }
    return 1;
}

}  // namespace

// Cuts after the last "::": "a::b::PopupReward" becomes "PopupReward", and a name without a
// namespace comes back unchanged.
std::string PopupClassNameOf(const std::string& typeName) {
    const auto colon = typeName.rfind("::");
    return colon == std::string::npos ? typeName : typeName.substr(colon + 2);
}

void PopupManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The layout is built just when no popup parent is wired yet, so an existing canvas is kept.
    if (!popupTransform)
        PopupLayout::Build(*this);
}

// ---- popups

bool PopupManager::OpenByName(const std::string& className, PopupCallback callback) {
    if (className == "PopupStageSelect" &&
        CustomSceneManager::CurrentState() == CustomSceneManager::State::FadeOut)
        return false;
    // The flag goes up at the request, so isOpen() can be true while HasPopup() is still false.
    open = true;
    if (currentOpeningPopups.count(className))
        return false;
    // Entered before the routine starts, so the erase in the callback cannot come ahead of it.
    // That erase also runs when no popup arrives, which lets the class be requested again. The
    // true returned below means that loading was started, not that the popup is shown.
    currentOpeningPopups.insert(className);
    StartRoutine(popupPooler.GetASync(className, popupTransform.get(), engine::Vector3::One(),
                                      engine::Vector3(), true, [this, className, callback](Popup* popup) {
                                          // Cleared only once the popup's Open and the caller's callback
                                          // have run: a request for this class from inside them is dropped.
                                          if (popup)
                                              ShowOpened(popup, className, callback);
                                          currentOpeningPopups.erase(className);
                                      }));
    return true;
}

// The class name is set before Open, so Open can already read it. During Open the popup is not yet
// listed, and GetCurrentPopup() still gives the one before it; the callback runs last and finds it
// in the list.
void PopupManager::ShowOpened(Popup* popup, const std::string& className, const PopupCallback& callback) {
    popup->SetPopupClassName(className);
    engine::Log::Info("Popup opened: {}", className);
    popup->Open();
    engine::GameObject* object = popup->gameObject();
    if (IsSleepmodeOpen()) {
        // The sleep-mode popup stays topmost, and a new one goes right behind it: [Sleep, A]
        // becomes [Sleep, B, A]. Dropping the dead refs leaves at least the sleep-mode entry, so
        // begin() + 1 is valid. The sibling index follows the same order: with 5 children the new
        // one gets index 3, just below the last.
        std::erase_if(currentPopups, [](const auto& ref) { return !ref; });
        currentPopups.insert(currentPopups.begin() + 1, engine::ObjectRef<Popup>(popup));
        object->SetSiblingIndex(popupTransform->childCount() - 2);
    } else {
        currentPopups.insert(currentPopups.begin(), engine::ObjectRef<Popup>(popup));
        object->SetAsLastSibling();
    }
    if (callback)
        callback(popup);
}

bool PopupManager::IsSleepmodeOpen() const {
    for (Popup* popup : OpenPopups()) {
        if (popup->popupClassName() == "PopupSleepmode")
            return true;
    }
    return false;
}

// Builds a snapshot in list order, skipping refs whose popup is gone. Loops over it stay valid
// when a popup's own code changes currentPopups, but the raw pointers are meant for immediate use
// and must not be stored.
std::vector<Popup*> PopupManager::OpenPopups() const {
    std::vector<Popup*> popups;
    for (const auto& ref : currentPopups) {
        if (Popup* popup = ref.get())
            popups.push_back(popup);
    }
    return popups;
}

Popup* PopupManager::GetCurrentPopup() const {
    const auto popups = OpenPopups();
    return popups.empty() ? nullptr : popups.front();
}

void PopupManager::UpdateAllPopup() {
    for (Popup* popup : OpenPopups())
        popup->UpdatePopup();
}

void PopupManager::UpdateCurrentPopup() {
    if (Popup* popup = GetCurrentPopup())
        popup->UpdatePopup();
}

bool PopupManager::HasPopup() const {
    return !OpenPopups().empty();
}

bool PopupManager::ClosePopup() {
    // The box is drawn above every popup, so the key answers it first.
    if (messageObj && messageObj->isShown()) {
        messageObj->Close();
        return true;
    }
    // A topmost popup listed in exceptBackClose still uses up the key: nothing closes, and the
    // popup beneath it is not tried either. The list entry is not removed here but in
    // CloseComplete.
    if (Popup* top = GetCurrentPopup()) {
        if (std::find(exceptBackClose.begin(), exceptBackClose.end(), top->popupClassName()) ==
            exceptBackClose.end())
            top->Close();
        return true;
    }
    return false;
}

void PopupManager::CloseComplete(Popup* popup) {
    auto found = std::find_if(currentPopups.begin(), currentPopups.end(),
                              [popup](const auto& ref) { return ref.get() == popup; });
    // The null test is needed although the search ran: a null popup would match an entry whose ref
    // is dead. A second report for the same popup finds no entry, so it is not put into the pool
    // twice.
    if (!popup || found == currentPopups.end())
        return;
    currentPopups.erase(found);
    popup->gameObject()->SetActive(false);
    popupPooler.Put(popup);
    if (OpenPopups().empty())
        open = false;
}

void PopupManager::CloseAll() {
    for (Popup* popup : OpenPopups()) {
        popup->gameObject()->SetActive(false);
        popupPooler.Put(popup);
    }
    currentPopups.clear();
}

void PopupManager::UpdateCanvasScale() {
    const float referenceRatio = referenceResolution.x / referenceResolution.y;
    // Without the casts, a portrait screen's ratio would be cut to 0 by integer division. With the
    // 1080 x 1920 reference (0.5625), a 1536 x 2048 screen (0.75) gives match 1, and a 1080 x 2400
    // screen (0.45) gives 0; equal ratios also give 0.
    const float screenRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    match = referenceRatio < screenRatio ? 1.0f : 0.0f;
    if (canvasScaler) {
        canvasScaler->SetReferenceResolution(referenceResolution);
        canvasScaler->SetMatchWidthOrHeight(match);
    }
}

void PopupManager::Block(bool isBlock) {
    if (blockObj)
        blockObj->SetActive(isBlock);
}

bool PopupManager::isBlocked() const {
    return blockObj && blockObj->activeSelf();
}

// Starts from fully transparent black and leaves the image active and opaque at the end, so the
// screen stays covered until FadeIn. Without a fade image nothing happens, and completeAction is
// not run.
void PopupManager::FadeOut(std::function<void()> completeAction) {
    engine::Image* image = fadeImage.get();
    if (!image)
        return;
    image->gameObject()->SetActive(true);
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    fading = true;
    engine::TweenShortcuts::Kill(image);
    engine::TweenShortcuts::Value(image, 0.0f, 1.0f, fadeDuration,
                                  [image](float alpha) { image->SetAlpha(alpha); })
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .OnComplete([this, completeAction = std::move(completeAction)] {
            // Cleared before the action, so the action sees isFade() as false.
            fading = false;
            if (completeAction)
                completeAction();
        });
}

void PopupManager::FadeIn(std::function<void()> completeAction, float delay) {
    engine::Image* image = fadeImage.get();
    if (!image)
        return;
    // Set at the call, so isFade() is already true during the delay.
    fading = true;
    engine::TweenShortcuts::Kill(image);
    // Starts at the image's present alpha, so a fade-out cut short at 0.6 continues from 0.6
    // without a jump. The image is not activated here; that is FadeOut's part.
    engine::TweenShortcuts::Value(image, image->color().a, 0.0f, fadeDuration,
                                  [image](float alpha) { image->SetAlpha(alpha); })
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetIgnoreTimeScale()
        .OnComplete([this, image, completeAction = std::move(completeAction)] {
            fading = false;
            if (completeAction)
                completeAction();
            image->gameObject()->SetActive(false);
        });
}

// ---- message box

void PopupManager::Message(const std::string& msg) {
    Message(std::string(), msg, false, nullptr);
}

void PopupManager::Message(const std::string& msg, PopupMessage::MessageCallback callback) {
    Message(std::string(), msg, false, std::move(callback));
}

void PopupManager::Message(const std::string& msg, bool showButton, PopupMessage::MessageCallback callback,
                           const std::vector<CostItem::Data>* rewards) {
    // Without a box the message is dropped, and its callback never runs.
    if (!messageObj)
        return;
    messageObj->gameObject()->SetActive(true);
    messageObj->SetData(std::string(), msg, showButton, std::move(callback), rewards);
    messageObj->gameObject()->SetAsLastSibling();
}

void PopupManager::Message(const std::string& title, const std::string& msg, bool showButton,
                           PopupMessage::MessageCallback callback) {
    if (!messageObj)
        return;
    messageObj->gameObject()->SetActive(true);
    messageObj->SetData(title, msg, showButton, std::move(callback));
    messageObj->gameObject()->SetAsLastSibling();
}

// The labels outlast the message: SetData does not touch them, so they hold until the next call
// here.
void PopupManager::MessageButtonText(const std::string& confirm, const std::string& no,
                                     const std::string& yes) {
    if (messageObj)
        messageObj->SetButtonText(confirm, no, yes);
}

// ---- toasts

void PopupManager::SimpleMessage(const std::string& message) {
    simpleMessages.Show(message);
}

// ---- notice bar

void PopupManager::SystemMessage(const std::string& title, const std::string& message) {
    if (!systemMessageObj || !systemMessageText || !systemMessageBg)
        return;
    // The running notice is stopped first, or its tweens would go on moving the text and fading
    // the bar of the new one.
    EndSystemMessage();
    if (notiButtonOn)
        notiButtonOn->SetActive(false);
    lastNotiTitle = title;
    lastNotiMessage = message;

    const std::vector<std::string> looks = Split(title, '|');
    // A title such as "bg|fg|3|25" scrolls for 3 seconds a pass and makes 10 passes. A title
    // without a separator skips this block and keeps the colours, time and repeats already set.
    if (looks.size() >= 2) {
        if (auto background = HtmlColor::Parse(WithoutBlanks(looks[0]))) {
            // Transparent at first, because the fade-in below starts from the background's present
            // alpha.
            background->a = 0.0f;
            systemMessageBg->SetColor(*background);
        }
        if (auto textColor = HtmlColor::Parse(WithoutBlanks(looks[1])))
            systemMessageText->SetColor(*textColor);
        // Defaults come before the optional parts, so a title with two parts does not inherit the
        // timing of the notice before it.
        scrollTime = kDefaultScrollSeconds;
        repeatCount = 1;
        if (looks.size() >= 3)
            scrollTime = ReadSeconds(WithoutBlanks(looks[2])).value_or(kDefaultScrollSeconds);
        if (looks.size() >= 4)
            repeatCount = ReadRepeats(WithoutBlanks(looks[3]));
    }
    systemMessageTextFlowDuration = scrollTime;
    systemMessageRepeatCount = repeatCount;

    const std::vector<std::string> parts = Split(message, '|');
    std::string text;
    // The first part is the text key, the others its values: with the text "{0} got {1}",
    // "key|A|B" shows "A got B". With one part, or with more than three, the whole message is used
    // as the key.
    if (parts.size() == 2 || parts.size() == 3) {
        text = ReplaceAll(TextManager::Get(parts[0]), "{0}", parts[1]);
        if (parts.size() == 3)
            text = ReplaceAll(text, "{1}", parts[2]);
    } else {
        text = TextManager::Get(message);
    }
    systemMessageText->SetText(text);
    systemMessageText->rectTransform()->SetAnchoredPosition(systemMessageTextInitPosition);
    systemMessageObj->SetActive(true);
    currentSystemMessageShowCount = 0;
    engine::Image* background = systemMessageBg.get();
    systemMessageTweener =
        engine::TweenShortcuts::Value(background, background->color().a, 1.0f, kNoticeFadeSeconds,
                                      [background](float alpha) { background->SetAlpha(alpha); })
            .SetIgnoreTimeScale()
            .OnComplete([this] { ScrollSystemMessage(); });
}

// Runs one pass. It is entered when the fade-in completes and again from its own completion until
// the repeats are used up.
void PopupManager::ScrollSystemMessage() {
    systemMessageTweener.Kill();
    engine::RectTransform* rect = systemMessageText->rectTransform();
    rect->SetAnchoredPosition(systemMessageTextInitPosition);
    // The text's own width, measured from its font, so the whole text passes the bar.
    const float width = systemMessageText->preferredWidth();
    // The target lies one text width beyond the end position: at the default positions a 300 wide
    // text travels from 560 to -860. The duration is fixed, so a longer text moves faster.
    const engine::Vector2 target{systemMessageTextTargetPosition.x - width,
                                 systemMessageTextTargetPosition.y};
    systemMessageTweener =
        engine::TweenShortcuts::AnchorPos(rect, target, systemMessageTextFlowDuration)
            .SetEase(engine::Ease::Linear)
            .SetIgnoreTimeScale()
            .OnComplete([this] {
                // With 2 repeats, the first pass counts to 1 and scrolls again; the second counts
                // to 2 and goes on to the fade-out, which ends in CloseSystemMessage.
                ++currentSystemMessageShowCount;
                if (currentSystemMessageShowCount < systemMessageRepeatCount) {
                    ScrollSystemMessage();
                    return;
                }
                engine::Image* background = systemMessageBg.get();
                systemMessageTweener =
                    engine::TweenShortcuts::Value(background, background->color().a, 0.0f, kNoticeFadeSeconds,
                                                  [background](float alpha) { background->SetAlpha(alpha); })
                        .SetIgnoreTimeScale()
                        .OnComplete([this] { CloseSystemMessage(); });
            });
}

// Stops the tweens and leaves the bar as it stands. Hiding it is left to CloseSystemMessage, since
// SystemMessage calls this right before showing the next notice.
void PopupManager::EndSystemMessage() {
    systemMessageTweener.Kill();
    if (systemMessageBg)
        engine::TweenShortcuts::Kill(systemMessageBg.get());
    if (systemMessageText)
        engine::TweenShortcuts::Kill(systemMessageText->rectTransform());
}

void PopupManager::ClickSytemMessage() {
    // The arguments refer to the very fields that SystemMessage assigns, so they must not be
    // cleared before it has read them; assigning a string to itself leaves it unchanged.
    SystemMessage(lastNotiTitle, lastNotiMessage);
}

void PopupManager::CloseSystemMessage() {
    EndSystemMessage();
    if (systemMessageObj)
        systemMessageObj->SetActive(false);
    if (notiButtonOn)
        notiButtonOn->SetActive(true);
}

bool PopupManager::isSystemMessageShown() const {
    return systemMessageObj && systemMessageObj->activeSelf();
}

// ---- loading

void PopupManager::Loading(float waitTime) {
    if (loadingObject)
        loadingObject->SetActive(true);
    // Each call replaces the earlier timeout: after Loading(5), Loading(0) leaves the indicator up
    // until CloseLoading.
    if (loadingRoutine.IsRunning())
        StopRoutine(loadingRoutine);
    loadingRoutine.Reset();
    if (waitTime > 0.0f)
        loadingRoutine = StartRoutine(LoadingTimeout(waitTime));
}

engine::Routine PopupManager::LoadingTimeout(float waitTime) {
    float rest = waitTime;
    while (true) {
        co_await engine::NextFrame();
        rest -= engine::Time::deltaTime();
        // Checked after a frame has passed: 0.05 seconds at 0.02 a frame ends on the third frame.
        // The negated test also ends the loop if the rest is not a number.
        if (!(rest > 0.0f))
            break;
    }
    // The handle is emptied first, so CloseLoading does not stop the routine that is calling it.
    loadingRoutine.Reset();
    CloseLoading();
}

void PopupManager::CloseLoading() {
    if (loadingObject)
        loadingObject->SetActive(false);
    // An early close also ends the timeout, which could otherwise hide an indicator shown later.
    if (loadingRoutine.IsRunning())
        StopRoutine(loadingRoutine);
    loadingRoutine.Reset();
}

bool PopupManager::isLoadingShown() const {
    return loadingObject && loadingObject->activeSelf();
}
