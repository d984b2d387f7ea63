// The battle scene's controller: the grids, the pools every unit, item, shot and gauge line goes
// through, the side lists and the end of a fight, silver, the spirit's player-side bonuses, the damage
// meter, the grade roll, the world-tree bonuses, game speed and pause.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleSceneValues.h"
#include "battle/flow/DamageList.h"
#include "battle/flow/ObservableInt.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/HPGaugeLinePool.h"
#include "battle/units/ProjectileBattle.h"
#include "battle/units/UnitTemplates.h"
#include "core/ObjectPooler.h"
#include "data/tables/StageEnums.h"
#include "data/tables/WorldTree.h"
#include "engine/Singleton.h"

class CharacterSpirit;

class BattleManager : public engine::Singleton<BattleManager>, public BattleBoard, public ProjectileBattle {
public:
    // How a fight ended.
    enum class FightResult { None, Win, Lose };

    static constexpr const char* gradeUpToastKey = "Battle/Message/Grade2Up";

    BattleManager();
    ~BattleManager() override;

    // ---- Game speed and pause ----

    // The speeds the speed button steps through (scene value).
    std::vector<float> gameTimeScales{1.0f, 2.0f};
    // The stored speed index ("LastBattleSpeedIdx").
    int currentTimeScaleIdx() const;
    // true: time stands still; false: the stored speed again.
    void Pause(bool pause);
    // The battle's time scale is 0.
    bool isPause() const;
    // Fits the battle camera and the battle screen to the screen and its safe area.
    virtual void UpdateResolution() {}

    // ---- The battle's identity and values ----

    DungeonType dungeonType = DungeonType::None;
    // The world-tree rows of this battle (the player's bonuses), read by GetWorldTreeStat.
    std::vector<WorldTreeInfo> worldTreeStats;
    BattleSceneValues sceneValues = BattleSceneValues::Shared();
    float characterDefaultSpeed = 1.5f;
    int deployCount = 5;
    // The battle's silver balance.
    ObservableInt hasSilver;
    // Percent bonuses of the player's side, set from the spirit at each fight start.
    float damageBuffPlayerValue = 0;
    float defenseBuffPlayerValue = 0;
    // The player's spirit of this battle, or none (not owned; it lives on its own object).
    CharacterSpirit* spirit = nullptr;
    // Makes the spirit this battle's and lets its casts start the skill button's cool-down.
    void SetSpirit(CharacterSpirit* battleSpirit);
    // The fight lists: player units and enemies of the running fight.
    std::vector<Character*> ours;
    std::vector<Character*> others;
    // Battle items waiting for a free bench cell.
    std::vector<BattleItem::Data> waitBattleItems;
    // The damage meter rows of the running fight.
    std::vector<DamageList::Data> damageListDatas;
    // How the last fight ended (None while it runs or before the first).
    FightResult lastResult = FightResult::None;

    // ---- The grids ----

    PathGrid* BattleGrid() override { return battleGrid_; }
    PathGrid* DeployGrid() const { return deployGrid_; }
    // The grids of the loaded map (either may be none); every cell without a view gets one.
    void SetGrids(PathGrid* field, PathGrid* bench);

    // ---- Fight ----

    bool isBattle() const override { return isBattle_; }
    // Rebuilds the fight lists from the field; true when both sides have a unit.
    bool CanStartBattle();
    // The fight start: the lists, the deploy marks hidden, every unit fighting, the spirit's bonuses and
    // the damage meter; false (with a toast) when a side is empty.
    bool StartBattle();
    // The end of a fight, won or lost.
    void Win();
    void Lose();

    // ---- What the units and grids call ----

    float CharacterDefaultSpeed() const override { return characterDefaultSpeed; }
    int currentDeployCount() const override { return deployCount; }
    std::string DoppleName() const override { return sceneValues.doppleName; }
    int GetGrade(int grade, bool summon, bool useItem) override;
    float GetWorldTreeStat(WorldTreeStatusType type) const override;
    float damageBuffPlayer() const override { return damageBuffPlayerValue; }
    float defenseBuffPlayer() const override { return defenseBuffPlayerValue; }
    bool HasSpirit() const override { return spirit != nullptr; }
    float SpiritBuffTotal(BuffType type) const override;
    std::optional<BuffInfo> SpiritBuffInfo(BuffType type) const override;
    void ChargeCoin(int amount) override;

    Character* DeployCharacter(Character::DataPtr record, Node& cell, bool isMonster) override;
    void PutCharacter(Character& unit) override;
    void DeadCharacter(Character& unit) override;
    void TransformCharacter(Character& unit, Character::DataPtr record, bool isMonster) override;

    void DeployBattleItem(const BattleItem::Data& item) override;
    void DeployBattleItem(const BattleItem::Data& item, Node& cell) override;
    void PutBattleItem(BattleItem& item) override;
    void DeployWaitBattleItem() override;
    void PutObstacle(Obstacle& obstacle) override;

    // A view of the cell under its grid's object (the controller's without one).
    Tile* GetTile(Node& cell, bool showBlock) override;
    void ParentToTile(Character& unit, Tile& tile) override;
    void ShowTileDeploy(Tile& tile, bool show) override;
    void TileEffect(Tile& tile, const std::string& effectPath) override;
    void ShowToast(const std::string& textKey) override;
    void PlaySoundEffect(const std::string& name) override;
    void AdvanceGuide(MissionType mission, int step) override;

    // The damage meter: one row per player unit cell of the field (each unit takes its cell's ID).
    void InitializeDamageDatas();
    void UpdateDamageData(const std::string& id, float damage) override;
    void UpdateDealData(const std::string& id, float deal) override;
    float TopDeal() const;
    float TopDamage() const;

    void ShootEquipmentAddAttack(Character& from, const AttackInfo& info, float value) override;
    // A shot from the projectile pool ("Prefabs/Battle/Projectile/" + path), counted in shotsFired.
    Projectile* GetProjectile(const std::string& path) override;
    int shotsFired = 0;
    // Pooled effects (auras included) and floating numbers handed out, counted.
    Effect* GetEffect(const std::string& name) override;
    Effect* GetBuffKindEffect(BuffType type, Character& unit) override;
    EffectDamageNum* GetHPEffect() override;
    int effectsPlayed = 0;
    int numbersShown = 0;

    // Tick lines of the HP bars.
    engine::GameObject* GetHPLineObj(engine::GameObject* parent);
    void PutHPLineObj(engine::GameObject* line);

    // ---- What the shots call ----

    void DamageUnit(Character& target, const Character::AttackData& attack) override;
    void HealUnit(Character& target, const Character::AttackData& attack) override;
    void TileEffect(Node& cell, const Character::AttackData& attack) override;

    // The unit pool: the unit templates' prefix followed by Data::GetPath.
    ObjectPooler<Character> characterPooler{UnitTemplates::prePath};
    // Battle-item views handed out and resting (they are plain records with a view, no scene object).
    std::vector<std::unique_ptr<BattleItem>> battleItemPooler;

    // Marks the fight as running or not (units fight only while it runs).
    void SetBattle(bool running) { isBattle_ = running; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FinishFight(FightResult result);
    void GiveHPBar(Character& unit);
    void MakeTiles(PathGrid& grid);
    static void RemoveFrom(std::vector<Character*>& list, const Character* unit);

    PathGrid* battleGrid_ = nullptr;
    PathGrid* deployGrid_ = nullptr;
    bool isBattle_ = false;
    HPGaugeLinePool hpLinePool_;
    std::vector<BattleItem*> restingBattleItems_;
};
