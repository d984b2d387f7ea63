// Writing, reading and checking the resume record.
#include "battle/flow/LastData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "battle/flow/BattleSceneValues.h"
#include "battle/flow/StageRounds.h"
#include "data/player/RewardLog.h"
#include "data/tables/Equip.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/ResourceName.h"
#include "data/tables/TableLookup.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- Writing ----

template <typename E>
int Int(E value) {
    return static_cast<int>(value);
}

// Enumerations go out as their numbers, and ReadCost looks up these same keys. A key renamed on
// one side alone is read back as missing and silently takes its fallback.
Json CostJson(const CostItem::Data& cost) {
    return Json{{"category", Int(cost.category)}, {"itemType", Int(cost.itemType)},
                {"typeId", cost.typeId},          {"amount", cost.amount},
                {"percent", cost.percent},        {"duration", cost.duration},
                {"storeCode", cost.storeCode}};
}

Json EquipmentJson(const Equipment::Data& item) {
    Json info;
    const EquipInfo* row = item.info;
    // The table row wins when the item holds one. Without it the id, type and tier come from the
    // item itself, and the fields only a row can supply are written as 0 or empty text. Of this
    // whole block ReadEquipment takes back just equip_id and buff_val.
    info["equip_id"] = row ? row->equip_id : item.equipId;
    info["dungeon_type"] = row ? Int(row->dungeon_type) : 0;
    info["equip_type"] = Int(row ? row->equip_type : item.equipType);
    info["tier"] = row ? row->tier : item.tier;
    info["buff_id"] = row ? row->buff_id : 0;
    // The item's own base value: a raised item keeps its raise.
    info["buff_val"] = item.BaseBuffVal();
    info["equip_name"] = row ? row->equip_name : std::string();
    info["equip_desc"] = row ? row->equip_desc : std::string();
    info["equip_icon"] = row ? row->equip_icon : std::string();
    // Null and an empty list mean different things here: null is an item without an option list,
    // [] is a list with no options in it. ReadEquipment keeps the two apart.
    Json buffs = nullptr;
    if (item.buffs) {
        buffs = Json::array();
        for (const Equipment::Buff& option : *item.buffs)
            buffs.push_back({{"optionId", option.optionId}, {"level", option.level}});
    }
    // Members are moved in: a braced list would copy every nested value once per level.
    Json record = Json::object();
    record["info"] = std::move(info);
    record["buffs"] = std::move(buffs);
    return record;
}

// A unit without its own stat block is written as null, which ReadStat turns back into a null
// pointer rather than a block of zeros.
Json StatJson(const Character::Stat* stat) {
    if (!stat)
        return nullptr;
    return Json{{"hp", stat->hp},
                {"atk", stat->atk},
                {"moveSpeed", stat->moveSpeed},
                {"atkSpeed", stat->atkSpeed},
                {"manaChargeTime", stat->manaChargeTime},
                {"manaChargeDamage", stat->manaChargeDamage},
                {"dodge", stat->dodge},
                {"resistance", stat->resistance},
                {"cri", stat->cri},
                {"criDamage", stat->criDamage}};
}

// Looks the attribute up in the Hero table, since the unit data written here has no such value to
// copy. A missing table or row gives 0, so the doppelganger's placeholder can still be written.
int HeroAttribute(int heroId) {
    Hero* heroes = TableLookup::Chart<Hero>();
    const HeroInfo* row = heroes ? heroes->Get(heroId) : nullptr;
    return row ? Int(row->attribute) : 0;
}

Json UnitJson(const Character::Data& unit) {
    Json equipments = Json::array();
    for (const Equipment::Data& item : unit.equipments)
        equipments.push_back(EquipmentJson(item));
    Json record = Json::object();
    record["id"] = unit.id;
    record["level"] = unit.level;
    record["grade"] = unit.grade;
    record["enemyType"] = Int(unit.enemyType);
    record["equipments"] = std::move(equipments);
    record["isBattleDeploy"] = unit.isBattleDeploy;
    record["stat"] = StatJson(unit.stat.get());
    record["side"] = Int(unit.side);
    record["containId"] = unit.containId;
    record["skinNum"] = unit.skinNum;
    record["originId"] = unit.originId;
    record["resName"] = unit.resName;
    record["tier"] = unit.tier;
    // Derived for the written record only: ReadUnit does not read this key back, so changing it in
    // a record has no effect on the loaded unit.
    record["attribute"] = HeroAttribute(unit.id);
    record["resourceSide"] = Int(unit.resourceSide);
    record["startX"] = unit.startX;
    record["startY"] = unit.startY;
    record["scale"] = unit.scale;
    record["percent"] = unit.percent;
    return record;
}

