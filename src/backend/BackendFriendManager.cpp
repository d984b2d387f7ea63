// The friend cache, the friend lists, the nickname search, the recommendations and the friend requests.
#include "backend/BackendFriendManager.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "backend/BackendNotificationManager.h"
#include "base/DateExtensions.h"
#include "base/PrefsKey.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/FriendsData.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "service/ServiceClient.h"

namespace {

using nlohmann::json;
using Category = FriendListCategory;

// A text key, not the text itself: Toast passes it through TextManager.
constexpr const char* kNetworkError = "Popup/SystemMsg/Network_Error/Desc";
// The largest value a signed 64-bit integer can hold, so it must stay in a 64-bit type.
constexpr std::int64_t kRandomPivot = 9223372036854775807LL;
constexpr int kRandomGap = 10;

// Without a notification manager the lookup is skipped, so the cache can be filled before that
// manager exists.
void CheckConnectUser(const std::string& inDate) {
    if (BackendNotificationManager* notices = BackendNotificationManager::Instance())
        notices->CheckConnectUser(inDate);
}

}  // namespace

// An id set in the configuration spares the lookup of the service's tables. When it is empty,
// GetRandomSearchTableUUID fetches one and stores it in the same field.
void BackendFriendManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    const BackendCustom::Config config = BackendCustom::Config::Load(BackendCustom::Config::DefaultFile());
    randomFriendUUID = config.friends.randomFriendUUID;
    friendPointCostType = config.friends.friendPointCostType;
}

// BackendManager must exist before a request is made, since its instance is used directly.
service::ServiceClient& BackendFriendManager::Client() {
    return BackendManager::Instance()->Client();
}

void BackendFriendManager::Toast(const char* key) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(TextManager::Get(key));
}

// The answer callbacks call CloseLoading before they look at the result, so a failed request also
// closes the popup.
void BackendFriendManager::Loading() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kLoadingSeconds);
}

void BackendFriendManager::CloseLoading() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->CloseLoading();
}

void BackendFriendManager::LogEvent(const std::string& name,
                                    const std::vector<AnalyticsManager::LogParam>& params) {
    if (AnalyticsManager::HasInstance())
        AnalyticsManager::Instance()->Log(name, params);
}

// The table pointer can be null, and callers test it. They ask for it again when an answer arrives
// instead of holding it across the request.
FriendsData* BackendFriendManager::TodayFriends() {
    return BackendManager::Instance()->Store().GetTable<FriendsData>();
}

// ---- cache

void BackendFriendManager::AddFriendData(const Friend& data) {
    // The cache holds one record per inDate as far as this method is concerned: a known player is
    // updated in place, and a new one takes a free slot. Null records are ignored.
    if (!data)
        return;
    // Only the login time, the creation time and the category are copied, so the cached nickname
    // and connection state survive. The cached object itself is changed, which means that holders
    // of its pointer see the new values too.
    if (Friend cached = GetFriendData(data->inDate.S)) {
        cached->lastLogin.S = data->lastLogin.S;
        cached->createdAt.S = data->createdAt.S;
        cached->category = data->category;
        if (data->category == Category::FriendList)
            CheckConnectUser(data->inDate.S);
        return;
    }
    // The first free slot is taken, including one released by RemoveRecommendFriend, so slot order
    // is not order of arrival. When all 40 slots are in use, the new record is not cached.
    auto empty = std::find(currentFriendDatas.begin(), currentFriendDatas.end(), nullptr);
    if (empty != currentFriendDatas.end())
        *empty = data;
}

void BackendFriendManager::UpdateFriendRecentAccess(const Friends& datas) {
    for (const Friend& data : datas)
        AddFriendData(data);
}

// The state is written into the shared record, where GetOnlineFriends reads it. A player who is
// not cached is ignored.
void BackendFriendManager::UpdateFriendConnect(const std::string& inDate, bool isConnect) {
    if (Friend cached = GetFriendData(inDate))
        cached->isConnect = isConnect;
}

// This also clears players whose request was revoked or rejected and friends who were removed,
// since those are moved to Recommend. Resetting a slot drops the cache's reference; a caller that
// still holds the record keeps it alive.
void BackendFriendManager::RemoveRecommendFriend() {
    for (Friend& slot : currentFriendDatas) {
        if (slot && slot->category == Category::Recommend)
            slot.reset();
    }
}

