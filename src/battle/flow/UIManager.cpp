// The battle screen's state, buttons, scroll and the board's touch area.
#include "battle/flow/UIManager.h"

#include <algorithm>
#include <iterator>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopups.h"
#include "battle/flow/MergeManager.h"
#include "battle/flow/StageRounds.h"
#include "battle/flow/Tooltip.h"
#include "battle/units/CharacterSpirit.h"
#include "core/CoreLinks.h"
#include "core/GameManager.h"
#include "core/OptionManager.h"
#include "core/Popup.h"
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
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

namespace {

// Turns battle events into plain display state for the screen's widgets and passes button presses
// on to the battle controller or to popups. One number, verticalPos, places the view: the hand
// scroll and the view move write it in coroutines, and Update applies it once a frame, which also
// decides which deploy buttons show. Silver is watched the same way, while the damage meter is
// marked dirty and redrawn in LateUpdate. A minimised offer takes the next action press before the
// battle sees it. The battle controller is looked up at each use, because it may not exist.
BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

// No controller counts as not fighting, so callers need no null check of their own.
bool Fighting() {
    const BattleManager* battle = Battle();
    return battle && battle->isBattle();
}

float PointerY() {
    return engine::Input::mousePosition().y;
}

}  // namespace

// Both targets are optional and are placed by the same linear step from min to max. With min 100
// and max 500, p = 0.25 gives 100 + 400 * 0.25 = 200. p is not clamped here, so a value outside 0
// to 1 goes past the ends.
void UIManager::VerticalMove::SetPosition(float p) const {
    if (engine::GameObject* object = tr.get()) {
        engine::Transform* transform = object->transform();
        engine::Vector3 local = transform->localPosition();
        // Only y is replaced; the x and z read from the transform are written back as they were.
        local.y = min + (max - min) * p;
        transform->SetLocalPosition(local);
    }
    if (engine::GameObject* object = rt.get()) {
        if (engine::RectTransform* rect = object->rectTransform()) {
            const float anchorY = anchorMin + (anchorMax - anchorMin) * p;
            // Both anchors get the same point, so the rectangle is pinned to one height of its
            // parent and does not stretch with it.
            rect->SetAnchorMin({0.5f, anchorY});
            rect->SetAnchorMax({0.5f, anchorY});
            engine::Vector2 position = rect->anchoredPosition();
            position.y = min + (max - min) * p;
            rect->SetAnchoredPosition(position);
        }
    }
}

void UIManager::Awake() {
    engine::Singleton<UIManager>::Awake();
    // Armed once per screen: the first merchant opening rolls the stock, and MerchantShowComplete
    // disarms it.
    merchantInit = true;
    // An already assigned message component wins, then one on this object, and only then is one
    // added. ChargeCoinShow relies on this having run.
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
    // Only the summon price is filled in here; the extend price follows with ReadyBattle or
    // UpdateDeployCount.
    if (const BattleManager* battle = Battle())
        randomDeployCost = battle->sceneValues.deployCost;
    // The switch starts as the stored option says, not as the screen was drawn.
    autoSpiritEnabled =
        OptionManager::HasInstance() && OptionManager::Instance()->Get(OptionManager::Type::AUTO_SPIRIT);
    SelectDealTab(0);
    UpdateGameFastRemainTime();
}

void UIManager::Update() {
    BattleManager* battle = Battle();
    if (!battle)
        return;
    // An empty drawnVerticalPos_ means "draw again even if the position is the same". That is how
    // the first frame, a new stage type and a new camera offset get drawn. Without a battle the
    // method has already returned, so a pending draw waits for one.
    if (!drawnVerticalPos_ || *drawnVerticalPos_ != verticalPos) {
        drawnVerticalPos_ = verticalPos;
        ApplyScroll(verticalPos);
    }
    const int silver = battle->hasSilver.Value();
    // The first pass always applies, because the watched value starts empty; after that only a
    // change of silver does.
    if (!watchedSilver_ || *watchedSilver_ != silver) {
        watchedSilver_ = silver;
        ApplySilver(silver);
    }
}

void UIManager::LateUpdate() {
    // Many hits a frame change the meter; its rows are drawn once.
    if (dealListDirty_) {
        // The flag is cleared whether or not the list widget exists. The rows themselves stay in
        // dealRows.
        dealListDirty_ = false;
        if (DamageList* list = dealList.get())
            list->UpdateList(dealRows);
    }
    if (damageListDirty_) {
        damageListDirty_ = false;
        if (DamageList* list = damageList.get())
            list->UpdateList(damageRows);
    }
}

