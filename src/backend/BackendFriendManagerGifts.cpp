// Friend-point gifts: sending one to a friend (the sender is paid at once) and taking received ones from
// the inbox (the receiver is paid for each message that carries a gift).
#include <memory>

#include "backend/BackendFriendManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/CostItem.h"
#include "data/player/FriendsData.h"
#include "engine/Log.h"
#include "service/ServiceClient.h"

#include "backend/BackendManager.h"

namespace {

constexpr const char* kNetworkError = "Popup/SystemMsg/Network_Error/Desc";
constexpr const char* kReceiveValue = "Friend/Receive_Value";
constexpr const char* kGiftValue = "Friend/Gift_Value";

// The points of one gift: the constant cut toward zero.
int PointsOf(const char* constKey) {
    // The cast drops the fraction before any multiplication, so a constant of 10.9 is worth 10
    // points for each gift.
    return static_cast<int>(BackendManager::Instance()->Store().GetConstValue(constKey));
}

// The answers of one several-gift call, counted by that call alone.
struct Tally {
    // Failures count in answered too, which is how the last answer is recognised: answered reaches
    // total once every request has replied. succeeded can never pass answered.
    int answered = 0;
    int succeeded = 0;
    int total = 0;
    explicit Tally(std::size_t count) : total(static_cast<int>(count)) {}
};

}  // namespace

// Pays count gifts as one reward of friend points, so a batch gives one popup and one charge.
// constKey picks the price: the sender's and the receiver's gifts are priced by different
// constants.
void BackendFriendManager::PayGifts(int count, const char* constKey, bool popupFirst) {
    CostItem::Data reward;
    reward.category = ItemCategory::Currency;
    reward.itemType = friendPointCostType;
    reward.amount = count * PointsOf(constKey);
    auto openPopup = [reward] {
        if (PopupManager* popups = PopupManager::Instance())
            popups->Open<PopupReward>([reward](PopupReward* popup) { popup->SetData(reward, nullptr); });
    };
    // The lambda is mutable so that Charge gets a changeable copy of the reward. The popup holds
    // its own copy and shows the same amount whichever of the two runs first.
    auto credit = [reward]() mutable {
        if (CoinData* coins = BackendManager::Instance()->Store().GetTable<CoinData>())
            coins->Charge(reward, false);
    };
    if (popupFirst) {
        openPopup();
        credit();
    } else {
        credit();
        openPopup();
    }
}

// ---- sending

void BackendFriendManager::SendPointFriend(const std::string& gamerIndate) {
    // The limit is checked before anything is sent, on the count kept in today's table. Without
    // that table the check is skipped and the gift goes out.
    FriendsData* friends = TodayFriends();
    if (friends && friends->GetSendGiftCount() >= kMaxGiftsPerDay) {
        Toast("Friend/Gift/Daily_Max_Count");
        return;
    }
    Loading();
    Client().SendMessage(
        gamerIndate, kGiftContent,
        Guarded(this, [gamerIndate](BackendFriendManager& manager, const service::Result& result) {
            CloseLoading();
            engine::Log::Info("SendPointFriend : {} | {} | {} | {} | {}", gamerIndate,
                              result.success ? "True" : "False", result.message, result.errorCode,
                              result.statusCode);
            if (!result.success)
                return;
            // The table is fetched again because the answer comes later than the check above. A
            // failed send returns before this point, so it uses up none of the daily count and
            // pays nothing.
            FriendsData* today = TodayFriends();
            if (today)
                today->CountSendGift(1);
            manager.PayGifts(1, kReceiveValue, true);
            if (today)
                today->Send(gamerIndate);
        }));
}

// Sends one request per friend and settles once, on the last answer. The list is sent as given,
// without a look at kMaxGiftsPerDay, so keeping within the limit is up to the caller.
void BackendFriendManager::SendPointAllFriends(const std::vector<std::string>& inDates) {
    Loading();
    // Shared by all the callbacks, because the answers can arrive after this function has
    // returned. A second call gets its own tally, so overlapping batches cannot mix their counts.
    auto tally = std::make_shared<Tally>(inDates.size());
    for (const std::string& inDate : inDates) {
        Client().SendMessage(
            inDate, kGiftContent,
            Guarded(this, [tally, inDate](BackendFriendManager& manager, const service::Result& result) {
                ++tally->answered;
                FriendsData* today = TodayFriends();
                if (result.success) {
                    ++tally->succeeded;
                    if (today)
                        today->Send(inDate);
                }
                // With five friends and one failure, the first four answers stop here. The fifth
                // counts four gifts and pays for four in a single charge.
                if (tally->answered != tally->total)
                    return;
                if (today)
                    today->CountSendGift(tally->succeeded);
                manager.PayGifts(tally->succeeded, kReceiveValue, true);
                CloseLoading();
            }));
    }
}