// A linear search over the slots that returns the cached record itself, not a copy, so changes
// made through it reach the cache. Null means that the player is not cached.
BackendFriendManager::Friend BackendFriendManager::GetFriendData(const std::string& inDate) const {
    for (const Friend& slot : currentFriendDatas) {
        if (slot && slot->inDate.S == inDate)
            return slot;
    }
    return nullptr;
}

// The answer comes from the cache alone, so it is false for a friend until the friend list has
// been merged.
bool BackendFriendManager::IsFriend(const std::string& inDate) const {
    const Friend cached = GetFriendData(inDate);
    return cached && cached->category == Category::FriendList;
}

// A pending request counts in both directions, received or sent, which is why RequestFriend
// refuses either.
bool BackendFriendManager::IsWaitingFriend(const std::string& inDate) const {
    const Friend cached = GetFriendData(inDate);
    return cached && (cached->category == Category::Received || cached->category == Category::Request);
}

bool BackendFriendManager::HasFriendRequest() const {
    return !GetFriendDatas(Category::Received).empty();
}

std::string BackendFriendManager::GetFriendRecentAccess(const std::string& inDate) const {
    const Friend cached = GetFriendData(inDate);
    return cached ? cached->lastLogin.S : std::string();
}

std::string BackendFriendManager::GetFriendRequestTime(const std::string& inDate) const {
    const Friend cached = GetFriendData(inDate);
    return cached ? cached->createdAt.S : std::string();
}

// The list is new, but its records are shared with the cache. They come in slot order.
BackendFriendManager::Friends BackendFriendManager::GetFriendDatas(FriendListCategory category) const {
    Friends found;
    for (const Friend& slot : currentFriendDatas) {
        if (slot && slot->category == category)
            found.push_back(slot);
    }
    return found;
}

BackendFriendManager::Friends BackendFriendManager::GetOnlineFriends() const {
    Friends online;
    for (const Friend& slot : GetFriendDatas(Category::FriendList)) {
        if (slot->isConnect)
            online.push_back(slot);
    }
    return online;
}

void BackendFriendManager::UpdateCurrentFriendCategory(const std::string& inDate,
                                                       FriendListCategory category) {
    // An unknown player is not added here. The connection lookup below depends on the new category
    // alone, so it also runs for a friend who has no cached record.
    if (Friend cached = GetFriendData(inDate))
        cached->category = category;
    if (category == Category::FriendList)
        CheckConnectUser(inDate);
}

void BackendFriendManager::CheckFriendIsConnect() {
    const BackendNotificationManager* notices =
        BackendNotificationManager::HasInstance() ? BackendNotificationManager::Instance() : nullptr;
    // The friend list must be loaded and the channel connected, and these can happen in either
    // order. If one is still missing, the method returns without setting the flag, so a later call
    // can do the check.
    if (!isFriendInit || !notices || !notices->isConnect || isCheckFriendConnected)
        return;
    // From here on further calls return early, until ResetSession clears the flag for the next
    // account.
    isCheckFriendConnected = true;
    for (const Friend& data : GetFriendDatas(Category::FriendList))
        CheckConnectUser(data->inDate.S);
}

// The random table id and the friend point currency are left as they are, since they do not belong
// to an account. Clearing both flags lets the next account load its friends and run its own
// connection check.
void BackendFriendManager::ResetSession() {
    currentFriendDatas.fill(nullptr);
    isFriendInit = false;
    isCheckFriendConnected = false;
    currentFriendMessageCount = 0;
    messageContents_.clear();
}

// ---- lists

void BackendFriendManager::MergeList(const std::string& returnValue, FriendListCategory category) {
    // An answer does not carry the list it belongs to, so the category is set on the rows before
    // they are cached. Merging adds and updates: a cached player who is absent from the answer
    // keeps his record and category.
    FriendListTable table = FriendListTable::Parse(returnValue);
    table.SetCategory(category);
    UpdateFriendRecentAccess(table.rows);
}

