// The random box contents and the chance of each.
#pragma once

#include "popups/FeaturePopup.h"

class PopupProbability : public FeaturePopup {};
