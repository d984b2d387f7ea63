// The account operations: the nickname rules and the change on the service, linking the guest account
// to the federated sign-in, withdrawal, logout, the push token, and reading a player's account table.
#include "backend/BackendLinks.h"
#include "backend/BackendManager.h"
#include "backend/ChatFilterManager.h"
#include "backend/TextCharacters.h"
#include "base/PrefsKey.h"
#include "core/CoreLinks.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "service/Crypto.h"
#include "service/LocalService.h"
#include "service/ServiceClient.h"

namespace {

// Both ends are included: names of 2 and of 10 units pass, names of 1 and of 11 are refused. The
// count is in UTF-16 units, so ten Hangul syllables make 10, while a character above U+FFFF would
// take 2.
constexpr int kNicknameMinUnits = 2;
constexpr int kNicknameMaxUnits = 10;
constexpr float kSearchLoadingSeconds = 2.0f;

// Latin letters and digits, Hangul syllables up to U+D787, Hiragana, Katakana, the prolonged sound
// mark, the iteration and closing marks and the common Han block.
bool IsAllowedInNickname(char32_t c) {
    // Whatever falls outside these inclusive ranges is refused, so a space, punctuation, an emoji,
    // an accented Latin letter or a single Hangul jamo such as U+3131 makes the whole name
    // invalid.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c >= 0xAC00 && c <= 0xD787) || (c >= 0x3041 && c <= 0x3094) || (c >= 0x30A1 && c <= 0x30F4) ||
           c == 0x30FC || c == 0x3005 || c == 0x3006 || c == 0x3024 || (c >= 0x4E00 && c <= 0x9FA5);
}

BackendManager::ResultCheckNickname Refused(const char* key) {
    return {false, TextManager::Get(key)};
}

}  // namespace

// ---- nickname

std::string BackendManager::nickName() const {
    // Reads client_ directly because Client() would create a client on first use, which a const
    // getter must not do.
    if (client_ && !client_->Nickname().empty())
        return client_->Nickname();
    // Before a store or its player table exists the answer is an empty string, so callers must
    // cope with a nameless player.
    DataManager* store = DataManager::Current();
    const PlayerData* player = store ? store->GetTable<PlayerData>() : nullptr;
    return player ? player->nickName : std::string();
}

bool BackendManager::isNickName() const {
    // A name found only in the player table does not count here, although nickName() would return
    // it.
    const std::string serviceName = client_ ? client_->Nickname() : std::string();
    return !serviceName.empty() && serviceName != FreeNick();
}

BackendManager::ResultCheckNickname BackendManager::CheckNickname(const std::string& name) {
    // The three local rules run before the service is asked, so only a name that has passed them
    // costs a request. An empty name has 0 units and stops here.
    const int units = TextCharacters::Utf16Length(name);
    if (units < kNicknameMinUnits || units > kNicknameMaxUnits)
        return Refused("MainTitle/NickName/Unavailable/Desc/Text_Limit");
    for (const TextCharacters::Character& character : TextCharacters::Decode(name)) {
        if (!IsAllowedInNickname(character.value))
            return Refused("MainTitle/NickName/Unavailable/Desc/Null");
    }
    // The filter hands back the text it would display, so any difference from the input means it
    // found something. With no filter manager alive this rule is skipped.
    if (ChatFilterManager* filter = ChatFilterManager::Instance(); filter && filter->Filter(name) != name)
        return Refused("MainTitle/NickName/Unavailable/Desc/ForbiddenWord");
    // Because a failed request also counts as taken, a player without a connection gets the
    // "already exists" text.
    if (HasServerNickname(name))
        return Refused("MainTitle/NickName/Unavailable/Desc/Already_Exists");
    return {true, TextManager::Get("nickname_ok")};
}

bool BackendManager::HasServerNickname(const std::string& name) {
    return !Client().CheckNicknameDuplication(name).success;
}

BackendManager::ResultCheckNickname BackendManager::UpdateNickName(const std::string& name) {
    // The nickname the client currently holds decides between creating and changing. None of the
    // rules of CheckNickname run here, so a caller has to apply them first.
    const service::Result result =
        Client().Nickname().empty() ? Client().CreateNickname(name) : Client().UpdateNickname(name);
    return {result.success, result.message};
}

