// The board's touch input on the Battle scene, driven by a scripted pointer: what a press takes, when a
// press becomes a drag (distance, real-time hold, touch count), the hovered drop cell, the release's sell,
// drop or tap with the drop rules and the tutorial's gates, and the sale's silver and equipment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/flow/MergeManager.h"
#include "battle/flow/MergeObj.h"
#include "battle/flow/Tile.h"
#include "battle/flow/Tooltip.h"
#include "battle/flow/TooltipHero.h"
#include "battle/units/Effect.h"
#include "core/FakeCoreLinks.h"
#include "data/player/MissionData.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/ui/UiTestKit.h"

namespace {

using engine::Vector2;
using flow_test::BattleSceneFixture;

// Each test starts in stage 1-1 with the deploy rows cleared and acts on the board through screen
// points. Those points come from the battle camera, so the view has to be at rest before one is
// worked out; an earlier point would land on another cell.
class MergeManagerTest : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        SetRatingChance(0);  // merges rise exactly one grade
        Enter(DungeonType::Stage, 1, 1);
        ASSERT_TRUE(battle->isInitialized) << battle->setUpError;
        Frames(90);  // the view settles in the deploy position
        ClearDeployRows();
        merge = battle->Merge;
        ASSERT_NE(merge, nullptr);
    }

    // Projects the cell's centre with the camera as it stands now and drops the depth, so a point
    // should be taken just before use and not kept across camera moves.
    Vector2 PointOf(const Node& cell) const {
        const engine::Vector3 p = battle->cam->WorldToScreenPoint(cell.worldPosition);
        return {p.x, p.y};
    }
    Node* FieldCell(int x, int y) { return Field().GetNode(x, y); }
    Node* BenchCell(int x, int y) { return Bench().GetNode(x, y); }
    Character* BenchHero(int x, int y, int id = 1001, int grade = 1) {
        return battle->DeployCharacter(std::make_shared<Character::Data>(id, 1, grade), *BenchCell(x, y),
                                       false);
    }
    void BenchItem(int x, int y, const BattleItem::Data& item) {
        battle->DeployBattleItem(item, *BenchCell(x, y));
    }
    static BattleItem::Data Sword() {
        return BattleItem::Data(*Equipment::Data::Find(EquipmentType::Sword, 1), false);
    }

    // The scripted finger: press, moves (a frame each), release.
    void Press(Vector2 at) {
        // The position is remembered because Release lifts the finger where it last was. The frame
        // after each input event lets the board react before the next one comes.
        finger = at;
        engine::Input::PointerDown(at);
        Frames(1);
    }
    void MoveTo(Vector2 at) {
        finger = at;
        engine::Input::PointerMove(at);
        Frames(1);
    }
    void Release() {
        engine::Input::PointerUp(finger);
        Frames(1);
    }
    // Makes a whole drag. The short step of 6 by 6 is about 8.5 long, well past the drag distance
    // of 1, so the piece is already in the hand when the finger jumps to the goal.
    void DragCells(const Node& from, Vector2 to) {
        Press(PointOf(from));
        MoveTo(PointOf(from) + Vector2{6.0f, 6.0f});
        MoveTo(to);
        Release();
    }
    Vector2 TrashPoint() { return kit.CenterOf(*screen->trashTransform.get()); }
    // (id, grade) on a cell; (0, 0) for none.
    static std::pair<int, int> At(const Node* cell) {
        const Character* unit = cell->character();
        return unit && unit->data() ? std::make_pair(unit->data()->id, unit->data()->grade)
                                    : std::make_pair(0, 0);
    }
    // Looks for a running effect whose object name contains the given text. References that are
    // gone and effects that are complete are passed over, so a mark that is fading from the list
    // does not count.
    bool TileHas(const Node* cell, const std::string& effect) {
        for (const auto& ref : cell->tile->currentEffects) {
            if (ref.get() && !ref.get()->isComplete &&
                ref.get()->gameObject()->name().find(effect) != std::string::npos)
                return true;
        }
        return false;
    }
    bool TooltipShown() { return screen->tooltip.get() && screen->tooltip->gameObject()->activeSelf(); }

    // Borrowed from the battle scene, so it has to be fetched again after a test leaves and enters
    // anew.
    MergeManager* merge = nullptr;
    Vector2 finger;
    testing_support::UiTestKit kit{world};
};

