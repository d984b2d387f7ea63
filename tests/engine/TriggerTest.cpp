// Trigger colliders: enter, stay and exit between moving objects, checked once per frame; exits when a
// collider goes away; circle-box overlaps.
#include "engine/render/Collider2D.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Moves, destroys and combines colliders and records which trigger messages arrive. The component
// here writes enters and exits as text into a log supplied from outside and counts stays
// separately, so the log shows only changes. Listen attaches it to an object and connects it to
// the fixture's log; after that each frame run checks for overlaps once. The last test skips
// messages and asks the shapes directly.
struct TriggerLog : Component, ITriggerHandler2D {
    // Must be set before the first overlap, because the handlers use it unchecked; Listen does so
    // right after adding the component.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { log->push_back("enter " + other->name()); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override { log->push_back("exit " + other->name()); }
    int stays = 0;
};

class TriggerTest : public WorldTest {
protected:
    TriggerLog* Listen(GameObject* o) {
        auto* l = o->AddComponent<TriggerLog>();
        l->log = &log;
        return l;
    }
    // Another name for the base fixture's hookLog, not a second list.
    std::vector<std::string>& log = hookLog;
};

TEST_F(TriggerTest, EnterStayExitAsAnObjectMovesThrough) {
    GameObject* bullet = GameObject::Create("Bullet");
    bullet->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    TriggerLog* bulletLog = Listen(bullet);
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    target->transform()->SetPosition({3, 0, 0});
    // The bullet at 0 and the target spanning 2.5 to 3.5 are apart, so this frame sends nothing.
    Frames(1);

    // With radius 0.25 the bullet enters at step 5 (x = 2.5), stays at steps 6 and 7, and exits at
    // step 8, where its left edge is 3.75. The entering frame does not count as a stay.
    for (int step = 0; step <= 12; ++step) {  // 0.5 per frame from x = 0 to x = 6
        bullet->transform()->SetPosition({step * 0.5f, 0, 0});
        Frames(1);
        if (step == 4) {
            EXPECT_TRUE(log.empty());  // x = 2.0: 0.25 short of the box edge at 2.5
        }
        if (step == 5) {
            EXPECT_EQ(log, std::vector<std::string>{"enter Target"});
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter Target", "exit Target"}));
    EXPECT_EQ(bulletLog->stays, 2);  // x = 3.0 and 3.5 (3.75 reaches the far edge)
}

TEST_F(TriggerTest, DestroyingOneSideSendsTheExitAndCallbacksFire) {
    GameObject* a = GameObject::Create("A");
    auto* ca = a->AddComponent<CircleCollider2D>();
    int events = 0;
    ca->onTriggerEnter.AddListener([&](Collider2D*) { ++events; });
    ca->onTriggerExit.AddListener([&](Collider2D*) { ++events; });
    GameObject* b = GameObject::Create("B");
    b->AddComponent<CircleCollider2D>();
    Frames(2);
    // Both circles lie at the origin and overlap for two frames, but the enter fires only on the
    // first.
    EXPECT_EQ(events, 1);
    GameObject::Destroy(b);
    Frames(1);
    // The surviving collider gets the exit even though its partner was destroyed rather than moved
    // away.
    EXPECT_EQ(events, 2);
}

TEST_F(TriggerTest, SolidPairsAndSameObjectCollidersDoNotReport) {
    GameObject* a = GameObject::Create("A");
    // Colliders start as triggers, so solid ones have to be switched. All three shapes overlap at
    // the origin: the two on A are skipped as one object's, the two circles as both solid, and one
    // pair is left to report.
    a->AddComponent<CircleCollider2D>()->SetIsTrigger(false);
    a->AddComponent<BoxCollider2D>();
    Listen(a);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<CircleCollider2D>()->SetIsTrigger(false);
    Frames(2);
    // Only the box (a trigger) meets B's solid circle.
    EXPECT_EQ(log, std::vector<std::string>{"enter B"});
}

TEST(ColliderShapeTest, CircleAgainstBoxCorner) {
    // A plain TEST has no fixture world, so one must exist before the objects are created.
    World world;
    GameObject* box = GameObject::Create("Box");
    auto* b = box->AddComponent<BoxCollider2D>();
    b->SetSize({2, 2});
    GameObject* ball = GameObject::Create("Ball");
    auto* c = ball->AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f);
    ball->transform()->SetPosition({1.3f, 1.3f, 0});  // corner (1, 1) is 0.42 away
    EXPECT_TRUE(c->Overlaps(*b));
    ball->transform()->SetPosition({1.4f, 1.4f, 0});  // 0.57 away
    // At 1.4 the circle's bounding square still reaches in to 0.9 and overlaps the box, so only
    // the true distance to the corner gives the right answer. The question is also asked from the
    // box's side this time.
    EXPECT_FALSE(b->Overlaps(*c));
    ball->transform()->SetLocalScale({2, 2, 1});  // radius doubles with the scale
    // The scaled radius is 1.0, which exceeds the 0.57 to the corner.
    EXPECT_TRUE(b->Overlaps(*c));
}

}  // namespace
