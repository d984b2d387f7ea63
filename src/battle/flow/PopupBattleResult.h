// The end of a battle: a clear with its rewards, the experience dungeon's round tally, or a defeat with
// its consolation rewards and, for a while, a retry for a ticket of the battle's kind or for a video.
// Exit pays a defeat's consolation rewards, forgets the resume file and returns to the lobby. The first
// answer (exit, retry, or a watched video) is the only one taken.
#pragma once

#include <string>
#include <vector>

#include "core/Popup.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ButtonUtil;
class CostList;
namespace engine {
class Image;
class Text;
}  // namespace engine

class PopupBattleResult : public Popup {
public:
    static constexpr const char* kClassName = "PopupBattleResult";
    // The countdown's start in seconds.
    static constexpr int retryCount = 10;

    engine::ObjectRef<engine::GameObject> win;
    engine::ObjectRef<engine::GameObject> lose;
    engine::ObjectRef<engine::GameObject> expObj;
    engine::ObjectRef<engine::Text> expResultText;
    engine::ObjectRef<engine::GameObject> retryObj;
    engine::ObjectRef<engine::Text> retryCountText;
    engine::ObjectRef<ButtonUtil> loseRetryButton;
    engine::ObjectRef<ButtonUtil> loseRetryButtonAD;
    engine::ObjectRef<engine::Image> ticketImage;
    engine::ObjectRef<CostList> rewardList;
    engine::ObjectRef<engine::Text> flagText;
    std::string winSoundPath = "fx_win";
    std::string loseSoundPath = "fx_lose";
    std::vector<CostItem::Data> rewards;

    // retryCount: the defeats with no life left so far in this battle, counting this one.
    void SetData(bool isWin, int life, const std::vector<CostItem::Data>& rewards, int retryCount);
    void SetExpDungeonData(int winRound, int loseRound, const std::vector<CostItem::Data>& rewards);
    void ClickExit();
    // One ticket of the battle's kind for the round again; without one a toast, and the popup stays.
    void ClickRetry();
    // A rewarded video for the round again.
    void ClickRetryAD();
    void Close() override;

    // The battle's ticket: one of the dungeon type's ticket currency.
    static CostItem::Data Ticket();
    // The retry video's placement: the dungeon type's name, chapter, stage and round joined by "_".
    static std::string RetryPlacement();

    static void RegisterTemplate();

private:
    void ShowRewards(const std::vector<CostItem::Data>& shown);
    void ShowRetry(int defeats);
    engine::Routine Countdown();
    void Retry();
    // A new answer is taken once per shown result.
    bool TakeAnswer();

    bool answered_ = false;
    // Counts the results shown, so an answer for an earlier one (a late video) is told apart.
    int shownCount_ = 0;
    engine::RoutineHandle countdown_;
};
