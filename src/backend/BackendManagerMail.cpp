// The server mail: the cached list, receiving one mail or all of them, the items turned into rewards,
// and the rank and notice mail calls that have no effect.
#include <algorithm>

#include "backend/BackendLinks.h"
#include "backend/BackendManager.h"
#include "core/AnalyticsManager.h"
#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/RewardLog.h"
#include "data/player/ShopData.h"
#include "data/tables/Shop.h"
#include "engine/Log.h"
#include "service/ServiceClient.h"

namespace {

// Passed to the loading display by each mail call that shows one.
constexpr float kMailLoadingSeconds = 2.0f;
constexpr const char* kMailReceivedType = "1";

void ShowLoading() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kMailLoadingSeconds);
}

// The reward popup, merged per item, default title, no close action.
void OpenRewardPopup(const std::vector<CostItem::Data>& rewards) {
    EventTableFeedback::Current().OpenReward(rewards);
}

// The reward fields come ready-made from the RewardLog; without an analytics manager nothing is
// logged.
void LogMail(const std::string& types, const std::string& idxs, const RewardLog& log) {
    if (!AnalyticsManager::HasInstance())
        return;
    AnalyticsManager::Instance()->Log("log_mail", {{"type", types},
                                                   {"idx", idxs},
                                                   {"reward_type", log.types},
                                                   {"before_quan", log.before},
                                                   {"reward_quan", log.amount},
                                                   {"after_quan", log.after}});
}

}  // namespace

// A request already under way makes this a no-op, so calls in quick succession send one request.
// The list is emptied at once, which means GetMailDatas returns nothing until the answer is in.
void BackendManager::RefreshMailData() {
    if (isWaitMailList)
        return;
    mailDatas.clear();
    isWaitMailList = true;
    engine::ObjectRef<BackendManager> self(this);
    Client().GetAdminPostList(kMaxRows, [self](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        manager->isWaitMailList = false;
        if (result.success)
            manager->mailDatas = MailList::PostList(result.json);
        // The mailbox and its alert are told after a failure too, so that they show the emptied
        // list and not the old one.
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Mailbox);
        BackendLinks::Current().UpdateAlert(ContentsCategory::MailBox, ContentsSubCategory::Main);
    });
}

std::vector<MailList::Data> BackendManager::GetMailDatas() const {
    return mailDatas;
}

// Turns mail items into rewards. An item naming an item, hero or random box becomes one reward
// directly, even if it also has a shop id. One naming just a shop product is entered in the
// player's shop data and gives that product's rewards. An item with none of these ids gives
// nothing.
std::vector<CostItem::Data> BackendManager::MailRewards(const std::vector<MailList::ItemData>& items) {
    std::vector<CostItem::Data> rewards;
    DataManager& store = Store();
    for (const MailList::ItemData& item : items) {
        const MailList::ItemInfo& info = item.item;
        if (info.item_id > 0 || info.hero_id > 0 || info.randombox_id > 0) {
            rewards.emplace_back(item);
            continue;
        }
        if (info.shop_id <= 0)
            continue;
        Shop* shop = store.GetChart<Shop>();
        if (!shop)
            continue;
        const ShopInfo* named = nullptr;
        // Counts the matches instead of stopping at the first, because the shop id must name
        // exactly one row. With no match named stays null, and with two it points at the last;
        // both are refused below, so later uses of named can rely on it.
        const auto count = std::count_if(shop->rows.begin(), shop->rows.end(), [&](const ShopInfo& row) {
            if (row.shop_id != info.shop_id)
                return false;
            named = &row;
            return true;
        });
        if (count != 1) {
            engine::Log::Warning("BackendManager: mail item {} names {} shop rows; it gives nothing",
                                 info.ToString(), count);
            continue;
        }
        // Calling this method has an effect beyond its result: the purchase is entered here, so
        // the same items must not be passed in twice.
        if (ShopData* bought = store.GetTable<ShopData>())
            bought->AddItem(*named, item.itemCount);
        for (const CostItem::Data& reward : named->GetRewardDatas())
            rewards.push_back(reward);
    }
    return rewards;
}