// ---- the inbox

void BackendFriendManager::GetFriendMessageList(MessagesCallback callback) {
    Client().GetReceivedMessageList(Guarded(
        this, [callback = std::move(callback)](BackendFriendManager& manager, const service::Result& result) {
            if (!result.success) {
                Toast(kNetworkError);
                return;
            }
            FriendMessageListTable table = FriendMessageListTable::Parse(result.returnValue);
            manager.currentFriendMessageCount = static_cast<int>(table.rows.size());
            // Cleared first, so that messages no longer in the inbox do not linger as payable
            // gifts.
            manager.messageContents_.clear();
            for (const FriendMessageListData& row : table.rows)
                manager.messageContents_[row.inDate.S] = row.content.S;
            if (callback)
                callback(table.rows);
        }));
}

// A message that was never listed, or was already erased from the map, is no gift and pays
// nothing.
bool BackendFriendManager::IsGift(const std::string& messageInDate) const {
    auto found = messageContents_.find(messageInDate);
    return found != messageContents_.end() && found->second == kGiftContent;
}

// Marks a message read, then deletes it. done gets (read, deleted): (false, false) when the
// reading failed, in which case no deletion is tried, otherwise (true, result of the deletion).
void BackendFriendManager::TakeMessage(const std::string& inDate, std::function<void(bool, bool)> done) {
    Client().ReadReceivedMessage(
        inDate,
        Guarded(this, [inDate, done = std::move(done)](BackendFriendManager&, const service::Result& read) {
            if (!read.success) {
                done(false, false);
                return;
            }
            Client().DeleteReceivedMessage(
                inDate, [done](const service::Result& deleted) { done(true, deleted.success); });
        }));
}

void BackendFriendManager::DeleteFriendMessage(const std::string& inDate) {
    Loading();
    engine::ObjectRef<BackendFriendManager> self(this);
    TakeMessage(inDate, [self, inDate](bool read, bool deleted) {
        BackendFriendManager* manager = self.get();
        if (!manager)
            return;
        CloseLoading();
        if (!read || !deleted) {
            Toast(kNetworkError);
            return;
        }
        // Only a gift pays; any other message is just removed.
        if (manager->IsGift(inDate))
            manager->PayGifts(1, kGiftValue, true);
        // Erased only after IsGift has looked the message up. Once it is gone, a repeated deletion
        // of the same message finds no gift to pay.
        manager->messageContents_.erase(inDate);
        --manager->currentFriendMessageCount;
    });
}

void BackendFriendManager::DeleteAllFriendMessageList(const std::vector<std::string>& inDates) {
    Loading();
    auto tally = std::make_shared<Tally>(inDates.size());
    engine::ObjectRef<BackendFriendManager> self(this);
    for (const std::string& inDate : inDates) {
        // The read flag is ignored because deleted is true only after a successful read. Failed
        // messages keep their entry and their place in the count, but still move the batch towards
        // its end.
        TakeMessage(inDate, [self, tally, inDate](bool, bool deleted) {
            BackendFriendManager* manager = self.get();
            if (!manager)
                return;
            ++tally->answered;
            if (deleted) {
                if (manager->IsGift(inDate))
                    ++tally->succeeded;
                manager->messageContents_.erase(inDate);
                --manager->currentFriendMessageCount;
            }
            if (tally->answered == tally->total)
                manager->DeleteFriendMessageComplete(tally->succeeded);
        });
    }
}

// successCount holds the gifts among the deleted messages: six deletions with four gifts pay for
// four. The points are credited before the popup opens.
void BackendFriendManager::DeleteFriendMessageComplete(int successCount) {
    PayGifts(successCount, kGiftValue, false);
}
