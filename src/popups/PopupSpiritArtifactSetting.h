// The spirit's artifact settings, opened at one of its two slots: for now the spirit and the slot it was
// opened for.
#pragma once

#include <string>

#include "base/TextTable.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/Spirit.h"
#include "popups/FeaturePopup.h"

class PopupSpiritArtifactSetting : public FeaturePopup {
public:
    SpiritListData data;
    int slotIdx = 0;

    void SetData(const SpiritListData& spirit, int slot) {
        data = spirit;
        slotIdx = slot;
        SetDesc((spirit.info ? TextTable::Get(spirit.info->spirit_name) : std::string()) + "  #" +
                std::to_string(slot + 1));
    }
};
