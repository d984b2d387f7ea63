// The popup layer: opening by class from pooled templates, the open list and its order, the back key,
// refreshes by exact class, the canvas fit and the screen fades.
#include "core/PopupManager.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/UiBuild.h"
#include "engine/Screen.h"

namespace popup_test {

// Drives the popup manager frame by frame and checks which instances are open, in what order, and
// whose callbacks ran. The popup classes are nearly empty because the manager tells popups apart
// by class: templates are found by class name, and look-ups and refreshes go by exact type. The
// fixture registers the templates first. OpenNow then makes a request and steps two frames, since
// the first open of a class completes only once its template has loaded, while later opens
// complete inside the call. The tests share the singleton managers, so a test that sets a state on
// them or on a static flag puts it back before going on.
class CountingPopup : public Popup {
public:
    // Counts the call and still runs the base refresh, so counting does not change how the popup
    // behaves.
    void UpdatePopup() override {
        ++updates;
        Popup::UpdatePopup();
    }
    int updates = 0;
};
class PopupMission : public CountingPopup {};
// Derives from PopupMission so that a look-up which accepted subclasses would find it by mistake;
// the exact-class test depends on this.
class PopupMissionChild : public PopupMission {};
class PopupStageSelect : public CountingPopup {};
class PopupSleepmode : public CountingPopup {};
// SetUp registers no template under this name, so an open fails to load until a test registers one
// itself.
class PopupWithoutTemplate : public CountingPopup {};
class PopupSliding : public CountingPopup {};
// Asks for a second popup of its own class while it opens.
class PopupReopening : public CountingPopup {
public:
    // The nested request is made while the outer open is still on the call stack, which is the
    // moment the guard for a class under creation has to cover.
    void Open() override {
        CountingPopup::Open();
        if (reopenOnOpen)
            PopupManager::Instance()->Open<PopupReopening>([](PopupReopening*) { ++innerCallbacks; });
    }
    // Static because it must be set before the manager produces the instance. It outlives a test,
    // so whoever sets it to true also resets it.
    static inline bool reopenOnOpen = false;
    // Counts callbacks of the nested requests, from Open and from the caller's callback alike; it
    // stays 0 as long as they are dropped.
    static inline int innerCallbacks = 0;
};

// Registers a builder under the popup path followed by the class name, so the class name alone
// decides which template an open finds. A class renamed here needs no other change.
template <typename T>
void RegisterPopup(bool withPanel = false) {
    engine::Templates::Register(std::string(PopupManager::POPUP_PATH) + PopupClassName<T>(),
                                [withPanel](engine::GameObject* parent) {
                                    engine::GameObject* root = ui_build::Stretched("root", parent);
                                    T* popup = root->AddComponent<T>();
                                    // With a panel the popup has a showObj for the opening slide
                                    // to move, resting at the origin; without one the field keeps
                                    // its default.
                                    if (withPanel)
                                        popup->showObj = ui_build::Box("Panel", root, {}, {400.0f, 300.0f});
                                    return root;
                                });
}

class PopupManagerTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        RegisterPopup<PopupMission>();
        RegisterPopup<PopupMissionChild>();
        RegisterPopup<PopupStageSelect>();
        RegisterPopup<PopupSleepmode>();
        RegisterPopup<PopupSliding>(true);
        RegisterPopup<PopupReopening>();
        popups = PopupManager::Instance();
    }

    // Returns the opened popup, or null when the request was refused, was dropped or found no
    // template, because then the callback never writes to the local.
    template <typename T>
    T* OpenNow() {
        T* shown = nullptr;
        popups->Open<T>([&shown](T* popup) { shown = popup; });
        Frames(2);
        return shown;
    }

    PopupManager* popups = nullptr;
};

TEST_F(PopupManagerTest, ClassNamesLeaveTheirNamespacesOut) {
    EXPECT_EQ(PopupClassName<PopupMission>(), "PopupMission");
    EXPECT_EQ(PopupClassNameOf("PopupTerms"), "PopupTerms");
}

