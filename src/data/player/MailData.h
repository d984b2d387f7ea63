// The local mailbox: rewards the game itself sends to the player (the daily club rewards), kept beside
// the server mail. Stored as six parallel columns, one entry per mail; the row is read by hand and
// every list is bounded, so a damaged row loses only what it lacks.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/MailList.h"
#include "data/player/UserData.h"

class MailData : public UserData {
public:
    static constexpr const char* kTableName = "MailData";

    struct Data {
        int id = 0;
        std::string title;  // a text key, or shown as it stands
        std::vector<CostItem::Data> rewards;
        std::string finishDate;  // empty for every mail the game sends
    };

    std::vector<Data> datas;  // in arrival order

    UserData& Create(const std::string& name) override;
    bool ReadRow(const nlohmann::json& row, TableError& error) override;
    UserParam GetParam() override;

    // Appends a mail with the next id (largest + 1, 0 when empty), refreshes the red dot, saves.
    void AddData(const std::string& title, const std::vector<CostItem::Data>& rewards,
                 const std::string& finishDate);
    // The local mails as the mailbox lists them, in storage order: inDate the id, one item per reward,
    // the rewards kept as stored.
    std::vector<MailList::Data> GetDatas() const;
    // Removes that mail and saves; false when there is no such mail (nothing changed). The mailbox
    // credits the rewards itself, and only for a mail removed here.
    bool ReceiveData(int id);
    void ReceiveAll();
};
