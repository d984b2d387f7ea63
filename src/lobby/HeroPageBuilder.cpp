// The hero page's tabs and smelt panel.
#include "lobby/HeroPageBuilder.h"

#include "core/OverlayObjectManager.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "lobby/HeroPageTemplates.h"
#include "lobby/LobbyNames.h"
#include "lobby/LobbyUi.h"
#include "lobby/LobbyValues.h"
#include "lobby/MainPageHero.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace lobby_ui;

// Builds three panels of the hero page in code (heroes, spirits and artifact smelting) and stores
// the created views in the page's public fields for the page to fill later. Heroes ends with
// SortOverlay, and Smelt calls the three part builders for its tabs. Lists receive a template name
// and their grid here but no data, and many texts start empty. Taps travel back through listeners
// that call the page's Click methods. The spirit and sort templates are instantiated on the spot,
// so they must be registered before Heroes runs.
constexpr Vector2 kPanelSize{1060.0f, 1300.0f};
constexpr Vector2 kPanelAt{0.0f, -60.0f};

// A list whose rows sit in a grid under the object.
template <typename List>
List* GridList(engine::GameObject* object, const char* itemTemplate, Vector2 cell, Vector2 spacing,
               engine::GridLayoutGroup::Constraint constraint, int count,
               engine::TextAnchor align = engine::TextAnchor::UpperCenter) {
    // The grid places the rows, so the list component sits on the same object and keeps a
    // reference to it. The template is passed by name and stored; this function creates no rows.
    auto* grid = object->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetConstraint(constraint);
    grid->SetConstraintCount(count);
    grid->SetChildAlignment(align);
    auto* list = object->AddComponent<List>();
    list->grid = grid;
    list->itemObj = itemTemplate;
    return list;
}

// A vertically scrolled grid of rows.
template <typename List>
List* ScrolledGrid(const char* name, engine::GameObject* parent, Vector2 position, Vector2 size,
                   const char* itemTemplate, Vector2 cell, int columns) {
    Scroll scroll = ScrollView(name, parent, position, size, false, true);
    List* list = GridList<List>(scroll.content, itemTemplate, cell, {14.0f, 14.0f},
                                engine::GridLayoutGroup::Constraint::FixedColumnCount, columns);
    // The list and the grid get the same column count and must keep agreeing on it, since both
    // describe how many items one row holds. With 5 columns of 180 and gaps of 14, a row is 5 *
    // 180 + 4 * 14 = 956 wide, which fits the 1040 view of the hero lists.
    list->isContentSizeFit = true;
    list->itemCountInRow = columns;
    return list;
}

// Takes a member function instead of a std::function, so the handler must be a void method without
// parameters on Page. The listener keeps the raw page pointer and calls through it on a tap, so
// the page has to outlive the button. The label stays where PriceButton puts it, unlike in Plain.
template <typename Page>
ButtonUtil* Price(const char* name, engine::GameObject* parent, Vector2 position, Vector2 size,
                  const char* label, Page* page, void (Page::*click)(), Color color = kGood) {
    ButtonUtil* button = PriceButton(
        name, parent, position, size, TextManager::Get(label), [page, click] { (page->*click)(); }, color);
    button->disableTextColor = kMuted;
    return button;
}

// Reuses the price button for actions without a price, so both kinds share one look and one
// disabled colour. The label is moved to the button's centre, as there is no price to leave room
// for.
ButtonUtil* Plain(const char* name, engine::GameObject* parent, Vector2 position, Vector2 size,
                  const char* label, std::function<void()> click, Color color = kBlue) {
    ButtonUtil* button =
        PriceButton(name, parent, position, size, TextManager::Get(label), std::move(click), color);
    button->text->gameObject()->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    button->disableTextColor = kMuted;
    return button;
}

// Gives the three panels the same rectangle, so they cover one another. The panel comes back
// active: Heroes and Spirits leave it so, while Smelt switches its own off once it is built.
engine::GameObject* PanelBox(const char* name, engine::GameObject* parent) {
    engine::GameObject* panel = Box(name, parent, kPanelAt, kPanelSize);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    return panel;
}