// Both keys are always present, with null for the part that is not set. Should both be set,
// ReadItem takes the equipment and leaves the cost unread.
Json ItemJson(const BattleItem::Data& item) {
    Json record = Json::object();
    record["data"] = item.data ? CostJson(*item.data) : Json(nullptr);
    record["equipmentData"] = item.equipmentData ? EquipmentJson(*item.equipmentData) : Json(nullptr);
    return record;
}

Json CellsJson(const DeployMap& cells) {
    Json object = Json::object();
    for (const auto& [key, cell] : cells) {
        Json entry = Json::object();
        entry["character"] = cell.character ? UnitJson(*cell.character) : Json(nullptr);
        entry["battleItem"] = cell.battleItem ? ItemJson(*cell.battleItem) : Json(nullptr);
        // Keys keep the order of the cells, as ordered_json appends new ones. If the same key came
        // twice, the later cell would replace the earlier one in its place.
        object[key] = std::move(entry);
    }
    return object;
}

// ReadBuff uses the id, the value and the duration; the type it takes from the Buff row of that
// id, so the type written here is not read back.
Json BuffJson(const BuffInfo& buff) {
    return Json{{"buff_id", buff.buff_id},
                {"buff_type", Int(buff.buff_type)},
                {"buff_val", buff.buff_val},
                {"buff_duration", buff.buff_duration}};
}

// ---- Reading ----

// A broken record: the reason travels up to Load.
struct Broken {
    // Thrown when the record as a whole cannot be used. Smaller losses, such as a unit without a
    // table row, go into the dropped list instead and reading goes on.
    std::string reason;
};

// Tests a raw number against the listed members of the enumeration. Callers do this before the
// cast, so that no value without a member gets into the loaded data. The number stays a long long
// so that a huge one cannot wrap into a valid member.
template <typename E>
bool IsMember(long long value) {
    for (const auto& member : EnumNames::Members<E>()) {
        if (member.value == value)
            return true;
    }
    return false;
}

// The value of a key of the wrong kind breaks the record (a record is written by this game only).
template <typename T>
T Get(const Json& object, const char* key, T fallback) {
    // A missing key and an explicit null both give the fallback. A value that is present but of
    // the wrong kind throws, so it never turns quietly into the fallback.
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return fallback;
    try {
        // bool has to be tested first because it also counts as an integral type. In the other
        // order true and false would be refused as not being whole numbers.
        if constexpr (std::is_same_v<T, bool>) {
            if (!found->is_boolean())
                throw Broken{std::string("\"") + key + "\" is not true or false"};
        } else if constexpr (std::is_integral_v<T>) {
            if (!found->is_number_integer())
                throw Broken{std::string("\"") + key + "\" is not a whole number"};
            // The parser stores non-negative whole numbers as unsigned and negative ones as
            // signed, so each is compared in its own type. For an int, 3000000000 is above
            // 2147483647 and is refused instead of wrapping to a negative number.
            const bool fits =
                found->is_number_unsigned()
                    ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                    : found->get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                          found->get<std::int64_t>() <= std::numeric_limits<T>::max();
            if (!fits)
                throw Broken{std::string("\"") + key + "\" is out of range"};
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!found->is_number())
                throw Broken{std::string("\"") + key + "\" is not a number"};
            const double value = found->get<double>();
            // Checked as a double before narrowing, because casting a double beyond the range of T
            // is undefined: 1e39 does not fit a float and is refused. Written as a negated
            // comparison, it also refuses NaN, for which every ordered comparison is false.
            if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max())))
                throw Broken{std::string("\"") + key + "\" is out of range"};
            return static_cast<T>(value);
        } else {
            if (!found->is_string())
                throw Broken{std::string("\"") + key + "\" is not a text"};
        }
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        // Turns the library's own exceptions into Broken, the only type Load catches. The Broken
        // thrown inside the try block is no json exception, so it passes this handler with its own
        // message.
        throw Broken{std::string("\"") + key + "\" is out of range"};
    }
}

