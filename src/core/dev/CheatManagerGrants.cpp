// The developer console's grants, stage clears and battle commands.
#include <fmt/format.h>

#include <set>

#include "base/EnumNames.h"
#include "core/CoreLinks.h"
#include "core/dev/CheatManager.h"
#include "core/dev/CheatPanel.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/StageData.h"
#include "data/tables/Artifact.h"
#include "data/tables/Battle.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/Hero.h"
#include "data/tables/InvariantNumber.h"
#include "data/tables/Item.h"
#include "data/tables/Randombox.h"
#include "data/tables/Spirit.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

namespace {

// A member of E by name (or by its number), blanks around it ignored; none for anything else.
template <typename E>
std::optional<E> ParseMember(std::string_view text) {
    const std::optional<E> value = EnumNames::TryParse<E>(text);
    if (!value)
        return std::nullopt;
    // A value from TryParse is not enough, since it may be a number that no member carries. Only
    // one found in the member list is returned, so callers can switch on the result or compare it
    // without meeting a value outside the enum.
    for (const auto& member : EnumNames::Members<E>()) {
        if (member.value == static_cast<long long>(*value))
            return value;
    }
    return std::nullopt;
}

// One entry per distinct id of the rows, in table order.
template <typename Row, typename Id>
std::vector<CostItem::Data> DistinctEntries(const std::vector<Row>& rows, Id id, ItemCategory category,
                                            int amount) {
    std::vector<CostItem::Data> entries;
    // The set only answers whether an id was met before; the order comes from the vector. Rows
    // with ids 3, 3, 1 give the entries 3 and 1.
    std::set<int> seen;
    for (const Row& row : rows) {
        if (seen.insert(id(row)).second)
            entries.emplace_back(category, id(row), amount);
    }
    return entries;
}

// True when the chart is there and one of its rows has that stage number. A null chart counts as
// no such stage, so the clear is refused rather than run unchecked.
template <typename Table>
bool HasDungeonStage(int stage) {
    const Table* table = TableLookup::Chart<Table>();
    return table && TableLookup::First(table->rows, [stage](const auto& row) { return row.stage == stage; });
}

// Whether the tables hold that stage of that dungeon (for Stage: of that difficulty and chapter).
bool IsStageInTables(DungeonType dungeonType, BattleType battleType, int chapter, int stage) {
    switch (dungeonType) {
        case DungeonType::Stage: {
            const Battle* battles = TableLookup::Chart<Battle>();
            // Battle types other than Easy and Hard are refused before the rows are searched, even
            // if a row should carry one.
            return battles && (battleType == BattleType::Easy || battleType == BattleType::Hard) &&
                   TableLookup::First(battles->rows, [&](const BattleInfo& row) {
                       // All three must match in the same row: stage 3 of chapter 1 on Easy is not
                       // found through a Hard row with the same numbers.
                       return row.battle_type == battleType && row.chapter == chapter && row.stage == stage;
                   });
        }
        // For this dungeon and the next two the stage number alone decides; battle type and
        // chapter are ignored.
        case DungeonType::Gold:
            return HasDungeonStage<DungeonGold>(stage);
        case DungeonType::EXP_Hero:
            return HasDungeonStage<DungeonBreak>(stage);
        case DungeonType::Artifact:
            return HasDungeonStage<DungeonRuin>(stage);
        // Refusing the rest here means ClearStage reaches ClearDungeon with Gold, EXP_Hero or
        // Artifact and no other type.
        default:
            return false;
    }
}

}  // namespace

// Gives both lists their tap action. The lists are created by CheatPanel::Build, so this has to
// run after it: a list that is still null is skipped and its entries would do nothing when tapped.
void CheatManager::SetListHandlers() {
    if (CostList* list = costList.get()) {
        list->SetEvent([](const CostList::Record& entry) {
            // Looked up at the tap, not captured when the handler is set, so the handler holds no
            // pointer that could go stale.
            DataManager* store = DataManager::Current();
            if (!entry || !store)
                return;
            // The entry carries the amount it was listed with. Editing the amount field afterwards
            // changes nothing until a list button fills the list again.
            store->ChargeCost(*entry, true);
            Toast("Charge  : " + entry->ToString());
        });
    }
    if (HeroList* list = heroList.get()) {
        list->SetEvent([](const HeroList::Record& entry) {
            CoreLinks& links = CoreLinks::Current();
            // Checked at the tap, because the battle may have ended while the list was still open.
            if (entry && links.HasBattle())
                links.CheatDeploy(entry->id);
        });
    }
}

// ---- grants

