// The battle screen's widgets.
#include "battle/flow/BattleHudView.h"

#include <functional>
#include <string>

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleUiBuild.h"
#include "battle/flow/BoardTouchArea.h"
#include "battle/flow/DamageList.h"
#include "battle/flow/DamageListItem.h"
#include "battle/flow/MergeManager.h"
#include "battle/flow/MergeObj.h"
#include "battle/flow/SpiritAttackListItem.h"
#include "battle/flow/Tooltip.h"
#include "battle/flow/UIManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
namespace ub = battle_ui_build;

// Anchor points as fractions of the parent, x from left to right and y from bottom to top. Offsets
// count from the anchor, so anything hung from kTop needs a negative y: the top bar, 88 high and
// centred at -44, exactly touches the upper edge.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kRight{1.0f, 0.5f};

constexpr Color kBarColour{0.05f, 0.06f, 0.1f, 0.82f};
constexpr Color kGold{1.0f, 0.86f, 0.4f, 1.0f};
constexpr Color kSoft{0.85f, 0.9f, 1.0f, 1.0f};
constexpr Color kSummon{0.22f, 0.52f, 0.9f, 1.0f};
constexpr Color kBattle{0.9f, 0.38f, 0.2f, 1.0f};
constexpr Color kExtend{0.25f, 0.62f, 0.38f, 1.0f};
constexpr Color kTool{0.42f, 0.36f, 0.62f, 1.0f};
constexpr Color kSmelt{0.8f, 0.48f, 0.2f, 1.0f};
constexpr Color kMerchant{0.74f, 0.6f, 0.22f, 1.0f};
constexpr Color kPlain{0.32f, 0.35f, 0.42f, 1.0f};
// A button the silver does not cover keeps working but looks dimmed.
constexpr float kDimmed = 0.45f;
// The meter's rows: as many as the field's deploy rows hold heroes.
constexpr int kMeterRows = 21;
// The distance from one row to the next. The row boxes are 2 pixels lower than this, which leaves
// a thin gap between neighbours.
constexpr float kMeterRowHeight = 38.0f;

std::string Key(const char* key) {
    return TextManager::Get(key);
}

engine::Image* PanelImage(engine::GameObject* object, Color colour) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("Graphic/UI/Panel");
    image->SetColor(colour);
    return image;
}

Color Dimmed(Color colour, bool enabled) {
    if (enabled)
        return colour;
    return {colour.r * kDimmed + 0.2f, colour.g * kDimmed + 0.2f, colour.b * kDimmed + 0.2f, colour.a};
}

// Accepts a null object and compares with the object's own flag first, so the draw methods can
// call it every frame and SetActive runs only when the state really changes.
void SetActive(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown)
        object->SetActive(shown);
}

// One list of meter rows; dealt rows show the dealt pair, taken rows the taken one.
DamageList* MeterList(const std::string& name, engine::GameObject* parent, bool dealt) {
    // The list component sits on the same object that parents the rows, so switching this one
    // object hides or shows the list together with its rows.
    engine::GameObject* object = ui_build::Stretched(name, parent);
    auto* list = object->AddComponent<DamageList>();
    list->listParent = object;
    const Color fill = dealt ? Color{1.0f, 0.55f, 0.25f, 1.0f} : Color{0.4f, 0.65f, 1.0f, 1.0f};
    for (int i = 0; i < kMeterRows; ++i) {
        // Rows hang from the top edge by their centres: row 0 lies at -19, row 1 at -57, row 2 at
        // -95, each 36 high.
        engine::GameObject* row =
            ui_build::Box("Row" + std::to_string(i), object,
                          {0.0f, -kMeterRowHeight * 0.5f - kMeterRowHeight * static_cast<float>(i)},
                          {200.0f, kMeterRowHeight - 2.0f}, kTop);
        auto* item = row->AddComponent<DamageListItem>();
        item->skeleton = ub::Figure("Figure", row, {-82.0f, 0.0f}, {34.0f, 34.0f});
        item->nameText = ub::Text("nameText", row, {14.0f, 9.0f}, {150.0f, 18.0f}, 12, Color::White(),
                                  TextAnchor::MiddleLeft);
        engine::Image* bar = ub::Bar("Bar", row, {14.0f, -8.0f}, {150.0f, 12.0f}, fill);
        engine::Text* value = ub::Text("valueText", row, {14.0f, -8.0f}, {146.0f, 14.0f}, 11, Color::White(),
                                       TextAnchor::MiddleRight);
        // Only the pair that belongs to this list is assigned. The item's other bar and text are
        // not set here, so code that fills a row has to know which of the two lists it belongs to.
        if (dealt) {
            item->dealBar = bar;
            item->dealText = value;
        } else {
            item->damageBar = bar;
            item->damageText = value;
        }
        // Rows start hidden. LateUpdate switches whole lists only, so showing a single row is not
        // this view's work.
        row->SetActive(false);
    }
    return list;
}

}  // namespace