// An enumeration written as its number; a number that is no member is a bad entry.
template <typename E>
std::optional<E> GetEnum(const Json& object, const char* key, std::vector<std::string>& dropped,
                         const std::string& where) {
    // Two kinds of failure part here: a value that is not a whole number throws out of Get and
    // ends the reading, while a whole number without a member only adds a dropped line and gives
    // none. A missing key reads as 0 and must still be a member.
    const long long value = Get<long long>(object, key, 0);
    if (!IsMember<E>(value)) {
        dropped.push_back(fmt::format("{}: \"{}\" {} is out of range", where, key, value));
        return std::nullopt;
    }
    return static_cast<E>(value);
}

// Gives a pointer into the object, or null for both a missing key and a null value, so callers
// need one test for either. The pointer is good only while the parsed object lives.
const Json* Member(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

const Json& ObjectOf(const Json& value, const std::string& where) {
    if (!value.is_object())
        throw Broken{where + " is not an object"};
    return value;
}

std::optional<CostItem::Data> ReadCost(const Json& value, std::vector<std::string>& dropped,
                                       const std::string& where) {
    const Json& object = ObjectOf(value, where);
    // Both enumerations are read before either is tested, so an entry with two bad numbers reports
    // both.
    auto category = GetEnum<ItemCategory>(object, "category", dropped, where);
    auto itemType = GetEnum<ItemType>(object, "itemType", dropped, where);
    if (!category || !itemType)
        return std::nullopt;
    CostItem::Data cost;
    cost.category = *category;
    cost.itemType = *itemType;
    cost.typeId = Get<int>(object, "typeId", 0);
    cost.amount = Get<int>(object, "amount", 0);
    cost.percent = Get<float>(object, "percent", 0.0f);
    cost.duration = Get<int>(object, "duration", 0);
    cost.storeCode = Get<std::string>(object, "storeCode", std::string());
    // A currency or battle item named by its item type alone carries no row id.
    if ((cost.category == ItemCategory::Currency || cost.category == ItemCategory::BattleItem) &&
        cost.typeId != 0) {
        // The row is looked up at load time because the tables may no longer hold an id that an
        // older record names. Such an entry is dropped alone and the rest of the record stays
        // usable.
        Item* items = TableLookup::Chart<Item>();
        if (!items || !items->Get(cost.typeId)) {
            dropped.push_back(fmt::format("{}: no Item row {}", where, cost.typeId));
            return std::nullopt;
        }
    } else if (cost.category == ItemCategory::BattleEquipment) {
        // Unlike the case above, an id of 0 is not excused: equipment has to name an existing
        // Equip row. Categories other than these three pass without a lookup.
        Equip* equips = TableLookup::Chart<Equip>();
        if (!equips || !equips->Get(cost.typeId)) {
            dropped.push_back(fmt::format("{}: no Equip row {}", where, cost.typeId));
            return std::nullopt;
        }
    }
    return cost;
}

std::optional<Equipment::Data> ReadEquipment(const Json& value, std::vector<std::string>& dropped,
                                             const std::string& where) {
    const Json& object = ObjectOf(value, where);
    const Json* info = Member(object, "info");
    if (!info) {
        dropped.push_back(where + ": no \"info\"");
        return std::nullopt;
    }
    const Json& row = ObjectOf(*info, where + " info");
    const int equipId = Get<int>(row, "equip_id", 0);
    // The saved value is handed on along with the id, since it may differ from the table's: a
    // raised item comes back with its raise.
    const float baseValue = Get<float>(row, "buff_val", 0.0f);
    std::optional<std::vector<Equipment::Buff>> options;
    if (const Json* buffs = Member(object, "buffs")) {
        if (!buffs->is_array())
            throw Broken{where + " buffs is not a list"};
        // The list is created before the loop so that an empty array gives an empty list. Only a
        // missing or null "buffs" leaves the options unset.
        options.emplace();
        for (const Json& option : *buffs) {
            const Json& entry = ObjectOf(option, where + " option");
            options->push_back({Get<int>(entry, "optionId", 0), Get<int>(entry, "level", 1)});
        }
    }
    std::optional<Equipment::Data> item = Equipment::Data::FromRecord(equipId, std::move(options), baseValue);
    if (!item)
        dropped.push_back(fmt::format("{}: no Equip row {}", where, equipId));
    return item;
}

std::optional<BattleItem::Data> ReadItem(const Json& value, std::vector<std::string>& dropped,
                                         const std::string& where) {
    const Json& object = ObjectOf(value, where);
    const Json* cost = Member(object, "data");
    const Json* equipment = Member(object, "equipmentData");
    BattleItem::Data item;
    // Equipment goes first and the choice is final: if it cannot be read, the item is dropped even
    // when a readable cost stands beside it.
    if (equipment) {
        item.equipmentData = ReadEquipment(*equipment, dropped, where);
        if (!item.equipmentData)
            return std::nullopt;
    } else if (cost) {
        item.data = ReadCost(*cost, dropped, where);
        if (!item.data)
            return std::nullopt;
    } else {
        dropped.push_back(where + ": an item with nothing in it");
        return std::nullopt;
    }
    return item;
}

std::shared_ptr<Character::Stat> ReadStat(const Json* value, const std::string& where) {
    if (!value)
        return nullptr;
    const Json& object = ObjectOf(*value, where + " stat");
    // Once a stat block exists, each value missing from it becomes 0 and is not filled in from any
    // table.
    auto stat = std::make_shared<Character::Stat>();
    stat->hp = Get<float>(object, "hp", 0.0f);
    stat->atk = Get<float>(object, "atk", 0.0f);
    stat->moveSpeed = Get<float>(object, "moveSpeed", 0.0f);
    stat->atkSpeed = Get<float>(object, "atkSpeed", 0.0f);
    stat->manaChargeTime = Get<float>(object, "manaChargeTime", 0.0f);
    stat->manaChargeDamage = Get<float>(object, "manaChargeDamage", 0.0f);
    stat->dodge = Get<float>(object, "dodge", 0.0f);
    stat->resistance = Get<float>(object, "resistance", 0.0f);
    stat->cri = Get<float>(object, "cri", 0.0f);
    stat->criDamage = Get<float>(object, "criDamage", 0.0f);
    return stat;
}

Character::DataPtr ReadUnit(const Json& value, std::vector<std::string>& dropped, const std::string& where) {
    const Json& object = ObjectOf(value, where);
    auto unit = std::make_shared<Character::Data>();
    // A missing level or grade reads as 0, which the check for values below 1 further down
    // rejects. Both are therefore required, though Get itself does not insist on them.
    unit->id = Get<int>(object, "id", 0);
    unit->level = Get<int>(object, "level", 0);
    unit->grade = Get<int>(object, "grade", 0);
    unit->isBattleDeploy = Get<bool>(object, "isBattleDeploy", false);
    unit->stat = ReadStat(Member(object, "stat"), where);
    unit->containId = Get<int>(object, "containId", 0);
    unit->skinNum = Get<int>(object, "skinNum", 0);
    unit->originId = Get<int>(object, "originId", 0);
    unit->resName = Get<std::string>(object, "resName", std::string());
    unit->tier = Get<int>(object, "tier", 0);
    unit->startX = Get<int>(object, "startX", 0);
    unit->startY = Get<int>(object, "startY", 0);
    unit->scale = Get<float>(object, "scale", 0.0f);
    unit->percent = Get<float>(object, "percent", 100.0f);
    // All three are read before the test so that each bad number gets its own dropped line. A unit
    // with any of them bad is given up, as there is no sensible default to put in its place.
    auto enemyType = GetEnum<EnemyType>(object, "enemyType", dropped, where);
    auto side = GetEnum<Character::Side>(object, "side", dropped, where);
    auto resourceSide = GetEnum<Character::Side>(object, "resourceSide", dropped, where);
    if (!enemyType || !side || !resourceSide)
        return nullptr;
    unit->enemyType = *enemyType;
    unit->side = *side;
    unit->resourceSide = *resourceSide;
    if (unit->side != Character::Side::PLAYER) {
        dropped.push_back(where + ": not a player unit");
        return nullptr;
    }
    if (unit->grade < 1 || unit->grade > Character::Data::MaxGradeLevel || unit->level < 1) {
        dropped.push_back(fmt::format("{}: level {} grade {}", where, unit->level, unit->grade));
        return nullptr;
    }
    if (!ResourceName::IsSafe(unit->resName)) {
        dropped.push_back(where + ": an unsafe resource name");
        return nullptr;
    }
    // The doppelganger's placeholder is the one player unit without a hero row.
    Hero* heroes = TableLookup::Chart<Hero>();
    // The placeholder is known by its resource name alone, so its id may be one that no Hero row
    // has. For any other unit a missing table counts the same as a missing row.
    const bool placeholder = unit->resName == BattleSceneValues::Shared().doppleName;
    if (!placeholder && (!heroes || !heroes->Get(unit->id))) {
        dropped.push_back(fmt::format("{}: no Hero row {}", where, unit->id));
        return nullptr;
    }
    if (const Json* items = Member(object, "equipments")) {
        if (!items->is_array())
            throw Broken{where + " equipments is not a list"};
        int index = 0;
        for (const Json& item : *items) {
            const std::string at = fmt::format("{} equipment {}", where, index++);
            // The limit counts the equipment accepted so far, so a dropped piece does not use up a
            // slot. Going on instead of stopping gives each surplus piece its own dropped line.
            if (static_cast<int>(unit->equipments.size()) >= Character::Data::MaxEquipCount) {
                dropped.push_back(at + ": more than " + std::to_string(Character::Data::MaxEquipCount));
                continue;
            }
            // A piece that cannot be read costs the unit that piece only; the unit itself is kept.
            if (std::optional<Equipment::Data> equipment = ReadEquipment(item, dropped, at))
                unit->equipments.push_back(std::move(*equipment));
        }
    }
    return unit;
}

// "x_y" of two whole numbers from 1; none for any other text.
std::optional<std::pair<int, int>> CellOf(const std::string& key) {
    const size_t bar = key.find('_');
    if (bar == std::string::npos)
        return std::nullopt;
    int x = 0, y = 0;
    const char* begin = key.data();
    auto [xEnd, xError] = std::from_chars(begin, begin + bar, x);
    auto [yEnd, yError] = std::from_chars(begin + bar + 1, begin + key.size(), y);
    // Both numbers must use up their whole part, not just start well. "3_4" gives (3, 4), while
    // "3_4a" and "1_2_3" stop early in the second part and give none; "0_2" fails for being below
    // 1.
    if (xError != std::errc() || yError != std::errc() || xEnd != begin + bar || yEnd != begin + key.size() ||
        x < 1 || y < 1)
        return std::nullopt;
    return std::make_pair(x, y);
}

DeployMap ReadCells(const Json* value, int rows, std::vector<std::string>& dropped, const std::string& name) {
    DeployMap cells;
    if (!value)
        return cells;
    const Json& object = ObjectOf(*value, "\"" + name + "\"");
    for (const auto& [key, entry] : object.items()) {
        const std::string where = name + " " + key;
        std::optional<std::pair<int, int>> cell = CellOf(key);
        // The second number is the row and is held against the limit of the caller. With 2 rows,
        // "5_2" is kept and "5_3" is dropped.
        if (!cell || cell->second > rows) {
            dropped.push_back(where + ": not a cell of the deploy rows");
            continue;
        }
        const Json& saved = ObjectOf(entry, where);
        DeployData data;
        if (const Json* unit = Member(saved, "character"))
            data.character = ReadUnit(*unit, dropped, where);
        if (const Json* item = Member(saved, "battleItem"))
            data.battleItem = ReadItem(*item, dropped, where);
        // When neither part was present or readable no entry is made, so every cell in the result
        // holds a unit, an item or both.
        if (!data.character && !data.battleItem)
            continue;
        cells.emplace_back(key, std::move(data));
    }
    // Orders the cells by their numbers, x first and then y, whatever order the record had. As
    // text "10_1" would come before "2_1"; as numbers it comes after. The keys were all accepted
    // by CellOf above, so parsing them again cannot fail.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return CellOf(a.first) < CellOf(b.first); });
    return cells;
}

std::optional<BuffInfo> ReadBuff(const Json* value, std::vector<std::string>& dropped) {
    if (!value)
        return std::nullopt;
    const Json& object = ObjectOf(*value, "\"costBuff\"");
    const int buffId = Get<int>(object, "buff_id", 0);
    Buff* buffs = TableLookup::Chart<Buff>();
    const BuffInfo* row = buffs ? buffs->Find(buffId) : nullptr;
    if (!row) {
        dropped.push_back(fmt::format("costBuff: no Buff row {}", buffId));
        return std::nullopt;
    }
    // Starts from a copy of the table row and lays the saved value and duration over it.
    // Everything else follows the current table, and a record lacking either number keeps the
    // row's.
    BuffInfo buff = *row;
    buff.buff_val = Get<float>(object, "buff_val", row->buff_val);
    buff.buff_duration = Get<float>(object, "buff_duration", row->buff_duration);
    return buff;
}

template <typename T, typename ReadOne>
std::vector<T> ReadList(const Json* value, const char* name, ReadOne readOne) {
    std::vector<T> list;
    if (!value)
        return list;
    if (!value->is_array())
        throw Broken{std::string("\"") + name + "\" is not a list"};
    int index = 0;
    for (const Json& item : *value) {
        // The index rises for unreadable items too, so a dropped line names the position in the
        // record and not in the shorter resulting list. The first item is number 0.
        if (std::optional<T> read = readOne(item, fmt::format("{} {}", name, index++)))
            list.push_back(std::move(*read));
    }
    return list;
}

// Goes from the strict to the lenient: battle type, difficulty, silver, lives and the stage row
// must all hold or the record is refused, and only then are cells, buff and lists read, where
// single bad entries are dropped. A value of the wrong kind still refuses the record at any point.
LastData ReadRecord(const Json& object, std::vector<std::string>& dropped) {
    LastData record;
    const long long type = Get<long long>(object, "dungeonType", 0);
    // The membership test has to come before the cast, and the second test narrows the known
    // dungeon types to those that are battles.
    if (!IsMember<DungeonType>(type) || !StageRounds::IsBattleType(static_cast<DungeonType>(type)))
        throw Broken{fmt::format("unknown battle type {}", type)};
    record.dungeonType = static_cast<DungeonType>(type);
    const long long battleType = Get<long long>(object, "battleType", 0);
    if (!IsMember<BattleType>(battleType))
        throw Broken{fmt::format("unknown difficulty {}", battleType)};
    record.battleType = static_cast<BattleType>(battleType);
    record.chapter = Get<int>(object, "chapter", 0);
    record.stage = Get<int>(object, "stage", 0);
    record.round = Get<int>(object, "round", 0);
    record.silver = Get<int>(object, "silver", 0);
    record.life = Get<int>(object, "life", 0);
    record.deployCount = Get<int>(object, "deployCount", 0);
    if (record.silver < 0)
        throw Broken{fmt::format("negative silver {}", record.silver)};
    if (record.life < 0)
        throw Broken{fmt::format("negative lives {}", record.life)};
    // Chapter, stage and round get no range checks of their own. They are good when this lookup
    // finds a row for them, and its error text becomes the reason otherwise.
    StageRounds::Found row =
        StageRounds::Row(record.dungeonType, record.battleType, record.chapter, record.stage, record.round);
    if (!row)
        throw Broken{row.error};
    if (record.dungeonType == DungeonType::Gold && record.round != 1)
        throw Broken{fmt::format("the Gold dungeon has no round {}", record.round)};

    // The field takes as many rows as the scene values allow, the waiting area a fixed two.
    const int fieldRows = BattleSceneValues::Shared().deployLineNum;
    record.battle = ReadCells(Member(object, "battle"), fieldRows, dropped, "battle");
    record.deploy = ReadCells(Member(object, "deploy"), 2, dropped, "deploy");

    // Negative counters are raised to 0 here, whereas negative silver or lives refuse the record:
    // -3 won rounds load as 0.
    record.winRound = std::max(0, Get<int>(object, "winRound", 0));
    record.loseRound = std::max(0, Get<int>(object, "loseRound", 0));
    record.retryCount = std::max(0, Get<int>(object, "retryCount", 0));
    record.highRateSummonCount = std::max(0, Get<int>(object, "highRateSummonCount", 0));
    record.costBuff = ReadBuff(Member(object, "costBuff"), dropped);
    // The count belongs to the buff. If the buff is missing or was dropped for want of a row, the
    // saved rounds are discarded with it, so no count is left running without a buff.
    record.costRound = record.costBuff ? std::max(0, Get<int>(object, "costRound", 0)) : 0;
    record.expDungeonRewards = ReadList<CostItem::Data>(
        Member(object, "expDungeonRewards"), "expDungeonRewards",
        [&](const Json& item, const std::string& where) { return ReadCost(item, dropped, where); });
    record.waitBattleItem = ReadList<BattleItem::Data>(
        Member(object, "waitBattleItem"), "waitBattleItem",
        [&](const Json& item, const std::string& where) { return ReadItem(item, dropped, where); });
    return record;
}

}  // namespace

