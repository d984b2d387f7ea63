// GameObject hierarchy and look-ups, Transform world conversions and RectTransform layout.
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Checks the object tree, the component look-ups and the conversion between local and world
// placement. Objects join the fixture's world when created, and a change of parent can alter
// sibling order, active state and placement together. UI objects add a rectangle to the same
// transform, so anchors, pivot and size feed into the position. The last test guards world
// positions that are kept between reads.
class Marker : public Component {};
class OtherMarker : public Component {};

// Turns go through sines and cosines, so results are compared with a tolerance on each axis.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using GameObjectTest = WorldTest;

TEST_F(GameObjectTest, ChildrenKeepTheirOrderAndPathsFindThem) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", root);
    GameObject* c = GameObject::Create("c", root);
    GameObject* deep = GameObject::Create("deep", b);

    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // The order becomes c, a, b, which moves a to index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is cut to the last place, while GetChild past the end gives null.
    c->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), c);
    EXPECT_EQ(root->GetChild(3), nullptr);

    // Paths start below the object asked, so root is not named in them, and an empty path finds
    // nothing.
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->root(), root);
}

TEST_F(GameObjectTest, ReparentingRefusesCyclesAndFollowsTheNewParentsActiveState) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    // Both calls are ignored: an object under itself or under its own child would form a loop that
    // walks up to the root could never leave.
    child->SetParent(child);
    root->SetParent(child);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);

    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    child->SetParent(hidden);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(root->childCount(), 0);
    // The child was never switched off itself, only its parent was, so leaving that parent makes
    // it active again. It joins the end of the world's root list.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(world.rootObjects().back(), child);
}

TEST_F(GameObjectTest, ComponentLookupsSkipInactiveUnlessAsked) {
    // The inactive child comes first, so a search that forgot to skip it would return its marker
    // instead.
    GameObject* root = GameObject::Create("root");
    GameObject* off = GameObject::Create("off", root);
    GameObject* on = GameObject::Create("on", root);
    auto* offMarker = off->AddComponent<Marker>();
    auto* onMarker = on->AddComponent<Marker>();
    on->AddComponent<OtherMarker>();
    off->SetActive(false);

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMarker);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), offMarker);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(onMarker->GetComponent<OtherMarker>(), on->GetComponent<OtherMarker>());
    root->AddComponent<OtherMarker>();
    // The upward search begins at the component's own object, so the marker on it wins over the
    // one on root. From the inactive object, which has none, the search reaches root.
    EXPECT_EQ(onMarker->GetComponentInParent<OtherMarker>(), on->GetComponent<OtherMarker>());
    EXPECT_EQ(offMarker->GetComponentInParent<OtherMarker>(true), root->GetComponent<OtherMarker>());
    EXPECT_EQ(on->GetComponent<Transform>(), on->transform());
    EXPECT_EQ(on->GetComponent<RectTransform>(), nullptr);
}

TEST_F(GameObjectTest, WorldPositionThroughMovedScaledAndTurnedParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("child", parent);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0) doubles to (2, 0), turns to (0, 2) and shifts by 10 to
    // (10, 2).
    ExpectNear(child->transform()->position(), {10, 2, 0});

    // The same steps undone: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), halved (2, 0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90.0f, 1e-3f);
    ExpectNear(child->transform()->lossyScale(), {2, 2, 1});

    // A half turn about y mirrors x, as units facing left use it.
    GameObject* mirror = GameObject::Create("mirror");
    mirror->transform()->SetLocalEulerAngles({0, 180, 0});
    ExpectNear(mirror->transform()->TransformPoint({1, 1, 0}), {-1, 1, 0});
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({5, 5, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    GameObject* item = GameObject::Create("item");
    item->transform()->SetLocalPosition({7, 9, 0});

    // World placement is kept by default: (7 - 5) / 2 = 1 and (9 - 5) / 2 = 2 become the local
    // position, and the local scale makes up for the parent's doubling.
    item->SetParent(a);
    ExpectNear(item->transform()->position(), {7, 9, 0});
    ExpectNear(item->transform()->localPosition(), {1, 2, 0});
    ExpectNear(item->transform()->lossyScale(), {1, 1, 1});

    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({100, 0, 0});
    // With false the local values stay as they are, so the item jumps to 100 + 1 in the world.
    item->SetParent(b, false);
    ExpectNear(item->transform()->localPosition(), {1, 2, 0});
    ExpectNear(item->transform()->position(), {101, 2, 0});
}

TEST_F(GameObjectTest, RectTransformPlacesItselfInItsParentsRectangle) {
    GameObject* canvas = GameObject::CreateUI("canvas");
    RectTransform* parent = canvas->rectTransform();
    parent->SetSizeDelta({1080, 1920});
    // With the pivot in the lower left corner, the canvas covers 0 to 1080 and 0 to 1920, so the
    // expected numbers below can be read straight off.
    parent->SetPivot({0, 0});

    GameObject* panel = GameObject::CreateUI("panel", canvas);
    RectTransform* rt = panel->rectTransform();
    // Stretched across the top half, 20 units in from each side.
    rt->SetAnchorMin({0, 0.5f});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-40, -40});
    rt->SetPivot({0.5f, 0.5f});
    // Size is the anchored span plus the size delta: 1080 - 40 = 1040 and 960 - 40 = 920. Corner 0
    // is the lower left and corner 2 the upper right.
    EXPECT_EQ(rt->size(), (Vector2{1040, 920}));
    ExpectNear(rt->localPosition(), {540, 1440, 0});
    auto corners = rt->GetWorldCorners();
    ExpectNear(corners[0], {20, 980, 0});
    ExpectNear(corners[2], {1060, 1900, 0});

    // The anchored position is measured from the anchor point at x = 540, so 600 gives 60.
    rt->SetLocalPosition({600, 1440, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{60, 0}));
    // The anchors still span 1080, so the call has to allow for that to reach a width of exactly
    // 500.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(rt->rect().width, 500.0f);

    GameObject* icon = GameObject::CreateUI("icon", panel);
    icon->rectTransform()->SetAnchoredPosition({10, -5});
    // The icon sits relative to the panel's centre, now at (600, 1440), which the change of width
    // leaves in place.
    ExpectNear(icon->transform()->position(), {610, 1435, 0});
}

