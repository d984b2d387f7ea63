// One mail as the mailbox lists it, from the service or from the local mailbox: its texts, dates and
// attached items, and the items turned into rewards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/MailListItem.h"

// An empty sentDate marks a local mail.
struct MailList::Data {
    std::string content;  // a text key, or shown as it stands
    std::string expirationDate;
    std::string reservationDate;
    std::string nickname;
    std::string inDate;  // the mail's id on the service (a local mail's id as decimal text)
    std::string title;   // a text key, or shown as it stands
    std::string author;
    std::string sentDate;
    std::vector<ItemData> items;
    int idx = 0;
    // A local mail's rewards as stored: its items keep only the kinds an item can name.
    std::vector<CostItem::Data> localRewards;

    bool IsLocal() const { return sentDate.empty(); }
    // The first reward (none without one).
    std::optional<CostItem::Data> GetRewardData() const;
    // Every item as a reward; a local mail's rewards as stored.
    std::vector<CostItem::Data> GetRewardDatas() const;

    // Currency, Hero and Randombox set their id, AdsFree the flag; any other kind sets nothing.
    static ItemData ItemOf(const CostItem::Data& reward);
    // Members named as the fields; a missing or mistyped member keeps its default.
    static Data FromJson(const nlohmann::json& json);
};
