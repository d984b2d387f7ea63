// The one door to the analytics service: every feature reports what the player did with Log, which puts
// nine common fields describing the player in front of the feature's own parameters. It also mirrors the
// sign-in state of the authentication service and can sign it out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"

class AnalyticsManager : public engine::Singleton<AnalyticsManager> {
public:
    // One event parameter; every value is sent as text.
    struct LogParam {
        std::string key;
        std::string value;
        bool operator==(const LogParam&) const = default;
    };
    // The account fields the backend knows: the account id and the account's creation key.
    struct Account {
        std::string gamerId;
        std::string inDate;
    };

    // Where "ID" and "in_date" come from; an empty function (the default) gives empty texts.
    static void SetAccountSource(std::function<Account()> source);

    std::string webClientId = "<your client id here>";
    bool isInitialize = false;
    // Writes every event to the debug log as well.
    bool isDebugLog = false;
    // The signed-in user of the authentication service, or none.
    std::optional<std::string> user;
    bool signedIn = false;

    // Sends one event: nothing before the service is ready or when the current server profile has
    // analytics off; otherwise the common fields, then params in their order.
    void Log(const std::string& eventName, const std::vector<LogParam>& params = {});
    // Sends the parameters as they are, without the common fields, once the service is ready.
    void LogEvent(const std::string& eventName, const std::vector<LogParam>& params);
    // Gives the service the account id once it is ready.
    void SetUserId(const std::string& id);
    // Signs the authentication service's current user out and forgets it.
    void SignOut();

    // The nine common fields, in their order ("ID" ... "frame"); a field whose table is not loaded is "".
    std::vector<LogParam> CommonParams() const;
    // The frame-rate field: 1 / frame time rounded to a whole number; "0" for a frame time <= 0.
    static std::string FrameText(float deltaTime);

protected:
    // The service start-up runs on the first frame.
    void Start() override;
    void OnDestroy() override;

private:
    void FollowAuthentication();

    int authHandle = 0;
};