// Adds the view to the canvas, then creates the widgets from back to front, since later siblings
// are drawn over earlier ones. The order of the Build steps is therefore part of the layout:
// moving BuildOverlays forward would put the pause panel under the controls. The scroll movers
// come last because they need deployPanel, which BuildDeployPanel creates.
BattleHudView* BattleHudView::Build(engine::GameObject* canvas, UIManager& screen,
                                    engine::GameObject* boardCamera) {
    auto* view = canvas->AddComponent<BattleHudView>();
    // The board's touch area lies beneath every control.
    engine::GameObject* touch = ui_build::Stretched("BoardTouchArea", canvas);
    // Alpha 0 keeps the image invisible. Its raycast target is not switched off, unlike that of
    // the cooldown shade, because this image is what touches on the board have to hit.
    touch->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    touch->AddComponent<BoardTouchArea>()->screen = &screen;

    view->BuildTopBar(canvas, screen);
    view->BuildMeter(canvas, screen);
    view->BuildSpirit(canvas, screen);
    view->BuildDeployPanel(canvas, screen);
    view->BuildOverlays(canvas, screen);

    // The board camera's height follows the scroll (its end is the camera fit's), then the deploy panel.
    UIManager::VerticalMove camera;
    // The camera is moved through tr and the panel through rt. Its start height is read here, so
    // the camera must already stand at its resting position; without a camera the lower end is 0.
    camera.tr = boardCamera;
    camera.min = boardCamera ? boardCamera->transform()->localPosition().y : 0.0f;
    // The end is copied at this moment, so verticalMove must hold its final value before Build is
    // called; a later change does not reach this mover.
    camera.max = screen.verticalMove;
    screen.verticalMoveTargets.push_back(camera);
    UIManager::VerticalMove panel;
    panel.rt = view->deployPanel;
    // Gives -200 for the 190 high panel. As the panel's pivot is on its bottom edge, its top then
    // lies 10 pixels below the screen; at 0 it stands on the bottom edge. BuildDeployPanel places
    // it at the same start value, and the two must stay equal or the panel jumps when scrolling
    // begins.
    panel.min = -deployPanelHeight - 10.0f;
    panel.max = 0.0f;
    screen.verticalMoveTargets.push_back(panel);
    return view;
}

