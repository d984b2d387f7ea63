// The friends popup: the friend list, requests and the daily friendship-point gifts.
#pragma once

#include "popups/FeaturePopup.h"

class PopupFriend : public FeaturePopup {};
