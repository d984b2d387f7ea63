// The lobby's pages.
#include "lobby/LobbyPageBuilder.h"

#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/SnapPager.h"
#include "lobby/ContentsLockManager.h"
#include "lobby/HeroPageBuilder.h"
#include "lobby/LobbyNames.h"
#include "lobby/LobbyTemplates.h"
#include "lobby/LobbyUi.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageArena.h"
#include "lobby/MainPageBattle.h"
#include "lobby/MainPageDungeon.h"
#include "lobby/MainPageHero.h"
#include "lobby/MainPageShop.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace lobby_ui;

// A list of rows in a grid under the object.
template <typename List>
List* GridList(engine::GameObject* object, const char* itemTemplate, Vector2 cell, Vector2 spacing,
               engine::GridLayoutGroup::Constraint constraint, int count) {
    // The grid and the list share one object, and the list keeps a pointer to the grid. One fixed
    // row gives a horizontal strip and one fixed column a vertical list, which are the two shapes
    // used below.
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetConstraint(constraint);
    grid->SetConstraintCount(count);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* list = object->AddComponent<List>();
    list->grid = grid;
    list->itemObj = itemTemplate;
    return list;
}

}  // namespace

// The object is inactive before any component is added. The builders can therefore fill in a
// page's fields one after another, and the page's own setup finds them assigned when it is first
// shown.
engine::GameObject* LobbyPageBuilder::PageObject(const char* name) {
    engine::GameObject* page = ui_build::Stretched(name, pages_);
    // Pages become live (and set themselves up) the first time the lobby switches to them.
    page->SetActive(false);
    return page;
}

