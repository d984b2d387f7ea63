// The battle screen's read-outs and buttons.
#include "battle/flow/BattleHudView.h"

#include <functional>
#include <string>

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
    return ui_build::Label(ui_build::Box(name, canvas, position, {260.0f, 60.0f}, anchor), "", size, colour);
}

std::string Formatted(const char* key, int value) {
    return ExtensionMethods::FormatPlaces(TextManager::Get(key), {std::to_string(value)});
}

}  // namespace

BattleHudView* BattleHudView::Build(engine::GameObject* canvas, UIManager& screen) {
    auto* view = canvas->AddComponent<BattleHudView>();
    // A slim bar over the field's top edge and a row of buttons under the bench leave the board in view.
    engine::GameObject* top = ui_build::Box("TopBar", canvas, {0.0f, -70.0f}, {1080.0f, 140.0f}, kTop);
    top->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.09f, 0.78f});
    view->roundText = ReadOut(canvas, "RoundInfo", {0.0f, -36.0f}, kTop, 40, {1.0f, 0.86f, 0.4f, 1.0f});
    view->silverText = ReadOut(canvas, "Silver", {-390.0f, -102.0f}, kTop, 30, {0.85f, 0.9f, 1.0f, 1.0f});
    view->lifeText = ReadOut(canvas, "Lives", {-130.0f, -102.0f}, kTop, 30, {1.0f, 0.55f, 0.55f, 1.0f});
    view->deployText = ReadOut(canvas, "DeployCount", {130.0f, -102.0f}, kTop, 30);
    view->speedText = ReadOut(canvas, "TimeScale", {390.0f, -102.0f}, kTop, 30);

    UIManager* ui = &screen;
    struct HudButton {
        const char* name;
        const char* key;
        std::function<void()> click;
        Color colour;
        engine::GameObject** kept;  // where the view keeps the button, if it does
    };
    const HudButton buttons[] = {
        {"SummonButton",
         "Battle/Button/Summon",
         [ui] { ui->ClickCreateCharacter(); },
         {0.2f, 0.5f, 0.85f, 1.0f},
         &view->summonButton},
        {"BattleButton",
         "Battle/Button/Battle",
         [ui] { ui->ClickBattle(); },
         {0.85f, 0.35f, 0.2f, 1.0f},
         &view->battleButton},
        {"SpeedButton",
         "Battle/Button/Speed",
         [ui] { ui->ClickFast(); },
         {0.3f, 0.55f, 0.35f, 1.0f},
         nullptr},
        {"GiveUpButton",
         "Battle/Button/GiveUp",
         [ui] { ui->ClickGiveUp(); },
         {0.4f, 0.4f, 0.45f, 1.0f},
         nullptr},
    };
    float x = -390.0f;
    for (const HudButton& entry : buttons) {
        engine::GameObject* button =
            ui_build::LabelledButton(entry.name, canvas, {x, 60.0f}, {250.0f, 104.0f},
                                     TextManager::Get(entry.key), entry.click, entry.colour)
                ->gameObject();
        button->rectTransform()->SetAnchorMin(kBottom);
        button->rectTransform()->SetAnchorMax(kBottom);
        if (entry.kept)
            *entry.kept = button;
        x += 260.0f;
    }
    return view;
}

void BattleHudView::LateUpdate() {
    if (!UIManager::HasInstance())
        return;
    const UIManager* screen = UIManager::Instance();
    const BattleManager* battle = BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
    roundText->SetText(screen->roundInfoText);
    silverText->SetText(Formatted("Battle/Hud/Silver", battle ? battle->hasSilver.Value() : 0));
    // The Gold dungeon's timer takes the place of the lives it does not have.
    lifeText->SetText(screen->lifeShown         ? Formatted("Battle/Hud/Life", screen->remainLife)
                      : screen->remainTimeShown ? screen->remainTimeText
                                                : std::string());
    deployText->SetText(screen->currentDeployCountText.empty()
                            ? std::string()
                            : ExtensionMethods::FormatPlaces(TextManager::Get("Battle/Hud/Deploy"),
                                                             {screen->currentDeployCountText}));
    speedText->SetText(screen->timeScaleText);
    const bool fighting = battle && battle->isBattle();
    battleButton->SetActive(!fighting);
    summonButton->SetActive(!fighting);
}
