// The battle screen's state: what the battle controller hands it to show (round, stage, silver prices,
// deploy count, lives, the Gold timer, the boss bar, summon boosts, the damage meter, the spirit's skill,
// the game speed, the view's scroll) and the buttons it forwards to the controller. The drawing of these
// values is the screen's own; this keeps them as plain state.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/DamageList.h"
#include "data/player/PlayerListRecords.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"

class SimpleMessage;

class UIManager : public engine::Singleton<UIManager> {
public:
    static constexpr const char* ChapterFormat = "Chapter : {0} | Difficulty : {1}";

    // ---- Buttons ----

    // The summon button.
    void ClickCreateCharacter();
    // The battle button: the fight starts and the view rises to the field.
    void ClickBattle();
    // Asks "Message/AskGiveUpBattle"; yes leaves the battle.
    void ClickGiveUp();
    // Shows the pause panel and pauses the battle.
    void ClickPause();
    // Hides the pause panel and resumes the battle.
    void ClickResume();
    // The speed button.
    void ClickFast();
    bool isPausePanelShown() const { return pausePanelShown; }

    // ---- What the battle shows ----

    // "Battle/Message/Top/CurrentRound" with the round and the last round.
    void ShowRound(int current, int last);
    int currentRound = 0;
    int lastRound = 0;
    std::string roundInfoText;
    // Chapter and stage of the battle (ChapterFormat), set when the screen starts.
    std::string chapterDifficultyText;
    // Which read-outs the battle's type shows: lives (Stage), the timer (Gold), the boss bar (Artifact),
    // and the smelt price of the dungeons that have one.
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
    // Every fight start: the first one with a skill resets the skill button.
    void StartBattle();
    bool isSkillCoolDown = false;
    // Lowers the view to the deploy position and runs the action (kept for the next move).
    void ScreenDown(std::function<void()> action);
    // Raises the view to the field.
    void ScreenUp();
    // 0: the fight view; 1: the deploy view.
    float verticalPos = 0;
    std::function<void()> downCallback;
    // The first vertical mover's end position (the camera fit's offset).
    void UpdateVerticalMove(float max);
    float verticalMove = 0;
    // "x" and the speed as a plain decimal number.
    void UpdateTimeScaleText(float scale);
    std::string timeScaleText;
    // The speed label and the fast-speed countdown from the player's ads-free state and video time.
    void UpdateGameFastRemainTime();
    std::string remainGameTimeFastText;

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

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SkillCoolRoutine();
    engine::Routine GameFastCountdown(int seconds);
    void ShowSkillCool();
    void MoveView(float target);

    bool pausePanelShown = false;
    engine::RoutineHandle fastCountdown_;
};