void BattleHudView::BuildTopBar(engine::GameObject* canvas, UIManager& screen) {
    // The button callbacks capture this pointer by value and use it on each click, so the screen
    // has to outlive the buttons. The other Build methods do the same.
    UIManager* ui = &screen;
    engine::GameObject* top = ui_build::Box("TopBar", canvas, {0.0f, -44.0f}, {540.0f, 88.0f}, kTop);
    top->AddComponent<engine::Image>()->SetColor(kBarColour);
    roundText = ub::Text("roundInfoTextTop", top, {0.0f, 14.0f}, {240.0f, 34.0f}, 24, kGold);
    chapterText = ub::Text("chapterDifficultyText", top, {0.0f, -18.0f}, {240.0f, 20.0f}, 12, kSoft);

    engine::GameObject* silver =
        ui_build::Box("currentSilverCostItem", top, {70.0f, 14.0f}, {120.0f, 34.0f}, {0.0f, 0.5f});
    ub::Picture("Icon", silver, "Icon_Item_Silver", {-42.0f, 0.0f}, {30.0f, 30.0f});
    silverText =
        ub::Text("Amount", silver, {14.0f, 0.0f}, {84.0f, 32.0f}, 22, Color::White(), TextAnchor::MiddleLeft);

    remainLifeObj = ui_build::Box("remainLifeObj", top, {76.0f, -20.0f}, {132.0f, 26.0f}, {0.0f, 0.5f});
    // The five icons are 26 pixels apart and centred in their box, at x -52, -26, 0, 26 and 52.
    // Their order in lifeObjs matters, because DrawTopBar shows the first ones and hides the rest.
    for (int i = 0; i < lifeCount; ++i)
        lifeObjs.push_back(ub::Picture("Life" + std::to_string(i), remainLifeObj, "Graphic/UI/Icon/Life",
                                       {-52.0f + 26.0f * static_cast<float>(i), 0.0f}, {24.0f, 24.0f})
                               ->gameObject());
    // Takes exactly the same place and size as remainLifeObj. The two have separate flags in the
    // screen's state, so whoever sets lifeShown and remainTimeShown must keep them from being on
    // together.
    remainTimeObj = ui_build::Box("remainTimeObj", top, {76.0f, -20.0f}, {132.0f, 26.0f}, {0.0f, 0.5f});
    ub::Picture("Icon", remainTimeObj, "Graphic/UI/Icon/Timer", {-52.0f, 0.0f}, {24.0f, 24.0f});
    remainTimeText = ub::Text("remainTimeText", remainTimeObj, {12.0f, 0.0f}, {100.0f, 26.0f}, 18,
                              Color::White(), TextAnchor::MiddleLeft);
    remainTimeObj->SetActive(false);

    engine::GameObject* speed = ub::Button(
        "SpeedButton", top, {-112.0f, 0.0f}, {92.0f, 64.0f}, "", 20, [ui] { ui->ClickFast(); }, kPlain,
        "Graphic/UI/Icon/Speed", kRight);
    // Fetched before the next statement adds a second text under the same button, so the search
    // can only find the button's own caption.
    speedText = speed->GetComponentInChildren<engine::Text>();
    remainGameTimeFastText =
        ub::Text("remainGameTimeFastText", speed, {0.0f, -42.0f}, {92.0f, 18.0f}, 12, kGold);
    ub::Button(
        "pauseButton", top, {-40.0f, 0.0f}, {64.0f, 64.0f}, "", 18, [ui] { ui->ClickPause(); }, kPlain,
        "Graphic/UI/Icon/Pause", kRight);

    // Hangs from the canvas and not from the top bar. Centred at -106 and 26 high, it begins at
    // -93, 5 pixels under the bar's lower edge at -88.
    bossHpObj = ui_build::Box("bossHpObj", canvas, {0.0f, -106.0f}, {360.0f, 26.0f}, kTop);
    bossHpBar = ub::Bar("bossHpBar", bossHpObj, {}, {360.0f, 22.0f}, {0.85f, 0.2f, 0.25f, 1.0f});
    bossHpText = ub::Text("bossHpText", bossHpObj, {}, {360.0f, 22.0f}, 14);
    bossHpObj->SetActive(false);
}

