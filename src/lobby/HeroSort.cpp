// The hero sort orders.
#include "lobby/HeroSort.h"

#include <algorithm>

#include "base/TextTable.h"
#include "data/tables/Hero.h"

namespace HeroSort {

namespace {

// Only 'A' to 'Z' change, so 'A' (65) becomes 'a' (97). The cast to unsigned comes first so that
// UTF-8 bytes from 0x80 up stay positive and sort after ASCII.
unsigned char Folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

template <typename Key>
void StableBy(std::vector<Hero>& heroes, bool descending, Key key) {
    // Descending swaps the operands instead of negating the result. Equal keys then compare false
    // both ways, which the sort requires and which keeps ties in their incoming order. Each
    // pointer is dereferenced, so the list must hold no null hero.
    std::stable_sort(heroes.begin(), heroes.end(), [&](const Hero& a, const Hero& b) {
        return descending ? key(*b) < key(*a) : key(*a) < key(*b);
    });
}

int Level(const HeroListData& h) {
    return h.level;
}

template <typename Value>
void GroupBy(std::vector<Hero>& heroes, const std::vector<Value>& enabled,
             Value (*value)(const HeroListData&)) {
    // A hero stays only if its value is in the enabled list, so an empty list removes them all.
    std::erase_if(heroes, [&](const Hero& h) {
        return std::find(enabled.begin(), enabled.end(), value(*h)) == enabled.end();
    });
    // The order of the two stable passes matters: the second keeps the level order inside each
    // group. With (group 2, level 5), (1, 3), (2, 9), the first pass gives (2, 9), (2, 5), (1, 3)
    // and the second gives (1, 3), (2, 9), (2, 5).
    StableBy(heroes, true, Level);
    StableBy(heroes, false, [value](const HeroListData& h) { return static_cast<int>(value(h)); });
}

// A hero without table info counts as None, so it is filtered out unless None is enabled.
CharacterAttribute AttributeOf(const HeroListData& h) {
    return h.info ? h.info->attribute : CharacterAttribute::None;
}

CharacterClass ClassOf(const HeroListData& h) {
    return h.info ? h.info->hero_class : CharacterClass::None;
}

}  // namespace

bool NameLess(std::string_view a, std::string_view b) {
    // UTF-8 bytes compare in code-point order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

std::vector<HeroSortListData> DefaultOptions() {
    std::vector<HeroSortListData> options;
    const HeroSortType types[] = {HeroSortType::Level, HeroSortType::Tier, HeroSortType::Name,
                                  HeroSortType::Attribute, HeroSortType::CharacterClass};
    for (HeroSortType type : types) {
        HeroSortListData option;
        option.idx = static_cast<int>(options.size());
        option.type = type;
        options.push_back(option);
    }
    return options;
}

std::vector<Hero> Sort(std::vector<Hero> heroes, const HeroSortListData& option) {
    switch (option.type) {
        case HeroSortType::Level:
            StableBy(heroes, option.isUp, Level);
            break;
        case HeroSortType::Tier:
            StableBy(heroes, option.isUp, [](const HeroListData& h) { return h.info ? h.info->tier : 0; });
            break;
        case HeroSortType::Name: {
            std::vector<std::pair<std::string, Hero>> named;
            // Each name is looked up once here, not in every comparison. A hero without info gets
            // an empty name, which sorts first when ascending.
            for (Hero& h : heroes)
                named.emplace_back(h->info ? TextTable::Get(h->info->hero_name) : std::string(), h);
            std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
                return option.isUp ? NameLess(b.first, a.first) : NameLess(a.first, b.first);
            });
            for (size_t i = 0; i < named.size(); ++i)
                heroes[i] = named[i].second;
            break;
        }
        case HeroSortType::Attribute:
            GroupBy(heroes, option.enableAttributes, AttributeOf);
            break;
        case HeroSortType::CharacterClass:
            GroupBy(heroes, option.enableClasses, ClassOf);
            break;
        default:
            break;
    }
    return heroes;
}

}  // namespace HeroSort