TEST_F(MergeManagerTest, APressTakesADraggableHeroOrABenchPieceAndOtherwiseLetsTheScreenScroll) {
    core_test::FakeCoreLinks links;
    Hero(2, 1);
    BenchHero(3, 1);
    BenchItem(4, 1, Sword());
    // The round places its own enemies, so the cell is searched for and not fixed. The loop runs
    // to the end and keeps the last enemy found.
    Node* enemyCell = nullptr;
    for (Node* cell : Field().nodeList())
        if (cell->character() && cell->character()->side == Character::Side::ENEMY)
            enemyCell = cell;
    ASSERT_NE(enemyCell, nullptr);
    struct Case {
        const char* what;
        Vector2 point;
        bool guide;
        bool taken;
        bool pressed;
    };
    const std::vector<Case> cases = {
        {"a hero on the field", PointOf(*FieldCell(2, 1)), false, true, true},
        {"a hero on the bench", PointOf(*BenchCell(3, 1)), false, true, true},
        {"an item on the bench", PointOf(*BenchCell(4, 1)), false, true, true},
        {"an empty field cell", PointOf(*FieldCell(5, 2)), false, false, false},
        {"an empty bench cell", PointOf(*BenchCell(6, 2)), false, false, false},
        {"an enemy", PointOf(*enemyCell), false, false, false},
        {"off both grids", Vector2{2.0f, 2.0f}, false, false, false},
        {"a cell the tutorial does not start from", PointOf(*FieldCell(2, 1)), true, true, false},
    };
    // In the tutorial case the press is on a hero, but "7_7" is the one allowed start. PointerDown
    // still reports it as taken, so the screen does not scroll, while isPress stays false and no
    // drag can follow.
    for (const Case& c : cases) {
        links.hasGuide = c.guide;
        links.startDragCells = c.guide ? std::vector<std::string>{"7_7"} : std::vector<std::string>{};
        // PointerDown is called directly and no release follows, so the flag is cleared by hand
        // before and after; otherwise one case would leak into the next.
        merge->isPress = false;
        // The pointer is moved and a frame run before the call, so that PointerDown sees this
        // case's position and not the last one's.
        engine::Input::PointerMove(c.point);
        Frames(1);
        EXPECT_EQ(merge->PointerDown(), c.taken) << c.what;
        EXPECT_EQ(merge->isPress, c.pressed) << c.what;
        if (!c.taken) {
            EXPECT_EQ(merge->currentDrag, nullptr) << c.what;
        }
        merge->isPress = false;
    }
}

// Both limits are strict: a move of exactly 1 or a hold of exactly 0.25 s does not start a drag,
// while 1.5 or 0.26 s does. A dragStartTime of 0 switches the hold rule off, so even 5 s changes
// nothing.
TEST_F(MergeManagerTest, OnlyMovementOrAHoldBeyondTheirLimitsStartsADrag) {
    Hero(2, 1);
    struct Case {
        const char* what;
        float dragStartTime;
        int touchIdx;
        Vector2 move;  // from the press
        float held;    // seconds of real time in one frame
        bool drags;
    };
    const std::vector<Case> cases = {
        {"still", 0.25f, 0, {0.0f, 0.0f}, 0.0f, false},
        {"exactly the distance", 0.25f, 0, {1.0f, 0.0f}, 0.0f, false},
        {"beyond the distance", 0.25f, 0, {1.5f, 0.0f}, 0.0f, true},
        {"held exactly the time", 0.25f, 0, {0.0f, 0.0f}, 0.25f, false},
        {"held beyond the time", 0.25f, 0, {0.0f, 0.0f}, 0.26f, true},
        {"the hold rule is off", 0.0f, 0, {0.0f, 0.0f}, 5.0f, false},
        {"too few touches follow nothing", 0.25f, 1, {80.0f, 0.0f}, 1.0f, false},
    };
    for (const Case& c : cases) {
        merge->dragStartTime = c.dragStartTime;
        // With touchIdx at 1 the single scripted finger is not enough, so neither a move of 80 nor
        // a hold of 1 s lifts the hero.
        merge->touchIdx = c.touchIdx;
        const Vector2 start = PointOf(*FieldCell(2, 1));
        Press(start);
        ASSERT_TRUE(merge->isPress) << c.what;
        engine::Input::PointerMove(start + c.move);
        // The hold is passed as one long step, so the whole time falls into a single frame; cases
        // without a hold use the normal step.
        world.Step(c.held > 0 ? c.held : engine::World::kFixedStep);
        EXPECT_EQ(merge->isDrag, c.drags) << c.what;
        // The pointer is followed in any case.
        EXPECT_EQ(merge->lastPosition, start + c.move) << c.what;
        finger = start + c.move;
        Release();
        EXPECT_EQ(At(FieldCell(2, 1)), std::make_pair(1001, 1)) << c.what;
        // A release without a drag is a tap and opens the tooltip, so it is closed before the next
        // press.
        screen->CloseTooltip();
    }
}

