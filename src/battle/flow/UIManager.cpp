// The battle screen's state and buttons.
#include "battle/flow/UIManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/StageRounds.h"
#include "battle/units/CharacterSpirit.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SimpleMessage.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/RouletteData.h"
#include "data/player/ShopData.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/EconomyEnums.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

}  // namespace

void UIManager::Awake() {
    engine::Singleton<UIManager>::Awake();
    if (!simpleMessage)
        simpleMessage = GetComponent<SimpleMessage>();
    if (!simpleMessage)
        simpleMessage = gameObject()->AddComponent<SimpleMessage>();
}

void UIManager::Start() {
    if (GameManager::HasInstance()) {
        const GameManager* game = GameManager::Instance();
        chapterDifficultyText = ExtensionMethods::FormatPlaces(
            ChapterFormat, {std::to_string(game->CurrentChapter), std::to_string(game->CurrentStage)});
    }
    if (const BattleManager* battle = Battle())
        randomDeployCost = battle->sceneValues.deployCost;
    UpdateGameFastRemainTime();
}

// ---- Buttons ----

void UIManager::ClickCreateCharacter() {
    if (BattleManager* battle = Battle())
        battle->RandomDeploy();
}

void UIManager::ClickBattle() {
    BattleManager* battle = Battle();
    if (battle && battle->StartBattle())
        MoveView(0.0f);
}

void UIManager::ClickGiveUp() {
    auto giveUp = [](bool isYes) {
        if (isYes && BattleManager::HasInstance())
            BattleManager::Instance()->GiveUp();
    };
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Message(TextManager::Get("Message/AskGiveUpBattle"), true, giveUp, nullptr);
        return;
    }
    giveUp(true);
}

void UIManager::ClickPause() {
    pausePanelShown = true;
    if (BattleManager* battle = Battle())
        battle->Pause(true);
}

void UIManager::ClickResume() {
    pausePanelShown = false;
    if (BattleManager* battle = Battle())
        battle->Pause(false);
}

void UIManager::ClickFast() {
    if (BattleManager* battle = Battle())
        battle->ToggleFast();
}

// ---- What the battle shows ----

void UIManager::ShowRound(int current, int last) {
    currentRound = current;
    lastRound = last;
    roundInfoText = ExtensionMethods::FormatPlaces(TextManager::Get("Battle/Message/Top/CurrentRound"),
                                                   {std::to_string(current), std::to_string(last)});
}

void UIManager::UpdateStageInfo() {
    const DungeonType type =
        GameManager::HasInstance() ? GameManager::Instance()->CurrentDungeonType : DungeonType::None;
    lifeShown = type == DungeonType::Stage;
    remainTimeShown = type == DungeonType::Gold;
    bossHpShown = type == DungeonType::Artifact;
    smeltCost = 0;
    const BattleManager* battle = Battle();
    if (!battle)
        return;
    if (type == DungeonType::Gold) {
        StageRounds::Found row =
            StageRounds::Row(type, battle->currentBattleType, 0, battle->currentStage, 1);
        if (const auto* gold = dynamic_cast<const DungeonGoldInfo*>(row.row))
            smeltCost = gold->smelt_cost;
    } else if (type == DungeonType::Artifact) {
        StageRounds::Found row =
            StageRounds::Row(type, battle->currentBattleType, 0, battle->currentStage, battle->currentRound);
        if (const auto* ruin = dynamic_cast<const DungeonRuinInfo*>(row.row))
            smeltCost = ruin->smelt_cost;
    }
}

void UIManager::ReadyBattle() {
    if (const BattleManager* battle = Battle()) {
        randomDeployCost = battle->sceneValues.deployCost;
        addDeployCost = battle->GetAddDeployCost();
    }
}

void UIManager::UpdateDeployCount(int current, int max) {
    currentDeployCountText = ExtensionMethods::ToProgressText(current, max);
    if (const BattleManager* battle = Battle()) {
        addDeployCost = battle->GetAddDeployCost();
        addDeployCostAffordable = battle->hasSilver.Value() >= addDeployCost;
    }
}

void UIManager::UpdateRemainLife(int lives) {
    remainLife = lives;
}

void UIManager::UpdateRemainTime(int seconds) {
    remainTimeShown = true;
    remainTime = seconds;
    remainTimeText = Util::GetTimeString(seconds);
}

void UIManager::UpdateHighRateSummonCount(int count) {
    highRateSummonShown = count > 0;
    highRateSummonText = count > 0 ? "RatingUp : " + std::to_string(count) : std::string();
}

void UIManager::UpdateBossHP(int current, int max) {
    bossHpFill = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    bossHpText = ExtensionMethods::ToProgressText(current, max);
}

