// The artifact table: creation with rolled potentials, the stored row read by hand, removal, re-rolls.
#include "data/player/ArtifactData.h"

#include <algorithm>

#include "base/Rand.h"
#include "data/DataManager.h"
#include "data/player/SpiritData.h"
#include "data/tables/Artifact.h"
#include "data/tables/ArtifactPoten.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace {

// Writes one potential column for all artifacts: member picks which list is taken, each artifact
// gives one inner cell through PlayerCell::Write, and the cells are wrapped under "L", where Entry
// looks them up again. The outer index is the artifact's index in UniqueIds.
template <typename T>
PlayerCell::OutJson WriteNested(const std::vector<std::shared_ptr<ArtifactPotentials>>& all,
                                std::vector<T> ArtifactPotentials::*member) {
    // Made as an array at once, so with no artifacts the column is an empty list and not null.
    PlayerCell::OutJson list = PlayerCell::OutJson::array();
    for (const auto& lines : all)
        list.push_back(PlayerCell::Write((*lines).*member));
    return PlayerCell::OutJson{{"L", std::move(list)}};
}

// Entry i of a list column, or none.
const nlohmann::json* Entry(const nlohmann::json& row, const char* column, size_t i) {
    // A missing column, a cell of another shape and an index past the end all give null, which
    // ReadRow turns into an error. The pointer reaches into the row, so it must not outlive it.
    auto cell = row.find(column);
    if (cell == row.end() || !cell->is_object())
        return nullptr;
    auto list = cell->find("L");
    if (list == cell->end() || !list->is_array() || i >= list->size())
        return nullptr;
    return &(*list)[i];
}

// Fills the error and returns false, so that ReadRow can report and leave in one return statement.
bool Fail(TableError& error, const char* column, size_t i, const char* message) {
    error.column = column;
    error.text = "entry " + std::to_string(i);
    error.message = message;
    return false;
}

}  // namespace

UserData& ArtifactData::Create(const std::string& name) {
    UserData::Create(name);
    UniqueIds.clear();
    Ids.clear();
    Levels.clear();
    potentials.clear();
    return *this;
}

// UniqueIds sets how many artifacts are read: three uids need entries 0 to 2 in each other column,
// and entries past that are ignored. After a failure at entry 2 the first two artifacts are
// already in the vectors.
bool ArtifactData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!UserData::ReadRow(row, error))
        return false;
    engine::Log::Info("ArtifactData row : {}", row.dump());
    // The key is tested first because operator[] on a const json object must not be given an
    // absent key. Without the column uidList stays empty and the row reads as owning nothing.
    const nlohmann::json* uids = row.contains("UniqueIds") ? &row["UniqueIds"] : nullptr;
    std::vector<int> uidList;
    if (uids != nullptr && !PlayerCell::Read(*uids, uidList))
        return Fail(error, "UniqueIds", 0, "unreadable list");
    for (size_t i = 0; i < uidList.size(); ++i) {
        int id = 0, level = 0;
        const nlohmann::json* idCell = Entry(row, "Ids", i);
        const nlohmann::json* levelCell = Entry(row, "Levels", i);
        if (idCell == nullptr || !PlayerCell::Read(*idCell, id))
            return Fail(error, "Ids", i, "missing or unreadable entry");
        if (levelCell == nullptr || !PlayerCell::Read(*levelCell, level))
            return Fail(error, "Levels", i, "missing or unreadable entry");
        auto lines = std::make_shared<ArtifactPotentials>();
        const nlohmann::json* grades = Entry(row, "potenGrades", i);
        const nlohmann::json* types = Entry(row, "potenTypes", i);
        const nlohmann::json* vals = Entry(row, "potenVals", i);
        const nlohmann::json* locks = Entry(row, "potenLocks", i);
        if (grades == nullptr || !PlayerCell::Read(*grades, lines->potenGrades))
            return Fail(error, "potenGrades", i, "missing or unreadable entry");
        if (types == nullptr || !PlayerCell::Read(*types, lines->potenTypes))
            return Fail(error, "potenTypes", i, "missing or unreadable entry");
        if (vals == nullptr || !PlayerCell::Read(*vals, lines->potenVals))
            return Fail(error, "potenVals", i, "missing or unreadable entry");
        if (locks == nullptr || !PlayerCell::Read(*locks, lines->potenLocks))
            return Fail(error, "potenLocks", i, "missing or unreadable entry");
        // RollPotential and ResetArtifactPoten use one slot number across all four lists, so lists
        // of unequal length are refused here.
        const size_t slots = lines->potenGrades.size();
        if (lines->potenTypes.size() != slots || lines->potenVals.size() != slots ||
            lines->potenLocks.size() != slots) {
            return Fail(error, "potenGrades", i, "potential lists of different lengths");
        }
        // The pushes come after every check of this entry, which keeps the four vectors the same
        // length when an entry fails.
        UniqueIds.push_back(uidList[i]);
        Ids.push_back(id);
        Levels.push_back(level);
        potentials.push_back(std::move(lines));
    }
    return true;
}

