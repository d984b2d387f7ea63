// The spirit's skill settings: for now the spirit it was opened for, by name.
#pragma once

#include "base/TextTable.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/Spirit.h"
#include "popups/FeaturePopup.h"

class PopupSpiritAttackSetting : public FeaturePopup {
public:
    SpiritListData data;

    void SetData(const SpiritListData& spirit) {
        data = spirit;
        SetDesc(spirit.info ? TextTable::Get(spirit.info->spirit_name) : std::string());
    }
};