void UIManager::UpdateDealList(const std::vector<DamageList::Data>& rows) {
    dealRows = rows;
    std::stable_sort(dealRows.begin(), dealRows.end(),
                     [](const DamageList::Data& a, const DamageList::Data& b) { return a.deal > b.deal; });
}

void UIManager::UpdateDamageList(const std::vector<DamageList::Data>& rows) {
    damageRows = rows;
    std::stable_sort(
        damageRows.begin(), damageRows.end(),
        [](const DamageList::Data& a, const DamageList::Data& b) { return a.damage > b.damage; });
}

void UIManager::SetSpiritAttack(std::optional<SpiritAttackListData> attack) {
    spiritAttack = std::move(attack);
}

void UIManager::StartBattle() {
    if (isSkillCoolDown || !spiritAttack)
        return;
    isSkillCoolDown = true;
    skillCurrentCool = 0;
    skillCoolFill = 0;
    skillCoolText.clear();
}

void UIManager::ScreenDown(std::function<void()> action) {
    downCallback = std::move(action);
    MoveView(1.0f);
}

void UIManager::ScreenUp() {
    MoveView(0.0f);
}

void UIManager::MoveView(float target) {
    const bool down = target >= verticalPos;
    verticalPos = target;
    // Arriving at the deploy view lifts the input blocker the scene switch left.
    if (down && PopupManager::HasInstance())
        PopupManager::Instance()->Block(false);
    if (downCallback) {
        // A copy: the action may hand the screen a new one.
        const std::function<void()> action = downCallback;
        action();
    }
}

void UIManager::UpdateVerticalMove(float max) {
    verticalMove = max;
}

void UIManager::UpdateTimeScaleText(float scale) {
    timeScaleText = "x" + ExtensionMethods::ToFloatText(scale);
}

void UIManager::UpdateGameFastRemainTime() {
    BattleManager* battle = Battle();
    DataManager* store = DataManager::Current();
    const ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    const RouletteData* roulette = store ? store->GetTable<RouletteData>() : nullptr;
    if (fastCountdown_.IsRunning())
        StopRoutine(fastCountdown_);
    if (shop && shop->IsAdsFree()) {
        if (battle)
            UpdateTimeScaleText(battle->CurrentGameTimeScale());
        remainGameTimeFastText.clear();
        return;
    }
    const int remain = roulette ? roulette->GetGameFastRemainTime() : 0;
    if (remain > 0) {
        if (battle)
            UpdateTimeScaleText(battle->CurrentGameTimeScale());
        fastCountdown_ = StartRoutine(GameFastCountdown(remain));
        return;
    }
    if (battle)
        battle->SetCurrentTimeScaleIdx(0);
    remainGameTimeFastText.clear();
}

engine::Routine UIManager::GameFastCountdown(int seconds) {
    // Real time: neither the pause nor the game speed slows the offer's clock.
    while (seconds > 0) {
        remainGameTimeFastText = Util::GetTimeHourString(seconds);
        co_await engine::WaitRealtime(1.0f);
        --seconds;
    }
    fastCountdown_.Reset();
    UpdateGameFastRemainTime();
}

// ---- The spirit skill button ----

void UIManager::SkillCool() {
    if (BattleManager::HasInstance()) {
        const CharacterSpirit* spirit = BattleManager::Instance()->spirit;
        if (spirit && spirit->active && spirit->active->info)
            skillCoolTime = spirit->active->info->cooltime;
    }
    skillCurrentCool = skillCoolTime;
    ShowSkillCool();
    StartRoutine(SkillCoolRoutine());
}

engine::Routine UIManager::SkillCoolRoutine() {
    while (skillCurrentCool > 0) {
        co_await engine::NextFrame();
        const bool fighting = BattleManager::HasInstance() && BattleManager::Instance()->isBattle();
        if (!fighting)
            continue;
        skillCurrentCool -= engine::Time::deltaTime();
        if (skillCurrentCool > 0) {
            ShowSkillCool();
            continue;
        }
        skillCurrentCool = 0;
        skillCoolFill = 0;
        skillCoolText.clear();
        if (BattleManager::HasInstance())
            BattleManager::Instance()->AdvanceGuide(MissionType::Spirit_Skill_Use, 3);
    }
}

void UIManager::ShowSkillCool() {
    skillCoolFill = skillCoolTime > 0 ? skillCurrentCool / skillCoolTime : 0.0f;
    skillCoolText = fmt::format("{:.2f}", skillCurrentCool);
}

void UIManager::ChargeCoinShow(int amount) {
    if (simpleMessage)
        simpleMessage->Show(fmt::format("+{}", amount));
}
