// The battle scene's controller: one stage or dungeon played as a sequence of rounds. It sets the battle
// up (from the game manager or the resume record), runs each round's deploy phase, fight and result, pays
// the rewards, writes the resume record at every fight start, and owns the board with the pools every
// unit, item, obstacle, shot and gauge line goes through; beside that it holds the game speed and pause,
// the spirit skill's aiming, the teleport jump, the Gold dungeon's tower and timer, the damage meter, the
// grade roll and the world-tree bonuses.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/BattleSceneValues.h"
#include "battle/flow/DamageList.h"
#include "battle/flow/LastData.h"
#include "battle/flow/ObservableInt.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/DeployData.h"
#include "battle/units/HPGaugeLinePool.h"
#include "battle/units/ProjectileBattle.h"
#include "battle/units/UnitTemplates.h"
#include "core/ObjectPooler.h"
#include "data/DataManager.h"
#include "data/player/CostItem.h"
#include "data/tables/StageEnums.h"
#include "data/tables/StageInfo.h"
#include "data/tables/WorldTree.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class CharacterSpirit;
class Map;
class MergeManager;
struct MerchantListData;
class UIManager;
struct RewardLog;
class Obstacle;
namespace engine {
class Camera;
}

class BattleManager : public engine::Singleton<BattleManager>, public BattleBoard, public ProjectileBattle {
public:
    using DeployData = ::DeployData;
    using LastData = ::LastData;
    using BgmData = BattleSceneValues::BgmData;
    using TeleportData = BattleSceneValues::TeleportData;

    // How the last fight ended.
    enum class FightResult { None, Win, Lose };

    // What the result popup was handed: the battle stays ended while no popup takes it.
    struct ShownResult {
        bool isWin = false;
        // The hero-experience dungeon's tally (winRound, loseRound) rather than a result.
        bool isExpResult = false;
        int life = 0;
        std::vector<CostItem::Data> rewards;
        int retryCount = 0;
        int winRound = 0;
        int loseRound = 0;
    };

    static constexpr const char* gradeUpToastKey = "Battle/Message/Grade2Up";
    static constexpr const char* loadFailKey = "Battle/Message/LoadFail";
    static constexpr const char* goldTowerPath = "Prefabs/Battle/gold_tower";
    // Drawing order of a unit on a field cell: 10 + ((20 - gridY) x 7 + gridX) x 10.
    static constexpr int depthMin = 10;
    static constexpr int gridSizeY = 20;
    static constexpr int gridSizeX = 7;
    static constexpr int depthGap = 10;
    static constexpr float resultDelay = 3.0f;
    static constexpr float telDuration = 0.5f;
    static constexpr float dragStartTime = 0.5f;
    static constexpr float dragStartDistance = 50.0f;
    static constexpr float skillTargetingTimeScale = 0.1f;
    // The bench's rows that take heroes and items.
    static constexpr int benchDeployLines = 2;

    BattleManager();
    ~BattleManager() override;

    // ---- The battle ----

    DungeonType currentDungeonType = DungeonType::None;
    BattleType currentBattleType = BattleType::None;
    int currentChapter = 0;
    int currentStage = 0;
    int currentRound = 0;
    int retryCount = 0;
    bool isLoadBattle = false;
    // The scene builder sets it: the controller then plays the battle the game manager names when it starts.
    bool isSceneController = false;

    // Lives; every change is shown on the battle screen.
    int currentLife() const { return currentLife_; }
    void SetCurrentLife(int lives);
    // The battle's silver balance.
    ObservableInt hasSilver;
    BattleSceneValues sceneValues = BattleSceneValues::Shared();
    int highRateSummonCount = 0;
    // The battle's hero preset and each hero's level, same index.
    std::vector<int> heroIds;
    std::vector<int> heroLevels;
    // Offers pending for this round, type to tier, in insertion order (Smelt, Deal, Merchant).
    std::vector<std::pair<RoundBonusType, int>> waitRoundTypes;
    // The stock of the merchant the battle screen's button opens: its slots with their prices and sold-out
    // marks, kept for the whole battle until that merchant is refreshed.
    std::vector<std::shared_ptr<MerchantListData>> merchantStock;
    // The formation of the field's deploy rows and of the bench at the last fight start.
    DeployMap lastDataBattle;
    DeployMap lastDataDeploy;
    // The world-tree rows of this battle's preset (the player's bonuses), read by GetWorldTreeStat.
    std::vector<WorldTreeInfo> currentWorldTrees;
    float characterDefaultSpeed = 1.5f;

    // The hero-experience dungeon: rewards of the won rounds and the rounds won and lost.
    std::vector<CostItem::Data> expDungeonRewards;
    int winRound = 0;
    int loseRound = 0;
    // A deal's cost buff and the round advances it still runs.
    std::optional<BuffInfo> costBuff;
    int costRound = 0;
    // Percent bonuses of the player's side, set from the spirit at each fight start.
    float damageBuffPlayerValue = 0;
    float defenseBuffPlayerValue = 0;

