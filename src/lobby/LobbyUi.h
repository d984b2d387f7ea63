// The lobby builds its widgets with the screens' shared builders.
#pragma once

#include "core/UiWidgets.h"

namespace lobby_ui = ui_widgets;