// Writes the keys that ReadRecord reads; a field added here needs its counterpart there or it is
// lost on loading.
std::string LastData::ToJson() const {
    Json expRewards = Json::array();
    for (const CostItem::Data& reward : expDungeonRewards)
        expRewards.push_back(CostJson(reward));
    Json waiting = Json::array();
    for (const BattleItem::Data& item : waitBattleItem)
        waiting.push_back(ItemJson(item));
    Json record = Json::object();
    record["dungeonType"] = Int(dungeonType);
    record["battleType"] = Int(battleType);
    record["chapter"] = chapter;
    record["stage"] = stage;
    record["round"] = round;
    record["battle"] = CellsJson(battle);
    record["deploy"] = CellsJson(deploy);
    record["silver"] = silver;
    record["life"] = life;
    record["deployCount"] = deployCount;
    record["winRound"] = winRound;
    record["loseRound"] = loseRound;
    record["expDungeonRewards"] = std::move(expRewards);
    record["retryCount"] = retryCount;
    record["highRateSummonCount"] = highRateSummonCount;
    record["costBuff"] = costBuff ? BuffJson(*costBuff) : Json(nullptr);
    record["costRound"] = costRound;
    record["waitBattleItem"] = std::move(waiting);
    // Compact text on one line. In its default strict mode dump throws when a string is not valid
    // UTF-8, so names and codes must be UTF-8 by the time they get here.
    return record.dump();
}

