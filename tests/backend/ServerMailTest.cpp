// Server mail on a scripted service: the list and its single outstanding request, one mail or all of
// them received into rewards (shop rows counted as bought), the log of what was received, and the
// rewards of "receive all" credited even when no mailbox is open to do it.
#include <gtest/gtest.h>

#include <fstream>

#include "BackendFixture.h"

#include "backend/BackendLinks.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/GameManager.h"
#include "data/EventTableFakes.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerTableHandlers.h"
#include "data/player/ShopData.h"

namespace {

using nlohmann::json;
using service::Result;
using STATE = BackendManager::STATE;
using ChartRow = std::vector<std::pair<std::string, std::string>>;

// The same id is used in the Item chart, in the products of the shop row and in the mails, so
// these rewards all end up in the gem count.
constexpr int kGemItem = 6;
constexpr int kShopRow = 501;
// SetUp puts this id into the Shop chart twice, which makes the lookup ambiguous; such an item
// yields no reward and no purchase.
constexpr int kTwiceListedRow = 777;

// Builds one mail item from defaults in which nothing is set; the caller names just the fields
// that matter. An item left at these defaults yields no reward, whatever its count.
json Item(json info, int count) {
    json full = {{"item_id", 0}, {"hero_id", 0}, {"randombox_id", 0}, {"shop_id", 0}, {"ads_free", false}};
    // Keys present in info overwrite the defaults; the others keep their zero or false.
    full.update(info);
    return {{"item", full}, {"itemCount", count}, {"chartName", "Item"}};
}

// The explicit json(items) turns the vector into an array, so a mail without items carries an
// empty list and not a null.
json Mail(const std::string& inDate, const std::vector<json>& items) {
    return {{"inDate", inDate},
            {"title", "Mail/Welcome/Title"},
            {"sentDate", "2026-12-01T00:00:00.000Z"},
            {"items", json(items)}};
}

// The answer of a receive: one mail's items, or (all) one list of items per mail.
Result Received(const std::vector<json>& items) {
    return Result::Ok({{"postItems", json(items)}});
}
// The outer list has one entry per mail, in order. A mail without items still takes its place with
// an empty inner list.
Result ReceivedAll(const std::vector<std::vector<json>>& mails) {
    // Starting from an explicit array makes an answer for no mails an empty list; a default json
    // value would be null.
    json all = json::array();
    for (const auto& items : mails)
        all.push_back(json(items));
    return Result::Ok({{"postItems", all}});
}

// The mailbox as the popups will install it: it takes "receive all" and records what it got.
class OpenMailbox : public BackendLinks {
public:
    // Records the call and credits nothing, so a change in the gem count while this mailbox is
    // open could only come from the backend.
    bool ReceiveAllUserMail(const std::vector<CostItem::Data>& rewards, const std::string& types,
                            const std::string& idxs) override {
        received.push_back({rewards, types, idxs});
        return true;
    }
    void UpdatePopup(Screen screen) override { refreshed.push_back(screen); }