TEST_F(MergeManagerTest, TheDropCellIsTheLastAcceptableCellPassedOver) {
    Hero(2, 1);
    BenchItem(5, 1, Sword());
    Press(PointOf(*FieldCell(2, 1)));
    MoveTo(PointOf(*FieldCell(2, 1)) + Vector2{6.0f, 0.0f});
    ASSERT_TRUE(merge->isDrag);
    MoveTo(PointOf(*FieldCell(4, 2)));
    EXPECT_EQ(merge->currentTarget, FieldCell(4, 2));
    EXPECT_TRUE(TileHas(FieldCell(4, 2), merge->overTilePath));
    // A cell with a lying item does not take a hero; off the board nothing is hovered: the target stays.
    MoveTo(PointOf(*BenchCell(5, 1)));
    EXPECT_EQ(merge->currentTarget, FieldCell(4, 2));
    // The mark and the target are separate: over a refusing cell the mark goes out, while the
    // target stays where a release would drop the hero.
    EXPECT_FALSE(TileHas(FieldCell(4, 2), merge->overTilePath));
    MoveTo({3.0f, 3.0f});
    EXPECT_EQ(merge->currentTarget, FieldCell(4, 2));
    // The sell area is no cell.
    MoveTo(TrashPoint());
    EXPECT_TRUE(merge->isOverTrash);
    EXPECT_EQ(merge->currentTarget, FieldCell(4, 2));
    // The target is set again and then cleared by passing over the hero's own cell. That is the
    // way to call a drag off, and the release then puts the hero back at (2, 1).
    MoveTo(PointOf(*FieldCell(4, 2)));
    MoveTo(PointOf(*FieldCell(2, 1)));
    EXPECT_EQ(merge->currentTarget, nullptr);
    Release();
    EXPECT_EQ(At(FieldCell(2, 1)), std::make_pair(1001, 1));
    EXPECT_EQ(At(FieldCell(4, 2)), std::make_pair(0, 0));

    // Passing over a refusing cell, then off the board, drops on the last acceptable one.
    DragCells(*FieldCell(2, 1), PointOf(*FieldCell(3, 3)));
    Press(PointOf(*FieldCell(3, 3)));
    MoveTo(PointOf(*FieldCell(3, 3)) + Vector2{6.0f, 0.0f});
    // (6, 1) accepts the hero and becomes the target; the bench cell with the sword and the point
    // off the board leave it so. The release therefore drops there, although the finger is
    // elsewhere.
    MoveTo(PointOf(*FieldCell(6, 1)));
    MoveTo(PointOf(*BenchCell(5, 1)));
    MoveTo({3.0f, 3.0f});
    Release();
    EXPECT_EQ(At(FieldCell(6, 1)), std::make_pair(1001, 1));
    EXPECT_EQ(At(FieldCell(3, 3)), std::make_pair(0, 0));
    EXPECT_FALSE(TileHas(FieldCell(6, 1), merge->overTilePath));
}