// The callback runs after a successful answer; on failure the player sees the toast and the
// callback is not called.
void BackendFriendManager::FetchList(FriendListCategory category, FriendsCallback callback) {
    Loading();
    auto answer = Guarded(this, [category, callback = std::move(callback)](BackendFriendManager& manager,
                                                                           const service::Result& result) {
        CloseLoading();
        if (!result.success) {
            Toast(kNetworkError);
            return;
        }
        manager.MergeList(result.returnValue, category);
        // The callback receives what the cache now holds for this category, which can include
        // records from before this answer and lacks rows that found no free slot.
        if (callback)
            callback(manager.GetFriendDatas(category));
    });
    service::ServiceClient& client = Client();
    // The callback is moved into exactly one request, as one branch runs. Categories without a
    // list of their own fall to the friend list.
    switch (category) {
        case Category::Received:
            client.GetReceivedRequestList(std::move(answer));
            break;
        case Category::Request:
            client.GetSentRequestList(std::move(answer));
            break;
        default:
            client.GetFriendList(std::move(answer));
            break;
    }
}

void BackendFriendManager::GetFriendList(FriendsCallback callback) {
    FetchList(Category::FriendList, std::move(callback));
}

void BackendFriendManager::GetFriendReceiveRequestList(FriendsCallback callback) {
    FetchList(Category::Received, std::move(callback));
}

void BackendFriendManager::GetFriendSendRequestList(FriendsCallback callback) {
    FetchList(Category::Request, std::move(callback));
}

// The requests are chained through their callbacks: friends, then received, then sent requests.
// Every step is guarded anew, so the chain ends quietly if the manager is destroyed in between.
void BackendFriendManager::GetAllFriends() {
    using Next = std::function<void(BackendFriendManager&)>;
    // Merges one list (a failure shows the network toast), then goes on to the next list either way.
    auto merge = [](Category category, Next next) {
        return
            [category, next = std::move(next)](BackendFriendManager& manager, const service::Result& result) {
                if (result.success) {
                    manager.MergeList(result.returnValue, category);
                    if (category == Category::FriendList) {
                        // The flag must be set before the call, because CheckFriendIsConnect
                        // returns at once while it is false.
                        manager.isFriendInit = true;
                        manager.CheckFriendIsConnect();
                    }
                } else {
                    Toast(kNetworkError);
                }
                // The last list is given a null continuation, which ends the chain.
                if (next)
                    next(manager);
            };
    };
    // The steps are built from last to first, because each one captures the step that follows it
    // by value.
    Next sent = [merge](BackendFriendManager& manager) {
        Client().GetSentRequestList(Guarded(&manager, merge(Category::Request, nullptr)));
    };
    Next received = [merge, sent](BackendFriendManager& manager) {
        Client().GetReceivedRequestList(Guarded(&manager, merge(Category::Received, sent)));
    };
    Client().GetFriendList(Guarded(this, merge(Category::FriendList, received)));
}

// The callback runs only for a successful answer; otherwise the player gets the not-found toast,
// whatever the reason for the failure.
void BackendFriendManager::GetUserInfoByNickname(const std::string& nickname,
                                                 std::function<void(const Friend&)> callback) {
    Loading();
    Client().GetUserInfoByNickname(
        nickname, Guarded(this, [nickname, callback = std::move(callback)](BackendFriendManager& manager,
                                                                           const service::Result& result) {
            // Logged before the result is tested, so failed searches appear in the log with their
            // codes as well.
            engine::Log::Info("GetUserInfoByNickname   {} | {} | {} | {} | {} | {}", nickname,
                              result.success ? "True" : "False", result.message, result.errorCode,
                              result.statusCode, result.returnValue);
            CloseLoading();
            if (!result.success) {
                Toast("Popup/Notice/Decs/Friend_Recommended/Not_Found");
                return;
            }
            const json answer = json::parse(result.returnValue, nullptr, false);
            const json row = answer.is_object() ? answer.value("row", json::object()) : json::object();
            auto text = [&row](const char* name) {
                // The row can be of another type even when the answer is an object. Returning
                // end() in that case makes the lookup read as a missing member and the text come
                // out empty.
                auto member = row.is_object() ? row.find(name) : row.end();
                return member != row.end() && member->is_string() ? member->get<std::string>()
                                                                  : std::string();
            };
            auto found = std::make_shared<FriendListData>(text("inDate"));
            found->nickname.S = text("nickname");
            found->lastLogin.S = text("lastLogin");
            found->category = Category::Search;
            // A cached player gets just a new login time. Passing him to AddFriendData would
            // overwrite his category with Search, and a friend would then no longer count as one
            // in IsFriend.
            if (Friend cached = manager.GetFriendData(found->inDate.S)) {
                cached->lastLogin.S = found->lastLogin.S;
            } else {
                manager.AddFriendData(found);
            }
            // The callback gets the fresh record, whose category is Search even when the player is
            // cached as a friend. Use IsFriend or IsWaitingFriend to learn the real relation.
            if (callback)
                callback(found);
        }));
}

