// The player's view of other players: friends, requests received and sent, recommended players and
// nickname search results, in one fixed cache of 40 records, with the calls that fill it, the requests
// and their answers; and the friend-point gifts sent to friends and taken from the inbox.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/FriendListData.h"
#include "data/tables/ItemType.h"
#include "engine/Singleton.h"

#include "core/AnalyticsManager.h"
#include "service/RequestQueue.h"

class FriendsData;
namespace service {
class ServiceClient;
}

class BackendFriendManager : public engine::Singleton<BackendFriendManager> {
public:
    using Friend = std::shared_ptr<FriendListData>;
    using Friends = std::vector<Friend>;
    using FriendsCallback = std::function<void(const Friends&)>;
    // Receives the recommendations; a failed query calls back with none (nullptr).
    using RandomCallback = std::function<void(const Friends*)>;
    using MessagesCallback = std::function<void(const std::vector<FriendMessageListData>&)>;

    // One random-search table of the service.
    struct RandomTableInfo {
        KESTRAVA_NESTED_ENUM(Type, None = 0, user = 1, guild = 2)
        std::string title;
        std::string uuid;
        Type randomType = Type::None;
    };
    struct RandomTable {
        std::vector<RandomTableInfo> rows;
        static RandomTable Parse(const std::string& returnValue);
    };

    static constexpr int MaxFriendCount = 30;
    static constexpr int MaxFriendRecommendCount = 10;
    static constexpr int RandomRefreshDuration = 60;
    static constexpr int kCacheSize = 40;
    static constexpr int kMaxRequestsPerDay = 30;
    static constexpr int kMaxGiftsPerDay = 30;
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr const char* kGiftContent = "FriendPoint";

    // The cache; empty slots are null.
    std::array<Friend, kCacheSize> currentFriendDatas;
    std::string randomFriendUUID;
    bool isFriendInit = false;
    bool isCheckFriendConnected = false;
    // The number of messages in the last fetched inbox, lowered by one for each gift taken.
    int currentFriendMessageCount = 0;
    // The currency friend points are counted in.
    ItemType friendPointCostType = ItemType::Mileage;

    // ---- cache
    void AddFriendData(const Friend& data);
    void UpdateFriendRecentAccess(const Friends& datas);
    void UpdateFriendConnect(const std::string& inDate, bool isConnect);
    void RemoveRecommendFriend();
    Friend GetFriendData(const std::string& inDate) const;
    bool IsFriend(const std::string& inDate) const;
    bool IsWaitingFriend(const std::string& inDate) const;
    bool HasFriendRequest() const;
    std::string GetFriendRecentAccess(const std::string& inDate) const;
    std::string GetFriendRequestTime(const std::string& inDate) const;
    Friends GetFriendDatas(FriendListCategory category) const;
    Friends GetOnlineFriends() const;
    void UpdateCurrentFriendCategory(const std::string& inDate, FriendListCategory category);
    // The one-time online check of every cached friend, once the friends are loaded and the channel is up.
    void CheckFriendIsConnect();
    // Back to the title: the next account starts with an empty cache and its own counts.
    void ResetSession();

    // ---- lists
    void GetFriendList(FriendsCallback callback = nullptr);
    void GetFriendReceiveRequestList(FriendsCallback callback);
    void GetFriendSendRequestList(FriendsCallback callback);
    // The three lists, one after the other, silently.
    void GetAllFriends();
    void GetUserInfoByNickname(const std::string& nickname, std::function<void(const Friend&)> callback);

    // ---- recommendations
    bool IsRandomRefreshAvailable();
    void GetRandomFriendList(RandomCallback callback);
    // The refresh itself, without the wait's test (the popup's refresh button tests it first).
    void RefreshRandomFriendList(RandomCallback callback);
    void GetRandomSearchTableUUID(std::function<void(const std::string&)> callback);
    void SetRandomUserData();

    // ---- requests and their answers
    void RequestFriend(const std::string& gamerIndate, const std::string& from);
    void RevokeSendRequest(const std::string& gamerIndate);
    void AcceptFriend(const std::string& gamerIndate);
    void RejectFriend(const std::string& gamerIndate);
    void BreakFriend(const std::string& gamerIndate);

    // ---- friend-point gifts
    void SendPointFriend(const std::string& gamerIndate);
    void SendPointAllFriends(const std::vector<std::string>& inDates);
    void GetFriendMessageList(MessagesCallback callback = nullptr);
    void DeleteFriendMessage(const std::string& inDate);
    void DeleteAllFriendMessageList(const std::vector<std::string>& inDates);
    void DeleteFriendMessageComplete(int successCount);

protected:
    void Awake() override;

private:
    enum class Answer { Revoke, Accept, Reject };
    void FetchList(FriendListCategory category, FriendsCallback callback);
    void MergeList(const std::string& returnValue, FriendListCategory category);
    void AnswerRequest(Answer answer, const std::string& gamerIndate);
    void QueryRandomUsers(const std::string& uuid, RandomCallback callback);
    // The reward of count gifts at the constant's points each (truncated toward zero).
    void PayGifts(int count, const char* constKey, bool popupFirst);
    // Reads one message, then deletes it; done(read, deleted).
    void TakeMessage(const std::string& inDate, std::function<void(bool read, bool deleted)> done);
    // The message was in the last fetched inbox with the gift's content.
    bool IsGift(const std::string& messageInDate) const;
    static service::ServiceClient& Client();
    static void Toast(const char* key);
    static void Loading();
    static void CloseLoading();
    static void LogEvent(const std::string& name, const std::vector<AnalyticsManager::LogParam>& params);
    static FriendsData* TodayFriends();
    // An answer's callback that runs body(manager, result) while the manager still exists.
    template <typename F>
    static service::Callback Guarded(BackendFriendManager* manager, F body) {
        engine::ObjectRef<BackendFriendManager> self(manager);
        return [self, body = std::move(body)](const service::Result& result) {
            if (BackendFriendManager* live = self.get())
                body(*live, result);
        };
    }

    // The contents of the last fetched inbox by message inDate (gifts are paid only for "FriendPoint").
    std::map<std::string, std::string> messageContents_;
};
