// The game clock.
#include "core/GameClock.h"
#include "core/CoreLinks.h"

#include <atomic>
#include <memory>

#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerData.h"
#include "data/tables/TimeZoneTable.h"
#include "engine/Log.h"
#include "engine/Time.h"

GameClock& GameClock::Of(GameManager& manager) {
    if (GameClock* clock = manager.GetComponent<GameClock>())
        return *clock;
    return *manager.gameObject()->AddComponent<GameClock>();
}

std::function<void()>& GameClock::CheckPurchaseDates() {
    // One hook for the whole program, empty until someone assigns through the returned reference;
    // AddSeconds tests it before calling.
    static std::function<void()> hook;
    return hook;
}

engine::Routine GameClock::UpdateOnlineTime(GameManager& manager) {
    GameClock& clock = Of(manager);
    // The answer may come from the request's worker thread: the header is written before the flag is
    // released, and read only after the flag is seen.
    struct Pending {
        std::optional<std::string> header;
        std::atomic<bool> answered{false};
    };
    // Owned by both the routine and the callback, so an answer that comes after the routine was
    // stopped still writes into live memory.
    auto pending = std::make_shared<Pending>();
    clock.timeSource([pending](std::optional<std::string> dateHeader) {
        pending->header = std::move(dateHeader);
        pending->answered.store(true, std::memory_order_release);
    });
    // Waits by looking once per frame, so the game thread is not blocked by the request.
    while (!pending->answered.load(std::memory_order_acquire))
        co_await engine::NextFrame();

    const auto& header = pending->header;
    const auto read = header ? engine::DateTime::ParseHttpDate(*header) : std::nullopt;
    if (read) {
        manager.dateTime = read->ToLocalTime().SpecifyKind(engine::DateTimeKind::Unspecified);
        // The value just stored is in the device's zone, which a default GameZone stands for. This
        // must be noted before SetTimeZone, which converts from clock.zone to the player's zone; a
        // zone left from an earlier read would shift the time wrongly.
        clock.zone = GameZone();
        clock.hasWebTime = true;
        SetTimeZone(manager);
        // Set only after the value has reached the player's zone. checkTime then marks the real
        // time that this value belongs to.
        manager.isOnlineTime = true;
        manager.checkTime = engine::Time::realtimeSinceStartup();
    } else {
        engine::Log::Warning("GameClock: the web time could not be read");
        ShowRetry(manager);
    }
    manager.onlineTimeRoutine.Reset();
}

void GameClock::ShowRetry(GameManager& manager) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    // The box may be answered long after this call, so the manager is held by a reference that is
    // checked again, and nothing is restarted if it is gone.
    engine::ObjectRef<GameManager> ref(&manager);
    popups->Message(kOfflineMessage, [ref](bool) {
        if (GameManager* again = ref.get())
            again->onlineTimeRoutine = again->StartRoutine(UpdateOnlineTime(*again));
    });
}

std::string GameClock::PlayerZoneId() {
    // Up to and including the CHART state no player table is consulted. The empty id makes
    // GetTimeZoneInfo choose the device's zone.
    if (CoreLinks::Current().GetBackendState() <= BackendState::CHART)
        return {};
    DataManager* store = DataManager::Current();
    PlayerData* player = store ? store->GetTable<PlayerData>() : nullptr;
    return player ? player->timezone : std::string();
}

void GameClock::SetTimeZone(GameManager& manager) {
    GameClock& clock = Of(manager);
    const GameZone target = GetTimeZoneInfo(PlayerZoneId());
    // Without a web time the clock holds no value of any zone yet: nothing to convert.
    if (clock.hasWebTime && !(target == clock.zone))
        manager.dateTime = target.FromUtc(clock.zone.ToUtc(manager.dateTime));
    // Updated after the conversion, which still needs the old zone, and also when nothing was
    // converted, so the field names the player's zone from here on.
    clock.zone = target;
    // The converter holds its own copy of the zone, so it has to be replaced at each zone change
    // to keep GameClockUtc in step with dateTime.
    GameClockUtc::SetConverter([target](const engine::DateTime& time) { return target.ToUtc(time); });
}

GameZone GameClock::GetTimeZoneInfo(const std::string& id) {
    if (id.empty())
        return GameZone();
    if (auto system = GameZone::FromSystem(id))
        return *system;
    DataManager* store = DataManager::Current();
    if (TimeZoneTable* table = store ? store->GetChart<TimeZoneTable>() : nullptr) {
        for (const auto& row : table->rows) {
            if (row.TimeZoneId == id)
                return GameZone::Fixed(id, row.Time);
        }
    }
    return GameZone();
}

void GameClock::AddSeconds(GameManager& manager, double seconds) {
    CoreLinks& links = CoreLinks::Current();
    if (links.GetBackendState() < BackendState::COMPLETE)
        return;
    DataManager* store = DataManager::Current();
    // Charges and timed purchases are checked while dateTime still holds the value before this
    // step.
    if (CoinData* coins = store ? store->GetTable<CoinData>() : nullptr)
        coins->CheckCharge();
    if (CheckPurchaseDates())
        CheckPurchaseDates()();

    const engine::DateTime next = manager.dateTime.AddSeconds(seconds);
    // A new day shows as a different day of the month: 23:59:59 on the 31st plus one second gives
    // day 1, so the refresh below runs.
    const bool newDay = next.Day() != manager.dateTime.Day();
    // Stored before the refresh, so tables, lobby and popups that read the clock already find the
    // new day.
    manager.dateTime = next;
    if (!newDay)
        return;
    // Player tables are updated first, so the lobby and the popups redraw from data of the new
    // day.
    if (store)
        store->UpdateUserDatas();
    if (links.HasLobby())
        links.RefreshLobby();
    if (PopupManager::HasInstance())
        PopupManager::Instance()->UpdateAllPopup();
}