// ---- recommendations

BackendFriendManager::RandomTable BackendFriendManager::RandomTable::Parse(const std::string& returnValue) {
    // Unreadable text, an answer that is not an object and rows that are not a list all end in an
    // empty table, without an error to the caller.
    RandomTable table;
    const json answer = json::parse(returnValue, nullptr, false);
    const json rows = answer.is_object() ? answer.value("rows", json::array()) : json::array();
    if (!rows.is_array())
        return table;
    for (const json& row : rows) {
        if (!row.is_object())
            continue;
        RandomTableInfo info;
        info.title = row.value("title", "");
        info.uuid = row.value("uuid", "");
        const json type = row.value("randomType", json());
        // A type that is not an integer becomes None, which GetRandomSearchTableUUID passes over
        // when it looks for a table of users.
        info.randomType = type.is_number_integer() ? static_cast<RandomTableInfo::Type>(type.get<int>())
                                                   : RandomTableInfo::Type::None;
        table.rows.push_back(std::move(info));
    }
    return table;
}

// This is more than a query: a true result stores the current time and so starts the next wait.
// Call it once per refresh, since a second call right after a true one gives false.
bool BackendFriendManager::IsRandomRefreshAvailable() {
    const engine::DateTime clock =
        GameManager::HasInstance() ? GameManager::Instance()->dateTime : engine::DateTime::Now();
    const int now = static_cast<int>(DateExtensions::ToTick(clock));
    // With 1000 stored, 1059 is refused (59 < 60) and 1060 is accepted. A clock set back to 900
    // gives -100 and is refused too. Without a stored time the refresh is allowed. The 64-bit cast
    // keeps the subtraction from overflowing an int.
    if (engine::Settings::HasKey(PrefsKey::RANDOM_FRIEND_REFRESH_TIME) &&
        static_cast<std::int64_t>(now) - engine::Settings::GetInt(PrefsKey::RANDOM_FRIEND_REFRESH_TIME) <
            RandomRefreshDuration) {
        return false;
    }
    // The wait is counted from this moment, not from the arrival of the recommendations.
    engine::Settings::SetInt(PrefsKey::RANDOM_FRIEND_REFRESH_TIME, now);
    return true;
}

void BackendFriendManager::GetRandomFriendList(RandomCallback callback) {
    if (IsRandomRefreshAvailable()) {
        RefreshRandomFriendList(std::move(callback));
        return;
    }
    Friends cached = GetFriendDatas(Category::Recommend);
    // The cache can hold more than the service was asked for, because revoked, rejected and
    // removed players also land in Recommend: 10 drawn and 2 rejected make 12, which are cut to
    // 10.
    if (cached.size() > static_cast<std::size_t>(MaxFriendRecommendCount))
        cached.resize(MaxFriendRecommendCount);
    // The pointer refers to a local list and is valid only during the call, so a receiver that
    // needs the list later must copy it. An empty cache gives an empty list, not nullptr.
    if (callback)
        callback(&cached);
}

void BackendFriendManager::RefreshRandomFriendList(RandomCallback callback) {
    // The old recommendations go first, so their slots are free for the new ones. They are gone
    // before the answer arrives, and a failed query does not bring them back.
    RemoveRecommendFriend();
    // The id may arrive after a trip to the service, by which time the manager may be gone. The
    // reference is therefore tested before the query starts.
    engine::ObjectRef<BackendFriendManager> self(this);
    GetRandomSearchTableUUID([self, callback = std::move(callback)](const std::string& uuid) {
        if (BackendFriendManager* manager = self.get())
            manager->QueryRandomUsers(uuid, callback);
    });
}

