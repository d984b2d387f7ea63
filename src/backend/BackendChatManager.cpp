// The public chat client.
#include "backend/BackendChatManager.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "service/ServiceClient.h"

namespace {

// A notice with exactly this subject is dropped by the onNotice handler and not shown as a system
// message.
constexpr const char* kUpdateNotice = "Update";

void Toast(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(text);
}

// A missing member or one of another type gives the fallback, so "5" in quotes or 1.5 counts as
// absent and does not throw.
int IntOf(const nlohmann::json& row, const char* member, int fallback) {
    auto found = row.find(member);
    return found != row.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

std::string TextOf(const nlohmann::json& row, const char* member) {
    auto found = row.find(member);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void BackendChatManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
    const BackendCustom::Config config = BackendCustom::Config::Load(BackendCustom::Config::DefaultFile());
    gmNicknames = config.gmNicknames;
    rankColors = config.rankColors;
    // There may be no client yet at this point; Update calls this again on each frame until one is
    // there.
    RegisterHandlers();
}

service::ServiceClient* BackendChatManager::Client() const {
    return BackendManager::HasInstance() ? &BackendManager::Instance()->Client() : nullptr;
}

void BackendChatManager::RegisterHandlers() {
    service::ServiceClient* client = Client();
    // Comparing the pointer makes the call from Update cheap and sets the handlers once per
    // client, while a client at a new address gets them again.
    if (!client || client == registered_)
        return;
    registered_ = client;
    // The client may call a handler after this object is gone, so the handlers hold this reference
    // in place of a bare pointer and return when it yields null.
    engine::ObjectRef<BackendChatManager> self(this);
    service::ChatEvents& events = client->Chat();
    events.onJoin = [self](const service::ErrorInfo& error, bool isMine, const std::string& nickname) {
        BackendChatManager* chat = self.get();
        if (!chat)
            return;
        chat->isConnecting = false;
        if (error.IsError()) {
            chat->failConnect = true;
            engine::Log::Warning("BackendChatManager: the chat join failed: {}", error.reason);
        } else if (isMine) {
            // Only the player's own join clears the failure that InitChat assumed; another
            // player's arrival tells nothing about it.
            chat->failConnect = false;
        } else {
            engine::Log::Info("BackendChatManager: {} joined the channel", nickname);
        }
    };
    events.onLeave = [self](const service::ErrorInfo&, bool isMine, const std::string&) {
        // After the player's own leave the whole join starts over, from the server status on.
        // Other players' leaves are ignored.
        if (BackendChatManager* chat = self.get(); chat && isMine)
            chat->Join();
    };
    events.onRecentLogs = [self](const std::vector<service::ChatMessage>& messages) {
        if (BackendChatManager* chat = self.get()) {
            for (const auto& message : messages)
                chat->AddChatData(message.nickname, message.message, true);
        }
    };
    events.onMessage = [self](const service::ErrorInfo& error, const service::ChatMessage& message) {
        BackendChatManager* chat = self.get();
        if (!chat)
            return;
        if (error.IsError()) {
            // A ban is the one chat error the player is told of; the others end here without a
            // message.
            if (error.code == service::kChatErrorBanned)
                Toast(error.reason);
            return;
        }
        chat->AddChatData(message.nickname, message.message, false);
    };
    events.onNotice = [](const std::string& subject, const std::string& message) {
        if (subject == kUpdateNotice)
            return;
        if (PopupManager* popups = PopupManager::Instance())
            popups->SystemMessage(subject, message);
    };
    // Calling an empty std::function throws, so the unused event still gets a handler that does
    // nothing.
    events.onUserList = [](const std::vector<std::string>&) {};
}

void BackendChatManager::Update() {
    RegisterHandlers();
    // Join sets isConnect before it asks for a channel, so polling already runs while the join
    // waits for its answer.
    if (isConnect) {
        if (service::ServiceClient* client = Client())
            client->PollChat();
    }
}

void BackendChatManager::InitChat() {
    service::ServiceClient* client = Client();
    if (!client)
        return;
    RegisterHandlers();
    // The service takes the filter switch from a signed-in player only, so it is sent here.
    client->SetChatFilter(true);
    // Assumed failed until onJoin reports the player's own join, so an attempt that never gets an
    // answer also counts as failed.
    failConnect = true;
    if (client->IsChatConnected()) {
        ResetConnect();
        return;
    }
    Join();
}

void BackendChatManager::ResetConnect() {
    if (service::ServiceClient* client = Client())
        client->ResetChat();
}

void BackendChatManager::Join() {
    service::ServiceClient* client = Client();
    if (!client)
        return;
    isConnecting = true;
    engine::ObjectRef<BackendChatManager> self(this);
    client->GetChatStatus([self](const service::Result& result) {
        BackendChatManager* chat = self.get();
        if (!chat)
            return;
        if (!result.success) {
            chat->isConnecting = false;
            return;
        }
        // value() throws when called on anything but an object, so the answer's type is tested
        // first; an odd answer becomes an empty status, which does not count as ready.
        const nlohmann::json status = result.json.is_object()
                                          ? result.json.value("chatServerStatus", nlohmann::json::object())
                                          : nlohmann::json::object();
        if (status.is_object() && TextOf(status, "chatServer") == "y") {
            chat->isConnect = true;
            chat->JoinChannel();
        }
    });
}

void BackendChatManager::JoinChannel() {
    service::ServiceClient* client = Client();
    if (!client)
        return;
    const service::Result list = client->GetGroupChannelList("");
    const nlohmann::json rows = list.success ? list.Rows() : nlohmann::json();
    const nlohmann::json* room = nullptr;
    if (rows.is_array()) {
        auto found = std::find_if(rows.begin(), rows.end(), [](const nlohmann::json& row) {
            // A row without a usable count is taken as full, because the fallback equals the
            // limit: 189 players is accepted, while 190 or no count is passed over.
            return row.is_object() && IntOf(row, "joinedUserCount", kChannelRoom) < kChannelRoom;
        });
        // The pointer leads into rows, so rows must stay alive and unchanged until the join below
        // has read its address and port.
        if (found != rows.end())
            room = &*found;
    }
    // No list, or no channel with room (a join to no address could never succeed): the join failed.
    if (!room) {
        if (list.success)
            engine::Log::Warning("BackendChatManager: no chat channel has room");
        failConnect = true;
        isConnecting = false;
        return;
    }
    // Clamped below before it is narrowed to 16 bits: 70000 becomes 65535, where a bare cast would
    // wrap it to 4464, and a negative port becomes 0.
    const int port = IntOf(*room, "serverPort", 0);
    currentChannelIndate = TextOf(*room, "inDate");
    const service::Result joined =
        client->JoinChannel(TextOf(*room, "serverAddress"),
                            static_cast<std::uint16_t>(std::clamp(port, 0, 65535)), "", currentChannelIndate);
    if (!joined.success)
        engine::Log::Warning("BackendChatManager: the chat channel refused the join: {}", joined.Describe());
}

void BackendChatManager::AddChatData(const std::string& /*nickname*/, const std::string& /*message*/,
                                     bool /*isRecent*/) {
    // No screen shows chat: the line is read and kept nowhere.
}

void BackendChatManager::SendChat(const std::string& message) {
    service::ServiceClient* client = Client();
    if (message.empty() || !client)
        return;
    std::string line = message;
    // The bar separates the text from the sender's inDate, so bars in the text must go first: with
    // an inDate of 7, "a|b" is sent as "a b|7".
    std::replace(line.begin(), line.end(), '|', ' ');
    client->ChatToChannel(line + "|" + client->OwnerInDate());
}

void BackendChatManager::Report(const std::string& nickname, const std::string& reason,
                                const std::string& log) {
    service::ServiceClient* client = Client();
    if (!client)
        return;
    // The callback captures nothing of this object, so an answer that comes after the object is
    // gone can still show its toast.
    client->ReportUser(nickname, reason, log, [](const service::Result& result) {
        Toast(TextManager::Get(result.success ? "Popup/Notice/Chat/User_Info/Report/Success"
                                              : "Popup/Notice/Chat/User_Info/Report/Fail"));
    });
}

void BackendChatManager::ReportSelf(const std::string& reason, const std::string& log) {
    if (!BackendManager::HasInstance())
        return;
    BackendManager* backend = BackendManager::Instance();
    backend->Client().ReportUser(backend->nickName(), reason, log, [](const service::Result&) {});
}

void BackendChatManager::CheckBlocked(const std::string& /*nickname*/, std::function<void(bool)> callback) {
    StartRoutine(BlockCheck(std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it across its waits; a reference would
// dangle once CheckBlocked returned.
engine::Routine BackendChatManager::BlockCheck(std::function<void(bool)> callback) {
    // Counted down in a copy, so changing blockCheckDuration does not affect a check under way.
    // With 1.0 and frames of 0.25 seconds the answer comes after four frames; a duration of zero
    // or less waits for none.
    float remaining = blockCheckDuration;
    while (remaining > 0.0f) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime();
    }
    if (callback)
        callback(false);
}

bool BackendChatManager::IsGM(const std::string& nickname) const {
    return std::find(gmNicknames.begin(), gmNicknames.end(), nickname) != gmNicknames.end();
}

std::string BackendChatManager::GetRankColor(int rank) const {
    // Both ends of a band belong to it, and where bands overlap the first one in the configuration
    // wins.
    for (const RankColor& band : rankColors) {
        if (band.minRank <= rank && rank <= band.maxRank)
            return band.colorCode;
    }
    return {};
}

void BackendChatManager::ResetSession() {
    // Cleared before the client is reset, so Update no longer polls the old account's chat.
    isConnect = false;
    isConnecting = false;
    failConnect = false;
    currentChannelIndate.clear();
    if (service::ServiceClient* client = Client(); client && client->IsChatConnected())
        client->ResetChat();
}
