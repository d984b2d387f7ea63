// The season pass: the steps of the running season and their rewards.
#pragma once

#include "popups/FeaturePopup.h"

class PopupPass : public FeaturePopup {};
