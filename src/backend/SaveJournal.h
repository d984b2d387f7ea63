// The save journal: the full row of every player table saved on this device and not yet known to be on
// the service, kept in a small database in the data folder. A change is recorded before its save returns
// and removed once a write carrying it has succeeded, so a game killed at any moment loses no change: the
// next start writes what the journal still holds.
//
// Each entry is one (owner inDate, table): the newest full row with its change number, the id of the last
// write of that row this device knows (`base`) and, while a write carrying a copy is unanswered, that
// write's id (`sent`) and the change number of the copy. Write-ahead log, synchronous NORMAL: a commit
// survives a killed process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "service/SqliteDatabase.h"

class SaveJournal {
public:
    struct Entry {
        std::string owner;
        std::string table;
        std::int64_t change = 0;
        nlohmann::ordered_json row;
        std::string base;
        std::string sent;
        std::int64_t sentChange = 0;
        std::int64_t savedAt = 0;  // seconds since 1970 of the last change
    };

    // Opens (creating when absent) the journal file; throws service::SqliteError when it cannot.
    explicit SaveJournal(const std::filesystem::path& file);

    // Records the table's full row as its newest change; a new entry starts from `base`, an existing
    // one keeps its own. Answers the change number, which only ever grows.
    std::int64_t Record(const std::string& owner, const std::string& table, const nlohmann::ordered_json& row,
                        const std::string& base, std::int64_t now);
    std::optional<Entry> Find(const std::string& owner, const std::string& table);
    std::vector<Entry> Entries(const std::string& owner);
    std::int64_t Count();

    // A write carrying copies of these tables' rows as they stand now is on its way.
    void MarkSent(const std::string& owner, const std::vector<std::string>& tables,
                  const std::string& writeId);
    // The write answered. Success removes the entries no newer than the copies it carried, and the
    // entries changed since take its id as their base; failure only forgets that they were sent.
    void Answered(const std::string& owner, const std::string& writeId, bool success);
    void Drop(const std::string& owner, const std::string& table);
    // Deletes the entries of other owners last changed before `before` (seconds since 1970).
    void ExpireOthers(const std::string& owner, std::int64_t before);

    // Kept this long for an account that does not sign in on this device again.
    static constexpr std::int64_t kOtherOwnerSeconds = 604800;

private:
    Entry Read(const service::SqliteStatement& row) const;

    service::SqliteDatabase db_;
};