    // The Gold dungeon: the defence tower (made anew at each set-up and retry) and the seconds left.
    Character* dungeonDefenseTower = nullptr;
    int remainTime = 0;
    // This round's teleport cells and their targets, same index.
    std::vector<Node*> telNodes;
    std::vector<Node*> telTargetNodes;

    // ---- Scene objects ----

    // The loaded map (none while loading or when its template made no map).
    Map* currentMap = nullptr;
    // The board camera; the battle fits it to the screen.
    engine::Camera* cam = nullptr;
    // Where the spirit is placed.
    engine::GameObject* spiritParentTransform = nullptr;
    // The player's spirit of this battle, or none.
    CharacterSpirit* spirit = nullptr;
    // The board's touch input (on the controller's object).
    MergeManager* Merge = nullptr;

    // ---- Set-up and the resume record ----

    // The scene start: the battle from the game manager, the camera fit, the resume check, the set-up.
    void StartScene();
    // Reads the resume record (a broken one is moved aside and the battle starts fresh), then set-up.
    engine::Routine CheckLocalData();
    // The set-up routine: music, preset, spirit, map, slots, silver, lives, the first round's board.
    engine::Routine Initialize();
    // Takes the record's battle, formation, silver, lives and slots (the rest stays).
    void Restore(const LastData& record);
    // The spirit of the battle's preset (Stage and Gold only); also called by the tutorial.
    void InitializeSpirit();
    // A new defence tower on its cell (Gold only); also after a retry.
    void InitializeGoldTower();
    // This round's teleport cells, from the spirit's teleport artifact buff.
    void InitializeTelport();
    // Fits the board camera and the battle screen's offset to the safe area's aspect.
    virtual void UpdateResolution();
    // The board camera's size as UpdateResolution set it.
    float cameraSize = 0;
    // The set-up stopped: why (empty while it runs or after it completed).
    std::string setUpError;
    // The set-up has completed.
    bool isInitialized = false;
    // The record of the current state, as the resume file holds it.
    LastData MakeLastData() const;

    // ---- The round loop ----

    // The board for the current round: cleared, the last formation back, items placed, enemies.
    void InitCurrentRound();
    void ReadyBattle();
    void SetStageMonster();
    void UpdateLastDeploy();
    // Opens the first pending offer (an offer not shown lets the next one open).
    void ShowWaitRoundType();
    // Rebuilds the fight lists from the field; true when both sides have a unit.
    bool CanStartBattle();
    // The battle button: the snapshot and the resume file, then the fight; false (with a toast) when
    // refused.
    bool StartBattle();
    // The fight itself: speed, the doppelganger, every unit, the spirit, the teleport and the Gold timer,
    // the meter. False when a side is empty or the battle has ended.
    bool StartFight();
    // The formation snapshot, the resume file (not during the tutorial) and "log_round_setting".
    void SaveDeploy();
    // The end of a fight, won or lost; nothing once no fight runs.
    void Win();
    void Lose();
    // Advances one round or finishes the battle.
    void NextStage();
    // After a loss: the same round again, or the defeat when no lives are left.
    void Retry();
    // A paid retry from the result: one life more and the round again.
    void RetryBattle();
    // Leaves the battle: the ticket back, the resume file gone, the lobby.
    void GiveUp();
    int CurrentStageInfoIdx() const;
    std::string CurrentDungeonStageInfoIdx() const;
    // "log_dg_result" of a dungeon (none for stages) with its result code and, when paid, the rewards.
    void LogDungeonResult(const char* result, const RewardLog* rewards);
    // The row of the current round (none with the reason logged when the tables have none).
    const StageInfo* CurrentRow() const;
    int LastRound() const;
    // How the last fight ended (None while it runs or before the first).
    FightResult lastResult = FightResult::None;
    // What the battle handed the result popup last; the battle stays ended while it is set.
    std::optional<ShownResult> shownResult;
    bool isGiveUp = false;
    // The tutorial runs (its manager exists and it is not clear).
    static bool IsTutorialRunning();
    // The board waits for the player: set up, no fight, no result step, the battle not ended.
    bool IsDeployPhase() const;
    // The result step after a fight runs.
    bool IsResultStepRunning() const { return resultRoutine_.IsRunning(); }

    // ---- Summoning, slots and merging ----

