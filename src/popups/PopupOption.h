// The options: sound, notifications, language, account and power saving.
#pragma once

#include "popups/FeaturePopup.h"

class PopupOption : public FeaturePopup {};