void BackendFriendManager::QueryRandomUsers(const std::string& uuid, RandomCallback callback) {
    Client().GetRandomUsers(
        service::RandomType::User, uuid, kRandomPivot, kRandomGap, MaxFriendRecommendCount,
        Guarded(this, [callback = std::move(callback)](BackendFriendManager& manager,
                                                       const service::Result& result) {
            // A null pointer marks a failed query, which lets the receiver tell it from a
            // successful one that drew nobody.
            if (!result.success) {
                if (callback)
                    callback(nullptr);
                return;
            }
            const json answer = json::parse(result.returnValue, nullptr, false);
            const json rows = answer.is_object() ? answer.value("rows", json::array()) : json::array();
            Friends drawn;
            // Rows of another type are replaced by an empty list, so the answer counts as a
            // success without players.
            for (const json& row : rows.is_array() ? rows : json::array()) {
                const json gamer = row.is_object() ? row.value("gamerInDate", json()) : json();
                // The record is built from the player's id alone; its other fields keep their
                // defaults.
                auto data =
                    std::make_shared<FriendListData>(gamer.is_string() ? gamer.get<std::string>() : "");
                data->category = Category::Recommend;
                manager.AddFriendData(data);
                // The drawn list is separate from the cache, so a player is passed to the callback
                // even when no slot was free for him.
                drawn.push_back(data);
            }
            if (callback)
                callback(&drawn);
        }));
}

// The callback runs only once an id is known: at once, before this method returns, when it is
// already stored, or later from the service's answer.
void BackendFriendManager::GetRandomSearchTableUUID(std::function<void(const std::string&)> callback) {
    if (!randomFriendUUID.empty()) {
        if (callback)
            callback(randomFriendUUID);
        return;
    }
    // The first table of users supplies the id, kept for the rest of the run.
    Client().GetRandomTableList(Guarded(
        this, [callback = std::move(callback)](BackendFriendManager& manager, const service::Result& result) {
            if (!result.success)
                return;
            // The loop binds to a member of the temporary table, which keeps the whole table alive
            // until the loop ends, so info stays valid while the callback runs.
            for (const RandomTableInfo& info : RandomTable::Parse(result.returnValue).rows) {
                // Tables of guilds and tables without an id are passed over; the first remaining
                // one ends the search.
                if (info.randomType != RandomTableInfo::Type::user || info.uuid.empty())
                    continue;
                manager.randomFriendUUID = info.uuid;
                if (callback)
                    callback(info.uuid);
                return;
            }
        }));
}

// Fetches the id ahead of time, so a later refresh can go straight to its query. With an id
// already stored, this sends nothing.
void BackendFriendManager::SetRandomUserData() {
    GetRandomSearchTableUUID([](const std::string&) {});
}

// ---- requests and their answers

void BackendFriendManager::RequestFriend(const std::string& gamerIndate, const std::string& from) {
    // Both tests use local data and come before the request, so a refused attempt costs neither a
    // call to the service nor one of the day's requests.
    if (IsFriend(gamerIndate) || IsWaitingFriend(gamerIndate)) {
        Toast("Popup/Notice/Decs/Friend_Recommended/Not_Request");
        return;
    }
    FriendsData* friends = TodayFriends();
    // The count covers requests already sent, so the 30th passes with a count of 29 and the 31st
    // is refused at 30. The limit is not applied when the table is unavailable.
    if (friends && friends->GetRequestCount() >= kMaxRequestsPerDay) {
        Toast("Friend/Gift/Daily_Max_Count");
        return;
    }
    Loading();
    Client().RequestFriend(gamerIndate, Guarded(this, [gamerIndate, from](BackendFriendManager& manager,
                                                                          const service::Result& result) {
                               CloseLoading();
                               if (!result.success) {
                                   Toast("Popup/Notice/Decs/Friend_Recommended/Not_Request");
                                   return;
                               }
                               // Counted after the service has accepted the request, so a failed
                               // one does not use up the daily allowance.
                               if (FriendsData* today = TodayFriends())
                                   today->CountRequest(1);
                               // For a cached player this makes IsWaitingFriend true, which blocks
                               // a second request to him.
                               manager.UpdateCurrentFriendCategory(gamerIndate, Category::Request);
                               Toast("Popup/Notice/Decs/Friend_Recommended/Request");
                               LogEvent("log_fr_req", {{"place", from}, {"idx", gamerIndate}});
                           }));
}

