// Base of the between-round offers' popups: opening runs the base refresh, the end of the opening
// animation advances the offer's tutorial mission at its first step, and closing opens the battle's next
// pending offer and advances that mission.
#pragma once

#include "core/Popup.h"
#include "data/tables/EconomyEnums.h"

class BattleOfferPopup : public Popup {
public:
    void Open() override;
    void OpenComplete() override;
    void Close() override;

protected:
    // The tutorial mission this offer serves.
    virtual MissionType GuideMission() const = 0;
};
