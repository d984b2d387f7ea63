// The season pass shop: the pass products and their rewards.
#pragma once

#include "popups/FeaturePopup.h"

class PopupShopPass : public FeaturePopup {};