void BattleHudView::BuildMeter(engine::GameObject* canvas, UIManager& screen) {
    UIManager* ui = &screen;
    engine::GameObject* meter =
        ui_build::Box("damageListRT", canvas, {-6.0f, -96.0f}, screen.damageListSizeHide, kTopRight);
    // With the pivot in the top right corner, a change of size leaves that corner in place and the
    // meter grows to the left and downwards.
    meter->rectTransform()->SetPivot({1.0f, 1.0f});
    PanelImage(meter, {0.05f, 0.06f, 0.1f, 0.72f});
    // The meter starts in its folded size, far smaller in content terms than the rows inside it;
    // the mask cuts off whatever reaches beyond the current size.
    meter->AddComponent<engine::Mask>();
    screen.damageListRT = meter;

    // Both buttons lie on the same spot. LateUpdate shows one or the other according to
    // damageListShown, so together they act as a single toggle.
    damageShowButton = ub::Button(
        "damageShowButton", meter, {-22.0f, -22.0f}, {40.0f, 40.0f}, "", 14, [ui] { ui->ClickDamageShow(); },
        kPlain, "Graphic/UI/Icon/Meter", kTopRight);
    damageHideButton = ub::Button(
        "damageHideButton", meter, {-22.0f, -22.0f}, {40.0f, 40.0f}, "", 14, [ui] { ui->ClickDamageHide(); },
        kTool, "Graphic/UI/Icon/Meter", kTopRight);
    // The tab numbers are shared with LateUpdate: 0 stands for the dealt list and 1 for the taken
    // one, in the callback, the tab's colour and the list's visibility alike.
    dealTabButton = ub::Button(
        "dealTab", meter, {44.0f, -22.0f}, {80.0f, 34.0f}, Key("Battle/Meter/Deal"), 14,
        [ui] { ui->SelectDealTab(0); }, kBattle, {}, kTopLeft);
    damageTabButton = ub::Button(
        "damageTab", meter, {128.0f, -22.0f}, {80.0f, 34.0f}, Key("Battle/Meter/Damage"), 14,
        [ui] { ui->SelectDealTab(1); }, kSummon, {}, kTopLeft);
    // Starts 46 pixels down, clear of the tabs, which end at -39. Its height is 21 x 38 = 798,
    // enough for a full list. Both lists are stretched over this one area, so only one may be
    // visible at a time.
    meterRows = ui_build::Box("Rows", meter, {0.0f, -46.0f}, {200.0f, kMeterRowHeight * kMeterRows}, kTop);
    meterRows->rectTransform()->SetPivot({0.5f, 1.0f});
    screen.dealList = MeterList("dealList", meterRows, true);
    screen.damageList = MeterList("damageList", meterRows, false);
}

void BattleHudView::BuildSpirit(engine::GameObject* canvas, UIManager& screen) {
    UIManager* ui = &screen;
    spiritSkillObj =
        ui_build::Box("spiritActiveAttackItem", canvas, {50.0f, -150.0f}, {80.0f, 80.0f}, kTopLeft);
    PanelImage(spiritSkillObj, {0.12f, 0.14f, 0.22f, 0.95f});
    auto* item = spiritSkillObj->AddComponent<SpiritAttackListItem>();
    item->iconImage = ub::Picture("Icon", spiritSkillObj, "", {}, {70.0f, 70.0f});
    // Created after the icon and before the countdown text, so the shade darkens the icon but not
    // the digits. A fill of 0 covers nothing; DrawCool receives the real value each frame. With
    // the raycast target off, touches pass through to the item below.
    auto* cool = ui_build::Stretched("Cool", spiritSkillObj)->AddComponent<engine::Image>();
    cool->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    cool->SetType(engine::Image::Type::Filled);
    cool->SetFillMethod(engine::Image::FillMethod::Vertical);
    cool->SetFillAmount(0.0f);
    cool->SetRaycastTarget(false);
    item->coolImage = cool;
    item->coolText = ub::Text("coolText", spiritSkillObj, {}, {80.0f, 30.0f}, 18);
    spiritActiveAttackItem = item;
    // A child of the canvas and not of the skill item, so hiding spiritSkillObj does not hide it.
    // That is why both are switched separately, here and in LateUpdate.
    engine::GameObject* autoButton = ub::Button(
        "autoSpiritButton", canvas, {50.0f, -214.0f}, {80.0f, 36.0f}, Key("Battle/Button/Auto"), 14,
        [ui] { ui->ClickAutoSpirit(); }, kPlain, {}, kTopLeft);
    autoSpiritEnableObj = ui_build::Stretched("autoSpiritEnableObj", autoButton);
    // The translucent green lies over the whole button, so its raycast target must be off or it
    // would take the presses meant for the button.
    PanelImage(autoSpiritEnableObj, {0.3f, 0.8f, 0.45f, 0.55f})->SetRaycastTarget(false);
    autoButton->SetActive(false);
    autoSpiritButton = autoButton;
    spiritSkillObj->SetActive(false);
}

