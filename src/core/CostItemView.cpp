// The cost and reward widget.
#include "core/CostItemView.h"

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "base/Yielders.h"
#include "core/CoreLinks.h"
#include "core/CostTooltip.h"
#include "core/GameLookups.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/tables/Artifact.h"
#include "data/tables/Equip.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/Randombox.h"
#include "data/tables/Spirit.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace {

// Draws one cost or reward. SetData hides the optional parts, then picks by category which icon
// scale, frame, price and name to show, reading the chart rows. Currencies and battle items go on
// to the two-argument Set, which ends a live binding and runs the stage ticket countdown. The
// one-argument Set does the reverse: it reads the balance, shows it through SetData and adds a
// frame hook that rewrites the price when the balance changes. The hook id in watchHook_ must be
// released through Dispose before another binding starts or the widget is destroyed.
template <typename Table>
const Table* Chart() {
    DataManager* store = DataManager::Current();
    return store ? store->GetChart<Table>() : nullptr;
}

CoinData* Coins() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<CoinData>() : nullptr;
}

// Scans the rows in order and returns the first match, or null when the store, the chart or the
// row is absent. The result points into the chart itself, so use it at once instead of keeping it.
template <typename Table, typename Match>
const typename Table::RowType* FindRow(Match match) {
    const Table* table = Chart<Table>();
    if (!table)
        return nullptr;
    for (const auto& row : table->rows) {
        if (match(row))
            return &row;
    }
    return nullptr;
}

// Accepts null because a template may leave a part unset: the one registered below, for example,
// creates no countdown, count or stat text.
void Show(engine::Component* view, bool shown) {
    if (view)
        view->gameObject()->SetActive(shown);
}

// An amount of 3 gives "X3". The currency path doesn't use this; its prefix is a lowercase "x" and
// depends on addPriceValueX.
std::string Amount(int amount) {
    std::string text = "X";
    text += std::to_string(amount);
    return text;
}

}  // namespace

// Resets the parts that only some categories use. List rows are reused, so without this a row that
// held a hero would keep showing the hero's name after receiving a currency.
void CostItemView::Init() {
    Show(iconImage.get(), false);
    if (engine::GameObject* stars = tierStarObj.get())
        stars->SetActive(false);
    Show(gradeNameImage.get(), false);
    Show(frameOverImage.get(), false);
    Show(heroNameText.get(), false);
    Show(percentText.get(), false);
    if (engine::GameObject* marker = shopObj.get())
        marker->SetActive(isConnectShop);
}

