// The save queue: every saved player table is journaled at once and joins the pending batch; a batch of
// at most 8 tables is written in one transaction, tables saved meanwhile wait and go a second after it
// succeeds, a failed or unanswered write ends the game, and a synchronous flush (pause, quit, the return
// to the title) writes everything pending at once. The journal's entries of a table are replayed at the
// next start when no other device has written its row since.
#include <chrono>
#include <ctime>
#include <limits>
#include <thread>

#include "backend/BackendChatManager.h"
#include "backend/BackendManager.h"
#include "backend/SaveJournal.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "service/Crypto.h"
#include "service/ServiceClient.h"

namespace {

// A linear search is enough for these short name lists, and a vector keeps the order in which
// tables were saved.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (!Contains(names, name))
        names.push_back(name);
}

void Remove(std::vector<std::string>& names, const std::string& name) {
    std::erase(names, name);
}

// The answer that tells of a sign-in of the account on another device.
bool IsConcurrentSignIn(const service::Result& result) {
    return result.statusCode == service::status::kUnauthorized &&
           result.errorCode == service::error::kBadUnauthorized &&
           result.message.find(service::message::kBadRefreshToken) != std::string::npos;
}

}  // namespace

// ---- entry

void BackendManager::SaveTable(UserData& table, bool force, bool async) {
    // Queues a table by name; its content is read when the batch is built. A later save of a table
    // already in the list therefore needs no second entry. The batch goes out when it is full or
    // force is set, otherwise it waits for a later save or a flush.
    const std::string name = table.tableName;
    // Comes before every queue decision, so the change is in the journal even if the table has to
    // wait or the game ends before the write.
    JournalSave(table);
    // A table already in the list takes no new place. With a limit of 8 and 8 tables listed, a
    // ninth has to wait, while saving one of the 8 goes on and starts the write.
    const bool full =
        static_cast<int>(transactionList.size()) >= transactionMaxCount && !Contains(transactionList, name);
    // While a write is in flight even a table of that very batch goes to the wait list: its row
    // was already copied into the request, and Apply removes it from transactionList on success,
    // so the newer change would be lost without this second entry.
    if (isUpdatingTable || full) {
        AddUnique(transactionWaitList, name);
        return;
    }
    Remove(transactionWaitList, name);
    AddUnique(transactionList, name);
    if (static_cast<int>(transactionList.size()) >= transactionMaxCount || force)
        TransactionTable(async);
}

// Records the full row together with the id of the write it builds on, which Replay compares at
// the next start. No known id is recorded as empty text, the sign for a table that has no row yet.
// A journal error is logged and does not keep the table from being queued.
void BackendManager::JournalSave(UserData& table) {
    SaveJournal* journal = Journal();
    const std::string& owner = SessionOwner();
    if (!journal || owner.empty())
        return;
    auto known = tableWriteIds.find(table.tableName);
    try {
        journal->Record(owner, table.tableName, table.GetFullParam(),
                        known != tableWriteIds.end() ? known->second : std::string(), std::time(nullptr));
    } catch (const std::exception& e) {
        engine::Log::Error("BackendManager: {} could not be journaled: {}", table.tableName, e.what());
    }
}

// The owner is taken from the client once and then kept until ClearSaveQueue, so TakeBatch can
// notice that the client has since changed to another account.
const std::string& BackendManager::SessionOwner() {
    if (sessionOwner_.empty() && client_)
        sessionOwner_ = client_->OwnerInDate();
    return sessionOwner_;
}

// ---- writes

void BackendManager::TransactionTable(bool async) {
    if (!async) {
        Flush(Boxes::Show);
        return;
    }
    if (isUpdatingTable)
        return;
    std::vector<std::string> batch = TakeBatch();
    // The tables stay in transactionList when the token is lost, since only a successful write
    // takes them out.
    if (batch.empty() || !TokenAlive(Boxes::Show))
        return;
    // The entries are built first, because the next line moves the names out of batch.
    std::vector<service::TransactionEntry> entries = EntriesOf(batch);
    const Write write = NewWrite(std::move(batch), false);
    // The write is noted before the request goes out, as OnAsyncAnswer does not accept an answer
    // whose id differs from that of inFlight_.
    isUpdatingTable = true;
    inFlight_ = write;
    engine::ObjectRef<BackendManager> self(this);
    Client().TransactionWriteAsync(
        entries,
        [self, write](const service::Result& result) {
            if (BackendManager* manager = self.get())
                manager->OnAsyncAnswer(write, result);
        },
        write.id);
    // At most one watch runs, and it belongs to the newest write.
    StopRoutineIfRunning(watchRoutine_);
    watchRoutine_ = StartRoutine(TransactionWatch(write.id));
}

