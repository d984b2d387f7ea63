// A battle equipment item: merging, options, the buffs it hands its wearer, its description and its view.
#include "battle/units/Equipment.h"

#include <algorithm>

#include "base/ExtensionMethods.h"
#include "base/Rand.h"
#include "battle/units/BattleBoard.h"
#include "core/BuffList.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Buff.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Equip.h"
#include "data/tables/EquipOption.h"
#include "data/tables/InvariantNumber.h"
#include "data/tables/TableLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Entries of the same option become the first one, its level the sum of theirs.
void Combine(std::vector<Equipment::Buff>& buffs) {
    // Options keep the order of their first appearance: (5, level 1), (7, level 2), (5, level 1)
    // becomes (5, level 2), (7, level 2). The sum is not capped here; GetBuffs limits it when it
    // reads the values.
    std::vector<Equipment::Buff> merged;
    for (const Equipment::Buff& buff : buffs) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Equipment::Buff& kept) { return kept.optionId == buff.optionId; });
        if (same != merged.end()) {
            same->level += buff.level;
        } else {
            merged.push_back(buff);
        }
    }
    buffs = std::move(merged);
}

// The spirit's bonus kind that raises the stat of an item's base buff; None for a base buff of another kind.
BuffType SpiritKindOf(BuffType baseKind) {
    switch (baseKind) {
        case BuffType::SPD_Attack_INC:
            return BuffType::Equip_Bow_SPD_Attack_INC;
        case BuffType::ATK_INC:
            return BuffType::Equip_Sword_ATK_INC;
        case BuffType::HP_INC:
            return BuffType::Equip_Armor_HP_INC;
        default:
            return BuffType::None;
    }
}

// Adds the world tree's merge stat and two spirit totals into one chance for Merge. Without a
// running battle it is 0.
float MergeBonusChance() {
    BattleBoard* board = BattleBoard::Current();
    if (!board)
        return 0;
    return board->GetWorldTreeStat(WorldTreeStatusType::Equip_RatingUP_Merge) +
           board->SpiritBuffTotal(BuffType::Equip_RatingUp_INC) +
           board->SpiritBuffTotal(BuffType::Equip_RatingUP_Merge);
}

}  // namespace

// Takes the row first, then rolls the starting options for its dungeon type, kind and tier. The
// same option rolled twice ends as one entry with the summed level. When nothing rolls, buffs
// stays absent and not an empty list.
Equipment::Data::Data(const EquipInfo& row) {
    TakeRow(row);
    if (EquipOption* options = TableLookup::Chart<EquipOption>()) {
        std::vector<Buff> rolled;
        for (const EquipOptionRoll& roll : options->GetInitBuff(row.dungeon_type, row.equip_type, row.tier))
            rolled.push_back({roll.optionId, roll.level});
        Combine(rolled);
        if (!rolled.empty())
            buffs = std::move(rolled);
    }
}

Equipment::Data Equipment::Data::FromEquipId(int id) {
    return Find(id).value_or(Data());
}

// Goes through the rolling constructor, so every call rolls the starting options anew. Use
// FromRecord to restore an item with known options.
std::optional<Equipment::Data> Equipment::Data::Find(int equipId) {
    Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->Get(equipId) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    return Data(*row);
}

std::optional<Equipment::Data> Equipment::Data::Find(EquipmentType type, int tier) {
    Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->Find(type, tier) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    return Data(*row);
}

std::optional<Equipment::Data> Equipment::Data::FromRecord(int equipId,
                                                           std::optional<std::vector<Buff>> options,
                                                           float baseBuffVal) {
    Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->Get(equipId) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    // Starts from an empty item and calls TakeRow directly, because the row constructor would roll
    // new options.
    Data item;
    item.TakeRow(*row);
    item.buffs = std::move(options);
    // With a row value of 10, a saved 12 is kept as the raised value, while a saved 8 is dropped
    // and BaseBuffVal gives 10.
    if (baseBuffVal > row->buff_val)
        item.raisedBuffVal_ = baseBuffVal;
    return item;
}

