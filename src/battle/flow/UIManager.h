// The battle screen's state: what the battle controller hands it to show (round, stage, silver prices,
// deploy count, lives, the Gold timer, the boss bar, summon boosts, the damage meter, the spirit's skill,
// the game speed, the view's scroll), the buttons it forwards to the controller or to a popup, the sell
// area and the tooltip the board asks for, the minimised between-round offer, and the scroll between the
// fight view (0) and the deploy view (1). The screen's widgets only draw this state and call the buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/DamageList.h"
#include "battle/units/Equipment.h"
#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/StageEnums.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"

class BattleManager;
class Character;
class Popup;
class SimpleMessage;
class Tooltip;

class UIManager : public engine::Singleton<UIManager> {
public:
    static constexpr const char* ChapterFormat = "Chapter : {0} | Difficulty : {1}";

    // One screen element that follows the scroll: an object's local y, or a rectangle's anchors and
    // anchored y, from min (fight view) to max (deploy view).
    struct VerticalMove {
        engine::ObjectRef<engine::GameObject> tr;
        engine::ObjectRef<engine::GameObject> rt;
        float min = 0;
        float max = 0;
        float anchorMin = 0;
        float anchorMax = 0;

        void SetPosition(float p) const;
        void SetMin(float value) { min = value; }
        void SetMax(float value) { max = value; }
    };

    // ---- Buttons ----

    // The summon button.
    void ClickCreateCharacter();
    // The battle button: the fight starts and the view rises to the field.
    void ClickBattle();
    // The merge, sort and extend buttons.
    void ClickAutoMerge();
    void ClickSort();
    void ClickExtend();
    // The Gold and Artifact dungeons' smelt (paid) and merchant (free to open) buttons.
    void ClickSmelt();
    void ClickMerchant();
    // Asks "Message/AskGiveUpBattle"; yes leaves the battle.
    void ClickGiveUp();
    // Shows the pause panel and pauses the battle.
    void ClickPause();
    // Hides the pause panel and resumes the battle.
    void ClickResume();
    // The speed button.
    void ClickFast();
    // Inverts and stores the automatic spirit skill option.
    void ClickAutoSpirit();
    // Opens and closes the damage meter.
    void ClickDamageShow();
    void ClickDamageHide();
    // The meter's tab: 0 the damage dealt, 1 the damage taken.
    void SelectDealTab(int index);
    bool isPausePanelShown() const { return pausePanelShown; }

    // ---- The board's touch area ----

    // A finger went down on the board: outside a fight the board takes it when it can, else the hand
    // scroll starts.
    void PointerDown();
    // The finger was released (the board hears it also during a fight); the hand scroll lets go.
    void PointerUp();

    // ---- What the battle shows ----

    // "Battle/Message/Top/CurrentRound" with the round and the last round.
    void ShowRound(int current, int last);
    int currentRound = 0;
    int lastRound = 0;
    std::string roundInfoText;
    // Chapter and stage of the battle (ChapterFormat), set when the screen starts.
    std::string chapterDifficultyText;
    // Which read-outs the battle's type shows: lives (Stage), the timer (Gold), the boss bar (Artifact),
    // and the smelt price of the dungeons that have one. The smelt and merchant buttons are hidden until
    // the scroll shows them.
    void UpdateStageInfo();
    bool lifeShown = false;
    bool remainTimeShown = false;
    bool bossHpShown = false;
    int smeltCost = 0;
    // The summon and extend prices of the round.
    void ReadyBattle();
    int randomDeployCost = 0;
    int addDeployCost = 0;
    // Units on the field of the slots; the extend price and whether the silver covers it.
    void UpdateDeployCount(int current, int max);
    std::string currentDeployCountText;
    bool addDeployCostAffordable = false;
    void UpdateRemainLife(int lives);
    int remainLife = 0;
    // The Gold timer (shown from its first update), as minutes and seconds.
    void UpdateRemainTime(int seconds);
    int remainTime = 0;
    std::string remainTimeText;
    // Summons left that start a grade higher: hidden at 0, else "RatingUp : " and the count.
    void UpdateHighRateSummonCount(int count);
    bool highRateSummonShown = false;
    std::string highRateSummonText;
    // The Artifact boss's bar: the fill and "current / max".
    void UpdateBossHP(int current, int max);
    float bossHpFill = 0;
    std::string bossHpText;
    // The meter's rows, dealt and taken, ordered high to low (ties keep their order).
    void UpdateDealList(const std::vector<DamageList::Data>& rows);
    void UpdateDamageList(const std::vector<DamageList::Data>& rows);
    std::vector<DamageList::Data> dealRows;
    std::vector<DamageList::Data> damageRows;
    // The spirit's skill button: hidden without an attack.
    void SetSpiritAttack(std::optional<SpiritAttackListData> attack);
    std::optional<SpiritAttackListData> spiritAttack;
    // Every fight start: the first one with a skill resets the skill button and hides the top battle
    // button.
    void StartBattle();
    bool isSkillCoolDown = false;
    // Moves the view to the deploy position, then runs the action (kept for the next move).
    void ScreenDown(std::function<void()> action);
    // Moves the view to the field.
    void ScreenUp();
    // 0: the fight view; 1: the deploy view. Each change is drawn by the scroll handler once a frame.
    float verticalPos = 0;
    std::function<void()> downCallback;
    // Pixels of finger travel per unit of verticalPos per frame while scrolling by hand.
    float verticalMoveMax = 300;
    bool isCheckDrag = false;
    // The elements that follow the scroll; the first is the board camera.
    std::vector<VerticalMove> verticalMoveTargets;
    // The first vertical mover's end position (the camera fit's offset).
    void UpdateVerticalMove(float max);
    float verticalMove = 0;
    // A view move is running (the hand scroll waits for it).
    bool isMovingView() const { return moveRoutine_.IsRunning(); }
    // "x" and the speed as a plain decimal number.
    void UpdateTimeScaleText(float scale);
    std::string timeScaleText;
    // The speed label and the fast-speed countdown from the player's ads-free state and video time.
    void UpdateGameFastRemainTime();
    std::string remainGameTimeFastText;