void CostItemView::SetData(Record record) {
    ListItem::SetData(std::move(record));
    Init();
    // With a null record the widget stays as Init left it.
    if (!data)
        return;
    // This is a reference into the shared record, not a copy, so writing to it changes the record
    // for every holder.
    CostItem::Data& value = *data;
    switch (value.category) {
        case ItemCategory::Currency:
        case ItemCategory::BattleItem: {
            ShowIcon(currencyScale);
            // A record may carry only a typeId. The type is filled in from the chart first,
            // because Set, the frame lookup and OnEnable's rebinding go by itemType.
            if (value.itemType == ItemType::None) {
                const Item* items = Chart<Item>();
                if (const ItemInfo* row = items ? items->Get(value.typeId) : nullptr)
                    value.itemType = row->item_type;
            }
            // Type and amount come from the record itself, so Set finds them equal and keeps it.
            // If Set replaced the record here, value could be left dangling for the frame lookup
            // that follows.
            Set(value.itemType, value.amount);
            const Item* items = Chart<Item>();
            if (const ItemInfo* row = items ? items->GetFirst(value.itemType) : nullptr)
                ShowFrame(GameLookups::GetTierFrameSprite(row->tier));
            break;
        }
        case ItemCategory::Hero: {
            const Hero* heroes = Chart<Hero>();
            const HeroInfo* row = heroes ? heroes->Get(value.typeId) : nullptr;
            ShowIcon(heroScale);
            ShowPrice(Amount(value.amount));
            if (row) {
                ShowFrame(GameLookups::GetTierFrameSprite(row->tier));
                ShowName(row->hero_name);
            }
            break;
        }
        case ItemCategory::Randombox: {
            ShowIcon(randomboxScale);
            if (engine::Text* percent = percentText.get()) {
                percent->gameObject()->SetActive(true);
                percent->SetText(ExtensionMethods::ToFloatText(value.percent) + "%");
            }
            ShowPrice(Amount(value.amount));
            const int id = value.typeId;
            // The id is compared with the randombox_id column by a scan, and an unknown id leaves
            // the frame sprite as it is.
            if (auto* row = FindRow<Randombox>([id](const RandomboxInfo& r) { return r.randombox_id == id; }))
                ShowFrame(GameLookups::GetTierFrameSprite(row->tier));
            break;
        }
        case ItemCategory::BattleEquipment: {
            const Equip* equips = Chart<Equip>();
            if (const EquipInfo* row = equips ? equips->Get(value.typeId) : nullptr)
                ShowFrame(GameLookups::GetTierFrameSprite(row->tier));
            ShowIcon(equipmentScale);
            ShowPrice(Amount(value.amount));
            break;
        }
        case ItemCategory::Spirit: {
            const int id = value.typeId;
            ShowIcon(spiritScale);
            ShowPrice(Amount(value.amount));
            if (auto* row = FindRow<Spirit>([id](const SpiritInfo& r) { return r.spirit_id == id; }))
                ShowName(row->spirit_name);
            // The spirit frame is fixed at tier 4 and doesn't depend on the row, so it is set even
            // when the id isn't in the chart.
            ShowFrame(GameLookups::GetTierFrameSprite(4));
            break;
        }
        case ItemCategory::Artifact: {
            const int id = value.typeId;
            auto* row = FindRow<Artifact>([id](const ArtifactInfo& r) { return r.artifact_id == id; });
            if (row)
                ShowFrame(GameLookups::GetArtifactTierFrameSprite(row->rating));
            ShowIcon(artifactScale);
            ShowPrice(Amount(value.amount));
            if (row) {
                ShowName(row->artifact_name);
                // Init has hidden the overlay, so it appears only for an artifact whose row was
                // found.
                if (engine::Image* over = frameOverImage.get()) {
                    over->gameObject()->SetActive(true);
                    over->SetSprite(GameLookups::GetArtifactTierFrameOverSprite(row->rating));
                    over->SetNativeSize();
                }
            }
            break;
        }
        case ItemCategory::Ads:
            ShowIcon(currencyScale);
            ShowPrice(TextManager::Get("Common/Ad"));
            break;
        case ItemCategory::Free:
            // Free is the one category that shows no icon, only the text.
            Show(iconImage.get(), false);
            ShowPrice(TextManager::Get("Common/Free"));
            break;
        case ItemCategory::AdsFree:
            ShowIcon(currencyScale);
            // The amount counts days here: 30 gives "30" followed by the day text, while 0 or less
            // gives an empty price.
            ShowPrice(value.amount < 1 ? "" : std::to_string(value.amount) + TextManager::Get("Common/Day"));
            break;
        case ItemCategory::SeasonPass:
            ShowIcon(currencyScale);
            // The amount selects the pass name: 1 takes the first key, and every other value takes
            // the second.
            ShowPrice(TextManager::Get(value.amount == 1 ? "Shop_Name_Pass_Season001_10012"
                                                         : "Shop_Name_Pass_Season001_10013"));
            break;
        case ItemCategory::Artifact_Random:
            ShowIcon(artifactScale);
            break;
        default:
            break;
    }
}

void CostItemView::Set(ItemType type, int val) {
    // A different type or amount gets a new record, so the caller's shared one isn't altered. An
    // equal one is kept, along with its other fields such as category and typeId.
    if (!data || data->itemType != type || data->amount != val)
        data = std::make_shared<CostItem::Data>(type, val);
    // Ends any live binding, since its next report would overwrite the fixed amount shown here.
    Dispose();
    ShowIcon(currencyScale);
    HideAmountTexts();
    std::string price = addPriceValueX ? "x" : "";
    price += std::to_string(val);
    // With addPriceValueX set, val 5 and needCost 10, the text is "x5/10". With needCost 0 the
    // part after the slash is left out.
    if (needCost > 0)
        price += "/" + std::to_string(needCost);
    ShowPrice(price);
    // Stops the previous countdown before the type is examined, so two routines never write the
    // same text and none survives a change to another currency.
    StopRoutine(timeCheckRoutine_);
    engine::Text* countdown = remainTimeText.get();
    if (!countdown)
        return;
    if (type != ItemType::Ticket_Stage) {
        countdown->gameObject()->SetActive(false);
        return;
    }
    countdown->gameObject()->SetActive(true);
    CoinData* coins = Coins();
    // A missing coin table counts as -1, and any negative time shows "MAX". Zero still starts the
    // countdown.
    const int remain = coins ? coins->RemainChargeTime(ItemType::Ticket_Stage) : -1;
    if (remain < 0)
        countdown->SetText("MAX");
    else
        timeCheckRoutine_ = StartRoutine(CheckRemainTime(remain));
}