// Each case sets up an origin and a target, makes one drag and compares what stands on both cells.
// The pairs are (id, grade), with (0, 0) for an empty cell and an id of -1 for the doppelganger.
TEST_F(MergeManagerTest, AReleaseSellsDropsOrTapsAndTheDropRulesRunInOrder) {
    core_test::FakeCoreLinks links;
    struct Case {
        const char* what;
        bool guide;
        std::vector<std::string> finishCells;
        bool dopplegangerInHand;    // the dragged hero is the doppelganger
        bool dopplegangerOnTarget;  // the target holds the doppelganger
        bool fromBench;
        int targetHero;  // id of a grade-1 hero on the target, 0 for none
        bool toBench;
        bool toNothing;              // released back over the origin
        std::pair<int, int> origin;  // after the release
        std::pair<int, int> target;
        bool waitingItemPlaced;
    };
    const std::vector<Case> cases = {
        {"onto an empty cell", false, {}, false, false, false, 0, false, false, {0, 0}, {1001, 1}, true},
        {"onto a different hero: a swap",
         false,
         {},
         false,
         false,
         false,
         1002,
         false,
         false,
         {1002, 1},
         {1001, 1},
         true},
        {"onto an equal hero: a merge",
         false,
         {},
         false,
         false,
         false,
         1001,
         false,
         false,
         {0, 0},
         {1001, 2},
         true},
        {"back over the origin", false, {}, false, false, false, 0, false, true, {1001, 1}, {0, 0}, true},
        {"the doppelganger onto the bench",
         false,
         {},
         true,
         false,
         false,
         0,
         true,
         false,
         {-1, 1},
         {0, 0},
         false},
        {"a bench hero onto the doppelganger",
         false,
         {},
         false,
         true,
         true,
         0,
         false,
         false,
         {1001, 1},
         {-1, 1},
         false},
        {"the tutorial, no target", true, {}, false, false, false, 0, false, true, {1001, 1}, {0, 0}, true},
        {"the tutorial refuses the target",
         true,
         {"7_7"},
         false,
         false,
         false,
         0,
         false,
         false,
         {1001, 1},
         {0, 0},
         false},
        {"the tutorial allows the target",
         true,
         {"4_2"},
         false,
         false,
         false,
         0,
         false,
         false,
         {0, 0},
         {1001, 1},
         true},
    };
    // The board and the waiting list are emptied for each case, since the checks read what is on
    // the two cells and whether the list is empty.
    for (const Case& c : cases) {
        ClearDeployRows();
        battle->waitBattleItem.clear();
        links.hasGuide = c.guide;
        links.finishDragCells = c.finishCells;
        // The origin is column 2, row 1 on either grid. The field target is (4, 2), the cell the
        // tutorial case names as "4_2".
        Node* origin = c.fromBench ? BenchCell(2, 1) : FieldCell(2, 1);
        Node* target = c.toBench ? BenchCell(4, 1) : FieldCell(4, 2);
        Character* dragged = c.fromBench ? BenchHero(2, 1) : Hero(2, 1);
        // The doppelganger is known by its resName, so an ordinary hero becomes one by taking that
        // name.
        if (c.dopplegangerInHand)
            dragged->data()->resName = battle->DoppleName();
        if (c.targetHero)
            battle->DeployCharacter(std::make_shared<Character::Data>(c.targetHero, 1, 1), *target, false);
        if (c.dopplegangerOnTarget) {
            Character* dopple = Hero(4, 2, 1003);
            dopple->data()->resName = battle->DoppleName();
        }
        // The waiting sword shows how far the release got. It is placed after a finished drop and
        // also after a return to the origin, but stays waiting when the doppelganger rule or the
        // tutorial refuses the target.
        battle->waitBattleItem.push_back(Sword());
        DragCells(*origin, c.toNothing ? PointOf(*origin) : PointOf(*target));
        // Reports -1 in place of the id for the doppelganger, because its id alone would look like
        // that of a common hero.
        auto look = [&](const Node* cell) {
            std::pair<int, int> seen = At(cell);
            if (cell->character() && cell->character()->data()->resName == battle->DoppleName())
                seen.first = -1;
            return seen;
        };
        EXPECT_EQ(look(origin), c.origin) << c.what;
        EXPECT_EQ(look(target), c.target) << c.what;
        EXPECT_EQ(battle->waitBattleItem.empty(), c.waitingItemPlaced) << c.what;
        // Every release empties the hand and lifts the marks.
        EXPECT_FALSE(merge->isPress || merge->isDrag || merge->isOverTrash) << c.what;
        EXPECT_EQ(merge->dragCharacterData, nullptr) << c.what;
        EXPECT_FALSE(screen->trashShown) << c.what;
        EXPECT_FALSE(merge->mergeObj->gameObject()->activeSelf()) << c.what;
        for (Node* cell : Field().nodeList())
            EXPECT_FALSE(TileHas(cell, merge->mergeFocusPath) || TileHas(cell, merge->overTilePath))
                << c.what;
        screen->CloseTooltip();
    }
}