// hasRowFlags goes on together with the two values, marking them as supplied for this list. Set
// the flags through here so that the three fields stay in step.
void Flags(HeroList* list, const LobbyValues::RowFlags& flags) {
    list->hasRowFlags = true;
    list->rowLargeFrame = flags.isLargeFrame;
    list->rowBodyImage = flags.isBodyImage;
}

}  // namespace

// Builds the panel from top to bottom: presets, count and buttons, owned heroes, heroes not owned.
// Positions are offsets from the panel's centre, so y runs from 650 at the top to -650 at the
// bottom.
void HeroPageBuilder::Heroes() {
    // A local pointer for the listeners to capture by value. Using page_ inside them would capture
    // the builder itself, which then could not be a temporary; this way only the page must outlive
    // the buttons.
    MainPageHero* page = &page_;
    engine::GameObject* panel = PanelBox("HeroPanel", object_);
    page_.heroObj = panel;
    // The preset strip and the current preset's slots, the preset's spirit beside them.
    engine::GameObject* strip = Box(lobby_names::kPresetTabs, panel, {-110.0f, 590.0f}, {800.0f, 80.0f});
    // One fixed row aligned to the left, so tabs fill from the left edge and extend to the right.
    // Seven tabs take 7 * 96 + 6 * 10 = 732 of the 800 width; an eighth would need 838.
    page_.presetTabList = GridList<HeroPresetTabList>(
        strip, HeroPageTemplates::kPresetTab, {96.0f, 80.0f}, {10.0f, 0.0f},
        engine::GridLayoutGroup::Constraint::FixedRowCount, 1, engine::TextAnchor::MiddleLeft);
    engine::GameObject* slots = Box(lobby_names::kPresetSlots, panel, {-110.0f, 420.0f}, {820.0f, 230.0f});
    // Same single-row layout as the tabs. Six slots take 6 * 126 + 5 * 10 = 806 of the 820 width,
    // so a wider cell or gap needs a wider box as well.
    page_.heroPresetList = GridList<HeroList>(
        slots, HeroPageTemplates::kHeroSmall, {126.0f, 161.0f}, {10.0f, 0.0f},
        engine::GridLayoutGroup::Constraint::FixedRowCount, 1, engine::TextAnchor::MiddleLeft);
    Flags(page_.heroPresetList.get(), values_.heroPresetRow);
    Text("PresetSpiritLabel", panel, {420.0f, 615.0f}, {220.0f, 40.0f}, TextManager::Get("Hero/PresetSpirit"),
         26, kMuted);
    engine::GameObject* spiritBox =
        Box(lobby_names::kPresetSpirit, panel, {420.0f, 470.0f}, {200.0f, 240.0f});
    // A single spirit needs no list, so the row template is instantiated straight into the box and
    // centred there. Its display flags are therefore set on the item itself rather than through
    // list row flags.
    engine::GameObject* spirit = engine::Templates::Instantiate(HeroPageTemplates::kSpirit, spiritBox);
    spirit->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    page_.spiritItem = spirit->GetComponent<SpiritListItem>();
    page_.spiritItem->isBodyImage = values_.spiritPresetRow.isBodyImage;
    page_.spiritItem->isOnlyLevelNum = values_.spiritPresetRow.isOnlyLevelNum;
    // The count, the sort display and the preset buttons.
    Text("OwnedLabel", panel, {-400.0f, 260.0f}, {220.0f, 60.0f}, TextManager::Get("Hero/Owned"), 34, kMuted,
         engine::TextAnchor::MiddleLeft);
    page_.heroHasCountText = Text(lobby_names::kHeroHasCount, panel, {-230.0f, 260.0f}, {150.0f, 60.0f}, "",
                                  38, kAccent, engine::TextAnchor::MiddleLeft);
    Plain(lobby_names::kHeroUse, panel, {-10.0f, 260.0f}, {200.0f, 70.0f}, "Hero/Button/Use",
          [page] { page->ClickHeroUse(); });
    Plain(
        lobby_names::kHeroUnUse, panel, {200.0f, 260.0f}, {200.0f, 70.0f}, "Hero/Button/UnUse",
        [page] { page->ClickHeroUnUse(); }, kPanelLight);
    // Owned heroes, then those not owned yet.
    page_.heroHasList =
        ScrolledGrid<HeroList>(lobby_names::kHeroHasList, panel, {0.0f, -20.0f}, {1040.0f, 480.0f},
                               HeroPageTemplates::kHero, {180.0f, 230.0f}, 5);
    Flags(page_.heroHasList.get(), values_.heroHasRow);
    Text("NoHasLabel", panel, {0.0f, -300.0f}, {1000.0f, 50.0f}, TextManager::Get("Hero/NotOwned"), 32,
         kMuted);
    // This view spans y -640 to -340, between the label at -300 and the panel's lower edge at
    // -650. The owned list above spans -260 to 220, so making either taller means moving the label
    // and the other list too.
    page_.heroNoHasList =
        ScrolledGrid<HeroList>(lobby_names::kHeroNoHasList, panel, {0.0f, -490.0f}, {1040.0f, 300.0f},
                               HeroPageTemplates::kHero, {180.0f, 230.0f}, 5);
    Flags(page_.heroNoHasList.get(), values_.heroNoHasRow);
    // Last, so the options overlay lies over the grids.
    SortOverlay(panel);
}