// Writes the time, waits a second and subtracts one. Starting from 2, it waits at 2, 1 and 0, and
// the pass at -1 rebinds the widget.
engine::Routine CostItemView::CheckRemainTime(int remain) {
    while (true) {
        if (engine::Text* countdown = remainTimeText.get())
            countdown->SetText(Util::GetTimeString(remain));
        if (remain < 0) {
            // Reads the balance again and binds to it, even if the widget began with a fixed
            // amount. That call also starts the next countdown if time remains, so this routine
            // can end.
            Set(data ? data->itemType : ItemType::Ticket_Stage);
            co_return;
        }
        co_await Yielders::Get1Sec();
        remain -= 1;
    }
}

void CostItemView::Set(ItemType type) {
    CoinData* coins = Coins();
    const int balance =
        type == ItemType::Silver ? CoreLinks::Current().BattleSilver() : (coins ? coins->GetValue(type) : 0);
    // Goes through SetData so that icon, frame and countdown are drawn as for any record. The live
    // watch has to come afterwards, because the fixed-amount Set reached from there removes hooks.
    SetData(std::make_shared<CostItem::Data>(type, balance));
    // Watch overwrites watchHook_, so an older hook must be gone by now. Otherwise it would keep
    // running with no id left to remove it.
    Dispose();
    // Remembered even if Watch finds nothing to watch, so OnEnable tries the binding again later.
    madeLiveSubscription_ = true;
    Watch(type);
    HideAmountTexts();
}

void CostItemView::Watch(ItemType type) {
    if (type != ItemType::Silver) {
        const CoinData* coins = Coins();
        if (!coins)
            return;
        const auto& keys = coins->hasCoin();
        // Gem is watched only when both of its keys exist, because ReadWatched reads the two
        // balances. With no key there is no hook, and the price stays as SetData wrote it.
        const bool watched = type == ItemType::Gem
                                 ? keys.count(ItemType::Gem) > 0 && keys.count(ItemType::Gem_Cash) > 0
                                 : keys.count(type) > 0;
        if (!watched)
            return;
    }
    engine::World* world = engine::World::CurrentOrNull();
    if (!world)
        return;
    // Both flags start afresh, so the new hook's first reading counts as a change whatever
    // watchLast_ still holds.
    watchReported_ = false;
    watchDelivering_ = false;
    watchHook_ = world->AddFrameHook([this, type] { Deliver(type); });
}

long long CostItemView::ReadWatched(ItemType type) const {
    if (type == ItemType::Silver)
        return CoreLinks::Current().BattleSilver();
    const CoinData* coins = Coins();
    if (!coins)
        return 0;
    if (type == ItemType::Gem) {
        // Packs both balances into one number, Gem in the upper 32 bits. Going from 3 and 4 to 4
        // and 3 leaves the sum at 7 but changes this value, so the change is noticed.
        return (static_cast<long long>(coins->GetValueDefine(ItemType::Gem)) << 32) +
               coins->GetValueDefine(ItemType::Gem_Cash);
    }
    return coins->GetValueDefine(type);
}

// One frame's test of the watched value: a change (or the first value) is a report; reports before the
// first one that finds the widget on screen are dropped.
void CostItemView::Deliver(ItemType type) {
    const long long value = ReadWatched(type);
    if (watchReported_ && value == watchLast_)
        return;
    // The value is recorded before the visibility test, so a report dropped while hidden isn't
    // repeated when the widget appears. OnEnable covers that by binding again.
    watchReported_ = true;
    watchLast_ = value;
    if (!watchDelivering_) {
        if (!isActiveAndEnabled())
            return;
        // Once set, later changes are written even while the widget is hidden.
        watchDelivering_ = true;
    }
    const CoinData* coins = Coins();
    // For Gem the watched value is a packed pair and can't be shown, so the balance is read again
    // with GetValue. Silver is shown as read.
    const int shown =
        type == ItemType::Silver ? static_cast<int>(value) : (coins ? coins->GetValue(type) : 0);
    std::string price = ExtensionMethods::ToCurrency(shown);
    if (needCost > 0)
        price += "/" + std::to_string(needCost);
    if (engine::Text* text = priceText.get())
        text->SetText(price);
}