// The three answers share one callback and differ in the service call and in what follows success.
// A new Answer value needs a case in both switches; without one in the second, no request is sent
// and the loading popup is not closed from here.
void BackendFriendManager::AnswerRequest(Answer answer, const std::string& gamerIndate) {
    Loading();
    auto done =
        Guarded(this, [answer, gamerIndate](BackendFriendManager& manager, const service::Result& result) {
            CloseLoading();
            if (!result.success) {
                Toast(kNetworkError);
                return;
            }
            switch (answer) {
                case Answer::Revoke:
                    // The record stays cached but no longer counts as waiting, so the player can
                    // be asked again. The next refresh of the recommendations releases its slot.
                    manager.UpdateCurrentFriendCategory(gamerIndate, Category::Recommend);
                    Toast("Popup/Notice/Decs/Friend_Sent/Cancel");
                    break;
                case Answer::Accept:
                    // Moving to FriendList also starts the connection lookup for the new friend,
                    // inside UpdateCurrentFriendCategory.
                    manager.UpdateCurrentFriendCategory(gamerIndate, Category::FriendList);
                    Toast("Popup/Notice/Desc/Friend_Received/Comfirm");
                    // The log tells the two answers apart by this value: "1" for accepted, "2" for
                    // rejected.
                    LogEvent("log_fr_rsp", {{"result", "1"}, {"idx", gamerIndate}});
                    break;
                case Answer::Reject:
                    manager.UpdateCurrentFriendCategory(gamerIndate, Category::Recommend);
                    Toast("Popup/Notice/Decs/Friend_Received/Cancel");
                    LogEvent("log_fr_rsp", {{"result", "2"}, {"idx", gamerIndate}});
                    break;
            }
        });
    switch (answer) {
        case Answer::Revoke:
            Client().RevokeSentRequest(gamerIndate, std::move(done));
            break;
        case Answer::Accept:
            Client().AcceptFriend(gamerIndate, std::move(done));
            break;
        case Answer::Reject:
            Client().RejectFriend(gamerIndate, std::move(done));
            break;
    }
}

void BackendFriendManager::RevokeSendRequest(const std::string& gamerIndate) {
    AnswerRequest(Answer::Revoke, gamerIndate);
}

void BackendFriendManager::AcceptFriend(const std::string& gamerIndate) {
    AnswerRequest(Answer::Accept, gamerIndate);
}

void BackendFriendManager::RejectFriend(const std::string& gamerIndate) {
    AnswerRequest(Answer::Reject, gamerIndate);
}

void BackendFriendManager::BreakFriend(const std::string& gamerIndate) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    // The popup can stay open for any length of time, so the callback holds a reference it can
    // test instead of a bare this. Declining, or a manager that is gone, ends it without a
    // request.
    engine::ObjectRef<BackendFriendManager> self(this);
    popups->Message(TextManager::Get("Popup/Friend_List/Title/Delete"),
                    TextManager::Get("Popup/Friend_List/Desc/Delete"), true, [self, gamerIndate](bool isYes) {
                        BackendFriendManager* manager = self.get();
                        if (!isYes || !manager)
                            return;
                        Loading();
                        // A refused end keeps the friend as he was.
                        Client().BreakFriend(
                            gamerIndate, Guarded(manager, [gamerIndate](BackendFriendManager& live,
                                                                        const service::Result& result) {
                                CloseLoading();
                                if (!result.success) {
                                    Toast(kNetworkError);
                                    return;
                                }
                                // The former friend remains cached as a recommendation, so
                                // IsFriend turns false at once and a new request to him is
                                // possible.
                                live.UpdateCurrentFriendCategory(gamerIndate, Category::Recommend);
                                LogEvent("log_fr_del", {{"idx", gamerIndate}});
                            }));
                    });
}