UserParam ArtifactData::GetParam() {
    UserParam param = UserParam::object();
    param["UniqueIds"] = PlayerCell::Write(UniqueIds);
    param["Ids"] = PlayerCell::Write(Ids);
    param["Levels"] = PlayerCell::Write(Levels);
    param["potenGrades"] = WriteNested(potentials, &ArtifactPotentials::potenGrades);
    param["potenTypes"] = WriteNested(potentials, &ArtifactPotentials::potenTypes);
    param["potenVals"] = WriteNested(potentials, &ArtifactPotentials::potenVals);
    param["potenLocks"] = WriteNested(potentials, &ArtifactPotentials::potenLocks);
    return param;
}

// Finds the index that the four parallel vectors share for this uid, or -1. A null what keeps a
// miss silent; otherwise it names the caller in the log.
int ArtifactData::IndexOf(int uid, const char* what) const {
    auto it = std::find(UniqueIds.begin(), UniqueIds.end(), uid);
    if (it == UniqueIds.end()) {
        if (what != nullptr)
            engine::Log::Error("ArtifactData::{}: no artifact of uid {}", what, uid);
        return -1;
    }
    return static_cast<int>(it - UniqueIds.begin());
}

// Draws twice: first a table row by its sort rate, then a grade by that row's own rates. The slot
// is written only after both draws pass their checks, so a false return leaves the line as it was.
// The slot must already exist in the lists.
bool ArtifactData::RollPotential(ArtifactPotentials& lines, size_t slot, bool log) const {
    auto* table = Store() != nullptr ? Store()->GetChart<ArtifactPoten>() : nullptr;
    if (table == nullptr || table->rows.empty())
        return false;
    std::vector<float> sortRates;
    for (const auto& row : table->rows)
        sortRates.push_back(row.artifactpoten_sort_rate);
    const int pick = Rand::GetIdxFromRates(sortRates);
    if (pick < 0 || pick >= static_cast<int>(table->rows.size()))
        return false;
    const ArtifactPotenInfo& row = table->rows[pick];
    const int b = Rand::GetIdxFromRates(row.grade_rate);
    // Grade index b takes its value between bounds b and b + 1, so a row needs one more bound than
    // it has grades. With bounds 1, 2, 4 and b = 1, the value lies between 2 and 4 and the stored
    // grade is 2.
    if (b < 0 || b + 1 >= static_cast<int>(row.grade_section_val.size())) {
        engine::Log::Error("ArtifactPoten row {}: grade {} has no value range", row.artifactpoten_id, b + 1);
        return false;
    }
    const float value = engine::Random::Range(row.grade_section_val[b], row.grade_section_val[b + 1]);
    lines.potenGrades[slot] = b + 1;
    lines.potenTypes[slot] = row.buff_type;
    // Rounded to two decimals, with a tie going to the even digit: 0.125 is stored as 0.12.
    lines.potenVals[slot] = static_cast<float>(engine::Mathf::RoundHalfEven(static_cast<double>(value), 2));
    if (log)
        engine::Log::Info("Artifact potential row {} : {}", pick, EnumNames::ToString(row.buff_type));
    return true;
}

// The potentials are built in a local object first. A missing Artifact row or a failed roll
// returns before any member vector is touched, so no half-made artifact is left and nothing is
// saved.
std::optional<ArtifactListData> ArtifactData::Charge(int id) {
    const ArtifactInfo* info = nullptr;
    if (Store() != nullptr) {
        if (auto* artifacts = Store()->GetChart<Artifact>()) {
            for (const auto& row : artifacts->rows) {
                if (row.artifact_id == id) {
                    info = &row;
                    break;
                }
            }
        }
    }
    if (info == nullptr) {
        engine::Log::Error("ArtifactData::Charge: no Artifact row of id {}", id);
        return std::nullopt;
    }
    const int pick = Rand::GetIdxFromRates(info->artifactpoten_slot_per);
    // The picked index is one less than the slot count: pick 2 gives three slots. A negative pick
    // is raised to 0, so an artifact has at least one line.
    const size_t slots = static_cast<size_t>(std::max(pick, 0) + 1);
    auto lines = std::make_shared<ArtifactPotentials>();
    // The lists get their full length before the loop, because RollPotential assigns by index and
    // does not grow them.
    lines->potenGrades.assign(slots, 0);
    lines->potenTypes.assign(slots, BuffType::None);
    lines->potenVals.assign(slots, 0.0f);
    lines->potenLocks.assign(slots, false);
    for (size_t slot = 0; slot < slots; ++slot) {
        if (!RollPotential(*lines, slot, true)) {
            engine::Log::Error("ArtifactData::Charge: the potential table cannot roll; artifact {} not made",
                               id);
            return std::nullopt;
        }
    }
    // One above the highest uid held: 3 and 7 give 8, and an empty table gives 1. Once 7 is
    // removed the next uid is 4, so uids can come back into use, and references to a removed one
    // must not linger.
    const int uid = UniqueIds.empty() ? 1 : *std::max_element(UniqueIds.begin(), UniqueIds.end()) + 1;
    UniqueIds.push_back(uid);
    Ids.push_back(id);
    Levels.push_back(1);
    potentials.push_back(std::move(lines));
    SaveData(false, true);
    return GetArtifactData(uid);
}

