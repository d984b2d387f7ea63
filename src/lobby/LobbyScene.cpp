// The Main scene.
#include "lobby/LobbyScene.h"

#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "lobby/ContentsLockManager.h"
#include "lobby/HeroPageTemplates.h"
#include "lobby/LobbyNames.h"
#include "lobby/LobbyPageBuilder.h"
#include "lobby/LobbyTemplates.h"
#include "lobby/LobbyUi.h"
#include "lobby/LobbyValues.h"
#include "lobby/MainManager.h"
#include "popups/MainPlayerListItem.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace lobby_ui;

// Copies the loaded values into the manager one by one, so a new tunable reaches the manager only
// once it has a line here. Build calls this before the pages and the menu exist, and
// BuildBottomMenu reads the same values for its resting sizes and colours, which keeps the built
// slots equal to the manager's defaults.
void ApplyValues(MainManager& lobby, const LobbyValues& values) {
    lobby.bgmPath = values.bgmPath;
    lobby.tweenDuration = values.tweenDuration;
    lobby.rightAnchorPosition = values.rightAnchorPosition;
    lobby.leftAnchorPosition = values.leftAnchorPosition;
    lobby.isCurrentTween = values.isCurrentTween;
    lobby.swipeDuration = values.swipeDuration;
    lobby.swipeDistance = values.swipeDistance;
    lobby.bottomFrameColorDefault = values.bottomFrameColorDefault;
    lobby.bottomFrameColorExtend = values.bottomFrameColorExtend;
    lobby.bottomWidthDefault = values.bottomWidthDefault;
    lobby.bottomWidthExtend = values.bottomWidthExtend;
    lobby.bottomHeightDefault = values.bottomHeightDefault;
    lobby.bottomHeightExtend = values.bottomHeightExtend;
    lobby.bottomGrayScaleDefault = values.bottomGrayScaleDefault;
    lobby.bottomGrayScaleExtend = values.bottomGrayScaleExtend;
    lobby.bottomIconScaleDefault = values.bottomIconScaleDefault;
    lobby.bottomIconScaleExtend = values.bottomIconScaleExtend;
}

// Hangs the header from the canvas's top edge. The offset of -130 is half the 260 height, so with
// a centred pivot the bar covers exactly the top 260 units; Build leaves the same 260 free above
// the pages.
void BuildHeader(MainManager& lobby, engine::GameObject* canvas) {
    engine::GameObject* top = Box("Top", canvas, {0.0f, -130.0f}, {1080.0f, 260.0f}, {0.5f, 1.0f});
    top->AddComponent<engine::Image>()->SetColor({0.07f, 0.09f, 0.15f, 0.95f});
    lobby.costItem1 = Currency("CostItem1", top, {-350.0f, 75.0f}, {320.0f, 80.0f});
    lobby.costItem2 = Currency("CostItem2", top, {0.0f, 75.0f}, {320.0f, 80.0f});
    lobby.costItem3 = Currency("CostItem3", top, {350.0f, 75.0f}, {320.0f, 80.0f});
    for (CostItemView* widget : {lobby.costItem1.get(), lobby.costItem2.get(), lobby.costItem3.get()})
        widget->isConnectShop = true;
    // The click handlers copy this pointer and run long after this function has returned, so the
    // manager has to live as long as the buttons; both sit in the same canvas tree.
    MainManager* manager = &lobby;
    engine::GameObject* portrait = Box(lobby_names::kMainPlayer, top, {-455.0f, -45.0f}, {130.0f, 130.0f});
    portrait->AddComponent<engine::Image>()->SetColor(kPanelLight);
    portrait->AddComponent<engine::Button>()->onClick().AddListener(
        [manager] { manager->ClickMainPlayer(); });
    engine::GameObject* head = Box("Hero", portrait, {0.0f, 0.0f}, {120.0f, 120.0f});
    auto* item = head->AddComponent<MainPlayerListItem>();
    item->heroImage = head->AddComponent<engine::Image>();
    // The hero picture covers most of the portrait. With its raycast off, a tap there lands on the
    // portrait image, which carries the button.
    item->heroImage->SetRaycastTarget(false);
    lobby.mainPlayerItem = item;
    lobby.playerNicknameText = Text("Nickname", top, {-120.0f, -15.0f}, {500.0f, 60.0f}, "", 42,
                                    engine::Color::White(), engine::TextAnchor::MiddleLeft);
    lobby.playerLevelText = Text("Level", top, {-315.0f, -85.0f}, {110.0f, 50.0f}, "", 36, kAccent,
                                 engine::TextAnchor::MiddleLeft);
    lobby.playerExpGauge = Bar("Exp", top, {-65.0f, -85.0f}, {380.0f, 34.0f}, {0.35f, 0.75f, 1.0f, 1.0f});
    // Hung on the gauge's parent, so the label is a sibling of the gauge and changes to the gauge
    // object itself do not touch it.
    lobby.playerExpText =
        Text("ExpText", lobby.playerExpGauge->gameObject()->parent(), {0.0f, 0.0f}, {380.0f, 34.0f}, "", 26);
    IconButton(lobby_names::kFriend, top, {455.0f, -50.0f}, 120.0f, "Graphic/UI/Icon/Friend",
               TextManager::Get("Lobby/Header/Friend"), [manager] { manager->ClickFriend(); });
}

