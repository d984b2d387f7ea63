// The daily attendance calendar: one reward per attendance day, today's claimed once by tapping it
// (opened by the lobby's start, the day change, the battle page, the options and the mission go action).
#pragma once

#include "popups/AttendanceListItem.h"
#include "popups/FeaturePopup.h"

class PopupAttendance : public FeaturePopup {
public:
    engine::ObjectRef<AttendanceList> attendanceList;

    void Init() override;
    void Open() override;
    // Today unclaimed: claims it, refreshes the red dot and closes; claimed days and later days say so.
    void ClickDay(const AttendanceListData& day);

    // Registers the popup's template and its day.
    static void RegisterTemplate();

private:
    void Fill();
};