void BackendManager::FlushOnQuit() {
    Flush(Boxes::None);
}

bool BackendManager::IsWritable(const std::string& table) const {
    // During the load a table is written only once its row was read (else it would be a second row).
    return state != STATE::DATA || tableIndates.count(table) > 0;
}

// Picks the next tables to write, in the order they were saved, without removing them from
// transactionList. Those beyond the limit or not yet writable stay for a later batch: with a limit
// of 8 and 10 writable tables it returns the first 8. The result is empty when the signed-in owner
// is not the one the tables were saved under.
std::vector<std::string> BackendManager::TakeBatch() {
    if (!client_ || client_->OwnerInDate().empty() || client_->OwnerInDate() != SessionOwner()) {
        if (!transactionList.empty())
            engine::Log::Warning(
                "BackendManager: the pending tables are not this session's; they are not written");
        return {};
    }
    std::vector<std::string> batch;
    DataManager& store = Store();
    for (auto it = transactionList.begin(); it != transactionList.end();) {
        if (!store.GetBuiltTable(*it)) {
            it = transactionList.erase(it);  // dropped from the store since it was saved
            continue;
        }
        if (static_cast<int>(batch.size()) < transactionMaxCount && IsWritable(*it))
            batch.push_back(*it);
        ++it;
    }
    return batch;
}

// Expects names from TakeBatch, which has just dropped tables the store no longer has; the pointer
// is used here without a test. A table with a known inDate updates that row, any other inserts a
// new one.
std::vector<service::TransactionEntry> BackendManager::EntriesOf(const std::vector<std::string>& tables) {
    std::vector<service::TransactionEntry> entries;
    DataManager& store = Store();
    for (const auto& name : tables) {
        UserData* table = store.GetBuiltTable(name);
        nlohmann::json row(table->GetParam());
        auto known = tableIndates.find(name);
        if (known == tableIndates.end() || known->second.empty()) {
            entries.push_back(service::TransactionEntry::Insert(name, std::move(row)));
        } else {
            entries.push_back(
                service::TransactionEntry::Update(name, known->second, SessionOwner(), std::move(row)));
        }
    }
    return entries;
}

// The owner and session are copied into the write, so an answer that comes after a sign-out still
// reaches the right journal and is kept away from the new session's queue.
BackendManager::Write BackendManager::NewWrite(std::vector<std::string> tables, bool replay) {
    Write write;
    write.id = service::Crypto::RandomUuid();
    write.owner = SessionOwner();
    write.session = session_;
    write.tables = std::move(tables);
    write.replay = replay;
    // An entry still to be replayed is written from the journal before the load completes: a write of
    // the live table may carry less (the currency table sends only what it counts as changed).
    std::vector<std::string> carried;
    for (const auto& name : write.tables) {
        if (replay || !Contains(replayTables_, name))
            carried.push_back(name);
    }
    if (SaveJournal* journal = Journal()) {
        try {
            journal->MarkSent(write.owner, carried, write.id);
        } catch (const std::exception& e) {
            engine::Log::Error("BackendManager: the save journal could not note a write: {}", e.what());
        }
    }
    return write;
}

// Accepts an answer just for the write now in flight and of the current session. The state is
// cleared before Apply and AfterWrites, so that the follow-up can start a new write.
void BackendManager::OnAsyncAnswer(const Write& write, const service::Result& result) {
    if (!inFlight_ || inFlight_->id != write.id || write.session != session_) {
        // A write given up on (timed out, or of an earlier session): only its journal hears of it.
        if (SaveJournal* journal = Journal()) {
            try {
                journal->Answered(write.owner, write.id, result.success);
            } catch (const std::exception& e) {
                engine::Log::Error("BackendManager: the save journal could not note an answer: {}", e.what());
            }
        }
        return;
    }
    inFlight_.reset();
    isUpdatingTable = false;
    StopRoutineIfRunning(watchRoutine_);
    if (Apply(write, result, answerBoxes_))
        AfterWrites(true);
}