void BattleHudView::BuildDeployPanel(engine::GameObject* canvas, UIManager& screen) {
    UIManager* ui = &screen;
    deployPanel = ui_build::Box("deployPanel", canvas, {0.0f, -deployPanelHeight - 10.0f},
                                {540.0f, deployPanelHeight}, kBottom);
    // The pivot on the bottom edge makes the panel's y the height of that edge above the screen's
    // bottom, which is how the scroll mover's range of -200 to 0 is meant.
    deployPanel->rectTransform()->SetPivot({0.5f, 0.0f});
    deployPanel->AddComponent<engine::Image>()->SetColor(kBarColour);

    // The upper row: merge and sort, the slots' read-outs between them and the dungeons' smelt and merchant.
    mergeButtonObj = ub::Button(
        "mergeButtonObj", deployPanel, {-214.0f, 62.0f}, {100.0f, 48.0f}, Key("Battle/Button/Merge"), 15,
        [ui] { ui->ClickAutoMerge(); }, kTool, "Graphic/UI/Icon/Merge");
    sortButtonObj = ub::Button(
        "sortButtonObj", deployPanel, {-110.0f, 62.0f}, {100.0f, 48.0f}, Key("Battle/Button/Sort"), 15,
        [ui] { ui->ClickSort(); }, kTool, "Graphic/UI/Icon/Sort");
    smeltButtonObj = ub::Button(
        "smeltButtonObj", deployPanel, {110.0f, 62.0f}, {100.0f, 48.0f}, Key("Battle/Button/Smelt"), 15,
        [ui] { ui->ClickSmelt(); }, kSmelt, "Graphic/UI/Icon/Smelt");
    // As a child of the button, the cost disappears with it. At y 31 and 14 high it spans 24 to
    // 38, directly on top of the button, whose upper edge is at 24.
    smeltCostText =
        ub::Text("smeltButtonCostItem", smeltButtonObj, {0.0f, 31.0f}, {100.0f, 14.0f}, 11, kSoft);
    merchantButtonObj = ub::Button(
        "merchantButtonObj", deployPanel, {214.0f, 62.0f}, {100.0f, 48.0f}, Key("Battle/Button/Merchant"), 15,
        [ui] { ui->ClickMerchant(); }, kMerchant, "Graphic/UI/Icon/Merchant");
    smeltButtonObj->SetActive(false);
    merchantButtonObj->SetActive(false);
    // Fits between the sort button, which ends at x -60, and the smelt button, which starts at 60.
    // The 104 pixel width is fixed, so longer texts shrink through best fit, here down to size 9,
    // rather than run into the buttons.
    deployText =
        ub::Text("currentDeployCountText", deployPanel, {0.0f, 72.0f}, {104.0f, 24.0f}, 15, Color::White());
    deployText->SetResizeTextForBestFit(true);
    deployText->SetBestFitRange(9, 15);
    highRateSummonObj = ui_build::Box("highRateSummonObj", deployPanel, {0.0f, 50.0f}, {104.0f, 20.0f});
    highRateSummonText =
        ub::Text("currentHighRateSummonCountText", highRateSummonObj, {}, {104.0f, 20.0f}, 12, kGold);
    highRateSummonText->SetResizeTextForBestFit(true);
    highRateSummonText->SetBestFitRange(8, 12);
    highRateSummonObj->SetActive(false);

    // The lower row: extend, summon and battle.
    extendButton = ub::Button("extendButton", deployPanel, {-180.0f, -20.0f}, {150.0f, 84.0f},
                              Key("Battle/Button/Extend"), 20, [ui] { ui->ClickExtend(); }, kExtend,
                              "Graphic/UI/Icon/Extend", {0.5f, 0.5f});
    // Kept because DrawDeployPanel recolours the button's background every frame; the same holds
    // for summonImage_.
    extendImage_ = extendButton->GetComponent<engine::Image>();
    addDeployCostText =
        ub::Text("addDeployCostText", extendButton, {0.0f, -30.0f}, {140.0f, 20.0f}, 15, Color::White());
    summonButton = ub::Button(
        "summonButton", deployPanel, {0.0f, -20.0f}, {180.0f, 92.0f}, Key("Battle/Button/Summon"), 26,
        [ui] { ui->ClickCreateCharacter(); }, kSummon, "Graphic/UI/Icon/Summon");
    summonImage_ = summonButton->GetComponent<engine::Image>();
    randomDeployCostText =
        ub::Text("randomDeployCostText", summonButton, {0.0f, -32.0f}, {170.0f, 20.0f}, 15, Color::White());
    battleButton = ub::Button(
        "battleButton", deployPanel, {180.0f, -20.0f}, {150.0f, 84.0f}, Key("Battle/Button/Battle"), 24,
        [ui] { ui->ClickBattle(); }, kBattle, "Graphic/UI/Icon/Battle");

    // The sell area covers the lower row while a hero is dragged.
    engine::GameObject* trash =
        ui_build::Box("trashTransform", canvas, {0.0f, 64.0f}, {520.0f, 112.0f}, kBottom);
    // Fully opaque, so the buttons beneath do not show through. It belongs to the canvas and comes
    // after the deploy panel, so it is drawn over the panel and does not scroll with it.
    PanelImage(trash, {0.62f, 0.18f, 0.16f, 1.0f});
    ub::Picture("Icon", trash, "Graphic/UI/Icon/Sell", {-200.0f, 0.0f}, {64.0f, 64.0f});
    // Right of the middle, where the ghost under the finger leaves it readable.
    trashText = ub::Text("trashText", trash, {150.0f, 0.0f}, {210.0f, 60.0f}, 20, Color::White());
    // Hands visibility to the screen: this view hides the area once below and afterwards updates
    // only its text.
    screen.trashTransform = trash;
    trash->SetActive(false);

    // The fight view's own battle button, shown there while a fight can start.
    topBattleButton = ub::Button(
        "topBattleButton", canvas, {0.0f, 70.0f}, {220.0f, 84.0f}, Key("Battle/Button/Battle"), 26,
        [ui] { ui->ClickBattle(); }, kBattle, "Graphic/UI/Icon/Battle", kBottom);
    topBattleButton->SetActive(false);
}

