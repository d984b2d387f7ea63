// The widget demo screen.
#include "core/WidgetDemo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/ButtonTweener.h"
#include "core/ButtonUtil.h"
#include "core/CoreContent.h"
#include "core/CostItemView.h"
#include "core/CostTooltip.h"
#include "core/DragStretch.h"
#include "core/GameLookups.h"
#include "core/OverlayObject.h"
#include "core/OverlayObjectManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/SafeArea.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/RewardLog.h"
#include "data/tables/Hero.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using engine::Color;
using engine::Vector2;

// Builds a demo screen entirely in code and runs its small economy. Build registers the templates,
// starts the managers, loads the tables into a store owned by the component, then creates the
// widgets and wires their callbacks. Start comes later: it copies table rows into shared hero
// records and fills the views. After that, claims, level-ups and sorts change gold, gem or heroes_
// and call ShowBalances or ShowHeroes to push the new state to the widgets. The views are held as
// object references and tested before use, so a missing one is skipped.
constexpr Vector2 kReference{1080.0f, 1920.0f};
// An upper limit, not a promise: a table with 4 heroes gives 4 rows, one with 40 gives its first 6
// in table order.
constexpr int kShownHeroes = 6;
// Each name is used twice, as the chart's name in the store and as the file name under the tables
// folder, so "Hero" is read from tables/Hero.json.
const char* const kTables[] = {"Item", "Hero"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string rather than an error; LoadTables relies on the result of LoadChart to report a table that
// did not load.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Positions and sizes on this screen are in units of the 1080 by 1920 reference, not in pixels: on
// a 540 by 960 screen a row 1000 units wide covers 500 pixels.
engine::GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* object = engine::GameObject::CreateUI(name);
    object->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    return object;
}

// A cost view from the standard row template, placed at a point of its parent.
CostItemView* CostView(engine::GameObject* parent, Vector2 at, float scale) {
    engine::GameObject* item = engine::Templates::Instantiate(CostItemView::kTemplateKey, parent);
    // Callers store the null in an object reference and test it before use, so a missing template
    // costs one cost view and not the whole screen.
    if (!item)
        return nullptr;
    item->rectTransform()->SetAnchoredPosition(at);
    item->transform()->SetLocalScale({scale, scale, 1.0f});
    return item->GetComponent<CostItemView>();
}

// An icon whose sprite is a catalogue name (a name with no image draws as a panel labelled with it).
engine::Image* Icon(const char* name, engine::GameObject* parent, Vector2 at, Vector2 size) {
    auto* icon = ui_build::Box(name, parent, at, size, {0.0f, 0.5f})->AddComponent<engine::Image>();
    // The icon must not catch touches meant for what lies around it. It has no sprite yet; SetData
    // picks one for each hero.
    icon->SetRaycastTarget(false);
    return icon;
}

engine::Text* LeftLabel(const char* name, engine::GameObject* parent, Vector2 at, Vector2 size,
                        int fontSize) {
    engine::Text* label = ui_build::Label(ui_build::Box(name, parent, at, size, {0.0f, 0.5f}), "", fontSize);
    // With the pivot on the left edge, the given x is where the text begins. The hero name at 320
    // with width 360 spans 320 to 680; a centred pivot would make it span 140 to 500 and run over
    // the class icon, which covers 165 to 295.
    label->gameObject()->rectTransform()->SetPivot({0.0f, 0.5f});
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
}

// A row's frame: its tier colour, darkened so the texts stay readable.
Color Dimmed(Color c) {
    // Scaling the three channels alike keeps the hue, so tiers stay distinguishable: 0.8 becomes
    // 0.36. Alpha is fixed at 1 whatever the tier colour carries, which keeps the frame opaque.
    return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1.0f};
}

void Toast(const std::string& text) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->SimpleMessage(text);
}

}  // namespace

// ---- the hero row

void DemoHeroRow::SetData(Record record) {
    // The base class takes the record first, since everything below reads data and the parameter
    // has been moved from by then.
    ListItem::SetData(std::move(record));
    // An empty record leaves the widgets showing what they showed before.
    if (!data)
        return;
    if (engine::Image* image = frame.get())
        image->SetColor(Dimmed(GameLookups::GetCharacterTierColor(data->tier)));
    if (engine::Image* icon = attributeIcon.get())
        icon->SetSprite(GameLookups::GetCharacterAttributeSprite(data->attribute));
    if (engine::Image* icon = classIcon.get())
        icon->SetSprite(GameLookups::GetCharacterClassSprite(data->heroClass));
    if (engine::Text* name = nameText.get())
        name->SetText(TextManager::Get(data->nameKey));
    if (engine::Text* level = levelText.get())
        level->SetText("Lv. " + std::to_string(data->level) + "   Tier " + std::to_string(data->tier));
    // LevelUp charges by the same LevelUpCost, so the price shown and the price paid agree: at
    // level 3 both are 300 gold.
    if (ButtonUtil* button = levelUpButton.get())
        button->SetCost(CostItem::Data(ItemType::Gold, data->LevelUpCost()));
}