// Creates two things: a small display of the chosen sort option that acts as a button, and a
// hidden overlay with the list of options. Both use the same row template, and both are handed to
// the page.
void HeroPageBuilder::SortOverlay(engine::GameObject* panel) {
    MainPageHero* page = &page_;
    engine::GameObject* sortBox = Box(lobby_names::kSortButton, panel, {395.0f, 275.0f}, {260.0f, 100.0f});
    sortBox->AddComponent<engine::Image>()->SetColor(kPanelLight);
    // The box and the display inside it call the same handler, so a tap on the margin around the
    // display opens the options as well.
    sortBox->AddComponent<engine::Button>()->onClick().AddListener([page] { page->ClickSortItem(); });
    engine::GameObject* display = engine::Templates::Instantiate(HeroPageTemplates::kSort, sortBox);
    display->rectTransform()->SetAnchoredPosition({0.0f, -4.0f});
    // Shrinks the 420 x 150 template row to about 260 x 93, which fits the 260 x 100 box. A change
    // to the template's size needs a new scale here.
    display->transform()->SetLocalScale({0.62f, 0.62f, 1.0f});
    display->SetName("SortDisplay");
    // The display shows the option; its own taps open the options (the toggles still act on it).
    display->GetComponent<engine::Button>()->onClick().RemoveAllListeners();
    display->GetComponent<engine::Button>()->onClick().AddListener([page] { page->ClickSortItem(); });
    page_.sortItem = display->GetComponent<HeroSortListItem>();
    // The options overlay, under the display.
    engine::GameObject* overlay = Box(lobby_names::kSortOverlay, panel, {395.0f, -120.0f}, {460.0f, 840.0f});
    overlay->AddComponent<engine::Image>()->SetColor({0.05f, 0.07f, 0.12f, 0.97f});
    auto* menu = overlay->AddComponent<OverlayObject>();
    menu->offset = {-100.0f, -440.0f};
    page_.sortListObj = menu;
    // Without a manager instance the overlay is simply not registered there; the rest of it is
    // still built and stored on the page.
    if (OverlayObjectManager* overlays = OverlayObjectManager::Instance())
        overlays->overlayObjs.emplace_back(menu);
    engine::GameObject* rows = Box("Options", overlay, {0.0f, 0.0f}, {440.0f, 820.0f});
    page_.sortList = GridList<HeroSortList>(rows, HeroPageTemplates::kSort, {420.0f, 150.0f}, {0.0f, 12.0f},
                                            engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    // The loop variable is a copy, and each entry gets its own shared object made from it, so
    // replacing a value in an entry leaves the defaults alone. Entries are appended without
    // clearing, so a second call for the same page would list the options twice.
    for (HeroSortListData option : HeroSort::DefaultOptions())
        page_.currentSortDatas.push_back(std::make_shared<HeroSortListData>(option));
    // Starts hidden; the listeners above leave opening it to the page's ClickSortItem.
    overlay->SetActive(false);
}

// The panel is left active and stored as spiritObj; choosing between it and the heroes panel is
// not done here. The upper part lists the spirits, and everything below it shows the selected one.
void HeroPageBuilder::Spirits() {
    MainPageHero* page = &page_;
    engine::GameObject* panel = PanelBox("SpiritPanel", object_);
    page_.spiritObj = panel;
    page_.spiritCountText = Text("SpiritCount", panel, {380.0f, 600.0f}, {240.0f, 50.0f}, "", 34, kAccent,
                                 engine::TextAnchor::MiddleRight);
    Text("SpiritsLabel", panel, {-330.0f, 600.0f}, {360.0f, 50.0f}, TextManager::Get("Hero/Tab/Spirit"), 34,
         kMuted, engine::TextAnchor::MiddleLeft);
    engine::GameObject* list = Box(lobby_names::kSpiritList, panel, {0.0f, 440.0f}, {1020.0f, 250.0f});
    // This row does not scroll. Four cells take 4 * 200 + 3 * 16 = 848 of the 1020 width, and a
    // fifth would bring it to 1064.
    page_.spiritList = GridList<SpiritList>(list, HeroPageTemplates::kSpirit, {200.0f, 240.0f}, {16.0f, 0.0f},
                                            engine::GridLayoutGroup::Constraint::FixedRowCount, 1,
                                            engine::TextAnchor::MiddleLeft);
    // Set by hand because Flags takes a HeroList and sets a large-frame flag, where this list has
    // a level-number flag instead.
    page_.spiritList->hasRowFlags = true;
    page_.spiritList->rowBodyImage = values_.spiritListRow.isBodyImage;
    page_.spiritList->rowOnlyLevelNum = values_.spiritListRow.isOnlyLevelNum;
    // The selected spirit.
    engine::Image* stage = Panel("SpiritStage", panel, {-260.0f, 90.0f}, {460.0f, 400.0f}, kPanelLight);
    // The stage is a backdrop, so it must not catch taps meant for something else.
    stage->SetRaycastTarget(false);
    engine::GameObject* skeleton = Box("Skeleton", stage->gameObject(), {0.0f, -20.0f}, {300.0f, 340.0f});
    // The skeleton component is created without any skeleton data; it stays that way until a
    // spirit is assigned to it.
    page_.currentSpiritSkeleton = skeleton->AddComponent<engine::SkeletonGraphic>();
    page_.spiritNameText = Text("SpiritName", panel, {250.0f, 250.0f}, {480.0f, 70.0f}, "", 48);
    page_.spiritLevelText = Text("SpiritLevel", panel, {250.0f, 190.0f}, {480.0f, 50.0f}, "", 38, kAccent);
    page_.spiritLevelupButton = Price(lobby_names::kSpiritLevelup, panel, {250.0f, 70.0f}, {400.0f, 130.0f},
                                      "Spirit/Button/Levelup", page, &MainPageHero::ClickSpiritLevelup);
    page_.spiritEquipButton = Plain(lobby_names::kSpiritEquip, panel, {250.0f, -60.0f}, {400.0f, 90.0f},
                                    "Spirit/Button/Equip", [page] { page->ClickSpiritEquip(); });
    // Artifact slots and their settings.
    Text("ArtifactsLabel", panel, {-260.0f, -175.0f}, {460.0f, 44.0f}, TextManager::Get("Spirit/Artifacts"),
         30, kMuted);
    // The two slots are fixed views rather than list rows, so they are built directly. Passing
    // false leaves out the description and the list of lines.
    ArtifactListItem* slot1 = HeroPageTemplates::ArtifactView(lobby_names::kSpiritArtifact1, panel,
                                                              {-375.0f, -300.0f}, {200.0f, 200.0f}, false);
    ArtifactListItem* slot2 = HeroPageTemplates::ArtifactView(lobby_names::kSpiritArtifact2, panel,
                                                              {-145.0f, -300.0f}, {200.0f, 200.0f}, false);
    // ArtifactView adds a background image but no button, so the tap handling is attached here.
    slot1->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
        [page] { page->ClickSpiritArtifact1(); });
    slot2->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
        [page] { page->ClickSpiritArtifact2(); });
    page_.currentArtifactItem1 = slot1;
    page_.currentArtifactItem2 = slot2;
    page_.spiritArtifactSettingButton = Plain(
        lobby_names::kSpiritArtifactSetting, panel, {250.0f, -250.0f}, {400.0f, 80.0f},
        "Spirit/Button/Artifact", [page] { page->ClickSpiritArtifactSetting(); }, kPanelLight);
    page_.spiritSkillSettingButton = Plain(
        lobby_names::kSpiritSkillSetting, panel, {250.0f, -345.0f}, {400.0f, 80.0f}, "Spirit/Button/Skill",
        [page] { page->ClickSpiritSkillSetting(); }, kPanelLight);
    // Skill slots.
    Text("SkillsLabel", panel, {-260.0f, -430.0f}, {460.0f, 44.0f}, TextManager::Get("Spirit/Skills"), 30,
         kMuted);
    // The centres are 170 apart and a view is 150 wide, which leaves gaps of 20.
    const float skillX[] = {-430.0f, -260.0f, -90.0f};
    // The index ties together the object name, the position and the page field: 0 is the active
    // skill, 1 and 2 are the passive ones. Reordering kSpiritSkills or skillX alone would break
    // that match.
    for (int i = 0; i < 3; ++i) {
        SpiritAttackListItem* skill =
            HeroPageTemplates::SkillView(lobby_names::kSpiritSkills[i], panel, {skillX[i], -540.0f}, 150.0f);
        // Replaces the default that SkillView sets with the configured value.
        skill->showSelectDuration = values_.showSelectDuration;
        (i == 0   ? page_.currentActiveItem
         : i == 1 ? page_.currentPassiveItem1
                  : page_.currentPassiveItem2) = skill;
    }
    Plain(
        lobby_names::kArtifactSmelt, panel, {250.0f, -540.0f}, {400.0f, 130.0f}, "Artifact/Button/Smelt",
        [page] { page->ClickArtifactSmelt(); }, kAccent);
}