    // Holds copies, so the values can be checked after the call that delivered them has returned.
    struct Received {
        std::vector<CostItem::Data> rewards;
        std::string types;
        std::string idxs;
    };
    std::vector<Received> received;
    std::vector<Screen> refreshed;
};

// Drives the backend against the scripted service and looks at the outcome from several sides:
// coin and shop tables, shown rewards, popups and the analytics event file.
class ServerMailTest : public backend_test::BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        GameManager::RegisterTemplate();
        // Switched on for all profiles, so the log checks don't depend on which one is active.
        for (auto& profile : GameManager::Instance()->serverSettings)
            profile.fbLog = true;
        AnalyticsManager::Instance();
        Frames(1);
        // This row makes item 6 a Gem currency, which is what Gems() reads back.
        LoadChart("Item", {{{"item_id", std::to_string(kGemItem)},
                            {"item_category", "Currency"},
                            {"item_type", "Gem"},
                            {"count_max", "999999"}}});
        // The three product columns are parallel comma-separated lists. One row therefore gives
        // two rewards of the same item, 100 and 20, together 120 gems.
        const ChartRow shopRow = {{"shop_id", std::to_string(kShopRow)},
                                  {"category", "Item"},
                                  {"purchase_renew_type", "Daily"},
                                  {"cost_category", "Free"},
                                  {"product_categorys", "Currency,Currency"},
                                  {"product_ids", std::to_string(kGemItem) + "," + std::to_string(kGemItem)},
                                  {"product_counts", "100,20"}};
        ChartRow twice = shopRow;
        // The id is changed by position, so shop_id has to stay the first cell of shopRow.
        twice[0].second = std::to_string(kTwiceListedRow);
        LoadChart("Shop", {shopRow, twice, twice});
        RegisterPlayerTableHandlers(store);
        // The tables are loaded from empty text. Tests compare gems with a count taken beforehand
        // and so don't rely on a starting amount.
        ASSERT_TRUE(store.LoadTable(CoinData::kTableName, ""));
        ASSERT_TRUE(store.LoadTable(ShopData::kTableName, ""));
        // The state is set by hand instead of running the backend through the steps that lead to
        // it.
        backend->state = STATE::COMPLETE;
        EventTableFeedback::Set(&popups);
        // MailLogs reads the whole file, so events left by an earlier test would be counted in
        // this one.
        std::filesystem::remove(AnalyticsService::EventFile());
    }
    // A mailbox is a local of its test body and popups is a member of the fixture. Neither
    // outlives the test, so both registrations are cleared before the next one starts.
    void TearDown() override {
        BackendLinks::Set(nullptr);
        EventTableFeedback::Set(nullptr);
    }

    void LoadChart(const std::string& name, const std::vector<ChartRow>& rows) {
        // The error text is added to the failure message, so a rejected chart says why.
        TableError error;
        ASSERT_TRUE(store.LoadChart(name, ChartText(rows), &error)) << error.ToString();
    }
    int Gems() { return store.GetTable<CoinData>()->GetValue(ItemType::Gem); }
    // buyIds and buyCounts are parallel lists: the count belongs to the id at the same index. An
    // id that was never bought is absent and counts as 0.
    int BoughtCount(int shopId) {
        const ShopData& shop = *store.GetTable<ShopData>();
        for (std::size_t i = 0; i < shop.buyIds.size(); ++i) {
            if (shop.buyIds[i] == shopId)
                return shop.buyCounts[i];
        }
        return 0;
    }
    // The event file holds one JSON object per line. Other events are skipped and the order of
    // writing is kept. If the file does not exist, the first read fails and the result is empty,
    // which is what tests expecting no log rely on.
    std::vector<json> MailLogs() {
        std::vector<json> events;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);) {
            json event = json::parse(line);
            if (event["event"] == "log_mail")
                events.push_back(event);
        }
        return events;
    }
    // Parameters are a list of key and value objects, so the key has to be searched for. The
    // marker at the end tells a missing parameter from an empty one. Values must be JSON strings,
    // since converting a number to std::string would throw; hence comparisons with "1".
    static std::string Param(const json& event, const std::string& key) {
        for (const auto& param : event["params"]) {
            if (param["key"] == key)
                return param["value"];
        }
        return "<none>";
    }
    // The answer has to be in place before the refresh asks for it, and the frame afterwards lets
    // it arrive.
    void ListMails(const std::vector<json>& mails) {
        fake->SetAnswer("GetAdminPostList", Result::Ok({{"postList", json(mails)}}));
        backend->RefreshMailData();
        Frames(1);
    }
    // The reward lists shown, after the answers arrived.
    std::vector<std::vector<CostItem::Data>> ShownRewards() {
        // Each call moves time on by two frames, so this is a step of the test and not a plain
        // getter. Checks on credited gems or logs belong after it.
        Frames(2);
        return popups.shownRewards;
    }

    RecordingEventFeedback popups;
};

TEST_F(ServerMailTest, TheListIsAskedOnceWhileItWaitsAndAFailureLeavesItEmpty) {
    ListMails({Mail("m1", {})});
    ASSERT_EQ(backend->GetMailDatas().size(), 1u);
    EXPECT_EQ(backend->GetMailDatas()[0].inDate, "m1");

    // Forgets the fetch made by ListMails, so the count below covers just the two refreshes that
    // follow.
    fake->ClearCalls();
    // With answers held back, the first request stays outstanding until ReleaseAll, which gives
    // the second refresh something to collide with.
    fake->SetHoldQueued(true);
    fake->SetAnswer("GetAdminPostList", Result::Fail("500", "ServerErrorException", "down"));
    backend->RefreshMailData();
    EXPECT_TRUE(backend->GetMailDatas().empty());  // emptied when the refetch starts
    // An entry is planted by hand because the list is already empty; without it, a second emptying
    // would go unnoticed.
    backend->mailDatas.push_back(MailList::Data{});
    backend->RefreshMailData();  // asked while one waits: neither asks nor empties
    EXPECT_EQ(fake->CallCount("GetAdminPostList"), 1);
    EXPECT_EQ(backend->GetMailDatas().size(), 1u);

    fake->ReleaseAll();
    // The waiting flag must drop after a failure too. If it stayed set, later refreshes would be
    // turned away like the second one above.
    EXPECT_FALSE(backend->isWaitMailList);
    // A failed fetch leaves the list as its start emptied it.
    fake->SetHoldQueued(false);
    // The scripted answer is still the failure, and the list is empty again afterwards, planted
    // entry included.
    backend->RefreshMailData();
    Frames(1);
    EXPECT_FALSE(backend->isWaitMailList);
    EXPECT_TRUE(backend->GetMailDatas().empty());
}