TEST_F(PopupManagerTest, StageSelectionIsRefusedDuringTheFadeOut) {
    // The state is set by hand, so the refusal is tested without running a real scene switch.
    CustomSceneManager::Instance()->state = CustomSceneManager::State::FadeOut;
    bool ran = false;
    popups->Open<PopupStageSelect>([&](PopupStageSelect*) { ran = true; });
    Frames(2);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(popups->isOpen());
    EXPECT_FALSE(popups->HasPopup());
    // Another class opens in the same state, so the refusal belongs to the stage selection and not
    // to the fade as such.
    EXPECT_NE(OpenNow<PopupMission>(), nullptr);
    CustomSceneManager::Instance()->state = CustomSceneManager::State::None;
    // Once the state is back to None the class opens normally: the refused request left no marker
    // behind that would block it.
    EXPECT_NE(OpenNow<PopupStageSelect>(), nullptr);
}

TEST_F(PopupManagerTest, TwoOpensWhileTheTemplateLoadsShowOnePopupAndRunTheFirstCallback) {
    int first = 0;
    int second = 0;
    // Both requests come before any frame has passed, so the template is still loading. The second
    // finds its class under creation and is dropped together with its callback; it is not queued.
    popups->Open<PopupMission>([&](PopupMission*) { ++first; });
    popups->Open<PopupMission>([&](PopupMission*) { ++second; });
    // isOpen turns true with the request itself, before any popup has been shown.
    EXPECT_TRUE(popups->isOpen());
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(popups->currentPopups.size(), 1u);
    // Loaded now: a second open completes at once with a second instance on top.
    PopupMission* again = nullptr;
    // No frames are stepped after this call, so the result has to be there when it returns.
    popups->Open<PopupMission>([&](PopupMission* p) { again = p; });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(popups->GetCurrentPopup(), again);
    EXPECT_EQ(popups->currentPopups.size(), 2u);
}

TEST_F(PopupManagerTest, EachClassUnderCreationIsGuardedOnItsOwn) {
    int missions = 0;
    int stages = 0;
    popups->Open<PopupMission>([&](PopupMission*) { ++missions; });
    popups->Open<PopupStageSelect>([&](PopupStageSelect*) { ++stages; });
    // The repeated class comes after a different one on purpose. A guard that remembered just the
    // latest class would hold PopupStageSelect here, let this request through and give two
    // missions.
    popups->Open<PopupMission>([&](PopupMission*) { ++missions; });
    Frames(2);
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(stages, 1);
    EXPECT_EQ(popups->currentPopups.size(), 2u);
    // Each marker is removed when its own popup is done; one left over would make later opens of
    // that class be dropped.
    EXPECT_TRUE(popups->currentOpeningPopups.empty());
}

TEST_F(PopupManagerTest, AMissingTemplateRunsNoCallbackAndClearsTheMarker) {
    bool ran = false;
    popups->Open<PopupWithoutTemplate>([&](PopupWithoutTemplate*) { ran = true; });
    Frames(2);
    EXPECT_FALSE(ran);
    // The failed load also has to take its marker away, or the class could never be opened again.
    EXPECT_TRUE(popups->currentOpeningPopups.empty());
    // Registering the template afterwards and opening the same class shows that the failure is not
    // remembered.
    RegisterPopup<PopupWithoutTemplate>();
    EXPECT_NE(OpenNow<PopupWithoutTemplate>(), nullptr);
}