// The two tutorial cases differ only in where the sword is let go. Over the hero's cell the target
// is refused and the waiting item stays; over its own cell there is no target, so the gate is not
// applied and the release runs on, as it does after a plain refusal.
TEST_F(MergeManagerTest, AnItemGoesOnAHeroOrBackAndTheTutorialGatesItOnlyWithATarget) {
    core_test::FakeCoreLinks links;
    enum class To { Hero, EmptyField, Origin };
    struct Case {
        const char* what;
        bool guide;
        std::vector<std::string> finishCells;
        To to;
        bool itemBack;
        bool waitingItemPlaced;
    };
    const std::vector<Case> cases = {
        {"onto a hero", false, {}, To::Hero, false, true},
        {"onto an empty field cell: refused", false, {}, To::EmptyField, true, true},
        {"the tutorial refuses the hero's cell", true, {"7_7"}, To::Hero, true, false},
        {"the tutorial with no target", true, {"7_7"}, To::Origin, true, true},
    };
    for (const Case& c : cases) {
        ClearDeployRows();
        battle->waitBattleItem.clear();
        links.hasGuide = c.guide;
        links.finishDragCells = c.finishCells;
        Character* hero = Hero(3, 2);
        BenchItem(2, 1, Sword());
        battle->waitBattleItem.push_back(Sword());
        const Vector2 to = c.to == To::Hero         ? PointOf(*FieldCell(3, 2))
                           : c.to == To::EmptyField ? PointOf(*FieldCell(5, 2))
                                                    : PointOf(*BenchCell(2, 1));
        DragCells(*BenchCell(2, 1), to);
        // The sword has to be in exactly one place: still on the bench, or as the hero's single
        // piece of equipment.
        EXPECT_EQ(BenchCell(2, 1)->battleItem != nullptr, c.itemBack) << c.what;
        EXPECT_EQ(hero->data()->equipments.size(), c.itemBack ? 0u : 1u) << c.what;
        EXPECT_EQ(battle->waitBattleItem.empty(), c.waitingItemPlaced) << c.what;
    }
}

TEST_F(MergeManagerTest, ASaleOverTheSellAreaPaysTheGradesValueAndReturnsTheEquipment) {
    core_test::FakeCoreLinks links;
    // The fight is entered again with a spirit, whose buffs the cases change. The view has to
    // settle once more, and the merge pointer is taken from the new scene.
    Leave();
    EnterWithSpirit({});
    Frames(90);
    ClearDeployRows();
    merge = battle->Merge;
    struct Case {
        const char* what;
        int grade;
        float buffRate;  // of the spirit's Throw_HeroRating1_Silver1; below 0 for none
        bool guide;      // the tutorial runs
        MissionType mission;
        int step;
        int extra;  // silver beyond the grade's value
        bool equipmentBack;
        int guideSteps;
    };
    // The extra silver needs a grade 1 hero, a buff that rolls and no tutorial. So grade 1 with a
    // rate of 100 pays the grade's value plus 1, while grade 2 with the same buff pays just its
    // value.
    const std::vector<Case> cases = {
        {"grade 1 without the buff", 1, -1.0f, false, MissionType::None, 0, 0, true, 0},
        {"grade 1 with a certain buff", 1, 100.0f, false, MissionType::None, 0, 1, true, 0},
        {"grade 1 with a buff that never rolls", 1, 0.0f, false, MissionType::None, 0, 0, true, 0},
        {"grade 2 with a certain buff", 2, 100.0f, false, MissionType::None, 0, 0, true, 0},
        {"during the tutorial the buff does not roll", 1, 100.0f, true, MissionType::Dungeon_Clear_1, 3, 0,
         true, 0},
        {"the tutorial's selling step keeps the items", 1, 100.0f, true, MissionType::Dungeon_Clear_1, 12, 0,
         false, 1},
    };
    for (const Case& c : cases) {
        ClearDeployRows();
        battle->spirit->artifactBuffs.clear();
        // A negative rate means no buff at all, which differs from a rate of 0, where the buff is
        // present but its roll fails.
        if (c.buffRate >= 0) {
            BuffInfo buff;
            buff.buff_type = BuffType::Throw_HeroRating1_Silver1;
            buff.buff_rate = c.buffRate;
            battle->spirit->artifactBuffs.push_back(buff);
        }
        links.hasGuide = c.guide;
        links.guideMission = c.mission;
        links.guideStep = c.step;
        links.guideNextSteps = 0;
        // The skip flag is set opposite to the guide, so the mission data and the links agree on
        // whether the tutorial runs.
        store.GetTable<MissionData>()->isSkipGuide = !c.guide;
        Character* hero = Hero(2, 1, 1001, 1, c.grade);
        hero->data()->AddEquipment(*Equipment::Data::Find(EquipmentType::Sword, 1));
        const int silver = battle->hasSilver.Value();
        // The returned sword may land on the bench or in the waiting list, so both are counted
        // before and after the sale, and the sum is compared.
        const size_t benchItems = battle->waitBattleItem.size();
        int itemsBefore = 0;
        for (Node* cell : Bench().nodeList())
            itemsBefore += cell->battleItem != nullptr;
        Press(PointOf(*FieldCell(2, 1)));
        MoveTo(PointOf(*FieldCell(2, 1)) + Vector2{6.0f, 0.0f});
        EXPECT_TRUE(screen->trashShown) << c.what;
        MoveTo(TrashPoint());
        // The label shows the grade's value alone; the buff's extra silver is not announced before
        // the release.
        EXPECT_EQ(screen->trashText, TextManager::Get("Common/Battle/Unsummon/Silver") + " " +
                                         std::to_string(battle->GetTrashVal(c.grade)))
            << c.what;
        Release();
        EXPECT_EQ(battle->hasSilver.Value(), silver + battle->GetTrashVal(c.grade) + c.extra) << c.what;
        EXPECT_EQ(At(FieldCell(2, 1)), std::make_pair(0, 0)) << c.what;
        int itemsAfter = 0;
        for (Node* cell : Bench().nodeList())
            itemsAfter += cell->battleItem != nullptr;
        EXPECT_EQ(itemsAfter + static_cast<int>(battle->waitBattleItem.size()) -
                      (itemsBefore + static_cast<int>(benchItems)),
                  c.equipmentBack ? 1 : 0)
            << c.what;
        // Only the selling step, 12, moves the tutorial on, and by a single step. That case also
        // hands back no equipment, while step 3 leaves the sale's usual return as it is.
        EXPECT_EQ(links.guideNextSteps, c.guideSteps) << c.what;
        // The next press lifts another hero normally.
        Hero(3, 1);
        DragCells(*FieldCell(3, 1), PointOf(*FieldCell(3, 2)));
        EXPECT_EQ(At(FieldCell(3, 2)), std::make_pair(1001, 1)) << c.what;
        // Swords returned by one sale would fill the bench over the cases, so the bench and the
        // waiting list are emptied here.
        for (Node* cell : Bench().nodeList())
            cell->ClearBattleItem();
        battle->waitBattleItem.clear();
    }
}

