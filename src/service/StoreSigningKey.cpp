// The store stand-in's signing key file.
#include "service/StoreSigningKey.h"

#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "service/Crypto.h"
#include "service/SecureFile.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace service {
namespace {

// Loads the store's key pair from a JSON file, or generates one and writes it when the file gives
// no valid pair. Both halves must decode to exactly this many bytes before a stored pair is
// accepted.
constexpr size_t kKeySize = 32;

bool ReadHalf(const nlohmann::json& json, const char* name, std::string& into) {
    auto it = json.find(name);
    return it != json.end() && it->is_string() && Crypto::Base64UrlDecode(it->get<std::string>(), into) &&
           into.size() == kKeySize;
}

bool ReadInto(const std::string& text, StoreSigningKey& key) {
    // With exceptions off, malformed text yields a discarded value, which fails the is_object
    // check.
    auto json = nlohmann::json::parse(text, nullptr, false);
    return json.is_object() && ReadHalf(json, "privateKey", key.privateKey) &&
           ReadHalf(json, "publicKey", key.publicKey);
}

}  // namespace

std::filesystem::path StoreSigningKey::FileBeside(const std::filesystem::path& configFile) {
    return configFile.parent_path() / "store-key.json";
}

StoreSigningKey StoreSigningKey::LoadOrCreate(const std::filesystem::path& file) {
    StoreSigningKey key;
    const std::optional<std::string> text = SecureFile::ReadOrLog(file, "StoreSigningKey");
    if (text && ReadInto(*text, key))
        return key;
    // Runs before the write below, which would otherwise replace the rejected file.
    if (text)
        engine::JsonFile::KeepBroken(file, "not a valid store key; a new one is made");
    const Crypto::SigningKeys pair = Crypto::Ed25519Generate();
    // Both halves are overwritten, since a failed read may have filled one.
    key.privateKey = pair.privateKey;
    key.publicKey = pair.publicKey;
    const nlohmann::json json{{"privateKey", Crypto::Base64UrlEncode(key.privateKey)},
                              {"publicKey", Crypto::Base64UrlEncode(key.publicKey)}};
    // A pair that can't be stored is never returned, because the next start would make a different
    // one.
    if (!SecureFile::Write(file, json.dump(2) + "\n"))
        throw std::runtime_error("cannot write the store key " + file.string());
    engine::Log::Info("StoreSigningKey: new store key written to {}", file.string());
    return key;
}

}  // namespace service
