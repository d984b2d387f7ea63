// The attribution-analytics service: started once with its developer key and an application id.
#pragma once

#include <string>
#include <string_view>

class AttributionService {
public:
    // Remembers the developer key and the application id (an empty id is allowed).
    static void Init(std::string_view devKey, std::string_view appId);
    // Switches the service on; nothing happens before Init.
    static void Start();
    static bool IsStarted();
    static bool IsInitialized();
    // The game's own id of the player, attached to what the service records from now on.
    static void SetCustomerUserId(std::string_view id);
    static const std::string& CustomerUserId();

    // The developer key kept in the config folder, generated on first run (never in the repository).
    static std::string LoadDevKey();
};
