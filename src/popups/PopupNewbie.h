// The newbie event: its attendance and missions for a new player.
#pragma once

#include "popups/FeaturePopup.h"

class PopupNewbie : public FeaturePopup {};
