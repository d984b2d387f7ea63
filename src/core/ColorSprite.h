// A marker component with no behaviour: it tags sprites that screens tint.
#pragma once

#include "engine/Component.h"

class ColorSprite : public engine::Component {};
