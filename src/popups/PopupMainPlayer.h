// The profile popup: the player's portrait, nickname and main hero choice.
#pragma once

#include "popups/FeaturePopup.h"

class PopupMainPlayer : public FeaturePopup {};