// The result shares its potential lines with this table, so a later re-roll or lock change shows
// through it. Its info pointer reaches into the Artifact chart and is set only when the chart
// holds the id.
std::optional<ArtifactListData> ArtifactData::GetArtifactData(int uid) const {
    const int i = IndexOf(uid);
    if (i < 0)
        return std::nullopt;
    ArtifactListData data;
    data.isLock = false;
    data.uid = uid;
    data.id = Ids[i];
    data.level = Levels[i];
    data.poten = potentials[i];
    if (Store() != nullptr) {
        if (auto* artifacts = Store()->GetChart<Artifact>()) {
            for (const auto& row : artifacts->rows) {
                if (row.artifact_id == data.id) {
                    data.info = &row;
                    break;
                }
            }
        }
    }
    return data;
}

std::vector<ArtifactListData> ArtifactData::GetArtifactDatas() const {
    std::vector<ArtifactListData> datas;
    for (int uid : UniqueIds) {
        if (auto data = GetArtifactData(uid))
            datas.push_back(std::move(*data));
    }
    return datas;
}

std::optional<ArtifactListData> ArtifactData::GetArtifactDataRight(int uid) const {
    const int i = IndexOf(uid, "GetArtifactDataRight");
    if (i < 0)
        return std::nullopt;
    // The last index wraps to 0: with three artifacts, 2 + 1 gives 0. A lone artifact is its own
    // neighbour.
    const size_t next = (static_cast<size_t>(i) + 1) % UniqueIds.size();
    return GetArtifactData(UniqueIds[next]);
}

std::optional<ArtifactListData> ArtifactData::GetArtifactDataLeft(int uid) const {
    const int i = IndexOf(uid, "GetArtifactDataLeft");
    if (i < 0)
        return std::nullopt;
    // Index 0 is handled apart, because subtracting 1 from an unsigned 0 would give a huge index.
    const size_t previous = i == 0 ? UniqueIds.size() - 1 : static_cast<size_t>(i) - 1;
    return GetArtifactData(UniqueIds[previous]);
}

// Counts by Artifact row id, not by uid, so several copies of one artifact add up.
int ArtifactData::GetCount(int id) const {
    return static_cast<int>(std::count(Ids.begin(), Ids.end(), id));
}

// The same index is erased from all four vectors, since any one left out would shift later
// artifacts onto the wrong data. An unknown uid is logged and changes nothing.
void ArtifactData::Use(int uid) {
    const int i = IndexOf(uid, "Use");
    if (i < 0)
        return;
    UniqueIds.erase(UniqueIds.begin() + i);
    Ids.erase(Ids.begin() + i);
    Levels.erase(Levels.begin() + i);
    potentials.erase(potentials.begin() + i);
    if (Store() != nullptr) {
        // The spirit table refers to artifacts by uid, and Charge may give this uid out again, so
        // its references are cleared along with the artifact.
        if (auto* spirits = Store()->GetTable<SpiritData>())
            spirits->RemoveArtifact(uid);
    }
    SaveData(false, true);
}

// Each uid is removed and saved on its own; an unknown or repeated one is logged and the rest
// still go. The list must not be UniqueIds itself, which shrinks during the loop.
void ArtifactData::Use(const std::vector<int>& uids) {
    for (int uid : uids)
        Use(uid);
}

void ArtifactData::ResetArtifactPoten(int uid) {
    const int i = IndexOf(uid, "ResetArtifactPoten");
    if (i < 0)
        return;
    ArtifactPotentials& lines = *potentials[i];
    for (size_t slot = 0; slot < lines.potenLocks.size(); ++slot) {
        // The lock is tested first, so a locked line is not rolled at all. A line whose roll fails
        // keeps its old grade, kind and value, and the loop goes on.
        if (!lines.potenLocks[slot] && !RollPotential(lines, slot, false))
            engine::Log::Error("ResetArtifactPoten: the potential table cannot roll");
    }
    SaveData(false, true);
}

// Each call flips the lock. A line index out of range is logged and returns before the save.
void ArtifactData::ArtifactPotenLock(int uid, int potenIdx) {
    const int i = IndexOf(uid, "ArtifactPotenLock");
    if (i < 0)
        return;
    ArtifactPotentials& lines = *potentials[i];
    if (potenIdx < 0 || potenIdx >= static_cast<int>(lines.potenLocks.size())) {
        engine::Log::Error("ArtifactPotenLock: artifact {} has no potential line {}", uid, potenIdx);
        return;
    }
    lines.potenLocks[potenIdx] = !lines.potenLocks[potenIdx];
    SaveData(false, true);
}
