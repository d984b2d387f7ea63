// The store stand-in's signing key: an Ed25519 pair kept in store-key.json beside the service's
// configuration, made on first run, readable by the owner only and never logged. The store signs its
// receipts with the private half; the service's configuration holds the public half to check them.
#pragma once

#include <filesystem>
#include <string>

namespace service {

struct StoreSigningKey {
    std::string privateKey;  // raw 32 bytes
    std::string publicKey;   // raw 32 bytes

    // store-key.json beside the service configuration file.
    static std::filesystem::path FileBeside(const std::filesystem::path& configFile);
    // Reads the key; when it is absent or unreadable (kept beside as store-key.json.broken), writes a new
    // pair. Throws std::runtime_error when no file can be written.
    static StoreSigningKey LoadOrCreate(const std::filesystem::path& file);
};

}  // namespace service
