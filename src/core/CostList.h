// The scrolling list of cost and reward rows, with an optional one-by-one reveal for reward popups.
#pragma once

#include "core/DelayedList.h"
#include "data/player/CostItem.h"

class CostList : public DelayedList<CostItem::Data> {};
