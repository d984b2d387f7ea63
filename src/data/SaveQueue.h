// What the data layer asks of the backend: the batched save queue behind UserData::SaveData, and the
// account defaults of a new player. BackendManager implements it; tests use a recording fake.
#pragma once

#include <string>

class UserData;

class SaveQueue {
public:
    virtual ~SaveQueue() = default;

    // The table joins the pending batch (one entry per table name, a later save replacing the earlier).
    // Its row is produced by calling GetParam when the transaction is built, not now. Keep the table's
    // name past this call, not the reference: fetch the table again with DataManager::GetBuiltTable when
    // writing (a sign-out drops every table). After the write, call DataManager::OnTableWritten for each
    // table of the batch with the outcome, so values count as sent only when they were.
    virtual void SaveTable(UserData& table, bool force, bool async) = 0;
    // Writes every pending table in one transaction (async false: at once).
    virtual void TransactionTable(bool async) = 0;

    // The default nickname of a new player.
    virtual std::string FreeNick() const = 0;
    // The server number of a new player, for the current text locale.
    virtual int GetInitServer() const = 0;
};