// Settles an answer for synchronous, asynchronous and replayed writes alike, and returns whether
// the write succeeded. The journal is told first, even for an earlier session, while everything
// after the session test belongs to the current one.
bool BackendManager::Apply(const Write& write, const service::Result& result, Boxes boxes) {
    if (SaveJournal* journal = Journal()) {
        try {
            journal->Answered(write.owner, write.id, result.success);
        } catch (const std::exception& e) {
            engine::Log::Error("BackendManager: the save journal could not note an answer: {}", e.what());
        }
    }
    if (write.session != session_)
        return result.success;
    // A replay sends the journal's row and not the live table, so the store is not told that its
    // tables were written.
    if (!write.replay) {
        for (const auto& name : write.tables)
            Store().OnTableWritten(name, result.success);
    }
    if (!result.success) {
        engine::Log::Warning("BackendManager: a write of {} tables failed: {}", write.tables.size(),
                             result.Describe());
        if (boxes == Boxes::Show)
            ShowQuitBox(IsConcurrentSignIn(result) ? "Popup/SystemMsg/Concurrent_Connection/Desc"
                                                   : "Popup/SystemMsg/Network_Error/Desc");
        return false;
    }
    // An insert returns the inDate of its new row. Without keeping it, the next write of the same
    // table would insert a second row instead of updating this one.
    if (result.json.is_object()) {
        for (const auto& item : result.json.value("putItem", nlohmann::json::array())) {
            if (item.is_object() && item.value("table", nlohmann::json()).is_string() &&
                item.value("inDate", nlohmann::json()).is_string())
                tableIndates[item["table"].get<std::string>()] = item["inDate"].get<std::string>();
        }
    }
    for (const auto& name : write.tables) {
        // This id becomes the base of the table's next journal entry. After a replay the name
        // stays in transactionList, because a save of the live table may still be pending under
        // it.
        tableWriteIds[name] = write.id;
        if (!write.replay)
            Remove(transactionList, name);
    }
    return true;
}

// Waiting tables come first; the server check is reached only when none are left.
void BackendManager::AfterWrites(bool async) {
    if (!transactionWaitList.empty()) {
        MoveWaitingTables(transactionMaxCount);
        StopRoutineIfRunning(followUpRoutine_);
        followUpRoutine_ = StartRoutine(FollowUp(async));
        return;
    }
    if (state != STATE::COMPLETE)
        return;
    // The automatic server check: a chat that could not join may mean maintenance.
    const bool whiteListed = std::find(whiteIds.begin(), whiteIds.end(), gamerId) != whiteIds.end();
    if (!whiteListed && BackendChatManager::HasInstance() && BackendChatManager::Instance()->failConnect) {
        engine::ObjectRef<BackendManager> self(this);
        Client().GetServerStatus([self](const service::Result& status) {
            if (BackendManager* manager = self.get())
                manager->OnServerStatus(status);
        });
    }
}

// Moves names from the front until the list holds limit entries. A name already in the list is
// dropped from the wait list without taking a second place.
void BackendManager::MoveWaitingTables(int limit) {
    while (!transactionWaitList.empty() && static_cast<int>(transactionList.size()) < limit) {
        AddUnique(transactionList, transactionWaitList.front());
        transactionWaitList.erase(transactionWaitList.begin());
    }
}

engine::Routine BackendManager::FollowUp(bool async) {
    co_await engine::WaitRealtime(kFollowUpSeconds);
    TransactionTable(async);
}

