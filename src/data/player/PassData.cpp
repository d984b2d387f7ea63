// The season pass: season upkeep, the claims of the three tracks and the step list.
#include "data/player/PassData.h"

#include "base/DateExtensions.h"
#include "base/TextTable.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerClock.h"
#include "data/tables/Shop.h"
#include "data/tables/ShopPass.h"

namespace {

// Tracks claims on three parallel reward tracks whose flag vectors have one slot per Normal step,
// with step s at index s - 1. UpdateData decides whether the stored season still fits and
// otherwise lets NewSeason clear points and claims together. The three public claims share
// Receive, which compares the pass points held with the total needed up to the step and does not
// spend them. GetPassDatas applies the same points to the Normal rows one after another to build
// the display list.
const ShopPass* PassRows(DataManager* store) {
    return store != nullptr ? store->GetChart<ShopPass>() : nullptr;
}

CoinData* Coins(DataManager* store) {
    return store != nullptr ? dynamic_cast<CoinData*>(store->GetBuiltTable(CoinData::kTableName)) : nullptr;
}

// Steps count from 1. A step outside the stored range reads as unclaimed.
bool Flag(const std::vector<bool>& flags, int step) {
    return step >= 1 && step <= static_cast<int>(flags.size()) && flags[step - 1];
}

}  // namespace

const TableColumns<PassData>& PassData::Columns() {
    static const TableColumns<PassData> columns{
        {"receive1", &PassData::receive1},         {"receive2", &PassData::receive2},
        {"receive3", &PassData::receive3},         {"repeatCount", &PassData::repeatCount},
        {"lastPlayDate", &PassData::lastPlayDate},
    };
    return columns;
}

// This number sizes all three flag vectors, the Gold and Dia ones included, and is what UpdateData
// compares them with.
int PassData::NormalSteps() const {
    int steps = 0;
    if (auto* rows = PassRows(Store())) {
        for (const auto& row : rows->rows)
            steps += row.pass_type == PassType::Normal ? 1 : 0;
    }
    return steps;
}

UserData& PassData::Create(const std::string& name) {
    UserData::Create(name);
    const int steps = NormalSteps();
    receive1.assign(steps, false);
    receive2.assign(steps, false);
    receive3.assign(steps, false);
    repeatCount = 0;
    lastPlayDate = DateExtensions::ToAll(PlayerClock::Now());
    SaveData(true, true);
    return *this;
}

// Needs a row that is free, inside its sale window and has a season pass among its products; a
// free row with other contents does not count.
bool PassData::FreePassOnSale() const {
    auto* shops = Store() != nullptr ? Store()->GetChart<Shop>() : nullptr;
    if (shops == nullptr)
        return false;
    const engine::DateTime now = PlayerClock::Now();
    for (const auto& row : shops->rows) {
        if (row.cost_category != ItemCategory::Free || !row.IsInSaleWindow(now))
            continue;
        for (ItemCategory content : row.product_categorys) {
            if (content == ItemCategory::SeasonPass)
                return true;
        }
    }
    return false;
}

// Without a free pass on sale nothing changes, even in a new month, so the old claims and points
// stay. An empty lastPlayDate counts as a different month.
void PassData::UpdateData() {
    if (!FreePassOnSale())
        return;
    const int steps = NormalSteps();
    const auto n = static_cast<size_t>(steps);
    const bool sameMonth =
        !lastPlayDate.empty() && DateExtensions::IsSameMonth(lastPlayDate, PlayerClock::Now());
    // All three lengths must match. A changed step count restarts the season within the same
    // month, because the old flags would no longer fit the steps.
    if (sameMonth && receive1.size() == n && receive2.size() == n && receive3.size() == n)
        return;
    NewSeason(steps);
}

