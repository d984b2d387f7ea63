// Service configuration file.
#include "service/ServiceConfig.h"

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "service/Crypto.h"
#include "service/SecureFile.h"
#include "service/StoreSigningKey.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace service {
namespace {

// The store's key is optional in the file: files written before stores sold anything have none.
void ReadStoreKey(const nlohmann::json& json, ServiceConfig& config) {
    // A key that is absent, not a string, undecodable or not exactly 32 bytes long leaves
    // storePublicKey empty, which LoadOrCreate takes as the sign to fill it in. Decoding into a
    // local keeps a rejected value out of the config.
    auto it = json.find("storePublicKey");
    std::string key;
    if (it != json.end() && it->is_string() && Crypto::Base64UrlDecode(it->get<std::string>(), key) &&
        key.size() == 32)
        config.storePublicKey = key;
}

// Returns true only when the three required fields are non-empty strings. On false the config may
// be partly filled, so the caller must not use it.
bool ReadInto(const std::string& text, ServiceConfig& config) {
    // Text that does not parse becomes a null value, which the object test then rejects.
    const nlohmann::json json = engine::JsonFile::Parse(text).value_or(nlohmann::json());
    if (!json.is_object())
        return false;
    auto field = [&](const char* name, std::string& into) {
        auto it = json.find(name);
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty())
            return false;
        into = it->get<std::string>();
        return true;
    };
    if (!field("clientAppId", config.clientAppId) || !field("signatureKey", config.signatureKey) ||
        !field("identityKey", config.identityKey))
        return false;
    ReadStoreKey(json, config);
    return true;
}

// The store key is held as raw bytes, which JSON text cannot carry reliably, hence the encoding. A
// failed write throws, so newly made keys are not used unless they were saved.
void WriteConfig(const std::filesystem::path& file, const ServiceConfig& config) {
    nlohmann::json json{{"clientAppId", config.clientAppId},
                        {"signatureKey", config.signatureKey},
                        {"identityKey", config.identityKey},
                        {"storePublicKey", Crypto::Base64UrlEncode(config.storePublicKey)}};
    if (!SecureFile::Write(file, json.dump(2) + "\n")) {
        throw std::runtime_error("cannot write the service configuration " + file.string());
    }
}

// Leaves storePublicKey empty; LoadOrCreate sets it from the signing key kept beside the file.
ServiceConfig Generate() {
    ServiceConfig config;
    config.clientAppId = Crypto::RandomUuid();
    config.signatureKey = Crypto::RandomToken(32);
    config.identityKey = Crypto::RandomToken(32);
    return config;
}

}  // namespace

std::filesystem::path ServiceConfig::DefaultFile() {
    return engine::Paths::ServiceDir().value_or(engine::Paths::ConfigDir()) / "service.json";
}

ServiceConfig ServiceConfig::LoadOrCreate(const std::filesystem::path& file) {
    ServiceConfig config;
    const std::optional<std::string> text = SecureFile::ReadOrLog(file, "ServiceConfig");
    if (text && ReadInto(*text, config)) {
        // A file without a usable store key keeps its other values and is rewritten with the key
        // added.
        if (config.storePublicKey.empty()) {
            config.storePublicKey =
                StoreSigningKey::LoadOrCreate(StoreSigningKey::FileBeside(file)).publicKey;
            WriteConfig(file, config);
        }
        return config;
    }
    // This has to come before WriteConfig, which replaces the file.
    if (text)
        engine::JsonFile::KeepBroken(file, "not a valid service configuration; new keys are generated");
    // Assigning a whole new config also discards fields that ReadInto filled before it failed.
    config = Generate();
    config.storePublicKey = StoreSigningKey::LoadOrCreate(StoreSigningKey::FileBeside(file)).publicKey;
    WriteConfig(file, config);
    engine::Log::Info("ServiceConfig: new service configuration written to {}", file.string());
    return config;
}

}  // namespace service