TEST_F(ServerMailTest, ItemsBecomeRewardsByKindAndShopRowsCountAsBought) {
    struct Case {
        const char* name;
        std::vector<json> items;
        std::vector<int> gems;  // the amounts of the rewards, in order
        int bought;             // the buy count of the shop row afterwards
    };
    // For the single shop row, the count of 3 goes into the buy count while the amounts stay 100
    // and 20. Ids listed twice or nowhere give neither rewards nor a purchase.
    const Case cases[] = {
        {"currency", {Item({{"item_id", kGemItem}}, 300)}, {300}, 0},
        {"one shop row", {Item({{"shop_id", kShopRow}}, 3)}, {100, 20}, 3},
        {"a shop id listed twice", {Item({{"shop_id", kTwiceListedRow}}, 1)}, {}, 0},
        {"a shop id listed nowhere", {Item({{"shop_id", 9999}}, 1)}, {}, 0},
        {"ads-free only", {Item({{"ads_free", true}}, 7)}, {}, 0},
        {"nothing set", {Item(json::object(), 5)}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are cleared together because they are parallel. Otherwise the 3 purchases of
        // the shop row case would show up in the cases after it.
        store.GetTable<ShopData>()->buyIds.clear();
        store.GetTable<ShopData>()->buyCounts.clear();
        std::vector<MailList::ItemData> items;
        for (const json& item : c.items)
            items.push_back(MailList::ItemData::FromJson(item));
        std::vector<int> amounts;
        // MailRewards does more than convert: it also raises the buy count. The loop evaluates the
        // call once, so each case counts its purchase once.
        for (const CostItem::Data& reward : backend->MailRewards(items))
            amounts.push_back(reward.amount);
        EXPECT_EQ(amounts, c.gems);
        EXPECT_EQ(BoughtCount(kShopRow), c.bought);
    }
}

TEST_F(ServerMailTest, ReceivingOneMailShowsCreditsAndLogsItsRewards) {
    ListMails({Mail("m1", {Item({{"shop_id", kShopRow}}, 2)})});
    // The rewards come from this answer to the receive request, so it is scripted separately from
    // the listed mail.
    fake->SetAnswer("ReceiveAdminPost", Received({Item({{"shop_id", kShopRow}}, 2)}));
    const int before = Gems();
    backend->ReceiveMail("m1");
    // Checked before a frame has passed: the loading popup is up while the answer is still on its
    // way.
    EXPECT_TRUE(PopupManager::Instance()->isLoadingShown());
    ASSERT_EQ(ShownRewards().size(), 1u);
    EXPECT_EQ(ShownRewards()[0].size(), 2u);
    // One row is worth 100 + 20 = 120 gems. The item count of 2 does not double that; it appears
    // in the buy count on the next line.
    EXPECT_EQ(Gems(), before + 120);
    EXPECT_EQ(BoughtCount(kShopRow), 2);
    EXPECT_EQ(fake->LastArgs("ReceiveAdminPost")["inDate"], "m1");
    // ListMails accounts for one call, so a second proves the refetch. More are allowed.
    EXPECT_GE(fake->CallCount("GetAdminPostList"), 2);  // fetched again after the receive
    const auto logs = MailLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(Param(logs[0], "type"), "1");
    EXPECT_EQ(Param(logs[0], "idx"), "m1");
    // Amounts are joined in reward order, with a comma and a space between them.
    EXPECT_EQ(Param(logs[0], "reward_quan"), "100, 20");
}

TEST_F(ServerMailTest, AFailedReceiveToastsTheServicesMessageAndFetchesAgain) {
    ListMails({Mail("m1", {Item({{"item_id", kGemItem}}, 5)})});
    // Drops the fetch made by ListMails, so the exact count of 1 below is the refetch after the
    // failure.
    fake->ClearCalls();
    fake->SetAnswer("ReceiveAdminPost", Result::Fail("404", "NotFoundException", "the mail is gone"));
    const int before = Gems();
    backend->ReceiveMail("m1");
    Frames(2);
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(ShownRewards().empty());
    const auto toasts = PopupManager::Instance()->currentSimpleMessages();
    // Searches all current messages, so other toasts shown at the same time don't matter.
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "the mail is gone"), toasts.end());
    EXPECT_EQ(fake->CallCount("GetAdminPostList"), 1);
    EXPECT_TRUE(MailLogs().empty());
}