// One index ties the menu together: slot i takes its name, icon and caption from entry i, reports
// i to ClickBottomMenu and becomes bottomButtons[i]. Build fills mainPages in the same order, so 2
// is battle in both. Reordering one list means reordering the others.
void BuildBottomMenu(MainManager& lobby, engine::GameObject* canvas, const LobbyValues& values) {
    engine::GameObject* bar = Box("BottomMenu", canvas, {0.0f, 110.0f}, {1080.0f, 220.0f}, {0.5f, 0.0f});
    bar->AddComponent<engine::Image>()->SetColor({0.07f, 0.09f, 0.15f, 0.98f});
    auto* layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::LowerCenter);
    // The group takes slot widths from their LayoutElements and, with forced expansion off, shares
    // out no spare width. Heights stay at the slots' own 210.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetSpacing(4.0f);
    const char* icons[] = {"Graphic/UI/Icon/Shop", "Graphic/UI/Icon/Hero", "Graphic/UI/Icon/Battle",
                           "Graphic/UI/Icon/Dungeon", "Graphic/UI/Icon/Ranking"};
    const char* captions[] = {"Lobby/Menu/Shop", "Lobby/Menu/Hero", "Lobby/Menu/Battle", "Lobby/Menu/Dungeon",
                              "Lobby/Menu/Arena"};
    MainManager* manager = &lobby;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* slot =
            Box(lobby_names::kBottomButtons[i], bar, {0.0f, 0.0f}, {values.bottomWidthDefault, 210.0f});
        slot->rectTransform()->SetPivot({0.5f, 0.0f});
        auto* button = slot->AddComponent<MainBottomButton>();
        auto* le = slot->AddComponent<engine::LayoutElement>();
        le->SetPreferredWidth(values.bottomWidthDefault);
        button->le = le;
        // Almost invisible, but it gives the whole slot a surface that receives taps, since the
        // frame above it has its raycast off.
        slot->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.01f});
        // The index is captured by value; a reference would point at the loop variable after it is
        // gone.
        slot->AddComponent<engine::Button>()->onClick().AddListener(
            [manager, i] { manager->ClickBottomMenu(i); });
        engine::GameObject* frameObject =
            Box("Frame", slot, {0.0f, 0.0f}, {0.0f, values.bottomHeightDefault}, {0.5f, 0.0f});
        // Anchors at both lower corners make the width of 0 mean "as wide as the slot", so the
        // frame follows when the slot widens. The bottom pivot makes added height grow upwards.
        frameObject->rectTransform()->SetAnchorMin({0.0f, 0.0f});
        frameObject->rectTransform()->SetAnchorMax({1.0f, 0.0f});
        frameObject->rectTransform()->SetPivot({0.5f, 0.0f});
        auto* frame = frameObject->AddComponent<engine::Image>();
        frame->SetColor(values.bottomFrameColorDefault);
        frame->SetRaycastTarget(false);
        button->frame = frame;
        auto* frameLe = frameObject->AddComponent<engine::LayoutElement>();
        frameLe->SetPreferredHeight(values.bottomHeightDefault);
        button->frameLe = frameLe;
        engine::Image* icon = Picture("Icon", slot, {0.0f, 25.0f}, {120.0f, 120.0f}, icons[i]);
        icon->transform()->SetLocalScale(
            {values.bottomIconScaleDefault, values.bottomIconScaleDefault, 1.0f});
        button->icon = icon;
        auto* gray = icon->gameObject()->AddComponent<ImageGrayScale>();
        gray->image = icon;
        button->grayMaterial = gray;
        Text("Caption", slot, {0.0f, -70.0f}, {300.0f, 44.0f}, TextManager::Get(captions[i]), 32);
        lobby.bottomButtons.emplace_back(button);
    }
}

}  // namespace

// Build does not call this, so the caller has to run it before a list creates its first lobby row.
void LobbyScene::RegisterTemplates() {
    LobbyTemplates::Register();
    HeroPageTemplates::Register();
}

MainManager* LobbyScene::Build() {
    // The page builder keeps a reference to these values, so they have to outlive it; both are
    // locals of this function.
    const LobbyValues values = LobbyValues::Load(LobbyValues::DefaultFile());
    engine::GameObject* canvas = ui_build::SceneCanvas(MainManager::kRootName);
    ui_build::Panel("Background", canvas, {0.1f, 0.14f, 0.13f, 1.0f});
    auto* lobby = canvas->AddComponent<MainManager>();
    canvas->AddComponent<ContentsLockManager>();
    ApplyValues(*lobby, values);
    lobby->cam = canvas->GetComponent<engine::Canvas>();
    // The pages fill the space between the header and the bottom menu; each starts inactive.
    engine::GameObject* pages = ui_build::Stretched(lobby_names::kPages, canvas);
    // The size is relative to the canvas: 480 is the 260 header plus the 220 menu. Moving the
    // centre by (220 - 260) / 2 = -20 evens out the unequal bars. At a height of 1920 the area is
    // 1440 tall and runs from 220 to 1660 above the bottom edge.
    pages->rectTransform()->SetSizeDelta({0.0f, -480.0f});
    pages->rectTransform()->SetAnchoredPosition({0.0f, -20.0f});
    LobbyPageBuilder builder(*lobby, pages, values);
    // A braced list is evaluated left to right, so the pages are also created in menu order.
    lobby->mainPages = {builder.Shop(), builder.Hero(), builder.Battle(), builder.Dungeon(), builder.Arena()};
    for (const auto& page : lobby->mainPages)
        page->gameObject()->SetActive(false);
    BuildHeader(*lobby, canvas);
    BuildBottomMenu(*lobby, canvas, values);
    return lobby;
}
