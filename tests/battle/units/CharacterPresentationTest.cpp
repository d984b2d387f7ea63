// How a unit looks on the board: facing and the mirrored art, the idle and move animations and the start
// notice that sets the state, sorting by depth, what Init shows, the skin, the size by grade and fades.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "battle/units/HPGaugeObject.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Side = Character::Side;
using State = Character::State;
using Direction = Character::Direction;

class PresentationTest : public FightTest {
protected:
    // A unit of the record built from its template, reset on a cell but not given a rebuild first.
    Character* Build(Character::DataPtr record, int x, int y) {
        engine::GameObject* object =
            engine::Templates::Instantiate(std::string(UnitTemplates::prePath) + record->GetPath());
        Character* unit = object->GetComponent<Character>();
        // The position has to be set before Init, since Init takes the sorting depth from it.
        Cell(x, y)->SetCharacter(unit);
        unit->SetPosition(Cell(x, y)->worldPosition);
        unit->SetData(record);
        unit->Init();
        return unit;
    }
    static float ScaleX(const Character& unit) { return unit.skeletonAnimation->skeleton()->scaleX(); }
    // Reads track 0 and needs an animation playing there; the result is not checked for null.
    static std::string Playing(const Character& unit) {
        return unit.skeletonAnimation->state()->GetCurrent(0)->animationName();
    }
};

TEST_F(PresentationTest, FacingMirrorsTheArtByTheWayItIsDrawn) {
    Character* unit = Hero(2, 2);
    // The horizontal scale is 1 when the wanted side matches the side the art is drawn facing, and
    // -1 when it differs. Art drawn to the left and set to Right gives -1, yet the reported facing
    // is still Right.
    struct Case {
        bool artFacesLeft;
        Direction set;
        float scaleX;
        Direction facing;
    } cases[] = {
        {false, Direction::Right, 1, Direction::Right},
        {false, Direction::Left, -1, Direction::Left},
        {true, Direction::Right, -1, Direction::Right},
        {true, Direction::Left, 1, Direction::Left},
    };
    for (const Case& c : cases) {
        // The flag is set before SetDirection, which works out the scale from it.
        unit->defaultDirectionLeft = c.artFacesLeft;
        unit->SetDirection(c.set);
        EXPECT_EQ(ScaleX(*unit), c.scaleX);
        EXPECT_EQ(unit->direction(), c.facing);
    }
    // The last case left the unit facing Left at scale 1, so any reaction to these three values
    // would show in one of the two checks.
    for (Direction ignored : {Direction::Up, Direction::Down, Direction::None}) {
        unit->SetDirection(ignored);
        EXPECT_EQ(unit->direction(), Direction::Left);
        EXPECT_EQ(ScaleX(*unit), 1);
    }
    Character bare;  // without a skeleton the facing is still kept
    bare.Left();
    EXPECT_EQ(bare.direction(), Direction::Left);
}

TEST_F(PresentationTest, RenderersSortAboveTheDepthInOrderAndTheBarTenAbove) {
    engine::GameObject* object = engine::GameObject::Create("unit");
    Character* unit = object->AddComponent<Character>();
    for (int i = 0; i < 3; ++i) {
        unit->rendererList.push_back(
            engine::GameObject::Create("part", object)->AddComponent<engine::SpriteRenderer>());
    }
    // The list is now part, null, part, part. Each order is depth + index + 1, so the null still
    // uses up 502 and the parts get 501, 503 and 504.
    unit->rendererList.insert(unit->rendererList.begin() + 1, nullptr);  // a missing one is skipped
    engine::GameObject* barObject = engine::GameObject::Create("bar", object);
    // The gauge sits on a child object and the unit is given no pointer to it, yet SetDepth must
    // reach it: 500 + 10 = 510.
    auto* gauge = barObject->AddComponent<HPGaugeObject>();
    unit->SetDepth(500);
    EXPECT_EQ(unit->depth, 500);
    EXPECT_EQ(unit->rendererList[0]->sortingOrder(), 501);
    EXPECT_EQ(unit->rendererList[2]->sortingOrder(), 503);
    EXPECT_EQ(unit->rendererList[3]->sortingOrder(), 504);
    EXPECT_EQ(gauge->currentDepth, 510);
}

TEST_F(PresentationTest, IdleAndMovePlayTheirLoopsAndTheStartNoticeSetsTheState) {
    Character* unit = Hero(2, 2);
    EXPECT_EQ(unit->state, State::IDLE);
    EXPECT_EQ(Playing(*unit), "idle");
    unit->Move();
    EXPECT_EQ(unit->state, State::MOVE);
    EXPECT_EQ(Playing(*unit), "move");
    EXPECT_TRUE(unit->skeletonAnimation->state()->GetCurrent(0)->loop());
    EXPECT_EQ(unit->skeletonAnimation->timeScale(), 1);  // the move's start notice sets 1 again

    unit->state = State::ATTACK;
    unit->SetAnimation("attack", false);  // any other animation leaves the state
    EXPECT_EQ(unit->state, State::ATTACK);
    // A scale other than 1 is set on purpose, so that the reset made by the idle start notice can
    // be seen. The notice arrives within SetAnimation, with no frame stepped.
    unit->skeletonAnimation->SetTimeScale(2);
    unit->SetAnimation("idle", true);  // the idle start notice makes it idle
    EXPECT_EQ(unit->state, State::IDLE);
    EXPECT_EQ(unit->skeletonAnimation->timeScale(), 1);

    // Starting the idle animation again would bring the scale back to 1, as above. Finding 3
    // afterwards proves that Idle returned without restarting it.
    unit->skeletonAnimation->SetTimeScale(3);
    unit->Idle();  // already idle: nothing changes
    EXPECT_EQ(unit->skeletonAnimation->timeScale(), 3);
}

