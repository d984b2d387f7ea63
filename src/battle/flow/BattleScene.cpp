// Building the Battle scene.
#include "battle/flow/BattleScene.h"

#include "battle/flow/BattleHudView.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleUiBuild.h"
#include "battle/flow/Map.h"
#include "battle/flow/MergeManager.h"
#include "battle/flow/Obstacle.h"
#include "battle/flow/UIManager.h"
#include "battle/units/BattleItem.h"
#include "battle/units/CharacterSpirit.h"
#include "battle/units/EffectManager.h"
#include "battle/units/EffectTemplates.h"
#include "battle/units/ProjectileTemplates.h"
#include "battle/units/UnitTemplates.h"
#include "core/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace {

// The board's fight view: the field in full; the deploy view lowers it to the bench (the scroll).
constexpr engine::Vector3 kCameraPosition{0.0f, 0.0f, -10.0f};
// Where the spirit floats: beside the field's first row, above the bench.
constexpr engine::Vector3 kSpiritPosition{-4.0f, -5.3f, 0.0f};

}  // namespace

void BattleScene::RegisterTemplates() {
    const std::filesystem::path content = engine::Paths::ContentDir();
    EffectTemplates::Register(content / "effects");
    ProjectileTemplates::Register(content / "projectiles");
    UnitTemplates::Register(UnitTemplates::DefaultFolder());
    Map::RegisterTemplates(content / "maps");
    Obstacle::RegisterTemplates();
    BattleItem::RegisterTemplate();
    // The defence tower is the tower unit; it is made anew for each set-up and retry, never pooled.
    engine::Templates::Register(BattleManager::goldTowerPath, [](engine::GameObject* parent) {
        return engine::Templates::Instantiate(std::string(UnitTemplates::prePath) + "Player/Tower", parent);
    });
}

void BattleScene::Build() {
    // The unit templates follow the game tables, which arrive after the game starts.
    RegisterTemplates();
    engine::GameObject* root = engine::GameObject::Create("Battle");
    auto* battle = root->AddComponent<BattleManager>();
    battle->isSceneController = true;
    engine::GameObject* view = engine::GameObject::Create("BoardCamera", root);
    view->transform()->SetPosition(kCameraPosition);
    battle->cam = view->AddComponent<engine::Camera>();
    battle->cam->SetOrthographicSize(battle->sceneValues.camViewSizeDefault);
    battle->spiritParentTransform = engine::GameObject::Create("SpiritParent", root);
    battle->spiritParentTransform->transform()->SetPosition(kSpiritPosition);
    EffectManager::Instance();  // the battle scene's effect pools
    auto* merge = root->AddComponent<MergeManager>();
    const BattleSceneValues& values = battle->sceneValues;
    merge->dragDistance = values.dragDistance;
    merge->dragStartTime = values.dragStartTime;
    merge->touchIdx = values.touchIdx;
    merge->mergeFocusPath = values.mergeFocusPath;
    merge->overTilePath = values.overTilePath;
    battle->Merge = merge;

    engine::GameObject* canvas = ui_build::SceneCanvas("BattleCanvas");
    canvas->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(
        battle_ui_build::kReferenceResolution);
    auto* screen = canvas->AddComponent<UIManager>();
    screen->verticalMoveMax = values.scrollPixels;
    screen->damageListSizeShow = values.damageListSizeShow;
    screen->damageListSizeHide = values.damageListSizeHide;
    screen->damageListShowDuration = values.damageListShowDuration;
    BattleHudView::Build(canvas, *screen, view);
}