void PassData::NewSeason(int steps) {
    // Points are cleared along with the claims; leftover points would otherwise cover steps of the
    // new season at once.
    if (CoinData* coins = Coins(Store())) {
        coins->SetValue(ItemType::PP, 0);
        coins->SaveData(false, true);
    }
    // Raised even when the coin table was not found above.
    if (Store() != nullptr)
        Store()->needResetPassPoint = true;
    receive1.assign(steps, false);
    receive2.assign(steps, false);
    receive3.assign(steps, false);
    repeatCount = 0;
    lastPlayDate = DateExtensions::ToAll(PlayerClock::Now());
    SaveData(true, true);
}

bool PassData::Receive1(int step) {
    return Receive(receive1, PassType::Normal, step);
}

bool PassData::Receive2(int step) {
    return Receive(receive2, PassType::Gold, step);
}

bool PassData::Receive3(int step) {
    return Receive(receive3, PassType::Dia, step);
}

// The caller passes the flag vector and the track that belong together. True means the step was
// marked and saved just now; a repeated claim or too few points shows a message and returns false,
// while a step out of range returns false silently.
bool PassData::Receive(std::vector<bool>& flags, PassType track, int step) {
    if (step < 1 || step > static_cast<int>(flags.size()))
        return false;
    DataManager* store = Store();
    if (flags[step - 1]) {
        if (store != nullptr)
            store->Feedback().SimpleMessage(TextTable::Get("Attendance/Message/AlreadyRewarded"));
        return false;
    }
    int need = 0;
    if (auto* rows = PassRows(store)) {
        for (const auto& row : rows->rows) {
            // The requirement is cumulative within the track: if steps 1 and 2 need 10 and 20
            // points, claiming step 2 takes 30. Earlier steps need not have been claimed.
            if (row.pass_type == track && row.step <= step)
                need += row.required_pp_count;
        }
    }
    CoinData* coins = store != nullptr ? store->GetTable<CoinData>() : nullptr;
    if (coins != nullptr && coins->Has(ItemType::PP, need)) {
        flags[step - 1] = true;
        SaveData(false, true);
        return true;
    }
    if (store != nullptr)
        store->Feedback().SimpleMessage(TextTable::Get("WorldTree/Message/NotEnoughPoint"));
    return false;
}

void PassData::ReceiveRepeat() {
    ++repeatCount;
    SaveData(false, true);
}

std::vector<PassListData> PassData::GetPassDatas() const {
    std::vector<PassListData> list;
    auto* rows = PassRows(Store());
    if (rows == nullptr)
        return list;
    CoinData* coins = Store()->GetTable<CoinData>();
    // A running remainder, lowered by each Normal step's requirement below. With 25 points and
    // steps of 10 and 20, step 1 is complete with 15 left and step 2 is not. Table order therefore
    // has to be step order for this to agree with Receive.
    int left = coins != nullptr ? coins->GetValue(ItemType::PP) : 0;
    auto partner = [&](PassType track, int step) -> const ShopPassInfo* {
        for (const auto& row : rows->rows) {
            if (row.pass_type == track && row.step == step)
                return &row;
        }
        return nullptr;
    };
    for (const auto& row : rows->rows) {
        if (row.pass_type != PassType::Normal)
            continue;
        PassListData data;
        data.step = row.step;
        data.requirePoint = row.required_pp_count;
        data.complete = left >= data.requirePoint;
        data.isReceive1 = Flag(receive1, row.step);
        data.isReceive2 = Flag(receive2, row.step);
        data.isReceive3 = Flag(receive3, row.step);
        data.id1 = row.shoppass_id;
        data.rewardCost1 = CostItem::Data(row);
        // A step without a Gold or Dia row keeps id 0 and a default reward in those fields.
        if (const ShopPassInfo* gold = partner(PassType::Gold, row.step)) {
            data.id2 = gold->shoppass_id;
            data.rewardCost2 = CostItem::Data(*gold);
        }
        if (const ShopPassInfo* dia = partner(PassType::Dia, row.step)) {
            data.id3 = dia->shoppass_id;
            data.rewardCost3 = CostItem::Data(*dia);
        }
        list.push_back(data);
        left -= data.requirePoint;
    }
    return list;
}