void UIManager::ApplyScroll(float x) {
    for (const VerticalMove& mover : verticalMoveTargets)
        mover.SetPosition(x);
    BattleManager* battle = Battle();
    // The round loop relies on the fight lists this rebuilds, so it runs on every scroll.
    const bool canStart = battle && battle->CanStartBattle();
    const bool fighting = Fighting();
    // CanStartBattle was called above, outside this condition, so a fight or a scrolled view
    // cannot short-circuit it away. The exact comparison with 0 works because the scroll and the
    // view move both end by writing the end value itself, not a sum of frame steps.
    topBattleButtonShown = canStart && !fighting && x == 0.0f;
    // Merge and sort show as soon as the view leaves the fight position, not only at the deploy
    // end: 0.01 is enough.
    mergeButtonShown = !fighting && x > 0.0f;
    sortButtonShown = mergeButtonShown;
    const DungeonType type = battle ? battle->currentDungeonType : DungeonType::None;
    // Other battle types leave these two flags alone; UpdateStageInfo has already set them to
    // false.
    if (type == DungeonType::Gold || type == DungeonType::Artifact) {
        smeltButtonShown = mergeButtonShown;
        merchantButtonShown = mergeButtonShown;
    }
}

void UIManager::ApplySilver(int silver) {
    const BattleManager* battle = Battle();
    if (!battle)
        return;
    // Silver equal to the price is enough: with a cost of 10, 10 silver enables the button and 9
    // does not.
    summonEnabled = silver >= battle->sceneValues.deployCost;
    extendEnabled = silver >= battle->GetAddDeployCost();
    // The extend price turns red as soon as the silver drops below it.
    addDeployCostAffordable = extendEnabled;
}

// ---- Buttons ----

bool UIManager::RestoreWaitPopup() {
    if (!IsWaitPopup())
        return false;
    ShowPopup();
    return true;
}

// A press that restores the offer is used up by it: the action does not run, and the player has to
// press again once the offer is dealt with.
void UIManager::ForwardAction(void (BattleManager::*action)()) {
    if (RestoreWaitPopup())
        return;
    if (BattleManager* battle = Battle())
        (battle->*action)();
}

void UIManager::ClickCreateCharacter() {
    ForwardAction(&BattleManager::RandomDeploy);
}

// Not sent through ForwardAction because the result matters: the view goes to the field only when
// StartBattle returns true, so a refused start leaves the player on the deploy view.
void UIManager::ClickBattle() {
    if (RestoreWaitPopup())
        return;
    BattleManager* battle = Battle();
    if (battle && battle->StartBattle())
        MoveView(0.0f);
}

void UIManager::ClickAutoMerge() {
    ForwardAction(&BattleManager::AutoMerge);
}

void UIManager::ClickSort() {
    ForwardAction(&BattleManager::SortDeployGrid);
}

void UIManager::ClickExtend() {
    ForwardAction(&BattleManager::AddDeployCount);
}

// Gold reads the row of round 1 whatever the current round is, while the other branch follows the
// current round, so its costs and tiers can differ from round to round. The result can be null,
// and both callers check it before use.
const StageInfo* UIManager::DungeonRow() const {
    const BattleManager* battle = Battle();
    if (!battle)
        return nullptr;
    const DungeonType type = battle->currentDungeonType;
    if (type == DungeonType::Gold)
        return StageRounds::Row(type, battle->currentBattleType, 0, battle->currentStage, 1).row;
    return StageRounds::Row(DungeonType::Artifact, battle->currentBattleType, 0, battle->currentStage,
                            battle->currentRound)
        .row;
}

void UIManager::ClickSmelt() {
    if (RestoreWaitPopup())
        return;
    BattleManager* battle = Battle();
    // The row is looked up before anything is paid, so a missing row costs no silver.
    const StageInfo* row = DungeonRow();
    if (!battle || !row)
        return;
    int cost = 0;
    // The smelt price is a field of each dungeon's own row type, hence the casts, while the tier
    // is read from the shared base. A row of neither type leaves the cost at 0.
    if (const auto* gold = dynamic_cast<const DungeonGoldInfo*>(row))
        cost = gold->smelt_cost;
    else if (const auto* ruin = dynamic_cast<const DungeonRuinInfo*>(row))
        cost = ruin->smelt_cost;
    // Too little silver does nothing and says nothing.
    if (!battle->UseCoin(cost))
        return;
    BattlePopups::Offer offer;
    offer.type = RoundBonusType::Smelt;
    offer.tier = row->smelt_tier;
    BattlePopups::Current().OpenOffer(offer);
}

