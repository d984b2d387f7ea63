// The account table: server, time zone, nickname, account level and experience, and the hero shown as
// the player's portrait. Experience charged past a level's requirement levels the account up and pays
// the rewards of each level reached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/player/UserData.h"

class PlayerData : public ColumnUserData<PlayerData> {
public:
    static constexpr const char* kTableName = "PlayerData";

    int server = 0;
    std::string timezone;  // TimeZoneId of a TimeZoneTable row; empty when none was found
    std::string nickName;
    int level = 1;
    int exp = 0;  // gathered towards the next level
    std::string mainHeroName;
    int mainHeroSkinIdx = 0;

    static const TableColumns<PlayerData>& Columns();

    // The starting row of a new player.
    UserData& Create(const std::string& name) override;
    // The seven columns; an empty portrait becomes "Levi", in the object too.
    UserParam GetParam() override;

    void UpdateNickname(const std::string& nickname);
    // Adds experience, performs every level-up it reaches, pays and shows their rewards, saves.
    void ChargeExp(int amount);
    // Performs the level-ups the experience allows and returns their merged rewards; none when the
    // account did not level up.
    std::optional<std::vector<CostItem::Data>> GetLevelupReward();
};
