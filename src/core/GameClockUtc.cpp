// The game clock's values as absolute UTC instants.
#include "core/GameClockUtc.h"

#include <utility>

#include "core/GameManager.h"

namespace {

GameClockUtc::Converter& converter() {
    // Created on first use, so it exists however early SetConverter or ToUtc is called.
    static GameClockUtc::Converter instance;
    return instance;
}

}  // namespace

engine::DateTime GameClockUtc::ToUtc(const engine::DateTime& gameClockTime) {
    // Until a converter is set, the value is read as the device's local time.
    if (converter())
        return converter()(gameClockTime).SpecifyKind(engine::DateTimeKind::Utc);
    return gameClockTime.SpecifyKind(engine::DateTimeKind::Local).ToUniversalTime();
}

void GameClockUtc::SetConverter(Converter replacement) {
    // An empty replacement brings that fallback back.
    converter() = std::move(replacement);
}

std::string GameClockUtc::PlayDate() {
    if (!GameManager::HasInstance())
        return {};
    return ToUtc(GameManager::Instance()->dateTime).ToDateTimeText();
}
