// The embedded service's own configuration: the client credentials it accepts, the key its
// identity provider signs with and the store's public key its receipts are checked with. Kept in the config
// folder, generated with random values on first run, never in the repository and never logged.
#pragma once

#include <filesystem>
#include <string>

namespace service {

struct ServiceConfig {
    std::string clientAppId;
    std::string signatureKey;
    std::string identityKey;
    // The store's Ed25519 public key, raw bytes (base64url in the file).
    std::string storePublicKey;

    // <service folder>/service.json when a service folder is chosen, else <config folder>/service.json
    static std::filesystem::path DefaultFile();
    // Reads the file; when it is absent, or unreadable (kept beside as service.json.broken), writes a
    // new one with random values, readable by the owner only. A file without the store's key takes the
    // public half of the store key beside it (made when absent) and is written back with it. Throws
    // std::runtime_error when no file can be written.
    static ServiceConfig LoadOrCreate(const std::filesystem::path& file = DefaultFile());
};

}  // namespace service
