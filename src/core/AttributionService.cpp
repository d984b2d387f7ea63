// The attribution-analytics service.
#include "core/AttributionService.h"

#include <nlohmann/json.hpp>

#include "core/LogRedactor.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "service/Crypto.h"
#include "service/SecureFile.h"

namespace {

// Holds the attribution settings in one State for the whole process and looks after the stored
// developer key. Init records the key and app id and registers the key with LogRedactor; Start
// does nothing until Init has run. LoadDevKey leaves State alone, so its result has to be passed
// to Init to take effect.
struct State {
    bool initialized = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    std::string customerUserId;
};

State& state() {
    static State s;
    return s;
}

// 16 bytes are 128 bits, and at 6 bits a character that takes 22 characters without padding.
// Change it together with the RandomToken size, or each stored key is rejected and replaced.
constexpr size_t kDevKeyLength = 22;

}  // namespace

void AttributionService::Init(std::string_view devKey, std::string_view appId) {
    state().devKey = devKey;
    state().appId = appId;
    state().initialized = true;
    LogRedactor::AddSecret(devKey);
}

void AttributionService::Start() {
    if (!state().initialized)
        return;
    state().started = true;
}

bool AttributionService::IsStarted() {
    return state().started;
}

bool AttributionService::IsInitialized() {
    return state().initialized;
}

void AttributionService::SetCustomerUserId(std::string_view id) {
    state().customerUserId = id;
}

const std::string& AttributionService::CustomerUserId() {
    return state().customerUserId;
}

std::string AttributionService::LoadDevKey() {
    const auto file = engine::Paths::ConfigDir() / "attribution.json";
    try {
        if (auto text = service::SecureFile::Read(file)) {
            auto json = nlohmann::json::parse(*text, nullptr, false);
            // A devKey that is not a string makes value() throw, which ends in the catch with an
            // empty result and no new key.
            if (json.is_object() && json.value("devKey", std::string()).size() == kDevKeyLength) {
                return json["devKey"].get<std::string>();
            }
            engine::Log::Warning("AttributionService: {} holds no developer key; a new one is made",
                                 file.string());
        }
        // 16 random bytes are 22 characters of URL-safe base64.
        std::string key = service::Crypto::RandomToken(16);
        if (!service::SecureFile::Write(file, nlohmann::json{{"devKey", key}}.dump(2) + "\n")) {
            engine::Log::Warning("AttributionService: cannot write {}", file.string());
        }
        // Returned even when the write failed; the key then serves this run, and the next call
        // makes another.
        return key;
    } catch (const std::exception& e) {
        engine::Log::Warning("AttributionService: {}", e.what());
        return {};
    }
}