// ---- federated link

FederatedSignIn& BackendManager::SignInComponent() {
    // Built only when none was handed over; a component given through SetSignInComponent is used
    // as it is and gets no issuer from here.
    if (!signIn_) {
        signIn_ = std::make_unique<FederatedSignIn>();
        engine::ObjectRef<BackendManager> self(this);
        // The embedded service's own identity provider stands in for the platform's.
        signIn_->SetIssuer([self](const std::string& federatedId) {
            BackendManager* manager = self.get();
            // Only the embedded service can issue tokens here; with any other client, or once the
            // manager is gone, the token is empty.
            auto* local = manager ? dynamic_cast<service::LocalService*>(&manager->Client()) : nullptr;
            return local ? local->Server().IssueFederationToken(federatedId) : std::string();
        });
    }
    return *signIn_;
}

void BackendManager::SetSignInComponent(std::unique_ptr<FederatedSignIn> component) {
    // The previous component is destroyed, so a reference obtained earlier from SignInComponent
    // must not be used after this. Passing null makes the next SignInComponent call build the
    // default one.
    signIn_ = std::move(component);
}

void BackendManager::LinkFederatedPrimary() {
    AfterDrawAccountCheck([](BackendManager& manager) { manager.LinkFederated(); });
}

void BackendManager::LinkFederatedSecondary() {
    CheckDrawAccount([] {});
}

void BackendManager::LinkFederated() {
    // The guest's pending tables are written while its session stands.
    TransactionTable(false);
    engine::ObjectRef<BackendManager> self(this);
    // The answer may come after the manager is gone, hence the checked reference instead of a
    // captured this.
    SignInComponent().SignIn([self](bool success, const std::string& error, const std::string& token) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        if (!success) {
            engine::Log::Info("BackendManager: the federated sign-in did not succeed: {}", error);
            return;
        }
        manager->OnFederatedToken(token);
    });
}

void BackendManager::OnFederatedToken(const std::string& token) {
    // The status of a successful check selects the path: kNoContent means the identity is still
    // free and is attached to the guest account, kOk means it already has an account and the
    // player is asked about switching. Other successful statuses change nothing.
    const service::Result check = Client().CheckFederationToken(token);
    if (!check.success) {
        engine::Log::Warning("BackendManager: the federated identity was not accepted: {}", check.Describe());
        return;
    }
    if (check.statusCode == service::status::kNoContent) {
        const service::Result changed = Client().ChangeCustomToFederation(token);
        if (!changed.success) {
            engine::Log::Warning("BackendManager: the guest account was not linked: {}", changed.Describe());
            return;
        }
        // The guide advances only if linking is the mission it is waiting for; otherwise its
        // current step stays untouched.
        CoreLinks& links = CoreLinks::Current();
        if (links.HasGuide() && links.GuideMissionType() == MissionType::Setting_Account_Enter)
            links.GuideNextStep();
        GetGamerID();
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::OptionAccount);
        BackendLinks::Current().UpdatePopup(BackendLinks::Screen::Option);
        return;
    }
    if (check.statusCode != service::status::kOk)
        return;
    // Switching accounts needs the player's consent, so without a popup manager to ask, the guest
    // stays signed in.
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    engine::ObjectRef<BackendManager> self(this);
    // The token is captured by value because the box is answered after this function has returned.
    popups->Message(
        TextManager::Get("Setting/Account/ChangeLogin"), true,
        [self, token](bool isYes) {
            BackendManager* manager = self.get();
            if (!manager || !isYes)
                return;
            const service::Result signedIn = manager->Client().FederationLogin(token);
            if (!signedIn.success) {
                engine::Log::Warning("BackendManager: the federated account refused the sign-in: {}",
                                     signedIn.Describe());
                return;
            }
            // The save queue's owner rule keeps the guest's tables out of the account signed in now.
            manager->GoTitle();
        },
        nullptr);
}

// ---- withdrawal, logout, push