// Gives up on one write when its time has run out. The id is passed by value because the routine
// outlives the call that starts it, and it lets the watch end quietly if that write has been
// settled or replaced.
engine::Routine BackendManager::TransactionWatch(std::string writeId) {
    // Real seconds, not counted while the application (and so the request queue) is paused.
    float waited = 0.0f;
    while (waited < kTransactionWatchSeconds) {
        co_await engine::NextFrame();
        if (!client_ || !client_->Queue().IsPaused())
            waited += engine::Time::unscaledDeltaTime();
    }
    if (!inFlight_ || inFlight_->id != writeId)
        co_return;
    engine::Log::Warning("BackendManager: a write was not answered within {} s", kTransactionWatchSeconds);
    // Cleared before the flush below, which would otherwise wait for this same answer again. The
    // tables are still in transactionList, so the flush sends them.
    inFlight_.reset();
    isUpdatingTable = false;
    ShowQuitBox("Popup/SystemMsg/Network_Error/Desc");
    TransactionTable(false);
}

void BackendManager::StopRoutineIfRunning(engine::RoutineHandle& handle) {
    if (handle.IsRunning())
        StopRoutine(handle);
    handle.Reset();
}

// ---- synchronous flush

void BackendManager::AwaitWriteInFlight() {
    if (!inFlight_ || !client_)
        return;
    service::RequestQueue& queue = client_->Queue();
    if (queue.IsRunning()) {
        // The application may already be paused: the queue is polled for this answer all the same.
        const bool paused = queue.IsPaused();
        queue.Resume();
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<float>(std::max(flushAnswerWaitSeconds, 0.0f));
        while (inFlight_) {
            queue.Poll();
            if (!inFlight_ || std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (paused)
            queue.Pause();
    }
    // Apply has not run for this write, so its tables are still listed and the next batch picks
    // them up. A late answer reaches only the journal.
    if (inFlight_) {
        engine::Log::Warning(
            "BackendManager: the write in flight was not answered; its tables are written again");
        inFlight_.reset();
        isUpdatingTable = false;
        StopRoutineIfRunning(watchRoutine_);
    }
}

// Writes batch after batch until TakeBatch finds nothing: 20 writable tables with a limit of 8 go
// as 8, 8 and 4. The loop ends because each successful Apply takes its tables out of
// transactionList; the first failure ends it too.
void BackendManager::Flush(Boxes boxes) {
    const Boxes before = answerBoxes_;
    // OnAsyncAnswer reads this member, so an answer arriving during the wait follows the caller's
    // choice of boxes, for example none on quit.
    answerBoxes_ = boxes;
    AwaitWriteInFlight();
    answerBoxes_ = before;
    // The limit is lifted because no write is in flight any more; TakeBatch still keeps each batch
    // to its size.
    MoveWaitingTables(std::numeric_limits<int>::max());
    bool checked = false;
    for (;;) {
        std::vector<std::string> batch = TakeBatch();
        if (batch.empty())
            return;
        // The token is checked once, and only when there is something to write.
        if (!checked && !TokenAlive(boxes))
            return;
        checked = true;
        std::vector<service::TransactionEntry> entries = EntriesOf(batch);
        const Write write = NewWrite(std::move(batch), false);
        if (!Apply(write, Client().TransactionWrite(entries, write.id), boxes))
            return;
    }
}

// Forgets the queue without writing it, so a flush has to come before this if the pending tables
// are to be kept on the server. The raised session number makes OnAsyncAnswer pass late answers to
// the journal alone.
void BackendManager::ClearSaveQueue() {
    transactionList.clear();
    transactionWaitList.clear();
    tableIndates.clear();
    tableWriteIds.clear();
    replayTables_.clear();
    inFlight_.reset();
    isUpdatingTable = false;
    StopRoutineIfRunning(watchRoutine_);
    StopRoutineIfRunning(followUpRoutine_);
    sessionOwner_.clear();
    ++session_;
}

// ---- the session token

bool BackendManager::CheckAccessToken() {
    return TokenAlive(Boxes::Show);
}

bool BackendManager::TokenAlive(Boxes boxes) {
    // No session is opened before the start-up signs in, so there is no token to lose.
    if (!client_ || !client_->IsInitialized() || client_->OwnerInDate().empty())
        return true;
    // A token that has run out is no loss yet: a renewal is tried, and only its failure counts as
    // a lost session.
    if (client_->IsAccessTokenAlive().success)
        return true;
    const service::Result renewed = client_->RefreshToken();
    if (renewed.success)
        return true;
    engine::Log::Warning("BackendManager: the session is lost: {}", renewed.Describe());
    if (boxes == Boxes::Show)
        ShowQuitBox(renewed.statusCode == service::status::kUnauthorized
                        ? "Popup/SystemMsg/AnotherDeviceLogin/Desc"
                        : "Popup/SystemMsg/Session_Time_Out/Desc");
    return false;
}

// ---- replay at the load

std::optional<nlohmann::json> BackendManager::Replay(const std::string& table, const nlohmann::json* row,
                                                     const std::string& rowWriteId) {
    // Decides whether an unsaved change still fits the server. With base A and sent B, a row with
    // id A means the change did not arrive, and B that it arrived without its answer being noted;
    // both are replayed. Id C comes from another write, so the entry is dropped. Without a row,
    // the entry must have been based on none.
    SaveJournal* journal = Journal();
    if (!journal || sessionOwner_.empty())
        return std::nullopt;
    try {
        const std::optional<SaveJournal::Entry> entry = journal->Find(sessionOwner_, table);
        if (!entry)
            return std::nullopt;
        const bool replay =
            row != nullptr ? rowWriteId == entry->base || (!entry->sent.empty() && rowWriteId == entry->sent)
                           : entry->base.empty();
        if (!replay) {
            engine::Log::Info(
                "BackendManager: the unsaved change of {} is dropped: its row was written elsewhere since",
                table);
            journal->Drop(sessionOwner_, table);
            return std::nullopt;
        }
        // The journal's columns replace those of the row; columns the entry does not have keep the
        // server's value.
        nlohmann::json merged = row != nullptr ? *row : nlohmann::json::object();
        for (const auto& [column, cell] : entry->row.items())
            merged[column] = nlohmann::json(cell);
        // Marks the table for WriteReplays. Until then NewWrite leaves its journal entry unmarked
        // when the live table is written.
        AddUnique(replayTables_, table);
        return merged;
    } catch (const std::exception& e) {
        engine::Log::Error("BackendManager: the save journal could not be read for {}: {}", table, e.what());
        return std::nullopt;
    }
}

// Sends the rows that Replay merged into the load. True means the start-up may go on, also when
// there was nothing to replay; false comes from a lost session or a failed write.
bool BackendManager::WriteReplays() {
    SaveJournal* journal = Journal();
    if (replayTables_.empty() || !journal)
        return true;
    // A write still in flight may settle some of these entries, so they are looked up in the
    // journal after it.
    AwaitWriteInFlight();
    const std::vector<std::string> tables = std::move(replayTables_);
    replayTables_.clear();
    if (!TokenAlive(Boxes::Show))
        return false;
    // Goes through the tables in groups of the batch size: 10 tables with a limit of 8 make one
    // group of 8 and one of 2.
    for (std::size_t first = 0; first < tables.size(); first += transactionMaxCount) {
        std::vector<std::string> names;
        std::vector<service::TransactionEntry> entries;
        for (std::size_t i = first; i < std::min(tables.size(), first + transactionMaxCount); ++i) {
            std::optional<SaveJournal::Entry> entry;
            try {
                entry = journal->Find(sessionOwner_, tables[i]);
            } catch (const std::exception& e) {
                engine::Log::Error("BackendManager: the save journal could not be read: {}", e.what());
            }
            if (!entry)
                continue;  // written by the queue meanwhile
            // OnMyRows stored an empty inDate for a table without a row, and that selects the
            // insert.
            const std::string& rowInDate = tableIndates[tables[i]];
            nlohmann::json row(entry->row);
            entries.push_back(rowInDate.empty() ? service::TransactionEntry::Insert(tables[i], std::move(row))
                                                : service::TransactionEntry::Update(
                                                      tables[i], rowInDate, sessionOwner_, std::move(row)));
            names.push_back(tables[i]);
        }
        if (entries.empty())
            continue;
        engine::Log::Info("BackendManager: {} unsaved tables of the last run are written", entries.size());
        const Write write = NewWrite(std::move(names), true);
        if (!Apply(write, Client().TransactionWrite(entries, write.id), Boxes::Show))
            return false;
    }
    return true;
}
