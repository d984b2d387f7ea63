// The lobby's row templates.
#include "lobby/LobbyTemplates.h"

#include "core/CostList.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "lobby/DungeonListItem.h"
#include "lobby/LobbyUi.h"
#include "lobby/LobbyValues.h"
#include "lobby/MainPageWorldTree.h"
#include "lobby/MainRecommendShopGroupListItem.h"
#include "lobby/RandomBoxListItem.h"
#include "lobby/ShopGroupListItem.h"
#include "popups/ChapterSelectListItem.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace lobby_ui;

// A list whose rows sit in a grid under the given object.
CostList* SmallCostGrid(engine::GameObject* object, Vector2 cell, int columns) {
    // Both components sit on the given object: the grid places the rows, and the list holds the
    // grid and the key of the template it uses for them. A fixed column count makes the entries
    // wrap downwards after the given number of columns.
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({8.0f, 8.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* list = object->AddComponent<CostList>();
    list->grid = grid;
    list->itemObj = LobbyTemplates::kSmallCost;
    return list;
}

// Like the other registrations here, this stores a function that builds a fresh object tree under
// the parent it is given and returns the root. It captures nothing, so instances share no state.
void RegisterSmallCost() {
    engine::Templates::Register(LobbyTemplates::kSmallCost, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("SmallCostItem", parent, {0.0f, 0.0f}, {110.0f, 110.0f});
        auto* frame = root->AddComponent<engine::Image>();
        frame->SetColor({0.08f, 0.1f, 0.16f, 0.9f});
        // Frame and icon ignore raycasts, so a tap on a small cost inside a larger row goes
        // through to that row.
        frame->SetRaycastTarget(false);
        auto* view = root->AddComponent<CostItemView>();
        view->frameImage = frame;
        engine::GameObject* icon = ui_build::Box("Icon", root, {0.0f, 8.0f}, {90.0f, 90.0f});
        view->iconImage = icon->AddComponent<engine::Image>();
        view->iconImage->SetRaycastTarget(false);
        // Each kind of content has its own scale field. All six get 0.8 here, so a kind added to
        // the view later needs its own assignment to match.
        view->currencyScale = view->heroScale = view->spiritScale = view->artifactScale =
            view->equipmentScale = 0.8f;
        view->randomboxScale = 0.8f;
        view->priceText = Text("Price", root, {0.0f, -40.0f}, {110.0f, 32.0f}, "", 24);
        return root;
    });
}

// Wait, Open and Complete are three panels of the same size on the same spot. This code hands them
// to the row and chooses none of them, so the row has to decide which one shows. The picture,
// state text and time hang on the root instead and are shared by the three states.
void RegisterRandomBox() {
    engine::Templates::Register(LobbyTemplates::kRandomBox, [](engine::GameObject* parent) {
        engine::GameObject* root = RowRoot("RandomBoxListItem", parent, {310.0f, 280.0f}, kPanel);
        auto* row = root->AddComponent<RandomBoxListItem>();
        ClickRow(root, row);
        row->waitObj =
            Panel("Wait", root, {0.0f, 0.0f}, {290.0f, 260.0f}, {0.1f, 0.13f, 0.2f, 1.0f})->gameObject();
        // The three panels cover nearly the whole row; with their raycasts off, taps reach the
        // root that was given to ClickRow.
        row->waitObj->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* open =
            Panel("Open", root, {0.0f, 0.0f}, {290.0f, 260.0f}, {0.16f, 0.24f, 0.36f, 1.0f})->gameObject();
        open->GetComponent<engine::Image>()->SetRaycastTarget(false);
        row->openObj = open;
        engine::GameObject* complete =
            Panel("Complete", root, {0.0f, 0.0f}, {290.0f, 260.0f}, {0.55f, 0.42f, 0.12f, 1.0f})
                ->gameObject();
        complete->GetComponent<engine::Image>()->SetRaycastTarget(false);
        row->completeObj = complete;
        row->randomBoxImage = Picture("BoxImage", root, {0.0f, 30.0f}, {150.0f, 150.0f}, "");
        row->stateText = Text("State", root, {0.0f, -95.0f}, {290.0f, 60.0f}, "", 32);
        // The text sits inside its own box, so switching timeObj hides the whole time area at
        // once.
        engine::GameObject* time = Box("Time", root, {0.0f, 112.0f}, {290.0f, 50.0f});
        row->timeObj = time;
        row->remainTimeText = Text("RemainTime", time, {0.0f, 0.0f}, {290.0f, 50.0f}, "", 32, kAccent);
        // A child of the Open panel, so it appears and disappears with that panel. Its handler is
        // empty and its image ignores raycasts: it only displays the price, and the tap belongs to
        // the row.
        ButtonUtil* openNow = PriceButton("OpenNow", open, {0.0f, -95.0f}, {250.0f, 80.0f}, "", [] {});
        openNow->image->SetRaycastTarget(false);
        openNow->text->gameObject()->SetActive(false);
        row->openButton = openNow;
        return root;
    });
}

void RegisterChapter() {
    // The item class builds its own tree; this template only fixes the size at 900 x 360.
    engine::Templates::Register(LobbyTemplates::kChapter, [](engine::GameObject* parent) {
        return ChapterSelectListItem::Build(parent, {900.0f, 360.0f});
    });
}

void RegisterDungeon() {
    engine::Templates::Register(LobbyTemplates::kDungeon, [](engine::GameObject* parent) {
        engine::GameObject* root = RowRoot("DungeonListItem", parent, {1000.0f, 330.0f}, kPanel);
        auto* row = root->AddComponent<DungeonListItem>();
        ClickRow(root, row);
        row->dungeonImage = Picture("DungeonImage", root, {-330.0f, 0.0f}, {300.0f, 200.0f}, "");
        row->dungeonNameText = Text("DungeonName", root, {90.0f, 110.0f}, {560.0f, 70.0f}, "", 48,
                                    engine::Color::White(), engine::TextAnchor::MiddleLeft);
        // The text is looked up when a row is built, not when the template is registered, so the
        // text tables are needed only by then. The row gets no pointer to this label, as it stays
        // the same.
        Text("RewardTitle", root, {90.0f, 50.0f}, {560.0f, 40.0f}, TextManager::Get("Lobby/Dungeon/Rewards"),
             28, kMuted, engine::TextAnchor::MiddleLeft);
        engine::GameObject* rewards = Box("Rewards", root, {90.0f, -40.0f}, {560.0f, 120.0f});
        // The reward entries come from the small cost template by key, so that template has to be
        // registered before the list is filled.
        row->rewardList = SmallCostGrid(rewards, {110.0f, 110.0f}, 5);
        row->ticketCostItem = Currency("Ticket", root, {330.0f, -110.0f}, {260.0f, 70.0f});
        DungeonListItem* item = row;
        // Info has its own handler, separate from the click on the row. It captures the row
        // pointer by value, which stays valid while the row and its child button exist together.
        Button(
            "Info", root, {440.0f, 110.0f}, {80.0f, 80.0f}, "i", [item] { item->ClickInfo(); }, kPanelLight);
        return root;
    });
}

// The card itself takes no taps: its frame ignores raycasts and purchases go only through the Buy
// button. Texts and pictures start empty, so an instance shows nothing useful until its row is
// given data.
void RegisterShopItem() {
    engine::Templates::Register(LobbyTemplates::kShopItem, [](engine::GameObject* parent) {
        engine::GameObject* root = RowRoot("ShopListItem", parent, {330.0f, 440.0f}, kPanelLight);
        auto* row = root->AddComponent<ShopListItem>();
        // Reuses the image RowRoot put on the root. The result is used without a null check, so
        // RowRoot has to keep adding one.
        row->frameImage = root->GetComponent<engine::Image>();
        row->frameImage->SetRaycastTarget(false);
        row->nameText = Text("Name", root, {0.0f, 180.0f}, {310.0f, 56.0f}, "", 32);
        // Created before the icon and 30 units larger, so it shows as a rim of 15 around it. The
        // row keeps the object rather than the image, to switch the effect as a whole.
        engine::Image* glow = Panel("Glow", root, {0.0f, 60.0f}, {190.0f, 190.0f}, {1.0f, 0.9f, 0.5f, 0.18f});
        glow->SetRaycastTarget(false);
        row->iconEffectObj = glow->gameObject();
        row->iconImage = Picture("Icon", root, {0.0f, 60.0f}, {160.0f, 160.0f}, "");
        row->rewardAmountText = Text("Amount", root, {0.0f, -45.0f}, {310.0f, 44.0f}, "", 34, kAccent);
        row->limitText = Text("Limit", root, {0.0f, -92.0f}, {310.0f, 36.0f}, "", 26, kMuted);
        engine::Image* sale =
            Panel("Sale", root, {-105.0f, 195.0f}, {120.0f, 44.0f}, {0.85f, 0.2f, 0.25f, 1.0f});
        sale->SetRaycastTarget(false);
        row->saleObj = sale->gameObject();
        // A child of the badge, so hiding saleObj hides the text with it.
        row->saleText = Text("SaleText", sale->gameObject(), {0.0f, 0.0f}, {120.0f, 44.0f}, "", 24);
        engine::GameObject* time = Box("Time", root, {0.0f, 135.0f}, {310.0f, 40.0f});
        row->timeObj = time;
        row->timeText = Text("TimeText", time, {0.0f, 0.0f}, {310.0f, 40.0f}, "", 24, kAccent);
        row->unlockText = Text("Unlock", root, {0.0f, 0.0f}, {300.0f, 200.0f}, "", 32, kMuted);
        ShopListItem* item = row;
        ButtonUtil* buy =
            PriceButton("Buy", root, {0.0f, -170.0f}, {290.0f, 90.0f}, "", [item] { item->Purchase(); });
        // Label and cost are both moved to the button's centre, so only one of them should be
        // visible at a time. The cost is the one left on; code that shows the label instead has to
        // hide the cost.
        buy->text->gameObject()->SetActive(false);
        buy->text->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
        buy->cost->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
        buy->disableTextColor = kMuted;
        row->purchaseButton = buy;
        // The same widget as the button's own cost, not a second one, so a change made through
        // either pointer shows in both.
        row->purchaseCostItem = buy->cost.get();
        // The gold and gem marks share one spot in the upper right corner and both start hidden.
        // The row should turn on one at most, or they overlap.
        row->goldObj =
            Picture("GoldMark", root, {130.0f, 195.0f}, {50.0f, 50.0f}, "Graphic/Currency/Icon_Item_Gold")
                ->gameObject();
        row->gemObj =
            Picture("GemMark", root, {130.0f, 195.0f}, {50.0f, 50.0f}, "Graphic/Currency/Icon_Item_Gem")
                ->gameObject();
        row->goldObj->SetActive(false);
        row->gemObj->SetActive(false);
        return root;
    });
}

// A group is a title bar with an item grid below it. The title bar holds two alternative titles,
// the time, the refresh controls and the rate button; the grid is filled from the shop item
// template.
void RegisterShopGroup() {
    engine::Templates::Register(LobbyTemplates::kShopGroup, [](engine::GameObject* parent) {
        engine::GameObject* root =
            RowRoot("ShopGroupListItem", parent, {1040.0f, 570.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
        // The root is fully transparent, and without raycasts the gaps between the cards do not
        // catch input meant for what lies behind.
        root->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* group = root->AddComponent<ShopGroupListItem>();
        group->layout = root->AddComponent<engine::LayoutElement>();
        // Anchored to the root's top edge, so the title keeps its place when the group's height
        // changes.
        engine::GameObject* title = Box("Title", root, {0.0f, -50.0f}, {1040.0f, 90.0f}, {0.5f, 1.0f});
        auto* frame = title->AddComponent<engine::Image>();
        frame->SetColor(kPanel);
        frame->SetRaycastTarget(false);
        group->titleFrameImage = frame;
        group->titleText1 = Text("TitleText", title, {-250.0f, 0.0f}, {500.0f, 80.0f}, "", 40,
                                 engine::Color::White(), engine::TextAnchor::MiddleLeft);
        // The second title has the same rectangle as the first but keeps the helper's default
        // alignment. It starts hidden, and showing it calls for hiding the first.
        group->titleText2 = Text("TitleText2", title, {-250.0f, 0.0f}, {500.0f, 80.0f}, "", 40);
        group->titleText2->gameObject()->SetActive(false);
        engine::GameObject* time = Box("Time", title, {330.0f, 0.0f}, {340.0f, 80.0f});
        group->timeObj = time;
        group->timeText = Text("TimeText", time, {0.0f, 0.0f}, {340.0f, 80.0f}, "", 32, kAccent,
                               engine::TextAnchor::MiddleRight);
        engine::GameObject* refresh = Box("Refresh", title, {90.0f, 0.0f}, {300.0f, 84.0f});
        group->refreshObj = refresh;
        group->refreshText = Text("RefreshCount", refresh, {-95.0f, 0.0f}, {110.0f, 80.0f}, "", 28, kMuted);
        ShopGroupListItem* self = group;
        // This button and the next share one position and size but call different handlers,
        // ClickRefresh and ClickRefreshAd. The group has to show just one of them.
        group->refreshButton = PriceButton("RefreshItem", refresh, {60.0f, 0.0f}, {190.0f, 80.0f}, "",
                                           [self] { self->ClickRefresh(); });
        group->refreshButtonAd = PriceButton("RefreshAd", refresh, {60.0f, 0.0f}, {190.0f, 80.0f}, "",
                                             [self] { self->ClickRefreshAd(); });
        // The label is hidden and the cost is moved to the middle on both buttons, so they look
        // the same whichever is shown.
        for (ButtonUtil* button : {group->refreshButton.get(), group->refreshButtonAd.get()}) {
            button->text->gameObject()->SetActive(false);
            button->cost->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
        }
        group->randomboxRateIcon = Button(
            "Rate", title, {470.0f, 0.0f}, {70.0f, 70.0f}, "?", [self] { self->ClickRandomboxRate(); },
            kPanelLight);
        engine::GameObject* rows = Box("Rows", root, {0.0f, -120.0f}, {1040.0f, 460.0f}, {0.5f, 1.0f});
        // With the pivot on the top edge, the grid keeps its distance to the title and extra rows
        // extend it downwards.
        rows->rectTransform()->SetPivot({0.5f, 1.0f});
        auto* grid = rows->AddComponent<engine::GridLayoutGroup>();
        // The cell has to match the 330 x 440 size of the shop item template. Three cells and two
        // gaps take 3 * 330 + 2 * 15 = 1020 of the 1040 width; two rows need 2 * 440 + 20 = 900 in
        // height.
        grid->SetCellSize({330.0f, 440.0f});
        grid->SetSpacing({15.0f, 20.0f});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        auto* list = rows->AddComponent<ShopList>();
        list->grid = grid;
        list->itemObj = LobbyTemplates::kShopItem;
        // Repeats the grid's column count for the list. The two numbers have to change together,
        // or the list reckons with rows the grid does not lay out.
        list->itemCountInRow = 3;
        list->isContentSizeFit = true;
        // The group starts with a single entry, for the None subcategory, which pairs the panel
        // colour with the list just built.
        group->subCategoryInfos.push_back({ShopSubCategory::None, kPanel, list});
        return root;
    });
}

// Registers two templates that work together: a single recommendation, and the group that uses it
// both for its one fixed item and for the rows of its open list.
void RegisterRecommend() {
    engine::Templates::Register(LobbyTemplates::kRecommend, [](engine::GameObject* parent) {
        engine::GameObject* root =
            RowRoot("MainRecommendShopListItem", parent, {200.0f, 200.0f}, kPanelLight);
        auto* row = root->AddComponent<MainRecommendShopListItem>();
        ClickRow(root, row);
        row->icon = Picture("Icon", root, {0.0f, 20.0f}, {140.0f, 140.0f}, "");
        row->nameText = Text("Name", root, {0.0f, -78.0f}, {196.0f, 40.0f}, "", 20);
        return root;
    });
    engine::Templates::Register(LobbyTemplates::kRecommendGroup, [](engine::GameObject* parent) {
        // Loaded anew for each group that is built. The values are a local, so what the group
        // needs later is copied into its fields below.
        const LobbyValues values = LobbyValues::Load(LobbyValues::DefaultFile());
        engine::GameObject* root = RowRoot("MainRecommendShopGroupListItem", parent, values.groupFrameSize,
                                           {0.1f, 0.13f, 0.2f, 0.9f});
        // With the pivot in the top left corner, the frame widens to the right while its left edge
        // stays where it is.
        root->rectTransform()->SetPivot({0.0f, 1.0f});
        auto* group = root->AddComponent<MainRecommendShopGroupListItem>();
        group->frameRT = root;
        group->frameSizeDefault = values.groupFrameSize;
        group->frameExtendPerItem = values.groupFrameExtendPerItem;
        group->frameExtendMax = values.groupFrameExtendMax;
        group->frameExtendDurationPerItem = values.groupFrameExtendDurationPerItem;
        group->frameExtendDurationPerItemMax = values.groupFrameExtendDurationPerItemMax;
        MainRecommendShopGroupListItem* self = group;
        // The middle of the frame at its default size, measured from the top left corner, where y
        // runs downwards as negative. A 200 x 200 frame gives (100, -100).
        const Vector2 centre{values.groupFrameSize.x / 2.0f, -values.groupFrameSize.y / 2.0f};
        // Builds the item through its template at the moment a group is created, so the single
        // recommendation has to be registered by then.
        engine::GameObject* single = engine::Templates::Instantiate(LobbyTemplates::kRecommend, root);
        // Anchored to the corner instead of the middle, so the item does not drift when the frame
        // is extended. The pivot is set to the item's own centre because the position is the
        // frame's centre.
        single->rectTransform()->SetAnchorMin({0.0f, 1.0f});
        single->rectTransform()->SetAnchorMax({0.0f, 1.0f});
        single->rectTransform()->SetPivot({0.5f, 0.5f});
        single->rectTransform()->SetAnchoredPosition(centre);
        group->item = single->GetComponent<MainRecommendShopListItem>();
        // Gives a button the same corner anchor and position as the single item and returns it, so
        // the call can wrap the creation. It captures locals by reference and is used only inside
        // this builder, unlike the click handlers, which copy the group pointer.
        const auto corner = [&](engine::GameObject* object) {
            object->rectTransform()->SetAnchorMin({0.0f, 1.0f});
            object->rectTransform()->SetAnchorMax({0.0f, 1.0f});
            object->rectTransform()->SetAnchoredPosition(centre);
            return object;
        };
        // The hero button, the bank button, their close buttons and the single item all share one
        // spot. The builder leaves them as created, so the group has to show only those that fit
        // its current state.
        group->heroObj =
            corner(IconButton("HeroGroup", root, {}, 180.0f, "Graphic/UI/Icon/Hero",
                              TextManager::Get("Lobby/Recommend/Heroes"), [self] { self->ClickHero(); }));
        group->bankObj =
            corner(IconButton("BankGroup", root, {}, 180.0f, "Graphic/UI/Icon/Shop",
                              TextManager::Get("Lobby/Recommend/Banks"), [self] { self->ClickBank(); }));
        group->heroCloseObj = corner(Button(
            "HeroGroupClose", root, {}, {70.0f, 70.0f}, "<", [self] { self->ClickCloseHero(); },
            kPanelLight));
        group->bankCloseObj = corner(Button(
            "BankGroupClose", root, {}, {70.0f, 70.0f}, "<", [self] { self->ClickCloseBank(); },
            kPanelLight));
        // The open list begins at the right edge of the default frame, in the area the frame
        // uncovers as it extends, and is as wide as the largest extension.
        engine::GameObject* open =
            Box("OpenList", root, {0.0f, 0.0f}, {values.groupFrameExtendMax, values.groupFrameSize.y});
        open->rectTransform()->SetAnchorMin({0.0f, 1.0f});
        open->rectTransform()->SetAnchorMax({0.0f, 1.0f});
        open->rectTransform()->SetPivot({0.0f, 1.0f});
        open->rectTransform()->SetAnchoredPosition({values.groupFrameSize.x, 0.0f});
        auto* grid = open->AddComponent<engine::GridLayoutGroup>();
        grid->SetCellSize({190.0f, 200.0f});
        grid->SetSpacing({10.0f, 0.0f});
        // One fixed row makes the entries run to the right. Each takes 190 plus a gap of 10, so
        // three entries span 3 * 190 + 2 * 10 = 590.
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
        grid->SetConstraintCount(1);
        auto* list = open->AddComponent<MainRecommendShopList>();
        list->grid = grid;
        list->itemObj = LobbyTemplates::kRecommend;
        list->isShowDelay = true;
        list->delay = values.recommendDelay;
        group->recommendList = list;
        return root;
    });
}

// The key belongs to the world tree page, not to the lobby templates. An item is a node with a
// connecting line for each of six directions, a glow, a focus mark and a name.
void RegisterWorldTreeItem() {
    engine::Templates::Register(MainPageWorldTree::kItemTemplate, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("WorldTreeItem", parent, {0.0f, 0.0f}, {130.0f, 130.0f});
        auto* item = root->AddComponent<WorldTreeItem>();
        // The length of a line. Its centre is moved by half of that, so the Up line, centred at 75
        // and 150 tall, runs from the node's centre to 150 above it. The diagonal offsets move by
        // 75 on both axes.
        const float reach = 150.0f;
        const std::pair<WorldTreeItem::NodeDirection, Vector2> lines[] = {
            {WorldTreeItem::NodeDirection::Up, {0.0f, reach / 2.0f}},
            {WorldTreeItem::NodeDirection::Down, {0.0f, -reach / 2.0f}},
            {WorldTreeItem::NodeDirection::UpLeft, {-reach / 2.0f, reach / 2.0f}},
            {WorldTreeItem::NodeDirection::UpRight, {reach / 2.0f, reach / 2.0f}},
            {WorldTreeItem::NodeDirection::DownLeft, {-reach / 2.0f, -reach / 2.0f}},
            {WorldTreeItem::NodeDirection::DownRight, {reach / 2.0f, -reach / 2.0f}}};
        for (const auto& [direction, offset] : lines) {
            engine::GameObject* line =
                Box("Line" + EnumNames::ToString(direction), root, offset, {16.0f, reach});
            line->AddComponent<engine::Image>()->SetColor({0.12f, 0.18f, 0.14f, 1.0f});
            line->GetComponent<engine::Image>()->SetRaycastTarget(false);
            engine::Image* fill = ui_build::Panel("Fill", line, {0.55f, 0.9f, 0.45f, 1.0f});
            // A vertically filled image can be shown in part, so the item can draw a line as
            // partly reached through its fill amount. The dark line behind remains visible where
            // the fill is missing.
            fill->SetType(engine::Image::Type::Filled);
            fill->SetFillMethod(engine::Image::FillMethod::Vertical);
            fill->SetRaycastTarget(false);
            // An entry is stored for each of the six directions with its line and fill, so the
            // item can find the pair for a direction.
            item->lineObjs.push_back({direction, line, fill});
        }
        // Created after the lines, so it covers their inner ends. Lines, fills, glow and focus
        // ignore raycasts, while this image does not, which gives the button on the root its tap
        // area.
        auto* base = Box("Node", root, {0.0f, 0.0f}, {120.0f, 120.0f})->AddComponent<engine::Image>();
        base->SetSprite("Graphic/UI/WorldTree/Node");
        base->SetColor({0.55f, 0.6f, 0.58f, 1.0f});
        engine::GameObject* glow = Box("Glow", root, {0.0f, 0.0f}, {120.0f, 120.0f});
        glow->AddComponent<engine::Image>()->SetSprite("Graphic/UI/WorldTree/Reached");
        glow->GetComponent<engine::Image>()->SetRaycastTarget(false);
        // Fading this group's alpha fades the glow without touching the node or the name.
        item->selectedCanvasGroup = glow->AddComponent<engine::CanvasGroup>();
        engine::Image* focus = Panel("Focus", root, {0.0f, -72.0f}, {100.0f, 12.0f}, kAccent);
        focus->SetRaycastTarget(false);
        item->focusObj = focus->gameObject();
        item->nameTexts.push_back(Text("Name", root, {0.0f, -40.0f}, {120.0f, 36.0f}, "", 26));
        root->AddComponent<engine::Button>()->onClick().AddListener([item] { item->ClickItem(); });
        return root;
    });
}

}  // namespace

// The order of these calls does not matter, because a builder looks up another template only when
// it runs. They all have to be done before the first group or list creates its rows.
void LobbyTemplates::Register() {
    RegisterSmallCost();
    RegisterRandomBox();
    RegisterChapter();
    RegisterDungeon();
    RegisterShopItem();
    RegisterShopGroup();
    RegisterRecommend();
    RegisterWorldTreeItem();
}