// Unlike smelting, opening takes no silver. merchantInit is only read here; it stays set until
// MerchantShowComplete is called, so the opening itself does not use up the roll.
void UIManager::ClickMerchant() {
    if (RestoreWaitPopup())
        return;
    const StageInfo* row = DungeonRow();
    if (!row)
        return;
    BattlePopups::Offer offer;
    offer.type = RoundBonusType::Merchant;
    offer.tier = row->merchant_tier;
    offer.showRefresh = true;
    // The stock is rolled only on the first opening in the battle.
    offer.rollStock = merchantInit;
    BattlePopups::Current().OpenOffer(offer);
}

void UIManager::ClickGiveUp() {
    // The answer arrives after this method has returned, so the battle is looked up again at that
    // moment. The lambda captures nothing and does not depend on this screen still being there.
    auto giveUp = [](bool isYes) {
        if (isYes && BattleManager::HasInstance())
            BattleManager::Instance()->GiveUp();
    };
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->Message(TextManager::Get("Message/AskGiveUpBattle"), true, giveUp, nullptr);
        return;
    }
    // With no popup manager there is nobody to ask, and the press counts as a yes.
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

void UIManager::ClickAutoSpirit() {
    const bool on =
        !(OptionManager::HasInstance() && OptionManager::Instance()->Get(OptionManager::Type::AUTO_SPIRIT));
    OptionManager::Instance()->Set(OptionManager::Type::AUTO_SPIRIT, on);
    autoSpiritEnabled = on;
}

// The shown flag flips at once, while the panel's size takes damageListShowDuration to follow.
void UIManager::ClickDamageShow() {
    damageListShown = true;
    TweenMeter(damageListSizeShow);
}

void UIManager::ClickDamageHide() {
    damageListShown = false;
    TweenMeter(damageListSizeHide);
}

void UIManager::TweenMeter(engine::Vector2 size) {
    // Opening and closing in quick succession would otherwise leave two tweens writing the same
    // size.
    if (meterTween_.IsActive())
        meterTween_.Kill();
    engine::GameObject* panel = damageListRT.get();
    if (!panel || !panel->rectTransform())
        return;
    meterTween_ = engine::TweenShortcuts::SizeDelta(panel->rectTransform(), size, damageListShowDuration);
}

void UIManager::SelectDealTab(int index) {
    // Any index other than 1 selects the dealt tab, so -1 or 2 ends up as 0.
    dealTabIndex = index == 1 ? 1 : 0;
}

// ---- The board's touch area ----

void UIManager::PointerDown() {
    BattleManager* battle = Battle();
    // The board is asked first, and only outside a fight. When it takes the touch, no scroll
    // starts, so dragging a unit does not move the view as well.
    if (battle && !battle->isBattle() && battle->Merge && battle->Merge->PointerDown())
        return;
    // A view move carries the screen to its place; a hand scroll would fight it.
    if (isMovingView())
        return;
    // An earlier scroll may still be settling towards an end. It is stopped so that only one
    // routine moves the view, and the new one goes on from the current position.
    if (handScroll_.IsRunning())
        StopRoutine(handScroll_);
    handScroll_ = StartRoutine(HandScroll());
}

void UIManager::PointerUp() {
    if (BattleManager* battle = Battle(); battle && battle->Merge)
        battle->Merge->PointerUp();
    // This only lowers the flag; HandScroll is not stopped, because it still has to carry the view
    // to the nearer end.
    isCheckDrag = false;
}

engine::Routine UIManager::HandScroll() {
    isCheckDrag = true;
    const float start = PointerY();
    while (isCheckDrag) {
        // The start stays put: a finger held still away from it keeps scrolling at a steady rate.
        verticalPos += (PointerY() - start) / verticalMoveMax;
        // Passing an end finishes the drag even with the finger still down; scrolling back needs a
        // new touch.
        if (verticalPos < 0.0f) {
            verticalPos = 0.0f;
            break;
        }
        if (verticalPos > 1.0f) {
            verticalPos = 1.0f;
            break;
        }
        co_await engine::EndOfFrame();
    }
    isCheckDrag = false;
    // A view let go between the ends drifts to one at one unit per second: from 0.4 it falls to 0,
    // from exactly 0.5 it rises to 1.
    while (verticalPos > 0.0f && verticalPos < 1.0f) {
        co_await engine::EndOfFrame();
        const float step = engine::Time::deltaTime();
        verticalPos += verticalPos < 0.5f ? -step : step;
    }
    // The last step usually overshoots, for example to 1.01. The clamp puts the view exactly on
    // the end, which the button checks in ApplyScroll need.
    verticalPos = std::clamp(verticalPos, 0.0f, 1.0f);
    handScroll_.Reset();
}