// The drag itself starts as for any hero, but the sell area stays hidden and its place does not
// count as trash. The release therefore pays nothing and the doppelganger is still on its cell.
TEST_F(MergeManagerTest, TheDoppelgangerShowsNoSellAreaAndIsNeverSold) {
    Character* dopple = Hero(2, 1);
    dopple->data()->resName = battle->DoppleName();
    const int silver = battle->hasSilver.Value();
    Press(PointOf(*FieldCell(2, 1)));
    MoveTo(PointOf(*FieldCell(2, 1)) + Vector2{6.0f, 0.0f});
    EXPECT_FALSE(screen->trashShown);
    MoveTo(TrashPoint());
    EXPECT_FALSE(merge->isOverTrash);
    Release();
    EXPECT_EQ(battle->hasSilver.Value(), silver);
    EXPECT_NE(FieldCell(2, 1)->character(), nullptr);
}

TEST_F(MergeManagerTest, OnlyAReleaseOfATakenPressTapsTheCell) {
    core_test::FakeCoreLinks links;
    Hero(2, 1);
    Press(PointOf(*FieldCell(2, 1)));
    Release();
    EXPECT_TRUE(TooltipShown());
    // Closed here so that the checks below show whether a new tooltip was opened and not that this
    // one was left up.
    screen->CloseTooltip();

    // A release with no press of its own (as during a fight) leaves the last pressed cell alone.
    merge->PointerUp();
    EXPECT_FALSE(TooltipShown());
    // So does a release after a press the tutorial refused.
    links.hasGuide = true;
    // The hero stands on (2, 1), so a sole allowed start of "7_7" refuses the press, and the
    // release after it has no press to turn into a tap.
    links.startDragCells = {"7_7"};
    Press(PointOf(*FieldCell(2, 1)));
    Release();
    EXPECT_FALSE(TooltipShown());
    // During the tutorial's first dungeon a tap pops the hero and shows nothing.
    links.startDragCells.clear();
    // The start cells were cleared, so this press is taken again; it is the mission that keeps the
    // tooltip shut on the tap.
    links.guideMission = MissionType::Dungeon_Clear_1;
    Press(PointOf(*FieldCell(2, 1)));
    Release();
    EXPECT_FALSE(TooltipShown());
}

}  // namespace