// Can be called repeatedly: id 0 means no hook. When the world is already gone, only the id is
// cleared.
void CostItemView::Dispose() {
    if (watchHook_ != 0) {
        if (engine::World* world = engine::World::CurrentOrNull())
            world->RemoveFrameHook(watchHook_);
        watchHook_ = 0;
    }
}

// Repeats the live binding each time a widget that has had one is enabled, which reads the current
// balance instead of trusting the text left from before.
void CostItemView::OnEnable() {
    if (data && data->category == ItemCategory::Currency && data->itemType != ItemType::None &&
        madeLiveSubscription_)
        Set(data->itemType);
}

void CostItemView::OnDestroy() {
    // The hook captures this as a plain pointer, so it must not outlive the widget.
    Dispose();
}

void CostItemView::Press(engine::Vector2 screenPoint) {
    if (isCostTooltip && data)
        CostTooltip::OpenCostTooltip(screenPoint, *data);
}

void CostItemView::PressExit() {
    // Null closes the tooltip whatever item it shows.
    CostTooltip::CloseCostTooltip(nullptr);
}

void CostItemView::OnPointerExit(engine::PointerEventData&) {
    if (isCostTooltip)
        PressExit();
}

void CostItemView::OnPointerUp(engine::PointerEventData&) {
    if (isCostTooltip)
        PressExit();
}

// A widget with the shop marker takes the player to the shop page of the lobby.
void CostItemView::ClickItem() {
    ListItem::ClickItem();
    // The base click runs first, then the jump to the shop, which needs both the marker flag and a
    // lobby. Without a record the page is asked for with type None.
    if (isConnectShop && CoreLinks::Current().HasLobby())
        CoreLinks::Current().GoShopPage(data ? data->itemType : ItemType::None);
}

void CostItemView::ShowIcon(float scale) {
    engine::Image* icon = iconImage.get();
    if (!icon)
        return;
    icon->gameObject()->SetActive(true);
    if (data)
        icon->SetSprite(data->GetIconPath(isCharacterBodyImage));
    // The native size depends on the sprite, so the sprite is set first. The scale then applies on
    // top: at 0.5, a 200 by 200 sprite is drawn at 100 by 100.
    icon->SetNativeSize();
    icon->transform()->SetLocalScale({scale, scale, 1.0f});
}

void CostItemView::ShowFrame(const std::string& sprite) {
    if (engine::Image* frame = frameImage.get()) {
        frame->SetSprite(sprite);
        frame->SetNativeSize();
    }
}

void CostItemView::ShowPrice(const std::string& text) {
    if (engine::Text* price = priceText.get()) {
        price->gameObject()->SetActive(true);
        price->SetText(text);
    }
}

void CostItemView::ShowName(const std::string& key) {
    if (engine::Text* name = heroNameText.get()) {
        name->gameObject()->SetActive(true);
        name->SetText(TextManager::Get(key));
    }
}

void CostItemView::HideAmountTexts() {
    Show(itemCountText.get(), false);
    Show(statText.get(), false);
}

void CostItemView::RegisterTemplate() {
    // The builder runs for each instance, and the references it doesn't fill stay unset, which is
    // why the methods above test every part.
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("CostItem", parent, {0.0f, 0.0f}, {180.0f, 220.0f});
        auto* frame = root->AddComponent<engine::Image>();
        frame->SetColor({0.3f, 0.32f, 0.42f, 1.0f});
        auto* view = root->AddComponent<CostItemView>();
        view->frameImage = frame;
        engine::GameObject* icon = ui_build::Box("Icon", root, {0.0f, 20.0f}, {120.0f, 120.0f});
        view->iconImage = icon->AddComponent<engine::Image>();
        // Lets presses pass through the icon to the root, which holds the button and the pointer
        // handlers.
        view->iconImage->SetRaycastTarget(false);
        view->priceText =
            ui_build::Label(ui_build::Box("Price", root, {0.0f, -80.0f}, {170.0f, 50.0f}), "", 30);
        view->heroNameText =
            ui_build::Label(ui_build::Box("Name", root, {0.0f, 90.0f}, {170.0f, 40.0f}), "", 24);
        view->percentText =
            ui_build::Label(ui_build::Box("Percent", root, {0.0f, -40.0f}, {170.0f, 36.0f}), "", 24);
        root->AddComponent<engine::Button>()->onClick().AddListener([view] { view->ClickItem(); });
        return root;
    });
}