void BattleHudView::BuildOverlays(engine::GameObject* canvas, UIManager& screen) {
    UIManager* ui = &screen;
    waitPopupObj = ub::Button(
        "waitPopupObj", canvas, {-70.0f, 40.0f}, {130.0f, 56.0f}, "", 16, [ui] { ui->ShowPopup(); },
        kMerchant, "Graphic/UI/Icon/Merchant", kRight);
    // The button is created without a caption, and its own text component is reused for the text
    // LateUpdate copies from the screen.
    waitPopupText = waitPopupObj->GetComponentInChildren<engine::Text>();
    waitPopupObj->SetActive(false);

    // The manager and its Merge may both be absent, in which case no mergeObj is built. It is
    // created here, after the panels, so it is drawn over them but under the tooltip and the pause
    // panel.
    if (BattleManager::HasInstance()) {
        if (MergeManager* merge = BattleManager::Instance()->Merge)
            merge->mergeObj = MergeObj::Build(canvas);
    }
    screen.tooltip = Tooltip::Build(canvas, screen);

    pauseObj = ui_build::Stretched("pauseObj", canvas);
    // The dark layer spans the canvas and is created last, so it covers the other widgets, the
    // tooltip included. Its raycast target is left alone, so presses stop here and do not reach
    // the controls behind; only the card's buttons lie above it.
    pauseObj->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    engine::GameObject* card = ui_build::Box("PauseCard", pauseObj, {0.0f, 20.0f}, {360.0f, 300.0f});
    PanelImage(card, {0.1f, 0.12f, 0.18f, 0.96f});
    engine::Text* title = ub::Text("Title", card, {0.0f, 100.0f}, {320.0f, 50.0f}, 34, kGold);
    title->SetText(Key("Battle/Pause/Title"));
    ub::Button(
        "resumeButton", card, {0.0f, 10.0f}, {260.0f, 76.0f}, Key("Battle/Button/Resume"), 26,
        [ui] { ui->ClickResume(); }, kExtend, "Graphic/UI/Icon/Resume");
    ub::Button(
        "giveUpButton", card, {0.0f, -88.0f}, {260.0f, 76.0f}, Key("Battle/Button/GiveUp"), 26,
        [ui] { ui->ClickGiveUp(); }, kPlain, "Graphic/UI/Icon/GiveUp");
    pauseObj->SetActive(false);
}