    // The summon button: a random hero of the preset (the tutorial may force one) with the grade roll, on
    // the field while a slot and a field cell are free, else on the bench; a toast when there is no room
    // or too little silver (nothing is paid then).
    void RandomDeploy();
    // Spends battle silver; false without enough (or for a negative cost).
    bool UseCoin(int cost);
    // The price of the next extra battle-field slot: by the slots bought so far (the doppelganger's taken
    // slot counts as bought), the last price repeating.
    int GetAddDeployCost() const;
    // The extend button: one more battle-field slot for its price.
    void AddDeployCount();
    // The silver a sold unit of that grade pays.
    int GetTrashVal(int grade) const;
    // The merge button: equal heroes of the bench merge into the field's and with each other, pass after
    // pass, then the bench is sorted.
    void AutoMerge();
    // The sort button: the bench arranged, then the waiting items placed.
    void SortDeployGrid();
    // With the spirit's doppelganger: its placeholder stands on the field while a counted hero does.
    void UpdateDoppleganger();
    // The doppelganger's placeholder stands on the field.
    bool isDeployDoppleganger() const;
    // The tutorial's deploy: the preset's second hero at grade 1 on the bench cell (7, 1) when it is free.
    void GuideTrashDeploy();
    // The developer console's deploy: a hero of the preset, by id, placed like a summon without silver.
    void CheatDeploy(int heroId);

    // ---- Battle items, rewards in battle and cost buffs ----

    // An offer's reward: silver, summon boosts, a grade-up, a slot, a life, or an item for the bench.
    void RewardBattleItem(const CostItem::Data& reward);
    // The first waiting item onto a free bench cell; false when none waits or no cell is free.
    bool CheckWaitBattleItem();
    // A tier-1 equipment item of that kind (any kind for Random) for the bench.
    void RandomDeployEquipment(EquipmentType type);
    // A deal's cost buff for some round advances, applied once at once.
    void CostBuff(const BuffInfo& buff, int rounds);
    void ApplyCostBuff();
    // The developer console's round buttons (Stage battles, outside a fight): the next round, the one
    // before.
    void RoundUp();
    void RoundDown();

    // ---- Game speed, pause and aiming ----

    // The stored speed index ("LastBattleSpeedIdx"); one outside the speeds reads as 0.
    int currentTimeScaleIdx() const;
    void SetCurrentTimeScaleIdx(int index);
    // Fast play is available: no ads for the player, or the video's fast-speed time runs.
    bool IsGameFast() const;
    void ToggleFast();
    float CurrentGameTimeScale() const;
    // true: time stands still; false: the fight's speed, or the normal one between fights.
    void Pause(bool pause);
    bool isPause() const;
    // The engine's time scale, when it differs from the last one set.
    void TimeScale(float scale);
    float currentTimeScale = 1.0f;
    bool isSkillTargeting = false;
    // The spirit's skill cell in the battle screen: the skill at once, or aiming by hold and drag.
    void PressSkillButton();
    engine::Routine CheckSkillTarget(const Character::AttackData* attack);
    void SkillTargeting(const Character::AttackData& attack, engine::Vector2 screenPoint);
    void FinishSkillTargeting();
    // The field cells the last aiming step lit.
    std::vector<Node*> skillTargetNodes;

    // ---- Routines of the fight ----

    engine::Routine TeleportCharacters();
    engine::Routine CheckRemainTime();

    // ---- The grids ----

    PathGrid* BattleGrid() override { return battleGrid_; }
    PathGrid* DeployGrid() const { return deployGrid_; }
    // The grids of the loaded map (either may be none); every cell without a view gets one.
    void SetGrids(PathGrid* field, PathGrid* bench);

    bool isBattle() const override { return isBattle_; }
    // Starts or ends the fight: its speed while it runs (index 0 without fast play), the normal one after.
    void SetBattle(bool running);

    // ---- What the units and grids call ----

    float CharacterDefaultSpeed() const override { return characterDefaultSpeed; }
    int currentDeployCount() const override { return currentDeployCount_; }
    void SetCurrentDeployCount(int count) { currentDeployCount_ = count; }
    std::string DoppleName() const override { return sceneValues.doppleName; }
    int GetGrade(int grade, bool summon, bool useItem) override;
    float GetWorldTreeStat(WorldTreeStatusType type) const override;
    float damageBuffPlayer() const override { return damageBuffPlayerValue; }
    float defenseBuffPlayer() const override { return defenseBuffPlayerValue; }
    bool HasSpirit() const override { return spirit != nullptr; }
    float SpiritBuffTotal(BuffType type) const override;
    std::optional<BuffInfo> SpiritBuffInfo(BuffType type) const override;
    void ChargeCoin(int amount) override;
    // Makes the spirit this battle's and lets its casts start the skill button's cool-down.
    void SetSpirit(CharacterSpirit* battleSpirit);

