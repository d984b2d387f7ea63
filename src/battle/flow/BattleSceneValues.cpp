// Reading the battle scene's values.
#include "battle/flow/BattleSceneValues.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// Adds one complaint to the text gathered so far, separated by a comma: two bad keys give "towerHp
// has the wrong kind, merge has the wrong kind". The text must start empty, or the first complaint
// is joined to what was there.
void Note(std::string& error, const std::string& key) {
    error += (error.empty() ? "" : ", ") + key + " has the wrong kind";
}

// Reads one optional value. A missing key is no error and leaves the default. The conversion
// throws on a wrong kind before the assignment happens, so the target keeps its default then too,
// and the key is noted.
template <typename T>
void Read(const nlohmann::json& description, const char* key, T& target, std::string& error) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    try {
        target = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        Note(error, key);
    }
}

// Reads [x, y] or [x, y, z]. With hpLineSize given as [0.05, 2], x and y change and z stays at its
// default 1.
void ReadVector(const nlohmann::json& description, const char* key, engine::Vector3& target,
                std::string& error) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    if (!found->is_array() || found->size() < 2 || found->size() > 3) {
        Note(error, key);
        return;
    }
    // All entries are checked before the first one is written, so a vector such as [1, "a"] leaves
    // the target whole instead of half changed.
    for (const auto& item : *found) {
        if (!item.is_number()) {
            Note(error, key);
            return;
        }
    }
    target.x = (*found)[0].get<float>();
    target.y = (*found)[1].get<float>();
    if (found->size() > 2)
        target.z = (*found)[2].get<float>();  // two entries keep the default z
}

// Accepts exactly two JSON integers. A number written with a fraction part, such as 4.0, is a
// float to the parser and is refused.
std::optional<BattleSceneValues::GridPoint> ReadPoint(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        return std::nullopt;
    return BattleSceneValues::GridPoint{value[0].get<int>(), value[1].get<int>()};
}

// One bad point refuses the whole list. An empty array is valid and gives an empty list, which
// differs from the nullopt of a refusal.
std::optional<std::vector<BattleSceneValues::GridPoint>> ReadPoints(const nlohmann::json& value) {
    if (!value.is_array())
        return std::nullopt;
    std::vector<BattleSceneValues::GridPoint> points;
    for (const auto& item : value) {
        std::optional<BattleSceneValues::GridPoint> point = ReadPoint(item);
        if (!point)
            return std::nullopt;
        points.push_back(*point);
    }
    return points;
}

// A 2-D size [width, height] of positive numbers.
void ReadSize(const nlohmann::json& description, const char* key, engine::Vector2& target,
              std::string& error) {
    auto it = description.find(key);
    if (it == description.end())
        return;
    // The order of the tests matters: the entries may be indexed only once the value is known to
    // be an array of two. A zero or negative side is noted like a wrong kind, and the default size
    // stays.
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[0].get<float>() > 0.0f && (*it)[1].get<float>() > 0.0f) {
        target = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return;
    }
    Note(error, key);
}

void ReadPointValue(const nlohmann::json& description, const char* key, BattleSceneValues::GridPoint& target,
                    std::string& error) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    if (std::optional<BattleSceneValues::GridPoint> point = ReadPoint(*found))
        target = *point;
    else
        Note(error, key);
}

// A list whose every entry reads, else the default list stays.
template <typename T, typename ReadOne>
void ReadList(const nlohmann::json& description, const char* key, std::vector<T>& target, std::string& error,
              ReadOne readOne) {
    auto found = description.find(key);
    if (found == description.end())
        return;
    if (!found->is_array()) {
        Note(error, key);
        return;
    }
    // Entries gather in a separate list, so a bad one halfway leaves the target untouched, and a
    // good list replaces the default instead of being added to it. An empty array passes and
    // empties the target; callers that need at least one entry must check for that afterwards.
    std::vector<T> list;
    for (const auto& item : *found) {
        std::optional<T> value = readOne(item);
        if (!value) {
            Note(error, key);
            return;
        }
        list.push_back(std::move(*value));
    }
    target = std::move(list);
}

