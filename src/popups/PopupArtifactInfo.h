// The artifact detail popup, opened from the smelt panel's list: for now the artifact it was opened for,
// by name.
#pragma once

#include "base/TextTable.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/Artifact.h"
#include "popups/FeaturePopup.h"

class PopupArtifactInfo : public FeaturePopup {
public:
    ArtifactListData data;

    void SetData(const ArtifactListData& artifact) {
        data = artifact;
        SetDesc(artifact.info ? TextTable::Get(artifact.info->artifact_name) : std::string());
    }
};