TEST_F(PresentationTest, InitFacesRightStraightensShowsTheShadowAndSortsByItsPosition) {
    Character* unit = Hero(4, 2);
    // The unit is turned, tilted and stripped of its shadow first; a fresh one might already have
    // the expected values, and the checks would then prove nothing about Init.
    unit->Left();
    unit->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, 30));
    unit->shadow->gameObject()->SetActive(false);
    unit->Init();
    EXPECT_EQ(unit->direction(), Direction::Right);
    EXPECT_EQ(unit->transform()->localEulerAngles(), engine::Vector3());
    EXPECT_TRUE(unit->shadow->gameObject()->activeSelf());
    EXPECT_EQ(unit->depth, field.GetDepth(unit->position()));
    // The skeleton takes the first place above the depth, the same depth + 1 that the first
    // renderer in a list gets.
    EXPECT_EQ(unit->skeletonAnimation->sortingOrder(), unit->depth + 1);
}

TEST_F(PresentationTest, APlayerUnitPutsOnItsSkinOthersKeepTheirSkeletons) {
    auto record = std::make_shared<Character::Data>(heroId, 1, 1, Side::PLAYER);
    // Skin number 1 on this hero must come out as the skin "Levi_01".
    record->skinNum = 1;
    Character* hero = Build(record, 1, 1);
    EXPECT_EQ(hero->skeletonAnimation->skeleton()->skinName(), "Levi_01");

    // The template is copied by value, so renaming it leaves the registered "Levi" as it was. The
    // copy keeps the same look under another name.
    UnitTemplate doppleLook = *UnitTemplates::Find("Levi");
    doppleLook.name = "doppleganger";
    UnitTemplates::RegisterTemplate(doppleLook);
    auto dopple = std::make_shared<Character::Data>(heroId, 1, 1, Side::PLAYER);
    dopple->skinNum = 1;
    // This name is the one field that differs from the first record, which did get its skin, so
    // the name alone makes the unit keep the default.
    dopple->resName = "doppleganger";
    Character* copy = Build(dopple, 2, 1);
    EXPECT_EQ(copy->skeletonAnimation->skeleton()->skinName(), "default");

    auto enemy = Character::Data::RoundEnemy(enemyId, 1, {});
    // The skin number is set here too, to show that an enemy ignores it.
    enemy->skinNum = 1;
    Character* goblin = Build(enemy, 3, 1);
    EXPECT_EQ(goblin->skeletonAnimation->skeleton()->skinName(), "default");
}

TEST_F(PresentationTest, TheSkeletonIsSizedByGradeTimesTheRowsScale) {
    auto record = std::make_shared<Character::Data>(heroId, 1, 3, Side::PLAYER);
    record->scale = 2;
    Character* unit = Build(record, 1, 1);
    // Build does not rebuild the unit, so the size is requested here. Every axis of the grade 3
    // scale must come out doubled, for the record's scale of 2.
    unit->UpdateData(true);
    const engine::Vector3 grade = board.GetGradeScale(3);
    EXPECT_EQ(unit->skeletonAnimation->transform()->localScale(),
              engine::Vector3(grade.x * 2, grade.y * 2, grade.z * 2));
    // Guards the check above: if all grades had the same scale, a unit sized by the wrong grade
    // would still pass.
    EXPECT_GT(grade.x, board.GetGradeScale(1).x);
}

TEST_F(PresentationTest, HitsLandAtTheDamagePoint) {
    Character* unit = Hero(3, 3);
    EXPECT_EQ(unit->GetDamagePosition(), unit->position() + engine::Vector3(0, 0.6f, 0));
    // A unit with no template parts has no raised point to offer and falls back to its own
    // position.
    Character bare;
    bare.SetPosition(engine::Vector3(1, 2, 0));
    EXPECT_EQ(bare.GetDamagePosition(), engine::Vector3(1, 2, 0));
}

TEST_F(PresentationTest, FadesTurnTheAlphaAndTheUnitIsNotAliveMeanwhile) {
    Character* unit = Hero(3, 3);
    unit->FadeOut(0.25f);
    // The unit stops counting as alive as soon as the fade is started, before any frame has
    // changed the alpha.
    EXPECT_FALSE(unit->IsAlive());
    // Eight frames bring the alpha to about half, so the whole fade takes about sixteen. The nine
    // that follow make seventeen, one past the end, by which time the object is off and the
    // routine finished.
    Frames(8);
    EXPECT_NEAR(unit->skeletonColor.a, 0.5f, 0.02f);
    Frames(9);
    EXPECT_FALSE(unit->gameObject()->activeSelf());
    EXPECT_FALSE(unit->fadeRoutine.IsRunning());

    unit->FadeIn(0.25f);
    // The object is switched on at once, since it has to be visible to fade in, but it is neither
    // alive nor fighting until the alpha reaches 1.
    EXPECT_TRUE(unit->gameObject()->activeSelf());
    EXPECT_FALSE(unit->IsAlive());
    EXPECT_FALSE(unit->isBattle);
    Frames(17);
    EXPECT_TRUE(unit->IsAlive());
    EXPECT_EQ(unit->skeletonColor.a, 1);
    EXPECT_TRUE(unit->isBattle);  // fading in starts the fight
    EXPECT_TRUE(unit->updateRoutine.IsRunning());

    // With no duration there is nothing to divide the fade over; one frame is enough for the
    // object to be switched off.
    unit->FadeOut(0);
    Frames(1);
    EXPECT_FALSE(unit->gameObject()->activeSelf());
}

}  // namespace
