// The Shop table's columns and look-ups.
#include "data/tables/Shop.h"

#include "data/tables/ResourceName.h"

#include <algorithm>
#include <cstdint>

#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

#include "data/tables/RewardTriplet.h"

// Maps the Shop columns and answers what a product gives, what it costs and whether it is on sale.
// Prices draw on the Hero and Item tables through TableLookup, so those charts should be loaded
// before GetPurchaseCost is used. Sale windows are kept as text and parsed on each check, and the
// season timer reuses that check to find its pass. After loading, both resource names of every row
// go through ResourceName.
const TableColumns<ShopInfo>& ShopInfo::Columns() {
    static const TableColumns<ShopInfo> columns{
        {"shop_id", &ShopInfo::shop_id},
        {"category", &ShopInfo::category},
        {"category_sub", &ShopInfo::category_sub},
        {"sort_index", &ShopInfo::sort_index},
        {"purchase_renew_type", &ShopInfo::purchase_renew_type},
        {"purchase_limit_count", &ShopInfo::purchase_limit_count},
        {"cost_category", &ShopInfo::cost_category},
        {"cost_id", &ShopInfo::cost_id},
        {"cost_count", &ShopInfo::cost_count},
        {"product_categorys", &ShopInfo::product_categorys},
        {"product_ids", &ShopInfo::product_ids},
        {"product_counts", &ShopInfo::product_counts},
        {"unlock_mission_type", &ShopInfo::unlock_mission_type},
        {"unlock_mission_id", &ShopInfo::unlock_mission_id},
        {"unlock_mission_value", &ShopInfo::unlock_mission_value},
        {"unlock_time_limt", &ShopInfo::unlock_time_limt},
        {"purchase_start", &ShopInfo::purchase_start},
        {"purchase_end", &ShopInfo::purchase_end},
        {"product_label_type", &ShopInfo::product_label_type},
        {"product_label_val", &ShopInfo::product_label_val},
        {"product_name", &ShopInfo::product_name},
        {"product_desc1", &ShopInfo::product_desc1},
        {"res_name", &ShopInfo::res_name},
        {"recommend_popup", &ShopInfo::recommend_popup},
        {"recommend_mission_type", &ShopInfo::recommend_mission_type},
        {"recommend_mission_id", &ShopInfo::recommend_mission_id},
        {"recommend_mission_value", &ShopInfo::recommend_mission_value},
        {"recommend_time_limit", &ShopInfo::recommend_time_limit},
        {"recommend_res", &ShopInfo::recommend_res},
        {"purchase_limit_time", &ShopInfo::purchase_limit_time},
    };
    return columns;
}

// Joins what the product gives; the price columns play no part here.
std::vector<CostItem::Data> ShopInfo::GetRewardDatas() const {
    return RewardTriplet::Build(product_categorys, product_ids, product_counts, "Shop");
}

namespace {

// Converts to whole seconds since the Unix epoch, at ten million ticks a second. The fraction is
// dropped, so 15,000,000 ticks past the epoch gives 1.
int64_t ToTick(const engine::DateTime& time) {
    return (time.Ticks() - engine::DateTime::UnixEpochTicks) / 10'000'000;
}

int HeroTierFactor(int heroId) {
    const Hero* heroes = TableLookup::Chart<Hero>();
    const HeroInfo* hero = heroes != nullptr ? heroes->Get(heroId) : nullptr;
    // A missing Hero table or unknown hero leaves the price at its base value.
    if (hero == nullptr)
        return 1;
    switch (hero->tier) {
        case 2:
            return 2;
        case 3:
            return 5;
        case 4:
            return 10;
        default:
            return 1;
    }
}

}  // namespace

CostItem::Data ShopInfo::GetPurchaseCost() const {
    // A local copy, so the multiplication below never changes the row and repeated calls give the
    // same price.
    CostItem::Data cost(cost_category, cost_id, cost_count);
    if (cost.category == ItemCategory::Currency) {
        const Item* items = TableLookup::Chart<Item>();
        // Fills in the item type from the Item row of the currency; without such a row, itemType
        // stays as the constructor left it.
        if (const ItemInfo* row = items != nullptr ? items->Get(cost.typeId) : nullptr)
            cost.itemType = row->item_type;
    }
    // Both vectors are tested for emptiness before front() is called, which is undefined on an
    // empty vector. Just the first product counts, so a hero in a later position does not alter
    // the price.
    if (category_sub == ShopSubCategory::AccountDaily && !product_categorys.empty() &&
        product_categorys.front() == ItemCategory::Hero && !product_ids.empty()) {
        // With a cost_count of 300 and a tier 3 hero, the amount becomes 1500.
        cost.amount *= HeroTierFactor(product_ids.front());
    }
    return cost;
}

bool ShopInfo::IsInSaleWindow(const engine::DateTime& clock) const {
    // Compares the texts before parsing, so two equal texts mean no time limit even if they are
    // not readable as dates.
    if (purchase_start == purchase_end)
        return true;
    auto start = engine::DateTime::ParseDateTimeText(purchase_start);
    auto end = engine::DateTime::ParseDateTimeText(purchase_end);
    if (!start || !end) {
        engine::Log::Error("Shop {}: unreadable sale window \"{}\" - \"{}\"", shop_id, purchase_start,
                           purchase_end);
        return false;
    }
    const int64_t now = ToTick(clock);
    // With an end of 12:00:00, a clock of 11:59:59 is still on sale and 12:00:00 is not.
    return now >= ToTick(*start) && now < ToTick(*end);
}

int Shop::CurrentSeasonRemainTime(const engine::DateTime& clock) const {
    const ShopInfo* pass = TableLookup::First(rows, [&](const ShopInfo& row) {
        // The section is tested first, so the windows of other products are not parsed or logged
        // here.
        return row.category_sub == ShopSubCategory::Pass && row.IsInSaleWindow(clock);
    });
    if (pass == nullptr) {
        engine::Log::Error("Shop: no season pass on sale");
        return 0;
    }
    auto end = engine::DateTime::ParseDateTimeText(pass->purchase_end);
    // Reached when a pass has equal but unreadable window texts: it counts as on sale, yet has no
    // end to measure.
    if (!end)
        return 0;
    const int64_t remain = ToTick(*end) - ToTick(clock);
    // Clamped in 64 bits before the cast, so a distant end gives the largest int and does not
    // wrap. The result can be negative for a pass with equal texts whose date has passed.
    return static_cast<int>(std::clamp<int64_t>(remain, INT32_MIN, INT32_MAX));
}

// Clears refused names in the stored rows; the rest of the product stays usable.
void Shop::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.res_name, kTableName, row.shop_id, "res_name");
        ResourceName::Refuse(row.recommend_res, kTableName, row.shop_id, "recommend_res");
    }
}