MainPage* LobbyPageBuilder::Battle() {
    engine::GameObject* object = PageObject("MainPageBattle");
    auto* page = object->AddComponent<MainPageBattle>();
    // The callbacks capture this raw pointer. They belong to buttons built below the page's
    // object, so they rely on the page component living as long as those buttons do.
    MainPageBattle* self = page;
    // Season pass progress.
    engine::Image* passPanel =
        Panel(lobby_names::kSeasonPass, object, {0.0f, 640.0f}, {1020.0f, 130.0f}, kPanel);
    passPanel->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
        [self] { self->ClickPass(); });
    page->seasonPassObj = passPanel->gameObject();
    Picture("PassIcon", passPanel->gameObject(), {-445.0f, 0.0f}, {100.0f, 100.0f}, "Graphic/UI/Icon/Pass");
    page->seasonNameText = Text("PassName", passPanel->gameObject(), {-170.0f, 32.0f}, {420.0f, 50.0f}, "",
                                36, Color::White(), engine::TextAnchor::MiddleLeft);
    Text("StepLabel", passPanel->gameObject(), {300.0f, 32.0f}, {200.0f, 50.0f},
         TextManager::Get("Lobby/Pass/Step"), 30, kMuted, engine::TextAnchor::MiddleRight);
    page->seasonCurrentStepText =
        Text("Step", passPanel->gameObject(), {440.0f, 32.0f}, {80.0f, 50.0f}, "", 40, kAccent);
    page->seasonProgressBar =
        Bar("PassBar", passPanel->gameObject(), {60.0f, -30.0f}, {840.0f, 30.0f}, kAccent);
    // The text goes under the bar's parent and has the bar's full size of 840 by 30, so the offset
    // {0, 0} lays it over the bar. Placed under the panel, it would need the bar's own offset of
    // {60, -30}.
    page->seasonProgressText = Text("PassProgress", page->seasonProgressBar->gameObject()->parent(),
                                    {0.0f, 0.0f}, {840.0f, 30.0f}, "", 24);
    // The lock manager sits on the lobby's object and is optional. Without it no alert dot is
    // created, so there is none left unmanaged on the panel.
    ContentsLockManager* locks = lobby_.gameObject()->GetComponent<ContentsLockManager>();
    if (locks)
        locks->passAlert = Dot(passPanel->gameObject(), {495.0f, 50.0f});
    // Recommended strips: passes and ad-free offers side by side, groups below.
    engine::GameObject* passStrip = Box("RecommendPass", object, {-265.0f, 470.0f}, {490.0f, 190.0f});
    // Both strips use the same list type and template and differ only in position and page field.
    // Two cells take 2 * 200 + 10 = 410 of the 490 width; a third would need 620.
    page->recommendPassList =
        GridList<MainRecommendShopList>(passStrip, LobbyTemplates::kRecommend, {200.0f, 200.0f},
                                        {10.0f, 0.0f}, engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    engine::GameObject* adStrip = Box("RecommendAd", object, {265.0f, 470.0f}, {490.0f, 190.0f});
    page->recommendAdList =
        GridList<MainRecommendShopList>(adStrip, LobbyTemplates::kRecommend, {200.0f, 200.0f}, {10.0f, 0.0f},
                                        engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    engine::GameObject* groupStrip = Box("RecommendGroups", object, {0.0f, 270.0f}, {1020.0f, 220.0f});
    auto* groupLayout = groupStrip->AddComponent<engine::HorizontalLayoutGroup>();
    groupLayout->SetSpacing(12.0f);
    groupLayout->SetChildAlignment(engine::TextAnchor::UpperLeft);
    // With size control and forced expansion both off, each group keeps its own size and the
    // groups are packed from the left, 12 apart. Turning expansion on would spread them over the
    // full 1020.
    groupLayout->SetChildControlWidth(false);
    groupLayout->SetChildControlHeight(false);
    groupLayout->SetChildForceExpandWidth(false);
    groupLayout->SetChildForceExpandHeight(false);
    auto* groupList = groupStrip->AddComponent<MainRecommendShopGroupList>();
    // This list has no grid, so it is given its parent and template directly instead of going
    // through GridList.
    groupList->listParent = groupStrip;
    groupList->itemObj = LobbyTemplates::kRecommendGroup;
    page->recommendGroupList = groupList;
    // The chapter carousel.
    Scroll carousel =
        ScrollView(lobby_names::kChapterScroll, object, {0.0f, -45.0f}, {900.0f, 360.0f}, true, false);
    // The cell is exactly as large as the 900 by 360 view and the spacing is zero, so one chapter
    // fills the view and chapter index n begins at n * 900; index 2 begins at 1800. Changing the
    // view size, the cell or the spacing alone would break that match.
    page->chapterList =
        GridList<ChapterSelectList>(carousel.content, LobbyTemplates::kChapter, {900.0f, 360.0f},
                                    {0.0f, 0.0f}, engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    page->chapterList->isContentSizeFitHorizontal = true;
    // GridList centres its children, which suits fixed strips. The carousel has to start at the
    // left edge, so the alignment is replaced here, after GridList has added the grid.
    carousel.content->GetComponent<engine::GridLayoutGroup>()->SetChildAlignment(
        engine::TextAnchor::MiddleLeft);
    // The pager is added to the scroll view's own object and pointed at that view. The page keeps
    // the pager, not the view, as its handle on the carousel.
    auto* pager = carousel.view->gameObject()->AddComponent<engine::SnapPager>();
    pager->scroll = carousel.view;
    page->chapterScroll = pager;
    page->noneSwipeRTs.emplace_back(carousel.view->gameObject());
    page->leftChapterButton = Button(
        lobby_names::kChapterLeft, object, {-480.0f, -45.0f}, {80.0f, 160.0f}, "<",
        [self] { self->ClickScrollPre(); }, kPanelLight, 60);
    page->rightChapterButton = Button(
        lobby_names::kChapterRight, object, {480.0f, -45.0f}, {80.0f, 160.0f}, ">",
        [self] { self->ClickScrollNext(); }, kPanelLight, 60);
    // The battle button, the newbie icon and the side menu.
    Button(
        lobby_names::kBattleButton, object, {0.0f, -305.0f}, {560.0f, 150.0f},
        TextManager::Get("Lobby/Button/Battle"), [self] { self->ClickBattle(); }, kAccent, 60);
    engine::GameObject* newbie =
        IconButton(lobby_names::kNewbieIcon, object, {-430.0f, -300.0f}, 140.0f, "Graphic/UI/Icon/Event",
                   TextManager::Get("Lobby/Menu/Newbie"), [self] { self->ClickNewbie(); });
    page->newbieIconObj = newbie;
    page->newbieAlert = Dot(newbie, {55.0f, 55.0f});
    IconButton(lobby_names::kMenuButton, object, {430.0f, -300.0f}, 140.0f, "Graphic/UI/Icon/Setting",
               TextManager::Get("Lobby/Menu/Menu"), [self] { self->ClickMenu(); });
    engine::Image* menu = Panel("SideMenu", object, {430.0f, 150.0f}, {200.0f, 760.0f}, kPanel);
    // Each entry pairs a name, a sprite and a caption key with a member function, so one loop can
    // build all the menu buttons. A new menu item needs a row here and room in the panel.
    struct Entry {
        const char* name;
        const char* sprite;
        const char* caption;
        void (MainPageBattle::*click)();
    };
    const Entry entries[] = {
        {lobby_names::kMenuMail, "Graphic/UI/Icon/Mail", "Lobby/Menu/Mail", &MainPageBattle::ClickMail},
        {lobby_names::kMenuMission, "Graphic/UI/Icon/Mission", "Lobby/Menu/Mission",
         &MainPageBattle::ClickMission},
        {lobby_names::kMenuAttendance, "Graphic/UI/Icon/Attendance", "Lobby/Menu/Attendance",
         &MainPageBattle::ClickAttendance},
        {lobby_names::kMenuRoulette, "Graphic/UI/Icon/Roulette", "Lobby/Menu/Roulette",
         &MainPageBattle::ClickRoulette},
        {lobby_names::kMenuOption, "Graphic/UI/Icon/Setting", "Lobby/Menu/Option",
         &MainPageBattle::ClickOption}};
    // The five buttons land at 300, 150, 0, -150 and -300. Each is 140 high, so 10 remains between
    // them, and the column reaches 370 either way inside a panel that reaches 380. A sixth would
    // fall outside.
    float y = 300.0f;
    for (const Entry& entry : entries) {
        // The member pointer is copied because the callback outlives this function. Capturing
        // entry by reference would leave it pointing into a local array that is gone when the
        // button is tapped.
        auto click = entry.click;
        IconButton(entry.name, menu->gameObject(), {0.0f, y}, 140.0f, entry.sprite,
                   TextManager::Get(entry.caption), [self, click] { (self->*click)(); });
        y -= 150.0f;
    }
    page->menuOverlayObj = menu->gameObject();
    // The menu starts closed. The page holds the object in menuOverlayObj, so it can still be
    // reached while inactive.
    menu->gameObject()->SetActive(false);
    // The box slots.
    Text("SlotsTitle", object, {0.0f, -410.0f}, {1000.0f, 50.0f}, TextManager::Get("Lobby/Randombox/Title"),
         32, kMuted);
    engine::GameObject* slots = Box("RandomBoxes", object, {0.0f, -578.0f}, {1000.0f, 280.0f});
    // Three slots take 3 * 310 + 2 * 25 = 980 of the box's 1000 width. A fourth would need 1315
    // and run past it.
    page->randomBoxList =
        GridList<RandomBoxList>(slots, LobbyTemplates::kRandomBox, {310.0f, 280.0f}, {25.0f, 0.0f},
                                engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    return page;
}

MainPage* LobbyPageBuilder::Dungeon() {
    engine::GameObject* object = PageObject("MainPageDungeon");
    auto* page = object->AddComponent<MainPageDungeon>();
    Text("DungeonTitle", object, {0.0f, 650.0f}, {1000.0f, 90.0f}, TextManager::Get("Lobby/Dungeon/Title"),
         56);
    engine::GameObject* rows = Box("Dungeons", object, {0.0f, 70.0f}, {1000.0f, 1050.0f});
    // Three rows fill the box exactly: 3 * 330 + 2 * 30 = 1050. The list is not inside a scroll
    // view, so more rows or taller cells need a new layout.
    page->dungeonList =
        GridList<DungeonList>(rows, LobbyTemplates::kDungeon, {1000.0f, 330.0f}, {0.0f, 30.0f},
                              engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    page->fontUpdateTexts = {};
    return page;
}

MainPage* LobbyPageBuilder::Shop() {
    engine::GameObject* object = PageObject("MainPageShop");
    auto* page = object->AddComponent<MainPageShop>();
    page->tab = Tabs(lobby_names::kShopTabs, object, {0.0f, 650.0f}, {1040.0f, 100.0f},
                     {TextManager::Get("Shop/Tab/Special"), TextManager::Get("Shop/Tab/Package"),
                      TextManager::Get("Shop/Tab/Daily"), TextManager::Get("Shop/Tab/Item")});
    Scroll scroll = ScrollView("ShopScroll", object, {0.0f, -60.0f}, {1060.0f, 1300.0f}, false, true);
    auto* layout = scroll.content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // The layout takes each group's height from its preferred size but leaves its width alone.
    // Groups can therefore differ in height with the number of items they hold.
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    // The fitter makes the content as tall as the layout asks, which is what gives the view
    // something to scroll. Groups of 300, 500 and 200 give 1000 plus two gaps of 24, so 1048.
    // Without it the content would keep its initial height whatever the groups need.
    auto* fitter = scroll.content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* list = scroll.content->AddComponent<ShopGroupList>();
    list->listParent = scroll.content;
    list->itemObj = LobbyTemplates::kShopGroup;
    page->groupList = list;
    return page;
}

// The tree is a component on the given panel, and the hero page only keeps a pointer to it. The
// scroll view, the four categories, the navigation buttons and the info box are all built under
// that panel, and the tree's fields are filled on the way.
void LobbyPageBuilder::BuildWorldTree(engine::GameObject* panel, MainPageHero& page) {
    auto* tree = panel->AddComponent<MainPageWorldTree>();
    page.worldtreeObj = tree;
    Scroll scroll = ScrollView("WorldTreeScroll", panel, {0.0f, 40.0f}, {1060.0f, 1160.0f}, true, true);
    // Anchors and pivot are all set to the middle, so a change in the content's size spreads
    // evenly to both sides and the signed root offsets below are measured from the centre.
    scroll.content->rectTransform()->SetAnchorMin({0.5f, 0.5f});
    scroll.content->rectTransform()->SetAnchorMax({0.5f, 0.5f});
    scroll.content->rectTransform()->SetPivot({0.5f, 0.5f});
    tree->scroll = scroll.view;
    tree->contentRT = scroll.content;
    tree->itemParent = scroll.content;
    tree->sizeMin = {1060.0f, 1150.0f};
    tree->size = {260.0f, 260.0f};
    const Vector2 gap{170.0f, 190.0f};
    // Root and gap have the same sign on each axis, so every category heads away from the centre
    // into its own quarter. For Category_2, the root {-110, -110} plus one gap of {-170, -190} is
    // {-280, -300}. Flipping only one of the two signs would send a branch across its neighbours.
    const struct {
        WorldTreeCategory category;
        Vector2 root;
        Vector2 gap;
    } corners[] = {{WorldTreeCategory::Category_1, {110.0f, -110.0f}, {gap.x, -gap.y}},
                   {WorldTreeCategory::Category_2, {-110.0f, -110.0f}, {-gap.x, -gap.y}},
                   {WorldTreeCategory::Category_3, {110.0f, 110.0f}, {gap.x, gap.y}},
                   {WorldTreeCategory::Category_4, {-110.0f, 110.0f}, {-gap.x, gap.y}}};
    for (const auto& corner : corners) {
        MainPageWorldTree::PositionData position;
        position.category = corner.category;
        position.rootTr = corner.root;
        position.positionGap = corner.gap;
        // The sprite path is built from the enumerator's number, so renumbering the categories
        // also changes which pictures they load.
        position.sprite =
            "Graphic/UI/WorldTree/Category_" + std::to_string(static_cast<int>(corner.category));
        engine::GameObject* root =
            engine::Templates::Instantiate(MainPageWorldTree::kItemTemplate, scroll.content);
        // One item is created for each category and its pointer is stored unchecked, so the
        // template has to carry a WorldTreeItem on its root. The item is not positioned here; its
        // root offset and gap are handed to the tree in the same record.
        position.worldTreeItem = root->GetComponent<WorldTreeItem>();
        tree->positionDatas.push_back(position);
    }
    tree->childIdx = 0;
    MainPageWorldTree* self = tree;
    Button(
        lobby_names::kWorldTreeLeft, panel, {-480.0f, -590.0f}, {90.0f, 80.0f}, "<",
        [self] { self->ClickLeft(); }, kPanelLight, 50);
    Button(
        lobby_names::kWorldTreeRight, panel, {480.0f, -590.0f}, {90.0f, 80.0f}, ">",
        [self] { self->ClickRight(); }, kPanelLight, 50);
    Button(
        lobby_names::kWorldTreeReset, panel, {0.0f, -590.0f}, {300.0f, 80.0f},
        TextManager::Get("WorldTree/Reset"), [self] { self->ClckReset(); }, kPanelLight, 36);
    engine::Image* info = Panel("WorldTreeInfo", panel, {0.0f, -320.0f}, {1040.0f, 420.0f}, kPanel);
    engine::GameObject* box = info->gameObject();
    tree->infoObj = box;
    tree->infoIconImage = Picture("CategoryIcon", box, {-440.0f, 130.0f}, {110.0f, 110.0f}, "");
    tree->infoNameText = Text("CategoryName", box, {-120.0f, 150.0f}, {500.0f, 60.0f}, "", 42, Color::White(),
                              engine::TextAnchor::MiddleLeft);
    Text("PointLabel", box, {210.0f, 150.0f}, {250.0f, 50.0f}, TextManager::Get("WorldTree/Point"), 28,
         kMuted, engine::TextAnchor::MiddleRight);
    tree->currentPointText = Text("Point", box, {380.0f, 150.0f}, {100.0f, 50.0f}, "", 36, kAccent);
    for (int i = 0; i < 3; ++i) {
        // The rows sit at 70, 10 and -50. Every pass adds one level text and one description, so
        // the same index in both lists belongs to the same row, while the object names count from
        // 1.
        const float rowY = 70.0f - 60.0f * static_cast<float>(i);
        tree->infoLevelTexts.emplace_back(Text("EffectLevel" + std::to_string(i + 1), box, {-430.0f, rowY},
                                               {130.0f, 50.0f}, "", 30, kAccent));
        tree->infoDescTexts.emplace_back(Text("EffectDesc" + std::to_string(i + 1), box, {40.0f, rowY},
                                              {800.0f, 50.0f}, "", 30, Color::White(),
                                              engine::TextAnchor::MiddleLeft));
    }
    tree->infoCurrentText = Text("Current", box, {-120.0f, -140.0f}, {680.0f, 60.0f}, "", 32, kMuted,
                                 engine::TextAnchor::MiddleLeft);
    tree->levelupButton =
        PriceButton(lobby_names::kWorldTreeLevelup, box, {360.0f, -140.0f}, {280.0f, 110.0f},
                    TextManager::Get("WorldTree/Levelup"), [self] { self->ClickLevelup(); });
    tree->levelupButton->disableTextColor = kMuted;
    Button(
        lobby_names::kWorldTreeCloseInfo, box, {485.0f, 175.0f}, {60.0f, 60.0f}, "x",
        [self] { self->ClickCloseInfo(); }, kPanelLight, 36);
    // The box is hidden only after all its children exist. The tree reaches it through infoObj,
    // and the level-up and close buttons inside it are hidden along with it.
    box->SetActive(false);
}

MainPage* LobbyPageBuilder::Hero() {
    engine::GameObject* object = PageObject("MainPageHero");
    auto* page = object->AddComponent<MainPageHero>();
    page->tabButtons = Tabs(lobby_names::kHeroTabs, object, {0.0f, 650.0f}, {1040.0f, 100.0f},
                            {TextManager::Get("Hero/Tab/Hero"), TextManager::Get("Hero/Tab/Spirit"),
                             TextManager::Get("Hero/Tab/WorldTree")});
    // The helper is a local that writes into the page through a reference, so it is needed only
    // while the page is being built. The panels are made in tab order, heroes, spirits, world
    // tree; the smelt panel follows and has no tab of its own.
    HeroPageBuilder hero(*page, object, values_);
    hero.Heroes();
    hero.Spirits();
    engine::GameObject* treePanel = Box("WorldTreePanel", object, {0.0f, -60.0f}, {1060.0f, 1300.0f});
    BuildWorldTree(treePanel, *page);
    hero.Smelt();
    return page;
}

// The arena page is a fixed panel with a picture and two texts. It has no lists or buttons, and
// none of the page's fields are assigned here.
MainPage* LobbyPageBuilder::Arena() {
    engine::GameObject* object = PageObject("MainPageArena");
    auto* page = object->AddComponent<MainPageArena>();
    engine::Image* panel = Panel("ArenaPanel", object, {0.0f, 0.0f}, {1000.0f, 900.0f}, kPanel);
    Picture("Icon", panel->gameObject(), {0.0f, 170.0f}, {300.0f, 300.0f}, "Graphic/UI/Icon/Ranking");
    Text("Title", panel->gameObject(), {0.0f, -60.0f}, {900.0f, 90.0f}, TextManager::Get("Lobby/Arena/Title"),
         60);
    Text("Desc", panel->gameObject(), {0.0f, -180.0f}, {900.0f, 120.0f}, TextManager::Get("Lobby/Arena/Desc"),
         36, kMuted);
    return page;
}