// A world position read once is kept; every change above it (or to it) must be seen by the next read,
// exactly as a chain that was never read before works it out.
TEST_F(GameObjectTest, AKeptWorldPositionFollowsEveryChangeAboveIt) {
    struct Chain {
        GameObject* top;
        GameObject* middle;
        GameObject* leaf;
    };
    // Two chains from this function start out identical, so any later difference comes from the
    // earlier reads. Default arguments are lost through a function pointer, hence the explicit
    // null parent.
    auto make = [](const char* name, bool ui) {
        auto create = ui ? &GameObject::CreateUI : &GameObject::Create;
        Chain chain{create(name, nullptr), nullptr, nullptr};
        chain.middle = create("middle", chain.top);
        chain.leaf = create("leaf", chain.middle);
        chain.top->transform()->SetLocalPosition({3, -2, 0});
        chain.top->transform()->SetLocalEulerAngles({0, 0, 30});
        chain.middle->transform()->SetLocalScale({2, 0.5f, 1});
        chain.leaf->transform()->SetLocalPosition({1, 1, 0});
        return chain;
    };
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->transform()->SetLocalPosition({-7, 4, 0});
    struct Case {
        const char* name;
        bool ui;
        // Run once on each of two chains, so it must act only on the chain it is given.
        std::function<void(Chain&)> change;
    };
    const std::vector<Case> cases = {
        {"top moved", false,
         [](Chain& c) {
             c.top->transform()->SetLocalPosition({8, 1, 0});
         }},
        {"top turned", false,
         [](Chain& c) {
             // Turns about two axes, so the kept rotation has to be refreshed as well as the
             // position.
             c.top->transform()->SetLocalEulerAngles({0, 180, 45});
         }},
        {"middle scaled", false,
         [](Chain& c) {
             c.middle->transform()->SetLocalScale({3, 3, 3});
         }},
        {"middle placed in world", false,
         [](Chain& c) {
             // Set in world terms, so the new local value depends on the moved and turned top
             // above it.
             c.middle->transform()->SetPosition({0, 9, 0});
         }},
        {"middle turned in world", false,
         [](Chain& c) {
             c.middle->transform()->SetEulerAngles({0, 0, 90});
         }},
        {"middle under another parent", false,
         [elsewhere](Chain& c) { c.middle->SetParent(elsewhere, false); }},
        {"leaf moved up", false, [](Chain& c) { c.leaf->SetParent(c.top, true); }},
        {"ui top resized", true,
         [](Chain& c) {
             c.top->rectTransform()->SetSizeDelta({400, 300});
         }},
        {"ui middle stretched", true,
         [](Chain& c) {
             c.middle->rectTransform()->SetAnchorMin({0, 0});
             c.middle->rectTransform()->SetAnchorMax({1, 1});
         }},
        {"ui middle pivot", true,
         [](Chain& c) {
             c.middle->rectTransform()->SetPivot({0, 1});
         }},
        {"ui leaf anchored", true,
         [](Chain& c) {
             c.leaf->rectTransform()->SetAnchoredPosition({5, 6});
         }},
        {"ui top width", true,
         [](Chain& c) {
             c.top->rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 90);
         }},
    };
    for (const Case& c : cases) {
        Chain read = make("read", c.ui);
        (void)read.leaf->transform()->position();  // kept from here on
        (void)read.leaf->transform()->eulerAngles();
        // The change comes after the reads on the first chain, while the second is changed before
        // the test has read its leaf. A kept value that was not dropped would differ here.
        c.change(read);
        Chain fresh = make("fresh", c.ui);
        c.change(fresh);
        const Vector3 kept = read.leaf->transform()->position();
        const Vector3 worked = fresh.leaf->transform()->position();
        // Compared exactly: both chains go through the same arithmetic, and a tolerance could hide
        // a slightly stale value.
        EXPECT_EQ(kept.x, worked.x) << c.name;
        EXPECT_EQ(kept.y, worked.y) << c.name;
        EXPECT_EQ(kept.z, worked.z) << c.name;
        EXPECT_EQ(read.leaf->transform()->eulerAngles().z, fresh.leaf->transform()->eulerAngles().z)
            << c.name;
        // The leaf's world position must map back to its own origin, which shows that the inverse
        // conversion follows the change too. This one rounds, hence the tolerance.
        const Vector3 back = read.leaf->transform()->InverseTransformPoint(kept);
        EXPECT_NEAR(back.x, 0, 1e-4f) << c.name;
        EXPECT_NEAR(back.y, 0, 1e-4f) << c.name;
    }
}

}  // namespace