// Keeps a pointer to the row, so the row must outlive the item; the callers pass rows of the
// loaded table. Any raised base value is cleared, because it was worked out from the previous row.
void Equipment::Data::TakeRow(const EquipInfo& row) {
    info = &row;
    raisedBuffVal_.reset();
    equipId = row.equip_id;
    equipType = row.equip_type;
    tier = row.tier;
}

// Moves the item up through TakeRow, so a raised base value is lost while the options stay. The
// row is looked up before anything is written, which leaves the item unchanged on failure.
bool Equipment::Data::RiseTier() {
    Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->GetInfo(Kind(), tier + 1) : nullptr;
    if (row == nullptr)
        return false;
    TakeRow(*row);
    return true;
}

// MaxTier is 4, so two items of tier 3 are the highest pair that merges.
bool Equipment::Data::IsMergeEqual(const Data& other) const {
    return equipType == other.equipType && tier == other.tier && tier < MaxTier;
}

// Raises the tier by one, or by two on a lucky roll, takes the row of the new tier, joins the
// options of both items and adds one random option. Unequal items return at once, before any roll
// or toast.
Equipment::Data& Equipment::Data::Merge(const Data& other) {
    if (!IsMergeEqual(other))
        return *this;
    int raised = tier + 1;
    // The double step is limited to tiers below 3: tier 2 can jump to 4, while tier 3 would pass
    // MaxTier.
    if (tier < 3 && ExtensionMethods::IsSuccess(MergeBonusChance())) {
        if (BattleBoard* board = BattleBoard::Current())
            board->ShowToast("Battle/Message/Grade2Up");
        raised = tier + 2;
    }
    raised = std::min(raised, MaxTier);
    Equip* equips = TableLookup::Chart<Equip>();
    const EquipInfo* row = equips ? equips->GetInfo(equipType, raised) : nullptr;
    if (row) {
        TakeRow(*row);
    } else {
        // Without a matching row the item still climbs by number alone; info, equipId and a raised
        // base value stay as they were.
        tier = raised;
    }
    if (buffs) {
        if (other.buffs)
            buffs->insert(buffs->end(), other.buffs->begin(), other.buffs->end());
    } else {
        // The list has to exist from here on, since the random option and Combine both dereference
        // it.
        buffs.emplace();
    }
    EquipOption* options = TableLookup::Chart<EquipOption>();
    // The extra option is drawn for the new tier's row, so it needs the lookup above to have
    // succeeded.
    if (options && row) {
        if (auto extra = options->GetRandomBuff(row->dungeon_type, row->equip_type, row->tier))
            buffs->push_back({extra->optionId, extra->level});
    }
    // Folds the joined lists together: an option at level 2 here, level 1 in other and level 1
    // from the random draw ends at level 4.
    Combine(*buffs);
    return *this;
}

// Resolves each option through its EquipOption row to a buff id and value, then through the Buff
// table. Options whose row, values or buff are missing are left out, so the result can be shorter
// than buffs.
std::vector<BuffInfo> Equipment::Data::GetBuffs() const {
    std::vector<BuffInfo> result;
    if (!buffs)
        return result;
    EquipOption* options = TableLookup::Chart<EquipOption>();
    ::Buff* table = TableLookup::Chart<::Buff>();
    if (!options || !table)
        return result;
    for (const Buff& option : *buffs) {
        const EquipOptionInfo* row = TableLookup::First(
            options->rows, [&](const EquipOptionInfo& r) { return r.equipoption_id == option.optionId; });
        if (!row || row->buff_vals.empty())
            continue;
        // Levels count from 1 and are clamped before the shift to an index. With three values,
        // level 5 reads index 2 and level 0 reads index 0. The clamp needs at least one value,
        // which the check above ensures.
        const size_t index =
            static_cast<size_t>(std::clamp(option.level, 1, static_cast<int>(row->buff_vals.size()))) - 1;
        if (auto buff = table->Get(row->buff_id, row->buff_vals[index]))
            result.push_back(*buff);
    }
    return result;
}

