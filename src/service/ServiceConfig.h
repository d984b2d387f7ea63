// The embedded service's own configuration: the client credentials it accepts and the key its
// identity provider signs with. Kept in the config folder, generated with random values on first
// run, never in the repository and never logged.
#pragma once

#include <filesystem>
#include <string>

namespace service {

struct ServiceConfig {
    std::string clientAppId;
    std::string signatureKey;
    std::string identityKey;

    // <service folder>/service.json when a service folder is chosen, else <config folder>/service.json
    static std::filesystem::path DefaultFile();
    // Reads the file; when it is absent, or unreadable (kept beside as service.json.broken), writes a
    // new one with random values, readable by the owner only. Throws std::runtime_error when no file
    // can be written.
    static ServiceConfig LoadOrCreate(const std::filesystem::path& file = DefaultFile());
};

}  // namespace service
