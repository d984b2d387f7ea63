// The widget that shows one cost or reward: icon, tier frame, count or price text and, by kind, a name,
// a drop chance, a number of days or a countdown; also a live counter bound to a balance.
#pragma once

#include <string>
#include <vector>

#include "core/ListItem.h"
#include "data/player/CostItem.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CostItemView : public ListItem<CostItem::Data>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerUpHandler {
public:
    struct SpriteScale {
        ItemType itemType{};
        float scale = 1.0f;
    };

    bool isCostTooltip = false;
    bool isConnectShop = false;
    engine::ObjectRef<engine::GameObject> shopObj;
    engine::ObjectRef<engine::Image> frameImage, frameOverImage, gradeNameImage, iconImage;
    engine::ObjectRef<engine::Text> priceText;
    bool addPriceValueX = false;
    engine::ObjectRef<engine::Text> itemCountText, statText;
    std::vector<SpriteScale> spriteScales;
    engine::ObjectRef<engine::GameObject> tierStarObj;
    bool largeFrame = false;
    engine::ObjectRef<engine::Text> gradeText, heroNameText, percentText;
    bool isCharacterBodyImage = false;
    float currencyScale = 1.0f, heroScale = 1.0f, spiritScale = 1.0f, artifactScale = 1.0f,
          equipmentScale = 1.0f, randomboxScale = 0.5f;
    engine::ObjectRef<engine::Text> remainTimeText;
    int needCost = 0;
    float pressCancelDuration = 0.5f;
    float pressStartTime = 0.0f;

    static constexpr const char* kTemplateKey = "Prefabs/List/CostItem";
    // Registers the standard row template (frame, icon, price, name and drop chance).
    static void RegisterTemplate();

    void Init();
    void SetNeedCost(int value) { needCost = value; }
    void SetData(Record record) override;
    // A fixed amount of a currency.
    void Set(ItemType type, int val);
    // Bound to the live balance of a currency (Silver: the battle's counter).
    void Set(ItemType type);
    // With the tooltip flag, a press shows the item's tooltip at the pressed screen point.
    void Press(engine::Vector2 screenPoint);
    void PressExit();
    void ClickItem() override;

    void OnPointerDown(engine::PointerEventData& data) override { Press(data.position); }
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

    // Whether a live balance watch is running.
    bool isWatching() const { return watchHook_ != 0; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckRemainTime(int remain);
    void ShowIcon(float scale);
    void ShowFrame(const std::string& sprite);
    void ShowPrice(const std::string& text);
    void ShowName(const std::string& key);
    void HideAmountTexts();
    void Dispose();
    void Watch(ItemType type);
    long long ReadWatched(ItemType type) const;
    void Deliver(ItemType type);

    engine::RoutineHandle timeCheckRoutine_;
    int watchHook_ = 0;
    bool watchReported_ = false;
    bool watchDelivering_ = false;
    long long watchLast_ = 0;
    bool madeLiveSubscription_ = false;
};
