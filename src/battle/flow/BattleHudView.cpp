// The battle screen's read-outs and buttons.
#include "battle/flow/BattleHudView.h"

#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "battle/units/PathGrid.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

constexpr engine::Vector2 kTop{0.5f, 1.0f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};

engine::Text* ReadOut(engine::GameObject* canvas, const char* name, engine::Vector2 position,
                      engine::Vector2 anchor, int size, Color colour = Color::White()) {
    return ui_build::Label(ui_build::Box(name, canvas, position, {480.0f, 70.0f}, anchor), "", size, colour);
}

std::string Formatted(const char* key, int value) {
    return ExtensionMethods::FormatPlaces(TextManager::Get(key), {std::to_string(value)});
}

}  // namespace

BattleHudView* BattleHudView::Build(engine::GameObject* canvas, UIManager& screen) {
    auto* view = canvas->AddComponent<BattleHudView>();
    engine::GameObject* top = ui_build::Box("TopBar", canvas, {0.0f, -130.0f}, {1080.0f, 260.0f}, kTop);
    top->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.09f, 0.72f});
    view->roundText = ReadOut(canvas, "RoundInfo", {0.0f, -50.0f}, kTop, 46, {1.0f, 0.86f, 0.4f, 1.0f});
    view->chapterText = ReadOut(canvas, "ChapterInfo", {0.0f, -110.0f}, kTop, 30, {0.8f, 0.82f, 0.9f, 1.0f});
    view->silverText = ReadOut(canvas, "Silver", {-270.0f, -190.0f}, kTop, 38, {0.85f, 0.9f, 1.0f, 1.0f});
    view->lifeText = ReadOut(canvas, "Lives", {270.0f, -190.0f}, kTop, 38, {1.0f, 0.55f, 0.55f, 1.0f});
    view->deployText = ReadOut(canvas, "DeployCount", {-270.0f, 330.0f}, kBottom, 34);
    view->timeText = ReadOut(canvas, "RemainTime", {270.0f, 330.0f}, kBottom, 34, {1.0f, 0.9f, 0.5f, 1.0f});
    view->speedText = ReadOut(canvas, "TimeScale", {0.0f, 330.0f}, kBottom, 34);

    UIManager* ui = &screen;
    view->summonButton =
        ui_build::LabelledButton("SummonButton", canvas, {-390.0f, 150.0f}, {250.0f, 140.0f},
                                 TextManager::Get("Battle/Button/Summon"),
                                 [ui] { ui->ClickCreateCharacter(); }, {0.2f, 0.5f, 0.85f, 1.0f})
            ->gameObject();
    view->battleButton = ui_build::LabelledButton("BattleButton", canvas, {-125.0f, 150.0f}, {250.0f, 140.0f},
                                                  TextManager::Get("Battle/Button/Battle"),
                                                  [ui] { ui->ClickBattle(); }, {0.85f, 0.35f, 0.2f, 1.0f})
                             ->gameObject();
    ui_build::LabelledButton("SpeedButton", canvas, {125.0f, 150.0f}, {250.0f, 140.0f},
                             TextManager::Get("Battle/Button/Speed"), [ui] { ui->ClickFast(); },
                             {0.3f, 0.55f, 0.35f, 1.0f});
    ui_build::LabelledButton("GiveUpButton", canvas, {390.0f, 150.0f}, {250.0f, 140.0f},
                             TextManager::Get("Battle/Button/GiveUp"), [ui] { ui->ClickGiveUp(); },
                             {0.4f, 0.4f, 0.45f, 1.0f});
    return view;
}

void BattleHudView::LateUpdate() {
    if (!UIManager::HasInstance())
        return;
    const UIManager* screen = UIManager::Instance();
    const BattleManager* battle = BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
    roundText->SetText(screen->roundInfoText);
    chapterText->SetText(screen->chapterDifficultyText);
    silverText->SetText(Formatted("Battle/Hud/Silver", battle ? battle->hasSilver.Value() : 0));
    lifeText->SetText(screen->lifeShown ? Formatted("Battle/Hud/Life", screen->remainLife) : std::string());
    deployText->SetText(screen->currentDeployCountText.empty()
                            ? std::string()
                            : ExtensionMethods::FormatPlaces(TextManager::Get("Battle/Hud/Deploy"),
                                                             {screen->currentDeployCountText}));
    timeText->SetText(screen->remainTimeShown ? screen->remainTimeText : std::string());
    speedText->SetText(screen->timeScaleText);
    const bool fighting = battle && battle->isBattle();
    battleButton->SetActive(!fighting);
    summonButton->SetActive(!fighting);
}