void DemoHeroRow::RegisterTemplate() {
    // Only the recipe is stored here; the objects are made when the template is instantiated. The
    // row is built without hero data, and the references filled in below are what SetData later
    // writes through.
    engine::Templates::Register(kTemplateKey, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("HeroRow", parent, {0.0f, 0.0f}, {1000.0f, 170.0f});
        auto* row = root->AddComponent<DemoHeroRow>();
        row->frame = root->AddComponent<engine::Image>();
        row->attributeIcon = Icon("Attribute", root, {80.0f, 0.0f}, {130.0f, 130.0f});
        row->classIcon = Icon("Class", root, {230.0f, 0.0f}, {130.0f, 130.0f});
        row->nameText = LeftLabel("Name", root, {320.0f, 28.0f}, {360.0f, 60.0f}, 44);
        row->levelText = LeftLabel("Level", root, {320.0f, -38.0f}, {360.0f, 50.0f}, 30);
        engine::GameObject* button =
            ui_build::Box("LevelUp", root, {-150.0f, 0.0f}, {270.0f, 140.0f}, {1.0f, 0.5f});
        auto* background = button->AddComponent<engine::Image>();
        background->SetColor({0.2f, 0.55f, 0.3f, 1.0f});
        auto* levelUp = button->AddComponent<ButtonUtil>();
        levelUp->image = background;
        levelUp->text =
            ui_build::Label(ui_build::Box("Label", button, {0.0f, 40.0f}, {260.0f, 50.0f}), "Level up", 32);
        levelUp->cost = CostView(button, {0.0f, -25.0f}, 0.4f);
        // The price is part of the button: touches on it press the button.
        if (CostItemView* cost = levelUp->cost.get()) {
            for (engine::Graphic* graphic : cost->GetComponentsInChildren<engine::Graphic>(true))
                graphic->SetRaycastTarget(false);
        }
        // The press goes through the list item's click to the event that Build sets on the list,
        // which ends in WidgetDemo::LevelUp. The button sits under the row's own object, so the
        // captured row pointer stays within one object tree.
        levelUp->callback.AddListener([row] { row->ClickItem(); });
        row->levelUpButton = levelUp;
        return root;
    });
}

// ---- the screen

void WidgetDemo::RegisterAsFirstScene() {
    engine::SceneManager::Register(kSceneIndex, kSceneName, [] { Build(); });
}