    Character* DeployCharacter(Character::DataPtr record, Node& cell, bool isMonster) override;
    // The defence tower is destroyed; every other unit rests in the unit pool.
    void PutCharacter(Character& unit) override;
    void DeadCharacter(Character& unit) override;
    void TransformCharacter(Character& unit, Character::DataPtr record, bool isMonster) override;
    // The record of a round's unit: an Enemy-table enemy, or a hero of the Hero tables on the enemy side.
    static Character::DataPtr EnemyRecord(const StageInfo::UnitData& unit);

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
    // Every cell of both grids stops all its effects; or the effects of the given paths.
    void ResetTile();
    void ClearTile(const std::vector<std::string>& effectPaths);
    void ShowToast(const std::string& textKey) override;
    void PlaySoundEffect(const std::string& name) override;
    void AdvanceGuide(MissionType mission, int step) override;

    // The damage meter: one row per player unit cell of the field (each unit takes its cell's ID).
    std::vector<DamageList::Data> damageListDatas;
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

    void DamageUnit(Character& target, const Character::AttackData& attack) override;
    void HealUnit(Character& target, const Character::AttackData& attack) override;
    void TileEffect(Node& cell, const Character::AttackData& attack) override;

    // The fight lists: player units and enemies of the running fight.
    std::vector<Character*> ours;
    std::vector<Character*> others;
    // Battle items waiting for a free bench cell.
    std::vector<BattleItem::Data> waitBattleItem;
    // The unit pool: the unit templates' prefix followed by Data::GetPath.
    ObjectPooler<Character> characterPooler{UnitTemplates::prePath};
    // The obstacle pool ("Prefabs/Battle/Obstacle/" + the map's obstacle name).
    ObjectPooler<Obstacle> obstaclePooler;
    // The battle-item pool ("Prefabs/Battle/battle_item").
    ObjectPooler<BattleItem> battleItemPooler{BattleItem::prePath};

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Stops the set-up: the load-failure box, the ticket back, then the lobby.
    void FailSetUp(const std::string& reason);
    engine::Routine ResultStep(bool isWin);
    void StartResultStep(bool isWin);
    // Keeps the result of a clear or a defeat and hands it to the result popup.
    void ShowResult(bool isWin, const std::vector<CostItem::Data>& rewards);
    // The stored index, fixed to 0 when outside the speeds.
    int SpeedIndex() const;
    // The time scale the game runs at outside a pause and aiming.
    float RunningTimeScale() const;
    void GiveHPBar(Character& unit);
    void MakeTiles(PathGrid& grid);
    void PlaceTower();
    void ReplaceDoppelganger();
    // The heroes of one id, by grade ascending (stable).
    struct MergeGroup {
        int id = 0;
        std::vector<Character*> units;
    };
    // The player's heroes of a grid in groups by id, in the order their first unit comes in the cells.
    std::vector<MergeGroup> MergeGroups(PathGrid& grid) const;
    // One pass of the merge button; true when anything merged.
    bool CheckAndMerge(std::vector<MergeGroup>& fieldGroups, std::vector<MergeGroup>& benchGroups);
    // Within one bench group, the second hero of each grade merges into the first (one per grade).
    bool MergeList(MergeGroup& group);
    // Merges a bench hero into another hero and empties its cell.
    void MergeInto(Character& keeper, Character& merged);
    // The doppelganger's placeholder record, and the field cell it stands on (none without it).
    Character::DataPtr DopplegangerRecord() const;
    Node* DopplegangerCell() const;
    bool HasDoppelgangerBuff() const;
    // A free deploy cell for a new hero: the field while a slot and a cell are free, else the bench.
    Node* SummonCell() const;
    // A toast with a text whose placeholders are filled.
    void ShowFormattedToast(const std::string& textKey, const std::vector<std::string>& args);
    // The fight lists' enemies rebuilt from the field (outside a fight).
    void RebuildEnemyList();
    // A hero of the field below the top grade, drawn uniformly, rises as by a rating-up item.
    void GradeUpRandomHero();
    static void RemoveFrom(std::vector<Character*>& list, const Character* unit);
    static void Log(const std::string& eventName,
                    const std::vector<std::pair<std::string, std::string>>& params);
    // The battle screen, none while it does not exist.
    static UIManager* Screen();
    // The player table T of the live data store, none without it.
    template <typename T>
    static T* Table() {
        DataManager* store = DataManager::Current();
        return store ? store->GetTable<T>() : nullptr;
    }
    // A round advance within the battle: the new round's board, its lives and (with offers) its offers.
    void AdvanceRound(bool withOffers);

    PathGrid* battleGrid_ = nullptr;
    PathGrid* deployGrid_ = nullptr;
    bool isBattle_ = false;
    int currentLife_ = 0;
    int currentDeployCount_ = 0;
    HPGaugeLinePool hpLinePool_;
    engine::RoutineHandle resultRoutine_;
    engine::RoutineHandle remainTimeRoutine_;
    engine::RoutineHandle skillTargetRoutine_;
    engine::ObjectRef<engine::GameObject> towerRef_;
};
