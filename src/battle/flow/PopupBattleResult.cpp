// The end of a battle.
#include "battle/flow/PopupBattleResult.h"

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/LastData.h"
#include "battle/flow/StageRounds.h"
#include "core/ADManager.h"
#include "core/ButtonUtil.h"
#include "core/CoreLinks.h"
#include "core/CostList.h"
#include "core/CustomSceneManager.h"
#include "core/DataHandler.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/RewardLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Shows how a battle ended and turns the player's answer into leaving or replaying. SetData and
// SetExpDungeonData each begin a new showing: they raise shownCount_, clear answered_ and stop the
// former countdown before they switch the parts on or off. The button handlers then go through
// answered_, so one showing leads to one outcome, even when a video finishes late. The resume file
// is deleted on a win or an experience tally at once, but after a defeat not until an answer is
// taken.
constexpr engine::Vector2 kPanelSize{920.0f, 1180.0f};
constexpr const char* kLackTicketKey = "Common/Notify/Lack/Ticket";

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

// The running battle's type wins; without a battle the type kept by GameManager is used, so the
// ticket kind can still be worked out.
DungeonType BattleDungeonType() {
    if (const BattleManager* battle = Battle())
        return battle->currentDungeonType;
    return GameManager::HasInstance() ? GameManager::Instance()->CurrentDungeonType : DungeonType::None;
}

CoinData* Coins() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<CoinData>() : nullptr;
}

void Show(const engine::ObjectRef<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.get())
        object->SetActive(shown);
}

void ShowButton(const engine::ObjectRef<ButtonUtil>& button, bool shown) {
    if (ButtonUtil* view = button.get())
        view->gameObject()->SetActive(shown);
}

void ForgetResumeFile() {
    DataHandler::DeleteData(LastData::fileName);
}

}  // namespace

CostItem::Data PopupBattleResult::Ticket() {
    return CostItem::Data(StageRounds::TicketOf(BattleDungeonType()), 1);
}

// Chapter 2, stage 5, round 3 give the type name followed by "_2_5_3"; without a battle the type
// name stands alone.
std::string PopupBattleResult::RetryPlacement() {
    const BattleManager* battle = Battle();
    if (!battle)
        return EnumNames::ToString(BattleDungeonType());
    return EnumNames::ToString(battle->currentDungeonType) + "_" + std::to_string(battle->currentChapter) +
           "_" + std::to_string(battle->currentStage) + "_" + std::to_string(battle->currentRound);
}

void PopupBattleResult::SetData(bool isWin, int life, const std::vector<CostItem::Data>& given, int defeats) {
    // Raised on every showing so that a video started under an earlier result no longer matches
    // when it reports back.
    ++shownCount_;
    answered_ = false;
    // A countdown left over from an earlier result would otherwise go on and hide the retry offer
    // of this one.
    StopRoutine(countdown_);
    Show(expObj, false);
    Show(win, isWin);
    Show(lose, !isWin);
    std::string sound;
    if (isWin) {
        // A won battle has nothing to resume. A defeat keeps the file here, because the player has
        // not yet chosen between exit and retry.
        ForgetResumeFile();
        sound = winSoundPath;
        Show(retryObj, false);
    } else {
        rewards = given;
        sound = loseSoundPath;
        ShowRetry(defeats);
    }
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlayEffect(sound);
    ShowRewards(given);
    if (engine::Text* flag = flagText.get())
        flag->SetText("life : " + std::to_string(life));
    // Kept for ClickExit, which pays it only while the lose banner is active; after a win the
    // stored list is not paid from there.
    rewards = given;
    CoreLinks& links = CoreLinks::Current();
    // The guide moves on only from step 14 of this one mission, whether the battle was won or
    // lost.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Dungeon_Clear_1 &&
        links.GuideStep() == 14)
        links.GuideNextStep();
    // The ticket depends on the dungeon type, so the icon is set on each showing and not in the
    // template.
    if (engine::Image* icon = ticketImage.get())
        icon->SetSprite(Ticket().GetIconPath(false));
}

// Shows the round tally in place of both banners and offers no retry. The given list is displayed
// but not stored in rewards; with the lose banner hidden, ClickExit pays nothing for this result.
void PopupBattleResult::SetExpDungeonData(int winRound, int loseRound,
                                          const std::vector<CostItem::Data>& given) {
    ++shownCount_;
    answered_ = false;
    StopRoutine(countdown_);
    Show(win, false);
    Show(lose, false);
    Show(retryObj, false);
    Show(expObj, true);
    if (engine::Text* tally = expResultText.get())
        tally->SetText(ExtensionMethods::FormatPlaces(TextManager::Get("DungeonBreak/Result/Round"),
                                                      {std::to_string(winRound), std::to_string(loseRound)}));
    ShowRewards(given);
    ForgetResumeFile();
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlayEffect(winSoundPath);
}