// Builds a frame shared by the four tabs (tab strip, close button, artifact list) and one part per
// tab. The parts occupy the same rectangle and none is switched off here, so the page has to show
// one and hide the others when a tab is chosen.
void HeroPageBuilder::Smelt() {
    MainPageHero* page = &page_;
    engine::GameObject* panel = PanelBox(lobby_names::kSmeltPanel, object_);
    // PanelBox has already added the image, so its colour is replaced rather than a second image
    // added.
    panel->GetComponent<engine::Image>()->SetColor({0.1f, 0.12f, 0.2f, 1.0f});
    page_.artifactSmeltObj = panel;
    page_.artifactproduceArrowSpeed = values_.artifactproduceArrowSpeed;
    page_.artifactProduceArrorStrs = values_.artifactProduceArrowTexts;
    // The label order must match ArtifactSmeltTab, because the callback casts the tab's index
    // straight to that enum.
    TabButtons* tabs = Tabs(lobby_names::kSmeltTabs, panel, {-60.0f, 590.0f}, {900.0f, 90.0f},
                            {TextManager::Get("Artifact/Tab/Main"), TextManager::Get("Artifact/Tab/Produce"),
                             TextManager::Get("Artifact/Tab/Poten"), TextManager::Get("Artifact/Tab/Break")});
    tabs->SetEventCallback([page](int idx) {
        const ArtifactSmeltTab tab = static_cast<ArtifactSmeltTab>(idx);
        // Whatever is not Main, Produce or Poten falls through to Break, so a fifth tab would act
        // as Break until it gets a branch of its own.
        if (tab == ArtifactSmeltTab::Main)
            page->ClickArtifactSmeltMain();
        else if (tab == ArtifactSmeltTab::Produce)
            page->ClickArtifactSmeltProduce();
        else if (tab == ArtifactSmeltTab::Poten)
            page->ClickArtifactSmeltPoten();
        else
            page->ClickArtifactSmeltBreak();
    });
    page_.artifactSmeltTabButtons = tabs;
    Button(
        lobby_names::kSmeltClose, panel, {470.0f, 590.0f}, {90.0f, 90.0f}, "x",
        [page] { page->ClickCloseArtifactSmelt(); }, kPanelLight, 44);
    Text("ListLabel", panel, {-300.0f, 515.0f}, {400.0f, 50.0f}, TextManager::Get("Artifact/Owned"), 30,
         kMuted, engine::TextAnchor::MiddleLeft);
    page_.artifactCountText = Text("ArtifactCount", panel, {-60.0f, 515.0f}, {120.0f, 50.0f}, "", 34, kAccent,
                                   engine::TextAnchor::MiddleLeft);
    // The list belongs to the panel and not to a part, so it stays in place while the parts are
    // switched. It reaches down to y -20 and the parts begin at -40, so its height cannot grow by
    // more than 20 without overlap.
    page_.artifactSmeltList =
        ScrolledGrid<ArtifactList>(lobby_names::kSmeltList, panel, {0.0f, 230.0f}, {1040.0f, 500.0f},
                                   HeroPageTemplates::kArtifact, {190.0f, 230.0f}, 5);
    engine::GameObject* main = Box("SmeltMainPart", panel, {0.0f, -330.0f}, {1040.0f, 580.0f});
    Text("Hint", main, {0.0f, 0.0f}, {960.0f, 200.0f}, TextManager::Get("Artifact/Main/Desc"), 36, kMuted);
    page_.artifactSmeltMainObj = main;
    engine::GameObject* produce = Box("SmeltProducePart", panel, {0.0f, -330.0f}, {1040.0f, 580.0f});
    SmeltProduce(produce);
    page_.artifactSmeltProduceObj = produce;
    engine::GameObject* poten = Box("SmeltPotenPart", panel, {0.0f, -330.0f}, {1040.0f, 580.0f});
    SmeltPoten(poten);
    page_.artifactSmeltPotenObj = poten;
    engine::GameObject* breakPart = Box("SmeltBreakPart", panel, {0.0f, -330.0f}, {1040.0f, 580.0f});
    SmeltBreak(breakPart);
    page_.artifactSmeltBreakObj = breakPart;
    // Hidden once complete; the smelt button on the spirits panel leads to the page's
    // ClickArtifactSmelt.
    panel->SetActive(false);
}

