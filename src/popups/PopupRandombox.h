// The preview of one won random box in its slot: what it may hold and the start of its waiting time.
#pragma once

#include "core/TextManager.h"
#include "data/tables/Randombox.h"
#include "popups/FeaturePopup.h"

class PopupRandombox : public FeaturePopup {
public:
    int boxId = 0;
    int slotIdx = -1;

    void SetData(const RandomboxInfo& box, int idx) {
        boxId = box.randombox_id;
        slotIdx = idx;
        SetDesc(TextManager::Get(box.randombox_name));
    }
};