// Copies the state into the widgets without deciding anything itself. Texts of hidden groups are
// written as well, so they are already current when a group appears.
void BattleHudView::DrawTopBar(const UIManager& screen) {
    const BattleManager* battle = BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
    roundText->SetText(screen.roundInfoText);
    chapterText->SetText(screen.chapterDifficultyText);
    // Silver comes straight from the battle manager and not from the screen's state; without a
    // manager the display shows 0.
    silverText->SetText(ExtensionMethods::ToCurrency(battle ? battle->hasSilver.Value() : 0));
    SetActive(remainLifeObj, screen.lifeShown);
    // With remainLife 3, icons 0, 1 and 2 are shown and 3 and 4 hidden. Zero or less hides them
    // all, and anything above lifeCount shows five.
    for (int i = 0; i < static_cast<int>(lifeObjs.size()); ++i)
        SetActive(lifeObjs[static_cast<size_t>(i)], i < screen.remainLife);
    SetActive(remainTimeObj, screen.remainTimeShown);
    remainTimeText->SetText(screen.remainTimeText);
    SetActive(bossHpObj, screen.bossHpShown);
    bossHpBar->SetFillAmount(screen.bossHpFill);
    bossHpText->SetText(screen.bossHpText);
    speedText->SetText(screen.timeScaleText);
    remainGameTimeFastText->SetText(screen.remainGameTimeFastText);
}

