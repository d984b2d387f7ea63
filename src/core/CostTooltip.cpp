// The currency tooltip.
#include "core/CostTooltip.h"

#include <cmath>

#include "base/Util.h"
#include "base/Yielders.h"
#include "core/CostItemView.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerClock.h"
#include "data/tables/Item.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace {
// Runs the one tooltip panel that all callers share. OpenCostTooltip puts it at the pressed point,
// activates it and calls SetData, which fills the texts and starts ShowRoutine. That routine keeps
// the panel transparent for delayShow seconds, moves it inside the safe area, makes it visible and
// may start the recharge countdown. The static entries work through this reference and do nothing
// while it is empty.
engine::ObjectRef<CostTooltip> currentTooltip;

CoinData* Coins() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<CoinData>() : nullptr;
}
}  // namespace

void CostTooltip::Awake() {
    // The newest tooltip is the one shown (a screen may bring its own over the popup layer's).
    currentTooltip = this;
    if (!rt)
        rt = gameObject();
}

void CostTooltip::OnDestroy() {
    // Clears the reference only if it is still this tooltip, so destroying an older one doesn't
    // unregister its successor.
    if (currentTooltip.get() == this)
        currentTooltip.reset();
}

CostTooltip* CostTooltip::Current() {
    return currentTooltip.get();
}

CostTooltip* CostTooltip::Build(engine::GameObject* layer) {
    engine::GameObject* panel = ui_build::Box("CostTooltip", layer, {0.0f, 0.0f}, {620.0f, 260.0f});
    auto* background = panel->AddComponent<engine::Image>();
    background->SetColor({0.08f, 0.09f, 0.13f, 0.95f});
    background->SetRaycastTarget(false);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Neither the background nor the group takes pointer events. The widget under the panel must
    // keep receiving them, because its exit and release handlers close the tooltip.
    group->SetBlocksRaycasts(false);
    auto* tooltip = panel->AddComponent<CostTooltip>();
    tooltip->canvasGroup = group;
    tooltip->MakeCostItemView();
    auto text = [panel](const char* name, engine::Vector2 at, engine::Vector2 size, int fontSize,
                        engine::Color color) {
        engine::Text* label = ui_build::Label(ui_build::Box(name, panel, at, size), "", fontSize, color);
        label->SetAlignment(engine::TextAnchor::MiddleLeft);
        return label;
    };
    tooltip->nameText = text("Name", {90.0f, 80.0f}, {400.0f, 60.0f}, 40, {1.0f, 0.85f, 0.35f, 1.0f});
    tooltip->descText = text("Desc", {90.0f, -10.0f}, {400.0f, 110.0f}, 28, engine::Color::White());
    tooltip->remainTimeText =
        text("RemainTime", {90.0f, -95.0f}, {400.0f, 40.0f}, 26, {0.6f, 0.9f, 0.6f, 1.0f});
    tooltip->dailyChargeRemainText =
        text("DailyRemain", {90.0f, -95.0f}, {400.0f, 40.0f}, 26, {0.6f, 0.9f, 0.6f, 1.0f});
    // It wakes only when first shown, so it becomes the tooltip of the popup layer here.
    currentTooltip = tooltip;
    panel->SetActive(false);
    return tooltip;
}

void CostTooltip::MakeCostItemView() {
    // The popup layer may be built before the cost widget's template is registered.
    if (costItem || !engine::Templates::Exists(CostItemView::kTemplateKey))
        return;
    // Runs at most once with success. SetData calls it again, so a template registered after Build
    // is still picked up.
    if (engine::GameObject* item = engine::Templates::Instantiate(CostItemView::kTemplateKey, gameObject())) {
        item->rectTransform()->SetAnchoredPosition({-210.0f, 0.0f});
        item->transform()->SetLocalScale({0.8f, 0.8f, 1.0f});
        costItem = item->GetComponent<CostItemView>();
    }
}

bool CostTooltip::isShown() const {
    return gameObject()->activeInHierarchy();
}

void CostTooltip::OpenCostTooltip(engine::Vector2 position, const CostItem::Data& item) {
    CostTooltip* tooltip = Current();
    if (!tooltip)
        return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float scale = tooltip->CanvasScale();
    // Turns pixels from the screen corner into units from its centre. On a 1080 wide screen at
    // scale 0.5, x 810 becomes (810 - 540) / 0.5 = 540. ShowRoutine later reads this stored point
    // as its starting position.
    tooltip->transform()->SetLocalPosition(
        {(position.x - w / 2.0f) / scale, (position.y - h / 2.0f) / scale, 0.0f});
    tooltip->gameObject()->SetActive(true);
    tooltip->SetData(item);
}

void CostTooltip::CloseCostTooltip(const CostItem::Data* item) {
    CostTooltip* tooltip = Current();
    if (!tooltip)
        return;
    if (item && tooltip->data && !(*tooltip->data == *item))
        return;
    tooltip->gameObject()->SetActive(false);
}

