// The player table of owned artifacts: each a uid, its Artifact row, a level and rolled potential lines
// (a buff kind with a grade and a value, each lockable so a re-roll keeps it).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/player/PlayerListRecords.h"
#include "data/player/UserData.h"

class ArtifactData : public UserData {
public:
    static constexpr const char* kTableName = "ArtifactData";

    std::vector<int> UniqueIds;
    std::vector<int> Ids;
    std::vector<int> Levels;
    // The potential lines of each artifact, in the same order.
    std::vector<std::shared_ptr<ArtifactPotentials>> potentials;

    UserData& Create(const std::string& name) override;
    bool ReadRow(const nlohmann::json& row, TableError& error) override;
    UserParam GetParam() override;

    // Creates one artifact of that Artifact row with freshly rolled potentials; none when the tables
    // cannot make it.
    std::optional<ArtifactListData> Charge(int id);
    std::optional<ArtifactListData> GetArtifactData(int uid) const;
    std::vector<ArtifactListData> GetArtifactDatas() const;
    // The next and the previous artifact in storage order, wrapping around.
    std::optional<ArtifactListData> GetArtifactDataRight(int uid) const;
    std::optional<ArtifactListData> GetArtifactDataLeft(int uid) const;
    int GetCount(int id) const;
    // Removes the artifact and empties every spirit slot that held it.
    void Use(int uid);
    void Use(const std::vector<int>& uids);
    // Rolls every unlocked potential line again; saves even when all are locked.
    void ResetArtifactPoten(int uid);
    void ArtifactPotenLock(int uid, int potenIdx);

private:
    int IndexOf(int uid, const char* what = nullptr) const;
    // Rolls one line in place; false when the potential table cannot roll.
    bool RollPotential(ArtifactPotentials& lines, size_t slot, bool log) const;
};