std::string LastData::ToString() const {
    return fmt::format("DungeonType : {}\nBattleType : {}\nChapter : {}\nStage : {}\nRound : {}",
                       EnumNames::ToString(dungeonType), EnumNames::ToString(battleType), chapter, stage,
                       round);
}

LastData::Loaded LastData::Load(std::string_view text) {
    Loaded loaded;
    // The length is tested before parsing, so an oversized text costs neither the time nor the
    // memory of building its tree.
    if (text.size() > maxTextSize) {
        loaded.reason = fmt::format("the record is longer than {} bytes", maxTextSize);
        return loaded;
    }
    // With exceptions switched off, bad text comes back as a discarded value that has to be tested
    // before any other use.
    Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        loaded.reason = "the record is not JSON";
        return loaded;
    }
    if (!object.is_object()) {
        loaded.reason = "the record is not a JSON object";
        return loaded;
    }
    try {
        // The record is assigned only after ReadRecord returns, so a throw midway leaves no
        // half-read record behind.
        loaded.record = ReadRecord(object, loaded.dropped);
    } catch (const Broken& broken) {
        // Entries dropped before the failure are forgotten, since they would describe losses from
        // a record that is not used at all. The caller gets a reason or a dropped list, not both.
        loaded.reason = broken.reason;
        loaded.dropped.clear();
    }
    return loaded;
}

// Numbers the cells from 1, row by row with seven to a row: "1_1" is 1, "7_1" is 7, "1_2" is 8 and
// "3_2" is 3 + 14 - 7 = 10. A key that is no cell gives 0, which no valid key can give.
int LastData::CellNumber(const std::string& key) {
    std::optional<std::pair<int, int>> cell = CellOf(key);
    return cell ? cell->first + 7 * cell->second - 7 : 0;
}

std::string LastData::FormationText(const DeployMap& battle) {
    std::string joined;
    for (const auto& [key, cell] : battle) {
        std::string entry;
        if (cell.character) {
            // A unit becomes id, grade and cell number, followed by the id of each piece of
            // equipment. Hero 12 of grade 3 on "2_3" with equipment 501 gives "12_3_16_501", as 2
            // + 21 - 7 is 16.
            entry = fmt::format("{}_{}_{}", cell.character->id, cell.character->grade, CellNumber(key));
            for (const Equipment::Data& item : cell.character->equipments)
                entry += "_" + std::to_string(item.info ? item.info->equip_id : item.equipId);
        }
        joined = ExtensionMethods::AddParam(joined, entry);
    }
    return joined;
}