WidgetDemo* WidgetDemo::Build() {
    // The order of these steps matters: templates have to be registered before CostView and the
    // list ask for them by key, and the managers are started before any widget is created.
    engine::EventSystem::EnsureExists();
    CoreContent::RegisterTemplates();
    DemoHeroRow::RegisterTemplate();
    CoreContent::StartManagers();
    TextManager::Instance();
    PopupManager::Instance();
    OverlayObjectManager* overlays = OverlayObjectManager::Instance();

    engine::GameObject* canvas = ScreenCanvas("WidgetDemoCanvas", 0);
    auto* demo = canvas->AddComponent<WidgetDemo>();
    // Loading here puts the charts in place before the views below are created and before Start
    // reads the hero rows.
    demo->LoadTables();
    // The background hangs directly from the canvas, outside the safe-area box that holds the
    // widgets, so it can fill the screen up to its edges.
    ui_build::Panel("Background", canvas, {0.1f, 0.12f, 0.17f, 1.0f});
    engine::GameObject* safe = ui_build::Stretched("Safe", canvas);
    safe->AddComponent<SafeArea>();
    ui_build::Label(ui_build::Box("Title", safe, {0.0f, -70.0f}, {900.0f, 100.0f}, {0.5f, 1.0f}), "Widgets",
                    64, {1.0f, 0.85f, 0.35f, 1.0f});

    // Balances: press one to see its tooltip.
    engine::GameObject* bar =
        ui_build::Box("Balances", safe, {0.0f, -230.0f}, {1040.0f, 200.0f}, {0.5f, 1.0f});
    bar->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.26f, 1.0f});
    demo->goldView = CostView(bar, {-420.0f, 0.0f}, 0.8f);
    demo->gemView = CostView(bar, {-240.0f, 0.0f}, 0.8f);
    // Both views come from one template, so the names given here tell the two objects apart in the
    // hierarchy.
    for (CostItemView* view : {demo->goldView.get(), demo->gemView.get()}) {
        if (view) {
            view->isCostTooltip = true;
            view->gameObject()->SetName(view == demo->goldView.get() ? "Gold" : "Gem");
        }
    }
    ui_build::LabelledButton("Claim", bar, {120.0f, 0.0f}, {300.0f, 130.0f}, "Claim",
                             [demo] { demo->Claim(); }, {0.85f, 0.55f, 0.15f, 1.0f});
    // No handler is given yet because the menu it opens does not exist at this point; the listener
    // is added once the menu has been built.
    engine::Button* sort =
        ui_build::LabelledButton("Sort", bar, {390.0f, 0.0f}, {200.0f, 130.0f}, "Sort", nullptr);
    sort->gameObject()->AddComponent<ButtonTweener>();

    // The hero list.
    engine::GameObject* listBox = ui_build::Box("HeroList", safe, {0.0f, -80.0f}, {1000.0f, 1250.0f});
    auto* grid = listBox->AddComponent<engine::GridLayoutGroup>();
    // The cell has the size of the row template. Six rows and their five gaps take 6 * 170 + 5 *
    // 16 = 1100 units, which fits the 1250 of the box; a higher kShownHeroes or a taller row has
    // to be checked against that.
    grid->SetCellSize({1000.0f, 170.0f});
    grid->SetSpacing({0.0f, 16.0f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* list = listBox->AddComponent<DemoHeroList>();
    list->grid = grid;
    list->itemObj = DemoHeroRow::kTemplateKey;
    // Has to agree with the grid's single column set above.
    list->itemCountInRow = 1;
    // Set before Start fills the list, so the handler is already there when the first rows appear.
    list->SetEvent([demo](const std::shared_ptr<DemoHero>& hero) { demo->LevelUp(hero); });
    demo->heroList = list;

    // The sort menu floats over the list and closes with the next touch.
    engine::GameObject* menu = ui_build::Box("SortMenu", safe, {0.0f, 0.0f}, {320.0f, 260.0f});
    menu->AddComponent<engine::Image>()->SetColor({0.05f, 0.06f, 0.09f, 0.95f});
    auto* overlay = menu->AddComponent<OverlayObject>();
    overlay->offset = {-80.0f, -200.0f};
    ui_build::LabelledButton("ByTier", menu, {0.0f, 60.0f}, {280.0f, 100.0f}, "By tier",
                             [demo] { demo->SortByTier(); });
    ui_build::LabelledButton("ByName", menu, {0.0f, -60.0f}, {280.0f, 100.0f}, "By name",
                             [demo] { demo->SortByName(); });
    // The menu starts hidden, and the Sort button's listener brings it up.
    menu->SetActive(false);
    overlays->overlayObjs.emplace_back(overlay);
    demo->sortMenu = overlay;
    engine::GameObject* sortObject = sort->gameObject();
    // The button's position is read at the press and not while building, so the menu follows
    // wherever layout and safe area have put the button.
    sort->onClick().AddListener(
        [overlay, sortObject] { overlay->Show(sortObject->transform()->position()); });

    // A tile that stretches like rubber while dragged.
    engine::GameObject* tile =
        ui_build::Box("StretchTile", safe, {0.0f, 130.0f}, {220.0f, 130.0f}, {0.5f, 0.0f});
    tile->AddComponent<engine::Image>()->SetColor({0.45f, 0.3f, 0.7f, 1.0f});
    ui_build::Label(ui_build::Stretched("Label", tile), "Drag me", 36);
    tile->AddComponent<DragStretch>();

    return demo;
}

// Filled once every object of the screen has woken (a scene being loaded wakes its objects when it is
// activated, after the builder ran), so the texts and look-ups are there.
void WidgetDemo::Start() {
    // The popup layer's tooltip; it exists once the layer has woken.
    tooltip = CostTooltip::Current();
    // ReadHeroes has to precede ShowHeroes, which only passes on what heroes_ holds.
    ReadHeroes();
    ShowBalances();
    ShowHeroes();
}

void WidgetDemo::LoadTables() {
    store_ = std::make_unique<DataManager>();
    for (const char* name : kTables) {
        const std::filesystem::path file =
            engine::Paths::ContentDir() / "tables" / (std::string(name) + ".json");
        TableError error;
        // A failed table is logged and the loop goes on, so the other one still gets its chance
        // and the screen still opens.
        if (!store_->LoadChart(name, ReadFile(file), &error))
            engine::Log::Error("Widget demo: table {} not loaded: {}", name, error.ToString());
    }
}

void WidgetDemo::ReadHeroes() {
    // Clearing first means that a missing table leaves an empty list and not stale heroes, and
    // that a repeated call adds no duplicates.
    heroes_.clear();
    const Hero* table = store_ ? store_->GetChart<Hero>() : nullptr;
    if (!table) {
        engine::Log::Error("Widget demo: no hero table; the list stays empty");
        return;
    }
    for (const HeroInfo& row : table->rows) {
        if (static_cast<int>(heroes_.size()) >= kShownHeroes)
            break;
        // Each record copies its table row and starts at level 1. Level-ups therefore change the
        // demo's own record and never the table.
        heroes_.push_back(std::make_shared<DemoHero>(
            DemoHero{row.hero_id, row.hero_name, row.tier, row.attribute, row.hero_class, 1}));
    }
}

void WidgetDemo::ShowBalances() {
    if (CostItemView* view = goldView.get())
        view->Set(ItemType::Gold, gold);
    if (CostItemView* view = gemView.get())
        view->Set(ItemType::Gem, gem);
}

void WidgetDemo::ShowHeroes() {
    if (DemoHeroList* list = heroList.get())
        list->UpdateList(heroes_);
}

void WidgetDemo::Claim() {
    const std::vector<CostItem::Data> rewards{CostItem::Data(ItemType::Gold, 100),
                                              CostItem::Data(ItemType::Gold, 50),
                                              CostItem::Data(ItemType::Gem, 20)};
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return;
    // The popup may still be open when this screen is destroyed. The reference can then be tested
    // in the callback, where a plain this would dangle. The rewards are captured by value because
    // the local vector is gone by then.
    engine::ObjectRef<WidgetDemo> self(this);
    popups->Open<PopupReward>([self, rewards](PopupReward* popup) {
        popup->SetData(
            rewards,
            [self, rewards] {
                WidgetDemo* demo = self.get();
                if (!demo)
                    return;
                // The two gold entries merge into 150, so from the starting balances a claim leads
                // to 1150 gold and 70 gems. Nothing is credited before this callback runs.
                for (const CostItem::Data& reward : ExtensionMethods::Summary(rewards)) {
                    if (reward.itemType == ItemType::Gold)
                        demo->gold += reward.amount;
                    if (reward.itemType == ItemType::Gem)
                        demo->gem += reward.amount;
                }
                demo->ShowBalances();
            },
            "");
    });
}

void WidgetDemo::LevelUp(const std::shared_ptr<DemoHero>& hero) {
    if (!hero)
        return;
    // Taken before the level rises, since the cost depends on it; computed afterwards, a hero at
    // level 1 would pay 200 instead of 100.
    const int cost = hero->LevelUpCost();
    // A balance equal to the cost is enough. The starting 1000 gold takes one hero from level 1 to
    // 5 exactly: 100 + 200 + 300 + 400.
    if (gold < cost) {
        Toast("Not enough gold");
        return;
    }
    gold -= cost;
    // The record is shared with heroes_, so the new level is there when ShowHeroes hands the
    // vector to the list.
    ++hero->level;
    ShowBalances();
    ShowHeroes();
}

void WidgetDemo::SortByTier() {
    // Highest tier first. The sort is stable, so heroes of one tier keep their present order:
    // sorting by name and then by tier gives names in order within each tier.
    std::stable_sort(heroes_.begin(), heroes_.end(),
                     [](const auto& a, const auto& b) { return a->tier > b->tier; });
    ShowHeroes();
}

void WidgetDemo::SortByName() {
    std::stable_sort(heroes_.begin(), heroes_.end(), [](const auto& a, const auto& b) {
        // Compares the looked-up texts, the same ones the rows display, so the order matches what
        // the player reads and not the keys.
        return TextManager::Get(a->nameKey) < TextManager::Get(b->nameKey);
    });
    ShowHeroes();
}

void WidgetDemo::OnDestroy() {
    // The hero records hold copies and no pointers into the charts, so they stay valid after the
    // store is gone.
    store_.reset();
}
