// A strip of recommended packages on the battle page; its rows may appear one after another.
#pragma once

#include "core/DelayedList.h"
#include "data/tables/Shop.h"

class MainRecommendShopList : public DelayedList<ShopInfo> {};