TEST_F(ServerMailTest, ReceiveAllHandsTheOpenMailboxEveryRewardAndEveryCachedInDate) {
    OpenMailbox mailbox;
    BackendLinks::Set(&mailbox);
    ListMails({Mail("m1", {Item({{"item_id", kGemItem}}, 5)}), Mail("m2", {}),
               Mail("m3", {Item({{"shop_id", kShopRow}}, 1)})});
    fake->SetAnswer(
        "ReceiveAdminPostAll",
        ReceivedAll({{Item({{"item_id", kGemItem}}, 5)}, {}, {Item({{"shop_id", kShopRow}}, 1)}}));
    const int before = Gems();
    backend->ReceiveMailAll();
    Frames(2);
    ASSERT_EQ(mailbox.received.size(), 1u);
    EXPECT_EQ(mailbox.received[0].types, "1");
    // The receive answer carries no inDates, so these come from the list fetched before.
    EXPECT_EQ(mailbox.received[0].idxs, "m1, m2, m3");  // also the mail without items
    // One reward from m1, none from m2 and two from the shop row of m3.
    EXPECT_EQ(mailbox.received[0].rewards.size(), 3u);
    EXPECT_EQ(Gems(), before);  // the mailbox credits, with its local mails
    EXPECT_FALSE(PopupManager::Instance()->isLoadingShown());
    // Looks for the Mailbox screen among all refreshes, so the backend may refresh others as well.
    EXPECT_NE(std::find(mailbox.refreshed.begin(), mailbox.refreshed.end(), BackendLinks::Screen::Mailbox),
              mailbox.refreshed.end());
}

// No mailbox is registered here, as TearDown clears it after each test, so crediting and logging
// fall to the backend.
TEST_F(ServerMailTest, ReceiveAllWithoutAnOpenMailboxCreditsTheRewardsItself) {
    ListMails(
        {Mail("m1", {Item({{"item_id", kGemItem}}, 5)}), Mail("m2", {Item({{"item_id", kGemItem}}, 7)})});
    fake->SetAnswer("ReceiveAdminPostAll",
                    ReceivedAll({{Item({{"item_id", kGemItem}}, 5)}, {Item({{"item_id", kGemItem}}, 7)}}));
    const int before = Gems();
    backend->ReceiveMailAll();
    // Both mails are shown as a single reward list: 5 + 7 makes the 12 gems checked next, and one
    // log event names both mails.
    ASSERT_EQ(ShownRewards().size(), 1u);
    EXPECT_EQ(Gems(), before + 12);
    const auto logs = MailLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(Param(logs[0], "type"), "1");
    EXPECT_EQ(Param(logs[0], "idx"), "m1, m2");
}

TEST_F(ServerMailTest, AFailedOrEmptyReceiveAllStillLetsTheMailboxTakeItsLocalMails) {
    OpenMailbox mailbox;
    BackendLinks::Set(&mailbox);
    ListMails({Mail("m1", {Item({{"item_id", kGemItem}}, 5)})});
    // A failure and a success without mails must look alike to the mailbox: one call with nothing
    // in it.
    for (const Result& answer : {Result::Fail("500", "ServerErrorException", "down"), ReceivedAll({})}) {
        // One mailbox serves both rounds, so the first round's call must not count in the second.
        mailbox.received.clear();
        fake->SetAnswer("ReceiveAdminPostAll", answer);
        backend->ReceiveMailAll();
        Frames(2);
        ASSERT_EQ(mailbox.received.size(), 1u) << answer.Describe();
        EXPECT_TRUE(mailbox.received[0].rewards.empty());
        EXPECT_EQ(mailbox.received[0].types, "");
        // Mail m1 was listed, yet its inDate is not passed on when nothing was received.
        EXPECT_EQ(mailbox.received[0].idxs, "");
    }
}

}  // namespace
