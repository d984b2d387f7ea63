// The account table: starting row, its columns, nickname and the account level-up.
#include "data/player/PlayerData.h"

#include "data/DataManager.h"
#include "data/player/RewardLog.h"
#include "data/tables/Account.h"
#include "data/tables/Hero.h"
#include "engine/Log.h"

namespace {

// Creates the account row and turns experience into levels. ChargeExp adds the amount, then
// GetLevelupReward spends it level by level and returns the combined rewards, which ChargeExp
// credits and shows before saving. The Account table drives both steps: the row of the current
// level gives the price of leaving it, and the row of the level reached gives the reward.
const AccountInfo* AccountRow(DataManager& store, int level) {
    if (auto* table = store.GetChart<Account>()) {
        for (const auto& row : table->rows) {
            if (row.account_lv == level)
                return &row;
        }
    }
    return nullptr;
}

std::vector<CostItem::Data> LevelRewards(const AccountInfo& row) {
    if (row.reward_item_id.size() != row.reward_item_count.size()) {
        engine::Log::Error("Account level {}: {} reward ids but {} counts", row.account_lv,
                           row.reward_item_id.size(), row.reward_item_count.size());
    }
    std::vector<CostItem::Data> rewards;
    // Ids and counts are paired by position, so uneven lists are cut to the shorter one: three ids
    // with two counts give two rewards.
    const size_t count = std::min(row.reward_item_id.size(), row.reward_item_count.size());
    for (size_t i = 0; i < count; ++i)
        rewards.emplace_back(row.reward_item_id[i], row.reward_item_count[i]);
    return rewards;
}

}  // namespace

const TableColumns<PlayerData>& PlayerData::Columns() {
    static const TableColumns<PlayerData> columns{
        {"server", &PlayerData::server},
        {"timezone", &PlayerData::timezone},
        {"nickName", &PlayerData::nickName},
        {"level", &PlayerData::level},
        {"exp", &PlayerData::exp},
        {"mainHeroName", &PlayerData::mainHeroName},
        {"mainHeroSkinIdx", &PlayerData::mainHeroSkinIdx},
    };
    return columns;
}

UserData& PlayerData::Create(const std::string& name) {
    UserData::Create(name);
    level = 1;
    exp = 0;
    mainHeroSkinIdx = 0;
    if (DataManager* store = Store()) {
        nickName = store->Saves().FreeNick();
        server = store->Saves().GetInitServer();
        timezone = store->GetSystemTimeZoneId();
        // The starting hero is the first table row; with no hero data the name stays as it was and
        // GetParam supplies a fallback.
        if (auto* heroes = store->GetChart<Hero>(); heroes != nullptr && !heroes->rows.empty()) {
            mainHeroName = heroes->rows.front().res_name;
        }
    }
    return *this;
}

UserParam PlayerData::GetParam() {
    // An empty name is filled in on the object itself, so later reads see the same hero that is
    // written out.
    if (mainHeroName.empty())
        mainHeroName = "Levi";
    return ColumnUserData<PlayerData>::GetParam();
}

void PlayerData::UpdateNickname(const std::string& nickname) {
    nickName = nickname;
    SaveData(false, true);
}

void PlayerData::ChargeExp(int amount) {
    exp += amount;
    DataManager* store = Store();
    // The experience has been added in memory by now, but this path neither levels up nor saves.
    if (store == nullptr) {
        engine::Log::Warning("ChargeExp without a data store: no level-up");
        return;
    }
    DataFeedback& feedback = store->Feedback();
    // A level-up without rewards still returns a list, an empty one, so this branch runs for any
    // level gained.
    if (auto rewards = GetLevelupReward()) {
        store->ChargeCost(*rewards, false);
        if (feedback.HasLobby()) {
            // With a lobby the popup opens at once and shows the final level, since
            // GetLevelupReward has already raised it. Without one the rewards are queued for
            // later.
            feedback.OpenAccountLevelup(level, *rewards);
        } else {
            feedback.AddWaitRewards(*rewards);
        }
        feedback.UpdateContents();
    }
    if (feedback.HasLobby())
        feedback.UpdatePlayer();
    SaveData(false, true);
}

// Changes level and exp as it goes, so calling it again finds nothing more to pay. Nullopt means
// no level was gained. If levels 1 and 2 need 100 and 120, 250 experience at level 1 ends at level
// 3 with 30 left.
std::optional<std::vector<CostItem::Data>> PlayerData::GetLevelupReward() {
    DataManager* store = Store();
    if (store == nullptr)
        return std::nullopt;
    std::optional<std::vector<CostItem::Data>> all;
    while (true) {
        const AccountInfo* row = AccountRow(*store, level);
        if (row == nullptr) {
            engine::Log::Error("GetLevelupReward: no Account row of level {}", level);
            break;
        }
        // A requirement of 0 or less marks a level that cannot be left. Without this test such a
        // row would let the loop climb without using up experience.
        if (row->required_exp <= 0 || exp < row->required_exp)
            break;
        exp -= row->required_exp;
        level += 1;
        // Reported once per level, so a jump of two levels counts as two.
        store->Feedback().UpdateMission(MissionType::Account_Lv_Up, 0, 1);
        const AccountInfo* reached = AccountRow(*store, level);
        std::vector<CostItem::Data> rewards =
            reached != nullptr ? LevelRewards(*reached) : std::vector<CostItem::Data>{};
        if (!all) {
            all = std::move(rewards);
        } else {
            all->insert(all->end(), rewards.begin(), rewards.end());
            // Merges the rewards of several levels into one list; a single level's list is
            // returned as built.
            all = ExtensionMethods::Summary(*all);
        }
    }
    return all;
}
