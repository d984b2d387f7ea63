// The mailbox: server and local mails with their rewards.
#pragma once

#include "popups/FeaturePopup.h"

class PopupMailbox : public FeaturePopup {};
