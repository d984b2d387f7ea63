// The daily attendance calendar.
#include "popups/PopupAttendance.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiWidgets.h"
#include "data/DataManager.h"
#include "engine/Templates.h"
#include "popups/PopupLinks.h"

namespace {

AttendanceData* Attendance() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<AttendanceData>() : nullptr;
}

void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

constexpr engine::Vector2 kFrame{1000.0f, 1300.0f};

}  // namespace

void PopupAttendance::Init() {
    FeaturePopup::Init();
    if (AttendanceList* list = attendanceList.get())
        list->SetEvent([this](const AttendanceList::Record& day) {
            if (day)
                ClickDay(*day);
        });
}

void PopupAttendance::Open() {
    FeaturePopup::Open();
    Fill();
}

void PopupAttendance::Fill() {
    if (AttendanceList* list = attendanceList.get()) {
        const AttendanceData* attendance = Attendance();
        list->UpdateList(attendance ? attendance->GetAttendanceDatas() : std::vector<AttendanceListData>{});
    }
}

void PopupAttendance::ClickDay(const AttendanceListData& day) {
    AttendanceData* attendance = Attendance();
    if (!attendance)
        return;
    if (day.dateType == AttendanceListData::Type::Future) {
        Toast("Attendance/Message/CheckLater");
        return;
    }
    // The table decides, not the day as it was drawn: a second tap finds today claimed.
    if (day.dateType == AttendanceListData::Type::Fast || attendance->received ||
        day.date != attendance->date) {
        Toast("Attendance/Message/AlreadyRewarded");
        return;
    }
    attendance->RewardDate();
    Fill();
    PopupLinks::Current().UpdateAlert(ContentsCategory::Attendance, ContentsSubCategory::Main);
    Close();
}

void PopupAttendance::RegisterTemplate() {
    using namespace ui_widgets;
    AttendanceListItem::RegisterTemplate();
    engine::Templates::Register(
        std::string(PopupManager::POPUP_PATH) + "PopupAttendance", [](engine::GameObject* parent) {
            auto [popup, frame] =
                BuildWith<PopupAttendance>(parent, "PopupAttendance", "Popup/Attendance/Title", kFrame);
            const float top = kFrame.y / 2.0f;
            popup->descText->rectTransform()->SetAnchoredPosition({0.0f, top - 190.0f});
            popup->SetDesc(TextManager::Get("Popup/Attendance/Desc"));
            engine::GameObject* days =
                Box("AttendanceDays", frame.panel, {0.0f, top - 250.0f - 380.0f}, {940.0f, 760.0f});
            auto* list = GridList<AttendanceList>(days, AttendanceListItem::kTemplateKey, {124.0f, 176.0f},
                                                  {10.0f, 12.0f}, 7, engine::TextAnchor::UpperCenter);
            popup->attendanceList = list;
            return frame.root;
        });
}