void CheatManager::ClickChargeHero() {
    // An unreadable id, a missing hero table and an id the table lacks all end in the same
    // message, and nothing is granted.
    const std::optional<int> id = ParseNumber(FieldText(heroId));
    const Hero* heroes = TableLookup::Chart<Hero>();
    if (!id || !heroes || !heroes->Get(*id)) {
        Toast("no hero id");
        return;
    }
    const std::optional<int> count = ParseNumber(FieldText(heroCount));
    // Zero is accepted; a negative count gets the same message as text that is no number.
    if (!count || *count < 0) {
        Toast("wrong count format");
        return;
    }
    HeroData* table = Table<HeroData>();
    if (!table)
        return;
    table->Charge(*id, *count);
    Toast(fmt::format("success charge id : {0} | count : {1}", *id, *count));
    // Comes after the charge so that the page is refreshed with the new cards already in the data.
    CoreLinks::Current().RefreshHeroPage();
}

// Reads category, item type, id and amount in that order and stops with a toast at the first that
// fails. Nothing is changed until all four have been read, so a wrong field leaves the player's
// data as it was.
void CheatManager::ClickChargeCostItem() {
    const std::optional<ItemCategory> category = ParseMember<ItemCategory>(FieldText(productType));
    // None is a member of the enum and so may pass ParseMember; it has to be turned away
    // separately.
    if (!category || *category == ItemCategory::None) {
        Toast("wrong category");
        return;
    }
    // Only a currency needs an item type; an empty field is none.
    const std::string typeText = FieldText(costType);
    // A field of blanks gives None without being parsed. Text that names no member fails for every
    // category, also for those that need no item type.
    const std::optional<ItemType> itemType =
        InvariantNumber::Trim(typeText).empty() ? ItemType::None : ParseMember<ItemType>(typeText);
    // With an empty type field, Currency stops here with "wrong type", while Hero goes on with
    // None.
    if (!itemType || (*category == ItemCategory::Currency && *itemType == ItemType::None)) {
        Toast("wrong type");
        return;
    }
    const std::optional<int> id = ParseNumber(FieldText(typeId));
    if (!id) {
        Toast("wrong typeid");
        return;
    }
    const std::optional<int> count = ParseNumber(FieldText(amount));
    if (!count || *count < 0) {
        Toast("wrong amount");
        return;
    }
    DataManager* store = DataManager::Current();
    if (!store)
        return;
    CostItem::Data cost;
    cost.category = *category;
    cost.itemType = *itemType;
    cost.typeId = *id;
    cost.amount = *count;
    store->CheatCost(cost);
    // The console's balance is set without a save of its own; it is written so a restart keeps it.
    if (cost.category == ItemCategory::Currency) {
        if (CoinData* coins = Table<CoinData>())
            coins->SaveData(false, true);
    }
    Toast("success charge");
}

// The list is active while UpdateList runs and is switched off again if there was nothing to show.
// Relayout has to come last: it skips inactive objects and reads the height the update may have
// changed.
void CheatManager::ShowCostList(const std::vector<CostItem::Data>& entries) {
    if (CostList* list = costList.get()) {
        list->gameObject()->SetActive(true);
        list->UpdateList(entries);
        list->gameObject()->SetActive(!entries.empty());
    }
    CheatPanel::Relayout(*this);
}

// Builds one entry per distinct thing of the category, each with the amount from the field. An
// unreadable or negative amount leaves the list on screen as it is, whereas a missing table gives
// no entries and so hides it.
void CheatManager::FillCostList(ItemCategory category) {
    const std::optional<int> count = ParseNumber(FieldText(costAmountField));
    if (!count || *count < 0)
        return;
    std::vector<CostItem::Data> entries;
    if (category == ItemCategory::Hero) {
        if (const Hero* heroes = TableLookup::Chart<Hero>())
            entries = DistinctEntries(
                heroes->rows, [](const HeroInfo& row) { return row.hero_id; }, category, *count);
    } else if (category == ItemCategory::Spirit) {
        if (const Spirit* spirits = TableLookup::Chart<Spirit>())
            entries = DistinctEntries(
                spirits->rows, [](const SpiritInfo& row) { return row.spirit_id; }, category, *count);
    } else if (category == ItemCategory::Artifact) {
        if (const Artifact* artifacts = TableLookup::Chart<Artifact>())
            entries = DistinctEntries(
                artifacts->rows, [](const ArtifactInfo& row) { return row.artifact_id; }, category, *count);
    } else if (category == ItemCategory::Currency) {
        if (const Item* items = TableLookup::Chart<Item>()) {
            // Distinct by item type here, not by id: the first row of a type supplies the id. Rows
            // (A, 1), (A, 2), (B, 3) give A with id 1 and B with id 3.
            std::set<ItemType> seen;
            for (const ItemInfo& row : items->rows) {
                if (!seen.insert(row.item_type).second)
                    continue;
                // Every kind as a currency, whatever category its row gives it.
                CostItem::Data entry;
                entry.category = ItemCategory::Currency;
                entry.itemType = row.item_type;
                entry.typeId = row.item_id;
                entry.amount = *count;
                entries.push_back(entry);
            }
        }
    }
    ShowCostList(entries);
}

void CheatManager::ClickHero() {
    FillCostList(ItemCategory::Hero);
}