// An empty list hides the whole grid, and its old entries are left as they were until the next
// non-empty list replaces them.
void PopupBattleResult::ShowRewards(const std::vector<CostItem::Data>& shown) {
    CostList* list = rewardList.get();
    if (!list)
        return;
    list->gameObject()->SetActive(!shown.empty());
    if (!shown.empty())
        list->UpdateList(shown);
}

// The first defeat offers both buttons, with the ticket button disabled when the player has no
// ticket. The second offers the ticket button alone, and only to a player who holds one. From the
// third on there is no offer and no countdown.
void PopupBattleResult::ShowRetry(int defeats) {
    const CoinData* coins = Coins();
    const bool hasTicket = coins && coins->GetValue(Ticket().itemType) >= 1;
    const bool offered = defeats == 1 || (defeats == 2 && hasTicket);
    Show(retryObj, offered);
    if (!offered)
        return;
    ShowButton(loseRetryButton, true);
    ShowButton(loseRetryButtonAD, defeats == 1);
    if (ButtonUtil* ticket = loseRetryButton.get()) {
        if (hasTicket)
            ticket->Enable();
        else
            ticket->Disable();
    }
    countdown_ = StartRoutine(Countdown());
}

// Counts the retry offer down and then hides it. From 10 the loop waits eleven times, since 0
// still gets its own second; the -1 written after the last wait is cleared at once. Running out
// does not set answered_, so exit stays available.
engine::Routine PopupBattleResult::Countdown() {
    int left = retryCount;
    auto show = [this](int n) {
        if (engine::Text* count = retryCountText.get())
            count->SetText(std::to_string(n));
    };
    show(left);
    while (left >= 0 && gameObject()->activeInHierarchy()) {
        co_await engine::Wait(1.0f);
        --left;
        show(left);
    }
    // When the popup was hidden during the wait, the routine ends without touching the retry
    // parts.
    if (!gameObject()->activeInHierarchy())
        co_return;
    if (engine::Text* count = retryCountText.get())
        count->SetText("");
    Show(retryObj, false);
}

// Gives true to the first caller and false to later ones, until SetData or SetExpDungeonData
// clears the flag.
bool PopupBattleResult::TakeAnswer() {
    if (answered_)
        return false;
    answered_ = true;
    return true;
}

void PopupBattleResult::ClickExit() {
    if (!TakeAnswer())
        return;
    // The banner's state and the dungeon type are read before Close, so the payment below does not
    // depend on what closing changes.
    const bool consolation = !rewards.empty() && lose && lose->activeSelf();
    const DungeonType type = BattleDungeonType();
    Close();
    if (consolation) {
        // A stage defeat charges the rewards straight to the player's data; the other dungeon
        // types hand them to the battle as a reward log along with the result "2".
        if (type == DungeonType::Stage) {
            if (DataManager* store = DataManager::Current())
                store->ChargeCost(rewards, false);
        } else {
            const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
            if (BattleManager* battle = Battle())
                battle->LogDungeonResult("2", &log);
        }
    }
    if (CustomSceneManager::HasInstance())
        CustomSceneManager::Instance()->GoScene(CustomSceneManager::Scene::Main);
    ForgetResumeFile();
}

// Checks answered_ without setting it, because a failed ticket payment must leave the popup open
// to another answer. The flag is set only once the ticket has been spent.
void PopupBattleResult::ClickRetry() {
    if (answered_)
        return;
    CoinData* coins = Coins();
    if (!coins || !coins->Use(Ticket().itemType, 1)) {
        if (PopupManager* popups = PopupManager::Instance())
            popups->SimpleMessage(TextManager::Get(kLackTicketKey));
        return;
    }
    answered_ = true;
    Retry();
}

void PopupBattleResult::ClickRetryAD() {
    ADManager* ads = ADManager::Instance();
    if (answered_ || !ads)
        return;
    // The callback may come after this popup has shown another result or is gone, so it carries
    // the current count and a reference it can test. The answer is not taken here: exit stays
    // possible while the video is pending.
    const int shown = shownCount_;
    const engine::ObjectRef<PopupBattleResult> self(this);
    // The player watched the video: a retry offer that ran out meanwhile still retries.
    ads->ShowRewardVideo(RetryPlacement(), [self, shown](ADManager::Result result) {
        PopupBattleResult* popup = self.get();
        // TakeAnswer stands last, so a failed, outdated or hidden-popup video does not use up the
        // answer. A video started at count 1 is ignored once the count is 2.
        if (result != ADManager::Result::SUCCESS || !popup || popup->shownCount_ != shown ||
            !popup->gameObject()->activeInHierarchy() || !popup->TakeAnswer())
            return;
        popup->Retry();
    });
}

