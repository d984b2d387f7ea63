// The missions: daily, weekly and repeat missions with their rewards.
#pragma once

#include "popups/FeaturePopup.h"

class PopupMission : public FeaturePopup {};
