// One group of the battle page's group strip: a single package, or a hero or bank group that opens
// sideways into its own little strip.
#pragma once

#include <vector>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/tables/Shop.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "lobby/MainRecommendShopList.h"
#include "lobby/MainRecommendShopListItem.h"

// The rows of one sub-category, in the order the strip got them.
struct MainRecommendShopGroup {
    std::vector<ShopInfo> rows;
};

using MainRecommendShopGroupList = CustomList<MainRecommendShopGroup>;

class MainRecommendShopGroupListItem : public ListItem<MainRecommendShopGroup> {
public:
    // The frame whose rectangle is animated.
    engine::ObjectRef<engine::GameObject> frameRT;
    engine::Vector2 frameSizeDefault{220.0f, 220.0f};
    float frameExtendPerItem = 200.0f;
    float frameExtendMax = 900.0f;
    float frameExtendDurationPerItem = 0.1f;
    float frameExtendDurationPerItemMax = 0.4f;
    engine::ObjectRef<engine::GameObject> heroObj, heroCloseObj, bankObj, bankCloseObj;
    engine::ObjectRef<MainRecommendShopListItem> item;
    engine::ObjectRef<MainRecommendShopList> recommendList;
    bool isOpen = false;
    engine::Tween tweener;

    // The open frame's width and the seconds the animation takes for a group of n rows.
    float OpenWidth(int n) const;
    float AnimationSeconds(int n) const;

    void SetData(Record record) override;
    void ClickHero() { Open(heroObj, heroCloseObj); }
    void ClickCloseHero() { Close(heroObj, heroCloseObj); }
    void ClickBank() { Open(bankObj, bankCloseObj); }
    void ClickCloseBank() { Close(bankObj, bankCloseObj); }

private:
    using Button = engine::ObjectRef<engine::GameObject>;
    void Open(const Button& openButton, const Button& closeButton);
    void Close(const Button& openButton, const Button& closeButton);
    int RowCount() const { return data ? static_cast<int>(data->rows.size()) : 0; }
};