// Needs all three keys with the right kinds, and a dungeonType text that parses to a DungeonType.
// A refusal here makes ReadList drop the whole music list, not just this entry.
std::optional<BattleSceneValues::BgmData> ReadBgm(const nlohmann::json& item) {
    if (!item.is_object())
        return std::nullopt;
    auto type = item.find("dungeonType");
    auto chapter = item.find("chapter");
    auto path = item.find("soundPath");
    if (type == item.end() || !type->is_string() || chapter == item.end() || !chapter->is_number_integer() ||
        path == item.end() || !path->is_string())
        return std::nullopt;
    std::optional<DungeonType> dungeonType = EnumNames::TryParse<DungeonType>(type->get<std::string>());
    if (!dungeonType)
        return std::nullopt;
    return BattleSceneValues::BgmData{*dungeonType, chapter->get<int>(), path->get<std::string>()};
}

std::optional<BattleSceneValues::TeleportData> ReadTeleport(const nlohmann::json& item) {
    // The keys are tested first because indexing a const JSON object with a key it lacks is not
    // allowed.
    if (!item.is_object() || !item.contains("from") || !item.contains("to"))
        return std::nullopt;
    auto from = ReadPoints(item["from"]);
    auto to = ReadPoints(item["to"]);
    // Both lists must have the same length, so that no cell is left without a counterpart: two
    // cells in "from" and one in "to" are refused.
    if (!from || !to || from->size() != to->size())
        return std::nullopt;
    return BattleSceneValues::TeleportData{std::move(*from), std::move(*to)};
}

// A positive whole number, else the default stays.
void ReadCount(const nlohmann::json& description, const char* key, int& target, std::string& error) {
    // Starts from the default, so a missing key passes through unchanged. Read's complaint goes to
    // a local text, which lets a wrong kind and a value of zero or less share one note in the
    // caller's error. For example, "towerHp": 0 is noted once and the tower keeps 3000.
    int value = target;
    std::string kind;
    Read(description, key, value, kind);
    if (!kind.empty() || value <= 0) {
        if (description.contains(key))
            Note(error, key);
        return;
    }
    target = value;
}

// A non-empty list of silver amounts (whole numbers, none negative), else the default list stays.
void ReadPrices(const nlohmann::json& description, const char* key, std::vector<int>& target,
                std::string& error) {
    // The defaults are copied first because ReadList accepts an empty array and would leave no
    // price at all. For [] the copy is put back and the key noted; for [5, -1] ReadList itself
    // refuses and notes it, the target stays filled, and the check below adds no second note.
    const std::vector<int> defaults = target;
    ReadList<int>(description, key, target, error, [](const nlohmann::json& item) -> std::optional<int> {
        if (!item.is_number_integer() || item.get<int>() < 0)
            return std::nullopt;
        return item.get<int>();
    });
    if (target.empty()) {
        Note(error, key);
        target = defaults;
    }
}

}  // namespace

std::filesystem::path BattleSceneValues::DefaultPath() {
    return engine::Paths::ContentDir() / "config" / fileName;
}

// Only a file that cannot be opened or is not a JSON object gives nullopt. Values of the wrong
// kind still give a result with the error text filled, so a caller must look at error even on
// success.
std::optional<BattleSceneValues> BattleSceneValues::Load(const std::filesystem::path& file,
                                                         std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + " cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded() || !description.is_object()) {
        error = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    return FromJson(description, error);
}