// The class stays under creation until its Open and the caller's callback have run, so a request for the
// same class from inside either is dropped, even with the template loaded.
TEST_F(PopupManagerTest, ASameClassOpenFromInsideTheOpenOrItsCallbackIsDropped) {
    ASSERT_NE(OpenNow<PopupReopening>(), nullptr);  // the template is loaded from here on
    // Empties the list so that the size of 1 checked in the loop counts just the popup opened
    // there.
    popups->CloseAll();
    // The first pass repeats the request from Open, the second from the caller's callback. Both
    // run before the class leaves creation, so the outcome is the same.
    for (const bool fromOpen : {true, false}) {
        PopupReopening::reopenOnOpen = fromOpen;
        PopupReopening::innerCallbacks = 0;
        int outer = 0;
        // With the template loaded the whole open runs inside this call, which is why the checks
        // below need no frames.
        popups->Open<PopupReopening>([&](PopupReopening*) {
            ++outer;
            if (!fromOpen)
                popups->Open<PopupReopening>([](PopupReopening*) { ++PopupReopening::innerCallbacks; });
        });
        EXPECT_EQ(outer, 1) << fromOpen;
        EXPECT_EQ(PopupReopening::innerCallbacks, 0) << fromOpen;
        EXPECT_EQ(popups->currentPopups.size(), 1u) << fromOpen;
        EXPECT_TRUE(popups->currentOpeningPopups.empty()) << fromOpen;
        popups->CloseAll();
    }
    PopupReopening::reopenOnOpen = false;
    // A plain open still works after both passes, so the dropped requests did not leave the class
    // locked.
    EXPECT_NE(OpenNow<PopupReopening>(), nullptr);
}

TEST_F(PopupManagerTest, WithTheSleepOverlayOpenANewPopupLiesUnderIt) {
    // Opened in the order below, overlay, added, the list ends up as below, added, overlay: the
    // newcomer goes in at index 1 and the overlay keeps the last place.
    PopupMission* below = OpenNow<PopupMission>();
    PopupSleepmode* overlay = OpenNow<PopupSleepmode>();
    PopupStageSelect* added = OpenNow<PopupStageSelect>();
    ASSERT_TRUE(below && overlay && added);
    ASSERT_EQ(popups->currentPopups.size(), 3u);
    EXPECT_EQ(popups->GetCurrentPopup(), overlay);
    EXPECT_EQ(popups->currentPopups[1].get(), added);
    // The sibling indices have to follow the list, because later siblings are drawn on top: 1 for
    // the new popup, 2 for the overlay.
    EXPECT_EQ(overlay->gameObject()->GetSiblingIndex(), 2);
    EXPECT_EQ(added->gameObject()->GetSiblingIndex(), 1);
}

TEST_F(PopupManagerTest, LookUpsAndRefreshesMatchTheExactClass) {
    PopupMissionChild* child = OpenNow<PopupMissionChild>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(popups->GetCurrentPopup<PopupMission>(), nullptr);
    EXPECT_EQ(popups->GetCurrentPopup<PopupMissionChild>(), child);
    // The child is a PopupMission by inheritance, yet this refresh passes it by and its counter
    // stays 0.
    popups->UpdatePopup<PopupMission>();
    EXPECT_EQ(child->updates, 0);
    popups->UpdatePopup<PopupMissionChild>();
    popups->UpdateAllPopup();
    // One update comes from the refresh by exact class and one from UpdateAllPopup, which does not
    // filter by class.
    EXPECT_EQ(child->updates, 2);
}