std::optional<BuffInfo> Equipment::Data::GetBaseBuff() const {
    ::Buff* table = TableLookup::Chart<::Buff>();
    if (!info || !table)
        return std::nullopt;
    // Asks for the buff with BaseBuffVal, so a raised item hands out its raised value.
    return table->Get(info->buff_id, BaseBuffVal());
}

EquipmentType Equipment::Data::Kind() const {
    return info ? info->equip_type : equipType;
}

float Equipment::Data::BaseBuffVal() const {
    if (raisedBuffVal_)
        return *raisedBuffVal_;
    return info ? info->buff_val : 0.0f;
}

// Works from the current value, so a second raise builds on the first. The result lives in this
// item until TakeRow clears it.
void Equipment::Data::RaiseBaseBuff(float val) {
    raisedBuffVal_ = ExtensionMethods::AddPercent(BaseBuffVal(), val);
}

std::string Equipment::Data::GetIconPath() const {
    return "Graphic/Equip/" + (info ? info->equip_icon : std::string());
}

std::optional<std::string> Equipment::Data::GetDesc() const {
    const std::optional<BuffInfo> base = info ? GetBaseBuff() : std::nullopt;
    if (!base)
        return std::nullopt;
    const std::string text = TextManager::Get(info->equip_desc);
    const BuffType spiritKind = SpiritKindOf(base->buff_type);
    BattleBoard* board = BattleBoard::Current();
    // The bonus counts only when the base buff has a matching spirit kind and a battle with a
    // spirit is running; otherwise it is 0 and the plain value is shown.
    const float bonus = spiritKind != BuffType::None && board && board->HasSpirit()
                            ? board->SpiritBuffTotal(spiritKind)
                            : 0.0f;
    const std::string value = bonus > 0 ? ExtensionMethods::ToAddStatText(info->buff_val, bonus)
                                        : InvariantNumber::Format(info->buff_val);
    return DescriptionFormat::FillFirstArgument(text, value);
}

// ---- the view

void Equipment::SetData(std::optional<Data> item) {
    data_ = std::move(item);
    if (!data_) {
        if (engine::GameObject* none = noneObj.get())
            none->SetActive(true);
        return;
    }
    ShowItem(*data_);
}

// Fills whichever parts this view has; a reference that gives null is skipped, so one method
// serves units, bench slots and tooltips.
void Equipment::ShowItem(const Data& item) {
    if (engine::GameObject* none = noneObj.get())
        none->SetActive(false);
    if (engine::Text* tier = tierText.get())
        tier->SetText(std::to_string(item.tier));
    if (engine::Text* name = nameText.get()) {
        name->gameObject()->SetActive(true);
        name->SetText(item.info ? TextManager::Get(item.info->equip_name) : std::string());
    }
    if (engine::Text* desc = descText.get()) {
        desc->gameObject()->SetActive(true);
        std::optional<std::string> text = item.GetDesc();
        // A missing description is logged with the equipId, and the view goes on to fill its
        // remaining parts.
        if (!text) {
            engine::Log::Error("Equipment {}: no description (its Equip or base Buff row is missing)",
                               item.equipId);
            const std::optional<BuffInfo> base = item.GetBaseBuff();
            text = base ? TextManager::Get(base->buff_desc) : std::string();
        }
        desc->SetText(*text);
    }
    if (BuffList* list = buffList.get()) {
        std::vector<BuffListData> rows;
        for (const BuffInfo& option : item.GetBuffs()) {
            BuffListData row;
            // The index is the place in the shown list, not in the item's buffs, because GetBuffs
            // leaves out options it cannot resolve.
            row.idx = static_cast<int>(rows.size());
            row.info = option;
            rows.push_back(row);
        }
        list->UpdateList(rows);
    }
    const std::string icon = item.GetIconPath();
    if (engine::SpriteRenderer* sprite = iconSprite.get())
        sprite->SetSprite(icon);
    if (engine::Image* image = iconImage.get()) {
        image->SetSprite(icon);
        // Comes after SetSprite because the native size is taken from the sprite that is set.
        image->SetNativeSize();
    }
    if (engine::SpriteRenderer* frame = frameSprite.get())
        frame->SetSprite(GameLookups::GetTierFrameSprite(item.tier));
}