// Receives one mail by its inDate. The popup and the log entry are left out when the mail holds
// nothing that gives a reward; a refusal shows the server's message. The list is fetched again in
// both cases.
void BackendManager::ReceiveMail(const std::string& mailInDate) {
    ShowLoading();
    engine::ObjectRef<BackendManager> self(this);
    Client().ReceiveAdminPost(mailInDate, [self, mailInDate](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        if (result.success) {
            const std::vector<CostItem::Data> rewards =
                manager->MailRewards(MailList::PostItems(result.json));
            if (!rewards.empty()) {
                OpenRewardPopup(rewards);
                LogMail(kMailReceivedType, mailInDate, ExtensionMethods::ToRewardLog(rewards, false));
            }
        } else if (PopupManager* popups = PopupManager::Instance()) {
            popups->SimpleMessage(result.message);
        }
        manager->RefreshMailData();
    });
}

// Receives every mail in one request and joins the rewards of all of them into one list. A failed
// request is handled like an answer without mails: no rewards, empty log texts, and then a fresh
// list.
void BackendManager::ReceiveMailAll() {
    ShowLoading();
    engine::ObjectRef<BackendManager> self(this);
    Client().ReceiveAdminPostAll([self](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        if (PopupManager* popups = PopupManager::Instance())
            popups->CloseLoading();
        std::vector<CostItem::Data> rewards;
        std::string types;
        std::string idxs;
        const auto mails = result.success ? MailList::PostItemsAll(result.json)
                                          : std::vector<std::vector<MailList::ItemData>>{};
        if (!mails.empty()) {
            for (const auto& items : mails) {
                const std::vector<CostItem::Data> some = manager->MailRewards(items);
                rewards.insert(rewards.end(), some.begin(), some.end());
            }
            types = kMailReceivedType;
            // The answer is not used for the ids; they come from the cached list. This has to
            // happen before RefreshMailData below, which empties that list.
            for (const MailList::Data& mail : manager->mailDatas)
                idxs = ExtensionMethods::AddParam(idxs, mail.inDate);
        }
        // With no mailbox open the rewards are credited here, or the spent mail would take them along.
        if (!BackendLinks::Current().ReceiveAllUserMail(rewards, types, idxs) && !rewards.empty()) {
            OpenRewardPopup(rewards);
            LogMail(types, idxs, ExtensionMethods::ToRewardLog(rewards, false));
        }
        manager->RefreshMailData();
    });
}

// ---- rank and notice mail: asked, never answered with an effect

void BackendManager::HasMail(std::function<void(bool)> callback) {
    Client().GetAdminPostList(1, [callback = std::move(callback)](const service::Result&) {
        if (callback)
            callback(false);
    });
}

void BackendManager::HasRankReward(std::function<void(bool)> callback) {
    Client().GetRankPostList(1, [callback = std::move(callback)](const service::Result&) {
        if (callback)
            callback(false);
    });
}

// Uses the same waiting flag as RefreshMailData, so a refresh asked for before this answer arrives
// is skipped. The rank list itself is not stored.
void BackendManager::GetRankMailList() {
    isWaitMailList = true;
    engine::ObjectRef<BackendManager> self(this);
    Client().GetRankPostList(kMaxRows, [self](const service::Result&) {
        if (BackendManager* manager = self.get())
            manager->isWaitMailList = false;
    });
}

// The answer closes the loading display whether the request succeeded or not; no reward is read
// from it.
void BackendManager::ReceiveRankRewardAll(const std::string& /*title*/) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kMailLoadingSeconds);
    Client().ReceiveRankPostAll([](const service::Result&) {
        if (PopupManager* popups = PopupManager::Instance())
            popups->CloseLoading();
    });
}

void BackendManager::GetNoticeList() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kMailLoadingSeconds);
    Client().GetNoticeList(kMaxRows, [](const service::Result&) {});
}

// The callback is not called, so a caller must not wait for it.
void BackendManager::HasNoticeReward(std::function<void(bool)> /*callback*/) {
    Client().GetNoticeList(kMaxRows, [](const service::Result&) {});
}

void BackendManager::GetRank(int /*type*/) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kMailLoadingSeconds);
}