// Shared by the ticket and video paths, which both take the answer before calling it. The resume
// file of the lost round is deleted after the battle has been told to retry.
void PopupBattleResult::Retry() {
    Close();
    if (BattleManager* battle = Battle())
        battle->RetryBattle();
    ForgetResumeFile();
}

// Each way of closing ends the countdown first, so it does not run on behind a closed popup.
void PopupBattleResult::Close() {
    StopRoutine(countdown_);
    Popup::Close();
}

void PopupBattleResult::RegisterTemplate() {
    BattlePopupLayout::Register<
        PopupBattleResult>(kPanelSize, "", [](PopupBattleResult* popup, engine::GameObject* panel) {
        // The three banners share one place at the top of the panel; the two setters leave just
        // one of them active.
        auto banner = [panel](const char* name, const char* key, engine::Color colour) {
            engine::GameObject* object = ui_build::Box(name, panel, {0.0f, 480.0f}, {920.0f, 150.0f});
            object->AddComponent<engine::Image>()->SetColor(colour);
            BattlePopupLayout::KeyText("Label", object, {0.0f, 0.0f}, {880.0f, 140.0f}, 72, key);
            return object;
        };
        popup->win = banner("Win", "Battle/Result/Win", {0.2f, 0.5f, 0.3f, 1.0f});
        popup->lose = banner("Lose", "Battle/Result/Lose", {0.55f, 0.18f, 0.2f, 1.0f});
        engine::GameObject* tally = banner("ExpResult", "Battle/Result/ExpTitle", {0.25f, 0.35f, 0.6f, 1.0f});
        popup->expResultText = BattlePopupLayout::Text("Tally", panel, {0.0f, 340.0f}, {860.0f, 70.0f}, 40,
                                                       BattlePopupLayout::kAccent);
        // The tally moves under the experience banner so that it appears and hides with it. Its
        // position now counts from the banner: 480 - 140 gives the same height of 340 it had on
        // the panel.
        popup->expResultText->gameObject()->SetParent(tally, false);
        popup->expResultText->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, -140.0f});
        popup->expObj = tally;
        popup->flagText = BattlePopupLayout::Text("Flag", panel, {0.0f, 370.0f}, {600.0f, 50.0f}, 32);
        BattlePopupLayout::KeyText("RewardTitle", panel, {0.0f, 280.0f}, {800.0f, 60.0f}, 36, "Common/Reward",
                                   {0.8f, 0.8f, 0.85f, 1.0f});
        popup->rewardList = BattlePopupLayout::CostGrid("RewardList", panel, {0.0f, 120.0f}, {860.0f, 240.0f},
                                                        {180.0f, 220.0f}, 4);
        engine::GameObject* retry = ui_build::Box("Retry", panel, {0.0f, -230.0f}, {880.0f, 360.0f});
        retry->AddComponent<engine::Image>()->SetColor({0.12f, 0.13f, 0.19f, 1.0f});
        BattlePopupLayout::KeyText("RetryTitle", retry, {0.0f, 140.0f}, {820.0f, 60.0f}, 36,
                                   "Battle/Result/RetryDesc");
        popup->retryCountText = BattlePopupLayout::Text("RetryCount", retry, {0.0f, 50.0f}, {200.0f, 110.0f},
                                                        80, BattlePopupLayout::kAccent);
        popup->loseRetryButton = BattlePopupLayout::Button(
            "RetryButton", retry, {-210.0f, -90.0f}, {380.0f, 130.0f}, "Battle/Result/RetryTicket",
            BattlePopupLayout::kPositive, [popup] { popup->ClickRetry(); });
        // The label shifts right to make room for the ticket icon on the button's left side.
        if (engine::Text* label = popup->loseRetryButton->text.get())
            label->gameObject()->rectTransform()->SetAnchoredPosition({40.0f, 0.0f});
        engine::GameObject* ticket = ui_build::Box("TicketIcon", popup->loseRetryButton->gameObject(),
                                                   {-140.0f, 0.0f}, {80.0f, 80.0f});
        popup->ticketImage = ticket->AddComponent<engine::Image>();
        // The icon lies over the button and must not catch the taps meant for it.
        popup->ticketImage->SetRaycastTarget(false);
        popup->loseRetryButtonAD = BattlePopupLayout::Button(
            "RetryAdButton", retry, {210.0f, -90.0f}, {380.0f, 130.0f}, "Battle/Result/RetryAd",
            BattlePopupLayout::kNeutral, [popup] { popup->ClickRetryAD(); });
        // The title, the count and both buttons are children of this box, so switching it hides
        // the whole offer.
        popup->retryObj = retry;
        BattlePopupLayout::Button("ExitButton", panel, {0.0f, -500.0f}, {420.0f, 120.0f},
                                  "Battle/Result/Exit", BattlePopupLayout::kMuted,
                                  [popup] { popup->ClickExit(); });
    });
}