// ---- What the battle shows ----

void UIManager::ShowRound(int current, int last) {
    currentRound = current;
    lastRound = last;
    roundInfoText = ExtensionMethods::FormatPlaces(TextManager::Get("Battle/Message/Top/CurrentRound"),
                                                   {std::to_string(current), std::to_string(last)});
}

void UIManager::UpdateStageInfo() {
    // The type comes from the game manager, so the read-outs are set even when no battle exists
    // yet; only the smelt price needs the battle.
    const DungeonType type =
        GameManager::HasInstance() ? GameManager::Instance()->CurrentDungeonType : DungeonType::None;
    lifeShown = type == DungeonType::Stage;
    remainTimeShown = type == DungeonType::Gold;
    bossHpShown = type == DungeonType::Artifact;
    smeltButtonShown = false;
    merchantButtonShown = false;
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
        // This is the price of the round at the time of the call; a later round needs another
        // call.
        StageRounds::Found row =
            StageRounds::Row(type, battle->currentBattleType, 0, battle->currentStage, battle->currentRound);
        if (const auto* ruin = dynamic_cast<const DungeonRuinInfo*>(row.row))
            smeltCost = ruin->smelt_cost;
    }
    // The smelt and merchant buttons come back through the scroll handler.
    drawnVerticalPos_.reset();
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
        // The silver watch reacts only to a change of silver. A new extend price with the same
        // silver would go unnoticed there, so the check is repeated here.
        addDeployCost = battle->GetAddDeployCost();
        addDeployCostAffordable = battle->hasSilver.Value() >= addDeployCost;
        extendEnabled = addDeployCostAffordable;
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
    // A negative count is treated like 0: hidden and with empty text.
    highRateSummonShown = count > 0;
    highRateSummonText = count > 0 ? "RatingUp : " + std::to_string(count) : std::string();
}

void UIManager::UpdateBossHP(int current, int max) {
    // The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0. A
    // max of 0 or less gives an empty bar instead of a division by zero.
    bossHpFill = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    bossHpText = ExtensionMethods::ToProgressText(current, max);
}

// Keeps its own sorted copy and only marks it, so of several calls in one frame the last is drawn.
// The stable sort stops units with equal totals from swapping places between redraws.
void UIManager::UpdateDealList(const std::vector<DamageList::Data>& rows) {
    dealRows = rows;
    std::stable_sort(dealRows.begin(), dealRows.end(),
                     [](const DamageList::Data& a, const DamageList::Data& b) { return a.deal > b.deal; });
    dealListDirty_ = true;
}

// Works like UpdateDealList but orders by damage taken, with its own rows and flag, so one list
// can be redrawn without the other.
void UIManager::UpdateDamageList(const std::vector<DamageList::Data>& rows) {
    damageRows = rows;
    std::stable_sort(
        damageRows.begin(), damageRows.end(),
        [](const DamageList::Data& a, const DamageList::Data& b) { return a.damage > b.damage; });
    damageListDirty_ = true;
}

void UIManager::SetSpiritAttack(std::optional<SpiritAttackListData> attack) {
    spiritAttack = std::move(attack);
}

void UIManager::StartBattle() {
    // Once the flag is set, later fights return here, so a cool-down still running from an earlier
    // round is not reset to zero. A fight without a spirit attack leaves the flag unset for a
    // later one.
    if (isSkillCoolDown || !spiritAttack)
        return;
    isSkillCoolDown = true;
    skillCurrentCool = 0;
    skillCoolFill = 0;
    skillCoolText.clear();
    topBattleButtonShown = false;
}

void UIManager::ScreenDown(std::function<void()> action) {
    // Stored before the move starts, so it is in place whenever the view arrives. It replaces any
    // action stored earlier.
    downCallback = std::move(action);
    MoveView(1.0f);
}

void UIManager::ScreenUp() {
    MoveView(0.0f);
}