    // What the scroll handler and the silver watch decided the deploy controls show.
    bool topBattleButtonShown = false;
    bool mergeButtonShown = false;
    bool sortButtonShown = false;
    bool smeltButtonShown = false;
    bool merchantButtonShown = false;
    bool summonEnabled = false;
    bool extendEnabled = false;
    // The stored automatic spirit skill option as the switch shows it.
    bool autoSpiritEnabled = false;

    // The spirit skill button: the active skill row's cooltime, the seconds left, the button image's
    // fill (left / cooltime) and its text (seconds with two decimals, empty when ready).
    float skillCoolTime = 0;
    float skillCurrentCool = 0;
    float skillCoolFill = 0;
    std::string skillCoolText;
    // Starts the button's cool-down: the seconds left become the cooltime and fall with the fight's time.
    // Each call starts its own countdown of the same value.
    void SkillCool();

    // The battle screen's toast stack (on the screen's object).
    SimpleMessage* simpleMessage = nullptr;
    // Shows "+" and the silver gained.
    void ChargeCoinShow(int amount);

    // ---- The damage meter ----

    // The meter's panel and its open and closed sizes; the two buttons swap with it.
    engine::ObjectRef<engine::GameObject> damageListRT;
    engine::Vector2 damageListSizeShow{250.0f, 300.0f};
    engine::Vector2 damageListSizeHide{250.0f, 44.0f};
    float damageListShowDuration = 0.25f;
    // The two row lists: dealt (tab 0) and taken (tab 1).
    engine::ObjectRef<DamageList> dealList;
    engine::ObjectRef<DamageList> damageList;
    bool damageListShown = false;
    int dealTabIndex = 0;

    // ---- The sell area ----

    // The sell area's element; its rectangle in centre-origin screen pixels.
    engine::ObjectRef<engine::GameObject> trashTransform;
    engine::Rect GetTrashRect() const;
    void ShowTrash(bool show);
    // v > 0: "Common/Battle/Unsummon/Silver", a blank and v; otherwise empty.
    void SetTrashValue(int value);
    bool trashShown = false;
    std::string trashText;

    // ---- The tooltip ----

    engine::ObjectRef<Tooltip> tooltip;
    void ShowTooltip(Character& unit);
    void ShowTooltip(const Equipment::Data& item);
    void ShowTooltip(const CostItem::Data& item);
    void ShowTooltip(const SpiritListData& spirit);
    void CloseTooltip();

    // ---- The minimised between-round offer ----

    // Hides the offer's popup behind the marker with the offer's title.
    void MinimizePopup(Popup* popup, RoundBonusType type);
    // Brings the minimised offer back (it redraws its list).
    void ShowPopup();
    bool IsWaitPopup() const { return waitPopup.get() != nullptr; }
    engine::ObjectRef<Popup> waitPopup;
    bool waitPopupShown = false;
    std::string waitPopupText;
    // The merchant opened from the screen's button rolled its stock: later openings keep it.
    void MerchantShowComplete();
    bool merchantInit = true;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine SkillCoolRoutine();
    engine::Routine GameFastCountdown(int seconds);
    engine::Routine HandScroll();
    engine::Routine ViewMove(float target);
    void ShowSkillCool();
    void MoveView(float target);
    // The scroll handler: the movers follow x, the deploy controls show by x and the fight.
    void ApplyScroll(float x);
    // Summon and extend enabled by the silver.
    void ApplySilver(int silver);
    // Runs the stored view action (a copy: the action may hand the screen a new one).
    void RunDownCallback();
    // A minimised offer takes the press of every action button: true when it did.
    bool RestoreWaitPopup();
    // An action button: the minimised offer comes back, or the battle runs the action.
    void ForwardAction(void (BattleManager::*action)());
    // The dungeon row the smelt and merchant buttons read: Gold's stage row, else the Artifact stage's
    // row of the current round.
    const struct StageInfo* DungeonRow() const;
    void TweenMeter(engine::Vector2 size);

    bool pausePanelShown = false;
    std::optional<float> drawnVerticalPos_;
    std::optional<int> watchedSilver_;
    bool dealListDirty_ = false;
    bool damageListDirty_ = false;
    engine::RoutineHandle fastCountdown_;
    engine::RoutineHandle handScroll_;
    engine::RoutineHandle moveRoutine_;
    engine::Tween meterTween_;
};