// Summon, extend and the panel's battle button are never hidden here; the first two are only
// dimmed and still accept clicks, so the screen's click methods must do the refusing.
void BattleHudView::DrawDeployPanel(const UIManager& screen) {
    SetActive(mergeButtonObj, screen.mergeButtonShown);
    SetActive(sortButtonObj, screen.sortButtonShown);
    SetActive(smeltButtonObj, screen.smeltButtonShown);
    SetActive(merchantButtonObj, screen.merchantButtonShown);
    SetActive(topBattleButton, screen.topBattleButtonShown);
    smeltCostText->SetText(ExtensionMethods::ToCurrency(screen.smeltCost));
    // An empty count leaves the line blank; formatting it would show the surrounding words with
    // nothing in their place.
    deployText->SetText(
        screen.currentDeployCountText.empty()
            ? std::string()
            : ExtensionMethods::FormatPlaces(Key("Battle/Hud/Deploy"), {screen.currentDeployCountText}));
    SetActive(highRateSummonObj, screen.highRateSummonShown);
    highRateSummonText->SetText(screen.highRateSummonText);
    randomDeployCostText->SetText(
        ExtensionMethods::FormatPlaces(Key("Battle/Hud/Silver"), {std::to_string(screen.randomDeployCost)}));
    addDeployCostText->SetText(
        ExtensionMethods::FormatPlaces(Key("Battle/Hud/Silver"), {std::to_string(screen.addDeployCost)}));
    // The cost's colour follows affordability alone, while the button's dimming follows
    // extendEnabled, so the two signals can differ.
    addDeployCostText->SetColor(screen.addDeployCostAffordable ? Color::White()
                                                               : Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Dims from the constant and not from the image's present colour. Otherwise the effect would
    // pile up frame by frame: blue 0.9 would go to 0.605, then to 0.472, and never return.
    summonImage_->SetColor(Dimmed(kSummon, screen.summonEnabled));
    extendImage_->SetColor(Dimmed(kExtend, screen.extendEnabled));
    trashText->SetText(screen.trashText.empty() ? Key("Battle/Hud/SellHere") : screen.trashText);
}

// Reads the screen through its singleton, not through the reference given to Build, and does
// nothing while no instance exists. The state is taken as const: changes run through the button
// callbacks, and this method only displays the result.
void BattleHudView::LateUpdate() {
    if (!UIManager::HasInstance())
        return;
    const UIManager& screen = *UIManager::Instance();
    DrawTopBar(screen);
    DrawDeployPanel(screen);
    SetActive(pauseObj, screen.isPausePanelShown());
    SetActive(waitPopupObj, screen.waitPopupShown);
    if (waitPopupText)
        waitPopupText->SetText(screen.waitPopupText);
    SetActive(damageShowButton, !screen.damageListShown);
    SetActive(damageHideButton, screen.damageListShown);
    SetActive(dealTabButton, screen.damageListShown);
    SetActive(damageTabButton, screen.damageListShown);
    // The flag of Dimmed is used here for selection: the chosen tab keeps its full colour and the
    // other is dimmed, though both remain clickable.
    dealTabButton->GetComponent<engine::Image>()->SetColor(Dimmed(kBattle, screen.dealTabIndex == 0));
    damageTabButton->GetComponent<engine::Image>()->SetColor(Dimmed(kSummon, screen.dealTabIndex == 1));
    SetActive(meterRows, screen.damageListShown);
    // The lists belong to the screen and may be gone, hence the check. Their own flags are set
    // even while meterRows is hidden, so the right list appears as soon as the meter opens.
    if (DamageList* list = screen.dealList.get())
        SetActive(list->gameObject(), screen.dealTabIndex == 0);
    if (DamageList* list = screen.damageList.get())
        SetActive(list->gameObject(), screen.dealTabIndex == 1);
    SetActive(spiritSkillObj, screen.spiritAttack.has_value());
    SetActive(autoSpiritButton, screen.spiritAttack.has_value());
    if (spiritActiveAttackItem && screen.spiritAttack) {
        const SpiritAttackListItem::Record& shown = spiritActiveAttackItem->data;
        // SetData runs only for the first record or when info changes, not every frame. A record
        // that differs in other fields but keeps the same info is not passed on; the cooldown is
        // drawn separately below for that reason.
        if (!shown || shown->info != screen.spiritAttack->info)
            spiritActiveAttackItem->SetData(*screen.spiritAttack);
        spiritActiveAttackItem->DrawCool(screen.skillCoolFill, screen.skillCoolText);
    }
    // Lies under autoSpiritButton, so while that button is hidden the mark stays invisible
    // whatever this flag says.
    SetActive(autoSpiritEnableObj, screen.autoSpiritEnabled);
}
