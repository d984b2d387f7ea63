// The daily attendance popup: today's reward and the month's days (opened by the lobby's start and its
// attendance button).
#pragma once

#include "popups/FeaturePopup.h"

class PopupAttendance : public FeaturePopup {};
