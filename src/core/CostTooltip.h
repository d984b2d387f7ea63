// The small panel of the popup layer that shows a currency's name and description near the point where
// it was pressed, with the time to its next recharge.
#pragma once

#include <optional>

#include "data/player/CostItem.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class CostItemView;

class CostTooltip : public engine::Component {
public:
    std::optional<CostItem::Data> data;
    engine::ObjectRef<CostItemView> costItem;
    engine::ObjectRef<engine::Text> nameText, descText, remainTimeText, dailyChargeRemainText;
    // The panel whose size decides the placement (the tooltip's own element when not set).
    engine::ObjectRef<engine::GameObject> rt;
    engine::Vector2 offset{0.0f, 20.0f};
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    float delayShow = 0.5f;

    void SetData(const CostItem::Data& item);
    bool isShown() const;

    // The popup layer's entries: shown at a screen point in pixels; hidden when it shows that item or
    // none (any item when none is given).
    static void OpenCostTooltip(engine::Vector2 position, const CostItem::Data& item);
    static void CloseCostTooltip(const CostItem::Data* item);
    // The tooltip of the current world, or none.
    static CostTooltip* Current();
    // Builds the standard panel, hidden, centred on layer (a stretched element over the screen): an
    // icon with its amount, the name, the description and the recharge time.
    static CostTooltip* Build(engine::GameObject* layer);

    // Where a panel of size (w, h) pressed at (x, y) goes, in a space centred on the screen.
    static engine::Vector2 Placement(engine::Vector2 point, engine::Vector2 panelSize,
                                     engine::Vector2 safeSize, float offsetY);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine RechargeCountdown();
    engine::Routine DayCountdown();
    void SetAlpha(float alpha);
    float CanvasScale() const;
    // Makes the icon and amount widget once its template exists.
    void MakeCostItemView();

    engine::RoutineHandle delayRoutine;
};