// Begins with the built-in defaults and lets the description replace them key by key, so one bad
// value does not cost the others. Complaints are appended to error, which should therefore be
// empty on entry.
BattleSceneValues BattleSceneValues::FromJson(const nlohmann::json& description, std::string& error) {
    BattleSceneValues values;
    if (!description.is_object()) {
        error = "the description is not an object";
        return values;
    }
    if (auto extra = description.find("extraAttack"); extra != description.end()) {
        // A section of the wrong kind is noted as a whole. Searching it for keys would find
        // nothing, and the mistake would pass in silence.
        if (extra->is_object()) {
            Read(*extra, "bulletPath", values.extraAttackBulletPath, error);
            ReadVector(*extra, "bulletOffset", values.extraAttackBulletOffset, error);
            Read(*extra, "hitEffectPath", values.extraAttackHitEffectPath, error);
            ReadCount(*extra, "targetCount", values.extraAttackTargetCount, error);
        } else {
            Note(error, "extraAttack");
        }
    }
    Read(description, "hpLineTemplate", values.hpLineTemplate, error);
    ReadVector(description, "hpLineSize", values.hpLineSize, error);
    if (auto dopple = description.find("dopplegangerData"); dopple != description.end()) {
        if (dopple->is_object())
            Read(*dopple, "resName", values.doppleName, error);
        else
            Note(error, "dopplegangerData");
    }
    Read(description, "deployCount", values.deployCount, error);
    ReadCount(description, "deployLineNum", values.deployLineNum, error);
    ReadCount(description, "startDeployCount", values.startDeployCount, error);
    ReadCount(description, "deployCost", values.deployCost, error);
    ReadCount(description, "towerHp", values.towerHp, error);
    ReadPrices(description, "addDeployCost", values.addDeployCost, error);
    ReadPrices(description, "trashVal", values.trashVal, error);
    // A speed must be above zero, and one bad entry keeps the whole default list: [1, 0] leaves 1,
    // 1.5 and 2.
    ReadList<float>(description, "gameTimeScales", values.gameTimeScales, error,
                    [](const nlohmann::json& item) -> std::optional<float> {
                        if (!item.is_number() || !(item.get<float>() > 0.0f))
                            return std::nullopt;
                        return item.get<float>();
                    });
    // Index 0 is the normal speed, so the list may not be empty. By now the defaults have been
    // overwritten, hence the fresh object to take them from.
    if (values.gameTimeScales.empty()) {
        Note(error, "gameTimeScales");
        values.gameTimeScales = BattleSceneValues{}.gameTimeScales;
    }
    if (auto size = description.find("maxRateResolution"); size != description.end()) {
        // Only the second number has to be positive here, whereas ReadSize asks it of both.
        if (size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number() &&
            (*size)[1].get<float>() > 0.0f)
            values.maxRateResolution = {(*size)[0].get<float>(), (*size)[1].get<float>()};
        else
            Note(error, "maxRateResolution");
    }
    Read(description, "camViewSizeDefault", values.camViewSizeDefault, error);
    Read(description, "camViewSizeMax", values.camViewSizeMax, error);
    Read(description, "verticalMoveDefault", values.verticalMoveDefault, error);
    Read(description, "verticalMoveMax", values.verticalMoveMax, error);
    // An empty array is accepted for the music and the teleports, and simply means that there are
    // none.
    ReadList<BattleSceneValues::BgmData>(description, "bgmData", values.bgmData, error, ReadBgm);
    ReadList<BattleSceneValues::TeleportData>(description, "teleportDatas", values.teleportDatas, error,
                                              ReadTeleport);
    Read(description, "teleportTilePath", values.teleportTilePath, error);
    ReadPointValue(description, "defenseTowerPosition", values.defenseTowerPosition, error);
    if (auto merge = description.find("merge"); merge != description.end()) {
        if (merge->is_object()) {
            Read(*merge, "dragDistance", values.dragDistance, error);
            Read(*merge, "dragStartTime", values.dragStartTime, error);
            Read(*merge, "touchIdx", values.touchIdx, error);
            Read(*merge, "mergeFocusPath", values.mergeFocusPath, error);
            Read(*merge, "overTilePath", values.overTilePath, error);
        } else {
            Note(error, "merge");
        }
    }
    if (auto screen = description.find("battleScreen"); screen != description.end()) {
        if (screen->is_object()) {
            // The same key name is used twice in the file: inside "battleScreen" it sets
            // scrollPixels, while at the top level it sets the verticalMoveMax that goes with the
            // camera's fit. Moving the key between the two changes a different value.
            Read(*screen, "verticalMoveMax", values.scrollPixels, error);
            ReadSize(*screen, "damageListSizeShow", values.damageListSizeShow, error);
            ReadSize(*screen, "damageListSizeHide", values.damageListSizeHide, error);
            Read(*screen, "damageListShowDuration", values.damageListShowDuration, error);
        } else {
            Note(error, "battleScreen");
        }
    }
    return values;
}

// The file is read at the first call and the result kept for the life of the program, so later
// changes to the file are not seen. The caller gets a reference to the one shared object.
const BattleSceneValues& BattleSceneValues::Shared() {
    static const BattleSceneValues shared = [] {
        std::string error;
        std::optional<BattleSceneValues> loaded = Load(DefaultPath(), error);
        if (!loaded) {
            engine::Log::Warning("Battle scene values: {}; the built-in values hold", error);
            return BattleSceneValues{};
        }
        // The file was usable but some values were not: those are logged and keep their defaults,
        // while the rest of the file applies.
        if (!error.empty())
            engine::Log::Warning("Battle scene values: {}", error);
        return *loaded;
    }();
    return shared;
}