// Reads from left to right: the material, an arrow, the result, with a progress gauge under the
// material. The work button below hands the action to the page.
void HeroPageBuilder::SmeltProduce(engine::GameObject* part) {
    MainPageHero* page = &page_;
    Text("Desc", part, {0.0f, 250.0f}, {1000.0f, 60.0f}, TextManager::Get("Artifact/Produce/Desc"), 30,
         kMuted);
    // The material slot gets a button so that a tap reaches the page. The result on the right gets
    // none and is for display.
    ArtifactListItem* material = HeroPageTemplates::ArtifactView(lobby_names::kProduceMaterial, part,
                                                                 {-300.0f, 60.0f}, {240.0f, 240.0f}, false);
    material->gameObject()->AddComponent<engine::Button>()->onClick().AddListener(
        [page] { page->ClickArtifactProduceResourceItem(); });
    page_.artifactProduceResourceItem = material;
    // Starts empty. The texts for it and their speed are the values Smelt copied to the page.
    page_.artifactProduceArrowText = Text("Arrow", part, {0.0f, 60.0f}, {260.0f, 90.0f}, "", 64, kAccent);
    page_.aritfactProduceResultItem =
        HeroPageTemplates::ArtifactView("ProduceResult", part, {300.0f, 60.0f}, {240.0f, 240.0f}, false);
    engine::GameObject* gauge = Box("Gauge", part, {-300.0f, -100.0f}, {240.0f, 40.0f});
    engine::Image* fill = Bar("Progress", gauge, {0.0f, 0.0f}, {240.0f, 36.0f}, kGood);
    page_.artifactProduceResourceProgressImage = fill;
    // The text goes under the fill's parent, not the fill, so it does not depend on the fill's own
    // object. Being created after the fill, it also draws over it.
    page_.artifactProduceResourceProgressText =
        Text("ProgressText", fill->gameObject()->parent(), {0.0f, 0.0f}, {240.0f, 36.0f}, "", 26);
    // The enclosing box is stored too, so the page can show or hide the whole gauge through one
    // object.
    page_.artifactProduceGaugeObj = gauge;
    page_.artifactProduceWorkButton = Plain(
        lobby_names::kProduceWork, part, {0.0f, -210.0f}, {440.0f, 120.0f}, "Artifact/Produce/Button",
        [page] { page->ClickArtifactSmeltProduceWork(); }, kAccent);
}

