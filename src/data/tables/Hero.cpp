// The Hero table's columns and look-ups.
#include "data/tables/Hero.h"

#include "data/tables/ResourceName.h"

#include "data/tables/Attack.h"
#include "data/tables/TableLookup.h"

// Describes the Hero table's columns, indexes its rows by hero_id and answers look-ups for rows,
// stats and attacks. OnLoaded() fills byId_ from the current rows, and Get() depends on it, as
// does GetStat() through Get(). Attack look-ups go to the separate Attack table instead, and
// GetShowingHeroes() filters the rows directly.
const TableColumns<HeroInfo>& HeroInfo::Columns() {
    // The columns shared with CharacterInfo are joined here with the hero's own, so one list fills
    // both the base and the derived fields.
    static const TableColumns<HeroInfo> columns{CharacterInfo::ColumnsOf<HeroInfo>(),
                                                {
                                                    {"hero_id", &HeroInfo::hero_id},
                                                    {"hero_name", &HeroInfo::hero_name},
                                                    {"hero_resource", &HeroInfo::hero_resource},
                                                    {"hero_desc", &HeroInfo::hero_desc},
                                                    {"hero_class", &HeroInfo::hero_class},
                                                    {"default_use", &HeroInfo::default_use},
                                                    {"showing_use", &HeroInfo::showing_use},
                                                    {"contain_hero_id", &HeroInfo::contain_hero_id},
                                                }};
    return columns;
}

// Gives nullptr when the Attack table is not available, so callers must check the result.
const AttackInfo* HeroInfo::NormalAttackInfo(int /*level*/) const {
    const Attack* attacks = TableLookup::Chart<Attack>();
    return attacks != nullptr ? attacks->Find(hero_id, basic_attack_id) : nullptr;
}

const AttackInfo* HeroInfo::SkillAttackInfo(int level) const {
    const Attack* attacks = TableLookup::Chart<Attack>();
    return attacks != nullptr ? attacks->FindSkill(hero_id, level) : nullptr;
}

void Hero::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.res_name, kTableName, row.hero_id, "res_name");
        ResourceName::Refuse(row.hero_resource, kTableName, row.hero_id, "hero_resource");
    }
    // The map holds positions in rows, so entries from an earlier load must go before the new ones
    // are added.
    byId_.clear();
    // emplace keeps an existing key: if two rows share a hero_id, the earlier one is found.
    for (size_t i = 0; i < rows.size(); ++i)
        byId_.emplace(rows[i].hero_id, i);
}

// The pointer leads into rows and holds only as long as that vector is not refilled or resized.
const HeroInfo* Hero::Get(int heroId) const {
    auto it = byId_.find(heroId);
    return it != byId_.end() ? &rows[it->second] : nullptr;
}

std::optional<CharacterStat> Hero::GetStat(int heroId, int level) const {
    const HeroInfo* row = Get(heroId);
    if (row == nullptr)
        return std::nullopt;
    return row->GetCharacterStat(level, 100.0f);
}

std::vector<const HeroInfo*> Hero::GetShowingHeroes(int tier) const {
    return TableLookup::All(rows,
                            [tier](const HeroInfo& row) { return row.tier == tier && row.showing_use; });
}