void BackendManager::DrawAccount() {
    engine::ObjectRef<BackendManager> self(this);
    Client().WithdrawAccount(0, [self](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager || !result.success) {
            engine::Log::Warning("BackendManager: the withdrawal was refused: {}", result.Describe());
            return;
        }
        const engine::DateTime clock =
            GameManager::HasInstance() ? GameManager::Instance()->dateTime : engine::DateTime::Now();
        // Stored before the message appears, so the withdrawal time is set however the player
        // deals with the box.
        engine::Settings::SetString(PrefsKey::DRAW_ACCOUNT_TIME, clock.Format("yyyy-MM-dd HH:mm:ss"));
        PopupManager* popups = PopupManager::Instance();
        if (!popups) {
            manager->GoTitle();
            return;
        }
        // The box only informs: its answer is ignored and closing it leads to the title either
        // way.
        popups->Message(TextManager::Get("Popup/Leave/Check/Desc"), [self](bool) {
            if (BackendManager* again = self.get())
                again->GoTitle();
        });
    });
}

void BackendManager::LogOut() {
    engine::ObjectRef<BackendManager> self(this);
    Client().Logout([self](const service::Result&) {
        if (BackendManager* manager = self.get())
            manager->GoTitle();
    });
}

void BackendManager::SetServerPush(bool on) {
    if (on) {
        // The token identifies the device: only its first characters reach the log.
        const std::string shown = service::Crypto::Redact(Client().DeviceToken());
        // The callback holds just the shortened text and no reference to the manager, so it may
        // run after the manager is gone.
        Client().PutDeviceToken([shown](const service::Result& result) {
            engine::Log::Info("BackendManager.PutDeviceToken   deviceToken : {}|| success : {}", shown,
                              result.success);
        });
        return;
    }
    Client().DeleteDeviceToken([](const service::Result& result) {
        engine::Log::Info("BackendManager.DeleteDeviceToken   success : {}", result.success);
    });
}

// ---- another player's account table

void BackendManager::GetUserData(const std::string& ownerInDate, PlayerDataCallback callback,
                                 bool /*force*/) {
    if (!callback)
        return;
    // The empty check keeps an empty id from matching a client that has no owner yet, which would
    // hand out the local table as the answer.
    if (!ownerInDate.empty() && ownerInDate == Client().OwnerInDate()) {
        callback(Store().GetTable<PlayerData>());
        return;
    }
    Client().GetPublicPlayerData(ownerInDate, [callback](const service::Result& result) {
        // A failed request becomes an empty array, so failure and "no such player" share the null
        // answer below.
        const nlohmann::json rows = result.success ? result.Rows() : nlohmann::json::array();
        if (!rows.is_array() || rows.empty()) {
            callback(nullptr);
            return;
        }
        // This table lives only until the lambda returns, so a callback must copy what it wants to
        // keep.
        PlayerData other;
        TableError error;
        // ReadRow returns true on failure, and only the first row is read.
        if (!other.ReadRow(rows[0], error)) {
            engine::Log::Warning("BackendManager: another player's account row is unreadable");
            callback(nullptr);
            return;
        }
        callback(&other);
    });
}

void BackendManager::GetUserDataByNickname(const std::string& nickname, PlayerDataCallback callback,
                                           bool force) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Loading(kSearchLoadingSeconds);
    engine::ObjectRef<BackendManager> self(this);
    Client().GetUserInfoByNickname(nickname, [self, callback, force](const service::Result& result) {
        // Closed before any check, so the loading display goes away even when the search failed or
        // the manager no longer exists.
        if (PopupManager* popups = PopupManager::Instance())
            popups->CloseLoading();
        BackendManager* manager = self.get();
        // Each step falls back to a harmless value instead of throwing: an answer without "row"
        // gives an empty object, its "inDate" is then null, is_string() fails and the callback
        // receives null.
        const nlohmann::json row = result.success && result.json.is_object()
                                       ? result.json.value("row", nlohmann::json::object())
                                       : nlohmann::json();
        const nlohmann::json inDate =
            row.is_object() ? row.value("inDate", nlohmann::json()) : nlohmann::json();
        if (!manager || !inDate.is_string()) {
            if (callback)
                callback(nullptr);
            return;
        }
        // Searching for one's own nickname therefore ends with the loaded table, without a second
        // request.
        manager->GetUserData(inDate.get<std::string>(), callback, force);
    });
}