void CostTooltip::SetData(const CostItem::Data& item) {
    data = item;
    if (item.category == ItemCategory::Currency) {
        DataManager* store = DataManager::Current();
        const Item* items = store ? store->GetChart<Item>() : nullptr;
        const ItemInfo* row = nullptr;
        if (items) {
            // The type is tried first, and typeId serves only when no row has that type.
            row = items->GetFirst(item.itemType);
            if (!row)
                row = items->Get(item.typeId);
        }
        MakeCostItemView();
        if (CostItemView* view = costItem.get())
            view->SetData(std::make_shared<CostItem::Data>(item));
        // Without a row the text is emptied, so the previous item's name doesn't remain.
        if (engine::Text* name = nameText.get())
            name->SetText(row ? TextManager::Get(row->item_name) : "");
        if (engine::Text* desc = descText.get())
            desc->SetText(row ? TextManager::Get(row->item_desc) : "");
    }
    // A new press restarts the wait. Two routines running together would both move the panel and
    // set its alpha.
    StopRoutine(delayRoutine);
    delayRoutine = StartRoutine(ShowRoutine());
}

engine::Vector2 CostTooltip::Placement(engine::Vector2 point, engine::Vector2 panel, engine::Vector2 safe,
                                       float offsetY) {
    float x = point.x;
    const float y = point.y;
    // Goes above the point if there is room, else below. With a safe height of 1920, panel height
    // 260 and offset 20, the limit is 940: y 300 reaches 560 and gives 450, while y 700 reaches
    // 960 and gives 550.
    const float placedY =
        y + panel.y < safe.y / 2.0f - offsetY ? y + panel.y / 2.0f + offsetY : y - panel.y / 2.0f - offsetY;
    // Pulls the panel back from the right edge: with a safe width of 1080 and a panel width of
    // 620, x 400 becomes 540 - 310 = 230. The left edge is tested last, so a panel wider than the
    // safe area lines up on the left.
    if (x + panel.x / 2.0f > safe.x / 2.0f)
        x = safe.x / 2.0f - panel.x / 2.0f;
    if (x - panel.x / 2.0f < -safe.x / 2.0f)
        x = panel.x / 2.0f - safe.x / 2.0f;
    return {x, placedY};
}

// Screen pixels per unit of the panel's parent space: a canvas scaled to the window (1 on a screen of
// the reference size) places the panel in its own units, so the point and the safe area are divided by it.
float CostTooltip::CanvasScale() const {
    const engine::Transform* parent = transform()->parent();
    const float scale = parent ? parent->lossyScale().x : 1.0f;
    // Callers divide by this, so a zero or negative scale is replaced by 1.
    return scale > 0.0f ? scale : 1.0f;
}

void CostTooltip::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->SetAlpha(alpha);
}

engine::Routine CostTooltip::ShowRoutine() {
    // The panel is active during the wait, so only the alpha hides it until it has been placed.
    SetAlpha(0.0f);
    float rest = delayShow;
    while (rest > 0.0f) {
        co_await engine::NextFrame();
        rest -= engine::Time::deltaTime();
    }
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Vector2 size = rt && rt->rectTransform() ? rt->rectTransform()->size() : engine::Vector2();
    const engine::Vector3 at = transform()->localPosition();
    const float scale = CanvasScale();
    // The point is already in panel units, but the safe area is in pixels and must be divided by
    // the scale to match.
    const engine::Vector2 placed =
        Placement(at.xy(), size, {safe.width / scale, safe.height / scale}, offset.y);
    transform()->SetLocalPosition({placed.x, placed.y, 0.0f});
    SetAlpha(1.0f);
    delayRoutine.Reset();
    CoinData* coins = Coins();
    if (data && coins && coins->RemainChargeTime(data->itemType) > 0)
        StartRoutine(RechargeCountdown());
}

engine::Routine CostTooltip::RechargeCountdown() {
    while (true) {
        co_await Yielders::Get1Sec();
        // Tested after the wait, since the panel may have been closed meanwhile. This is how the
        // countdown ends, as no handle to it is kept.
        if (!isShown() || !data)
            co_return;
        CoinData* coins = Coins();
        // Reads the time afresh each second instead of counting down, so it follows the item the
        // panel shows now.
        if (engine::Text* remain = remainTimeText.get())
            remain->SetText(Util::GetTimeString(coins ? coins->RemainChargeTime(data->itemType) : 0));
    }
}

// The seconds to the next midnight of the game clock, counted down each frame (nothing starts it).
engine::Routine CostTooltip::DayCountdown() {
    const engine::DateTime now = PlayerClock::Now();
    // At 22:30 the date part plus one day is the coming midnight, which leaves 5400 seconds.
    const engine::DateTime midnight = now.Date().AddDays(1);
    float rest = static_cast<float>((midnight - now).TotalSeconds());
    while (isShown()) {
        rest -= engine::Time::deltaTime();
        // Rounds up, so 0.4 seconds left still counts as 1.
        if (engine::Text* text = dailyChargeRemainText.get())
            text->SetText(Util::GetTimeHourString(static_cast<int>(std::ceil(rest))));
        co_await engine::NextFrame();
    }
}