TEST_F(PopupManagerTest, ClosingReturnsThePopupToThePoolForReuse) {
    PopupMission* first = OpenNow<PopupMission>();
    first->Close();
    EXPECT_FALSE(popups->HasPopup());
    EXPECT_FALSE(popups->isOpen());
    // The closed popup is switched off and not destroyed, so the pointer stays usable and can be
    // compared with the next open.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    first->Close();  // a second close is ignored
    // The pool hands back the same instance, so any state a popup keeps in its fields survives
    // from one showing to the next unless it is reset.
    EXPECT_EQ(OpenNow<PopupMission>(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(PopupManagerTest, CloseAllHidesEveryPopupWithoutClosingThem) {
    OpenNow<PopupMission>();
    OpenNow<PopupStageSelect>();
    popups->CloseAll();
    EXPECT_FALSE(popups->HasPopup());
    EXPECT_TRUE(popups->isOpen());  // only a popup's own close clears it
}

TEST_F(PopupManagerTest, BackKeyClosesTheBoxBeforeThePopupUnderIt) {
    PopupMission* popup = OpenNow<PopupMission>();
    int answers = 0;
    // Starts as true so that the false checked below can only have come from the callback.
    bool answer = true;
    popups->Message("", "Sure?", true, [&](bool isYes) {
        ++answers;
        answer = isYes;
    });
    // The first press answers the box with no and leaves the popup alone, the second closes the
    // popup, and the third returns false because nothing is left to close.
    EXPECT_TRUE(popups->ClosePopup());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(popups->GetCurrentPopup(), popup);
    EXPECT_TRUE(popups->ClosePopup());
    EXPECT_FALSE(popups->HasPopup());
    EXPECT_FALSE(popups->ClosePopup());
}

TEST_F(PopupManagerTest, AnExceptedPopupSwallowsTheBackKey) {
    // Entries are class names. For a listed popup on top the call returns true, meaning the key
    // was used up, although nothing closes.
    popups->exceptBackClose = {"PopupSleepmode"};
    OpenNow<PopupSleepmode>();
    EXPECT_TRUE(popups->ClosePopup());
    EXPECT_TRUE(popups->HasPopup());
}

TEST_F(PopupManagerTest, TheOpenSlideRisesOvershootsAndSettles) {
    PopupSliding* popup = OpenNow<PopupSliding>();
    ASSERT_NE(popup, nullptr);
    // Two frames after the request the slide is still running; the flag drops once the panel has
    // come to rest.
    EXPECT_TRUE(popup->openTween);
    Frames(40);
    EXPECT_FALSE(popup->openTween);
    const engine::Vector2 rest = popup->showObj->rectTransform()->anchoredPosition();
    EXPECT_FLOAT_EQ(rest.x, 0.0f);
    EXPECT_FLOAT_EQ(rest.y, 0.0f);
}

TEST_F(PopupManagerTest, TheCanvasMatchesHeightOnlyOnAWiderScreen) {
    struct Case {
        int width, height;
        float match;
    };
    // The reference ratio is 1920 / 1080 = 1.78. A 2400 x 1080 screen has 2.22 and is wider, so it
    // matches height (1); 1080 x 2400 has 0.45 and matches width (0); an equal ratio also gives 0.
    popups->referenceResolution = {1920.0f, 1080.0f};
    for (const Case& c : {Case{2400, 1080, 1.0f}, Case{1080, 2400, 0.0f}, Case{1920, 1080, 0.0f}}) {
        engine::Screen::SetSize(c.width, c.height);
        popups->UpdateCanvasScale();
        EXPECT_FLOAT_EQ(popups->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        // The computed value must also reach the canvas scaler, which is what does the scaling.
        EXPECT_FLOAT_EQ(popups->canvasScaler->matchWidthOrHeight(), c.match);
    }
}

TEST_F(PopupManagerTest, FadesDarkenAndTheFadeInActsBeforeHidingTheImage) {
    bool dark = false;
    popups->FadeOut([&] { dark = true; });
    // The fade counts as running from the call itself, before a frame has passed.
    EXPECT_TRUE(popups->isFade());
    Frames(30);
    EXPECT_TRUE(dark);
    EXPECT_FALSE(popups->isFade());
    // After a fade out the image stays active and opaque, so the screen remains dark until a fade
    // in takes it away.
    EXPECT_TRUE(popups->fadeImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popups->fadeImage->color().a, 1.0f);

    bool imageShownInAction = false;
    // The action notes whether the image is still active when it runs, which fixes the order:
    // first the action, then hiding the image. The 0.2 s delay is 12 frames at 60 per second, so
    // the check after 10 frames still falls inside it.
    popups->FadeIn([&] { imageShownInAction = popups->fadeImage->gameObject()->activeSelf(); }, 0.2f);
    Frames(10);
    EXPECT_FLOAT_EQ(popups->fadeImage->color().a, 1.0f);  // still in the delay
    Frames(30);
    EXPECT_TRUE(imageShownInAction);
    EXPECT_FALSE(popups->fadeImage->gameObject()->activeSelf());
    EXPECT_FALSE(popups->isFade());
}

TEST_F(PopupManagerTest, BlockShowsTheTouchShield) {
    popups->Block(true);
    EXPECT_TRUE(popups->isBlocked());
    popups->Block(false);
    EXPECT_FALSE(popups->isBlocked());
}

}  // namespace popup_test
