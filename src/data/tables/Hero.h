// The heroes: base stats, growth, look and attacks of every hero.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/CharacterInfo.h"
#include "data/tables/GameTable.h"
#include "data/tables/UnitEnums.h"

struct HeroInfo : CharacterInfo {
    int hero_id = 0;
    std::string hero_name;
    std::string hero_resource;
    std::string hero_desc;
    CharacterClass hero_class{};
    bool default_use = false;
    bool showing_use = false;
    int contain_hero_id = 0;

    // The Attack row of this hero whose attack_id is basic_attack_id (the level is not used).
    const AttackInfo* NormalAttackInfo(int level) const override;
    // The first Attack row of this hero of grade Skill whose attack_lv equals the level.
    const AttackInfo* SkillAttackInfo(int level) const override;

    static const TableColumns<HeroInfo>& Columns();
};

class Hero : public GameTable<HeroInfo> {
public:
    static constexpr const char* kTableName = "Hero";

    // The row of that hero_id, or none.
    const HeroInfo* Get(int heroId) const;
    // GetCharacterStat(level, 100) of that hero; none without its row.
    std::optional<CharacterStat> GetStat(int heroId, int level) const;
    // The heroes of that tier that boxes and hero lists offer (showing_use), in table order.
    std::vector<const HeroInfo*> GetShowingHeroes(int tier) const;

protected:
    void OnLoaded() override;

private:
    std::unordered_map<int, size_t> byId_;
};