// The lines sit in a plain grid without scrolling: three of them take 3 * 70 + 2 * 10 = 230 of the
// 300 height.
void HeroPageBuilder::SmeltPoten(engine::GameObject* part) {
    MainPageHero* page = &page_;
    Text("Desc", part, {0.0f, 250.0f}, {1000.0f, 60.0f}, TextManager::Get("Artifact/Poten/Desc"), 30, kMuted);
    engine::GameObject* lines = Box(lobby_names::kPotenList, part, {0.0f, 60.0f}, {920.0f, 300.0f});
    page_.artifactSmeltPotenList =
        GridList<ArtifactPotenList>(lines, HeroPageTemplates::kPoten, {900.0f, 70.0f}, {0.0f, 10.0f},
                                    engine::GridLayoutGroup::Constraint::FixedColumnCount, 1);
    page_.artifactSmeltPotenButton =
        Price(lobby_names::kPotenReset, part, {0.0f, -200.0f}, {440.0f, 140.0f}, "Artifact/Poten/Button",
              page, &MainPageHero::ClickArtifactSmeltPotenReset, kAccent);
}

// Both texts start empty and are stored for the page, which supplies the current selection and the
// resulting amount.
void HeroPageBuilder::SmeltBreak(engine::GameObject* part) {
    MainPageHero* page = &page_;
    page_.artifactSmeltBreakCurrentText = Text("Current", part, {0.0f, 200.0f}, {1000.0f, 70.0f}, "", 38);
    Text("ResultLabel", part, {-120.0f, 60.0f}, {400.0f, 80.0f},
         TextManager::Get("Artifact/Decomposition/Result"), 36, kMuted, engine::TextAnchor::MiddleRight);
    Picture("Powder", part, {150.0f, 60.0f}, {80.0f, 80.0f}, "Graphic/Currency/Icon_Item_Artifact_Powder");
    // Left-aligned so that the number starts right at the icon: the icon ends at 150 + 40 = 190
    // and this text begins at 280 - 90 = 190, whatever the number of digits.
    page_.artifactSmeltBreakResultText = Text("Result", part, {280.0f, 60.0f}, {180.0f, 80.0f}, "", 48,
                                              kAccent, engine::TextAnchor::MiddleLeft);
    page_.artifactSmeltBreakButton = Plain(
        lobby_names::kBreakWork, part, {0.0f, -160.0f}, {440.0f, 120.0f}, "Artifact/Decomposition/Button",
        [page] { page->ClickArtifactSmeltBreakWork(); }, {0.75f, 0.3f, 0.3f, 1.0f});
}