// The one way to start a view move. It stops the hand scroll and any older move first, because two
// routines writing verticalPos would pull against each other.
void UIManager::MoveView(float target) {
    if (handScroll_.IsRunning())
        StopRoutine(handScroll_);
    // A stopped HandScroll cannot lower this flag itself.
    isCheckDrag = false;
    if (moveRoutine_.IsRunning())
        StopRoutine(moveRoutine_);
    moveRoutine_ = StartRoutine(ViewMove(target));
}

// Moves one unit per second, so a full swing takes about a second and a start at 0.25 reaches 1 in
// about 0.75. Only an upward or already finished move advances the guide and lifts the input
// block. A view already at its target skips both loops and takes that second path without waiting
// a frame.
engine::Routine UIManager::ViewMove(float target) {
    if (verticalPos > target) {
        while (verticalPos > target) {
            verticalPos -= engine::Time::deltaTime();
            co_await engine::EndOfFrame();
        }
        verticalPos = target;
        // The handle is cleared before the callback. If the action starts another move, MoveView
        // would otherwise stop the very routine that is running the action, and a later reset
        // would wipe the new move's handle.
        moveRoutine_.Reset();
        RunDownCallback();
        co_return;
    }
    while (verticalPos < target) {
        verticalPos += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    verticalPos = target;
    moveRoutine_.Reset();
    CoreLinks& links = CoreLinks::Current();
    if (links.HasGuide())
        links.GuideBattleNextStep();
    // Arriving at the deploy view lifts the input blocker the scene switch or the round left.
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Block(false);
    RunDownCallback();
}

void UIManager::RunDownCallback() {
    if (!downCallback)
        return;
    const std::function<void()> action = downCallback;
    action();
}

void UIManager::UpdateVerticalMove(float max) {
    verticalMove = max;
    if (!verticalMoveTargets.empty())
        verticalMoveTargets.front().SetMax(max);
    // The position has not changed, only where it leads, so Update would skip the redraw without
    // this.
    drawnVerticalPos_.reset();
}

void UIManager::UpdateTimeScaleText(float scale) {
    timeScaleText = "x" + ExtensionMethods::ToFloatText(scale);
}

void UIManager::UpdateGameFastRemainTime() {
    BattleManager* battle = Battle();
    DataManager* store = DataManager::Current();
    const ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    const RouletteData* roulette = store ? store->GetTable<RouletteData>() : nullptr;
    // Any old countdown goes first, so at most one writes the text, whichever branch follows.
    if (fastCountdown_.IsRunning())
        StopRoutine(fastCountdown_);
    // An ads-free player has no time limit: the speed label is refreshed and no countdown is
    // shown.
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
    // No fast time is left, so the battle goes back to the first speed step.
    if (battle)
        battle->SetCurrentTimeScaleIdx(0);
    remainGameTimeFastText.clear();
}

engine::Routine UIManager::GameFastCountdown(int seconds) {
    // Real time: neither the pause nor the game speed slows the offer's clock. The mark steps by whole
    // seconds, so a slow frame does not stretch the countdown.
    remainGameTimeFastText = Util::GetTimeHourString(seconds);
    double mark = engine::Time::realtimeSinceStartup();
    while (seconds > 0) {
        co_await engine::EndOfFrame();
        if (engine::Time::realtimeSinceStartup() - mark < 1.0)
            continue;
        // The mark moves one second, not to the current time. If a frame arrives 2.5 seconds late,
        // this frame and the next each take one second off, and the remaining 0.5 counts towards
        // the third.
        mark += 1.0;
        --seconds;
        remainGameTimeFastText = Util::GetTimeHourString(seconds);
    }
    // Cleared first, because the call below stops whatever this handle still holds, which would be
    // this routine. That call reads the remaining time afresh: it either drops the speed or starts
    // a new countdown.
    fastCountdown_.Reset();
    UpdateGameFastRemainTime();
}

// ---- The spirit skill button ----

void UIManager::SkillCool() {
    if (BattleManager::HasInstance()) {
        const CharacterSpirit* spirit = BattleManager::Instance()->spirit;
        // Without an active skill row the previous cooltime stays in use.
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
        // Time between fights does not count, so a cool-down stands still on the deploy view and
        // goes on in the next fight.
        if (!Fighting())
            continue;
        skillCurrentCool -= engine::Time::deltaTime();
        if (skillCurrentCool > 0) {
            ShowSkillCool();
            continue;
        }
        // The last step usually goes below zero; setting 0 keeps a negative fill or text off the
        // button and ends the loop.
        skillCurrentCool = 0;
        skillCoolFill = 0;
        skillCoolText.clear();
        // The guide step is reported when the cool-down runs out, not when the skill is used.
        if (BattleManager::HasInstance())
            BattleManager::Instance()->AdvanceGuide(MissionType::Spirit_Skill_Use, 3);
    }
}

void UIManager::ShowSkillCool() {
    // With a cooltime of 8 and 2 seconds left the fill is 0.25 and the text "2.00". A cooltime of
    // 0 gives an empty fill instead of a division by zero.
    skillCoolFill = skillCoolTime > 0 ? skillCurrentCool / skillCoolTime : 0.0f;
    // Every frame of a cool-down: the format is compiled in, and the text's storage is reused.
    skillCoolText.clear();
    fmt::format_to(std::back_inserter(skillCoolText), FMT_COMPILE("{:.2f}"), skillCurrentCool);
}

void UIManager::ChargeCoinShow(int amount) {
    if (simpleMessage)
        simpleMessage->Show(fmt::format("+{}", amount));
}

// ---- The sell area ----

engine::Rect UIManager::GetTrashRect() const {
    // Without an area the rectangle is empty, with zero size.
    engine::GameObject* area = trashTransform.get();
    if (!area || !area->rectTransform())
        return {};
    // Pending layout changes are applied first, so the area is measured where it will be drawn,
    // even if it was shown or moved this frame.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect screen = engine::Canvas::ScreenRectOf(*area->rectTransform());
    // Only the corner is converted; width and height are passed on unchanged.
    const engine::Vector2 corner = ExtensionMethods::ViewToScreen({screen.x, screen.y});
    return {corner.x, corner.y, screen.width, screen.height};
}

void UIManager::ShowTrash(bool show) {
    trashShown = show;
    if (engine::GameObject* area = trashTransform.get())
        area->SetActive(show);
}

void UIManager::SetTrashValue(int value) {
    // Zero or a negative value clears the text, so no price is shown.
    trashText = value > 0 ? TextManager::Get("Common/Battle/Unsummon/Silver") + " " + std::to_string(value)
                          : std::string();
}

// ---- The tooltip ----

void UIManager::ShowTooltip(Character& unit) {
    // This and the other overloads activate the object before filling it, and do nothing when
    // there is no tooltip.
    if (Tooltip* view = tooltip.get()) {
        view->gameObject()->SetActive(true);
        view->SetData(unit);
    }
}

void UIManager::ShowTooltip(const Equipment::Data& item) {
    if (Tooltip* view = tooltip.get()) {
        view->gameObject()->SetActive(true);
        view->SetData(item);
    }
}

void UIManager::ShowTooltip(const CostItem::Data& item) {
    if (Tooltip* view = tooltip.get()) {
        view->gameObject()->SetActive(true);
        view->SetData(item);
    }
}

void UIManager::ShowTooltip(const SpiritListData& spirit) {
    if (Tooltip* view = tooltip.get()) {
        view->gameObject()->SetActive(true);
        view->SetData(spirit);
    }
}

void UIManager::CloseTooltip() {
    if (Tooltip* view = tooltip.get()) {
        // The reverse of showing: the tooltip closes itself while its object is still active, and
        // then the object is hidden.
        view->Close();
        view->gameObject()->SetActive(false);
    }
}

// ---- The minimised between-round offer ----

void UIManager::MinimizePopup(Popup* popup, RoundBonusType type) {
    waitPopupShown = true;
    waitPopup = popup;
    // The popup is only deactivated, so the offer keeps its contents until ShowPopup brings it
    // back.
    if (popup)
        popup->gameObject()->SetActive(false);
    switch (type) {
        case RoundBonusType::Smelt:
            waitPopupText = TextManager::Get("Smelt/Title");
            break;
        case RoundBonusType::Deal:
            waitPopupText = TextManager::Get("Deal/Title");
            break;
        case RoundBonusType::Merchant:
            waitPopupText = TextManager::Get("Merchant/Title");
            break;
        default:
            // An offer type without a title clears the text, so the marker does not keep the title
            // of an earlier offer.
            waitPopupText.clear();
            break;
    }
}

void UIManager::ShowPopup() {
    waitPopupShown = false;
    if (Popup* popup = waitPopup.get()) {
        popup->gameObject()->SetActive(true);
        popup->ReturnMinimize();
    }
    // Dropping the reference makes IsWaitPopup false, so the next action press reaches the battle
    // again.
    waitPopup.reset();
}

void UIManager::MerchantShowComplete() {
    merchantInit = false;
}