void CheatManager::ClickSpirit() {
    FillCostList(ItemCategory::Spirit);
}

void CheatManager::ClickArtifact() {
    FillCostList(ItemCategory::Artifact);
}

// Lists currencies, not items of every category, which is why its button reads "Currencies".
void CheatManager::ClickItem() {
    FillCostList(ItemCategory::Currency);
}

// Boxes are listed with a fixed amount of 1, so this works while the amount field is empty or
// unreadable.
void CheatManager::ClickRandombox() {
    std::vector<CostItem::Data> entries;
    if (const Randombox* boxes = TableLookup::Chart<Randombox>())
        entries = DistinctEntries(
            boxes->rows, [](const RandomboxInfo& row) { return row.randombox_id; }, ItemCategory::Randombox,
            1);
    ShowCostList(entries);
}

// ---- stages

void CheatManager::ClearStage() {
    // All five fields must read, whatever the dungeon type. For Gold, battle type and chapter
    // still need valid text, though their values make no difference.
    const std::optional<DungeonType> dungeonType = ParseMember<DungeonType>(FieldText(dungeonTypeField));
    const std::optional<BattleType> battleType = ParseMember<BattleType>(FieldText(battleTypeField));
    const std::optional<int> chapter = ParseNumber(FieldText(chapterField));
    const std::optional<int> stage = ParseNumber(FieldText(stageField));
    const std::optional<int> life = ParseNumber(FieldText(lifeField));
    if (!dungeonType || !battleType || !chapter || !stage || !life) {
        // The raw texts are logged side by side, so that the one that failed to read can be picked
        // out.
        engine::Log::Warning("ClearStage: \"{}\" \"{}\" \"{}\" \"{}\" \"{}\" do not read as a stage",
                             FieldText(dungeonTypeField), FieldText(battleTypeField), FieldText(chapterField),
                             FieldText(stageField), FieldText(lifeField));
        return;
    }
    // Stands before any player data is touched, so a clear is not recorded for a stage the tables
    // do not know.
    if (!IsStageInTables(*dungeonType, *battleType, *chapter, *stage)) {
        engine::Log::Warning("ClearStage: {} {} chapter {} stage {} is not in the tables",
                             EnumNames::ToString(*dungeonType), EnumNames::ToString(*battleType), *chapter,
                             *stage);
        return;
    }
    StageData* stages = Table<StageData>();
    if (!stages)
        return;
    if (*dungeonType == DungeonType::Stage)
        stages->ClearStage(*battleType, *chapter, *stage, *life);
    else
        stages->ClearDungeon(*dungeonType, *stage, 1.0f, *life);
    // Both refreshes follow the clear, so they run on the updated stage data.
    CoreLinks& links = CoreLinks::Current();
    links.RefreshBattlePage();
    links.RefreshStageSelect();
}

// ---- battle

void CheatManager::DeployEquipment(EquipmentType type) {
    // Shared by the four equipment commands, so the battle check stands in one place; without a
    // battle the command does nothing.
    CoreLinks& links = CoreLinks::Current();
    if (links.HasBattle())
        links.RandomDeployEquipment(type);
}

void CheatManager::RandomEquipment() {
    DeployEquipment(EquipmentType::Random);
}

void CheatManager::SwordEquipment() {
    DeployEquipment(EquipmentType::Sword);
}

void CheatManager::BowEquipment() {
    DeployEquipment(EquipmentType::Bow);
}

void CheatManager::ArmorEquipment() {
    DeployEquipment(EquipmentType::Armor);
}

// Like RoundDown, has no effect outside a battle.
void CheatManager::RoundUp() {
    CoreLinks& links = CoreLinks::Current();
    if (links.HasBattle())
        links.RoundUp();
}

void CheatManager::RoundDown() {
    CoreLinks& links = CoreLinks::Current();
    if (links.HasBattle())
        links.RoundDown();
}

// Works as a toggle during a battle: an open list is hidden, a closed one is filled afresh and
// shown. Heroes gained meanwhile therefore appear when it is next opened.
void CheatManager::ClickShowHeroList() {
    HeroList* list = heroList.get();
    if (!list || !CoreLinks::Current().HasBattle())
        return;
    engine::GameObject* object = list->gameObject();
    if (object->activeSelf()) {
        object->SetActive(false);
    } else {
        std::vector<HeroListData> heroes;
        if (HeroData* table = Table<HeroData>()) {
            for (const HeroListData& hero : table->GetPresetHeroDatas(-1)) {
                // Entries without a positive id are left out, as the id is what a tap hands to
                // CheatDeploy. Ids 5, 0, 12 leave 5 and 12.
                if (hero.id > 0)
                    heroes.push_back(hero);
            }
        }
        // Shown even when no hero is left, unlike the grant list, which hides itself when empty.
        object->SetActive(true);
        list->UpdateList(heroes);
    }
    // Needed both ways: opening pushes the sections below down, closing lets them move up again.
    CheatPanel::Relayout(*this);
}
