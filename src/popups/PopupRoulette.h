// The roulette: a daily spin for a reward.
#pragma once

#include "popups/FeaturePopup.h"

class PopupRoulette : public FeaturePopup {};
