// Templates: synchronous and frame-delayed loads, instantiation, and keys without a template.
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Registers a template under a key and checks the ways to turn it into objects: at once, through
// an asynchronous request, and from a routine that awaits one. The panel component records during
// Awake whether its sibling content exists yet, which shows when Awake runs relative to building.
// The fixture counts logged errors, so tests can tell a quiet success from a reported failure.
class Panel : public Component {
public:
    // Starts false, so the check also fails if Awake never runs.
    bool hadTitleAtAwake = false;

protected:
    void Awake() override { hadTitleAtAwake = gameObject()->Find("Title") != nullptr; }
};

class TemplatesTest : public WorldTest {
protected:
    void SetUp() override {
        Templates::Register("Prefabs/Popup/PopupMission", [](GameObject* parent) {
            GameObject* root = GameObject::CreateUI("PopupMission", parent);
            // The panel is added before the title on purpose: if Awake ran right here, "Title"
            // would not exist yet and the flag would stay false.
            root->AddComponent<Panel>();
            GameObject::CreateUI("Title", root);
            return root;
        });
        // The listener captures the fixture, so TearDown has to unsubscribe it before the fixture
        // is gone.
        errors = Log::Subscribe([this](const std::string&, const std::string&, LogType t) {
            if (t == LogType::Error)
                ++errorCount;
        });
    }
    void TearDown() override { Log::Unsubscribe(errors); }

    // The subscription's handle, not a number of errors; errorCount is the tally.
    int errors = 0;
    int errorCount = 0;
};

TEST_F(TemplatesTest, InstantiateBuildsTheWholeHierarchyBeforeAwake) {
    GameObject* parent = GameObject::CreateUI("layer");
    GameObject* popup = Templates::Instantiate("Prefabs/Popup/PopupMission", parent);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), parent);
    EXPECT_TRUE(popup->GetComponent<Panel>()->hadTitleAtAwake);
    EXPECT_NE(Templates::Instantiate("Prefabs/Popup/PopupMission"), popup);
    EXPECT_EQ(errorCount, 0);
}

TEST_F(TemplatesTest, FirstAsyncLoadIsReadyNextFrameLaterOnesAtOnce) {
    TemplateRequest first = Templates::LoadAsync("Prefabs/Popup/PopupMission");
    EXPECT_FALSE(first.isDone());
    // Until the request is done, asset() answers null even though the template is registered.
    EXPECT_EQ(first.asset(), nullptr);
    bool completed = false;
    first.OnCompleted([&] { completed = true; });
    Frames(1);
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(completed);
    ASSERT_NE(first.asset(), nullptr);
    EXPECT_EQ(first.asset()->key(), "Prefabs/Popup/PopupMission");

    TemplateRequest again = Templates::LoadAsync("Prefabs/Popup/PopupMission");
    EXPECT_TRUE(again.isDone());
    // Once loaded, the key yields a finished request straight away, with the same asset object as
    // before.
    EXPECT_EQ(again.asset(), first.asset());
}

TEST_F(TemplatesTest, SyncLoadMarksTheKeyLoaded) {
    // Registered is not the same as loaded: SetUp has already registered this key.
    EXPECT_FALSE(Templates::IsLoaded("Prefabs/Popup/PopupMission"));
    EXPECT_NE(Templates::Load("Prefabs/Popup/PopupMission"), nullptr);
    EXPECT_TRUE(Templates::LoadAsync("Prefabs/Popup/PopupMission").isDone());
}

// Empty because it only has to be a component on which StartRoutine can be called.
class Loader : public Component {};

// The key is taken by value because the routine outlives the call that passed a temporary string.
// The two pointers must stay valid until it finishes; here they point to locals of the test.
Routine LoadAndInstantiate(std::string key, GameObject** made, int* frame) {
    TemplateRequest request = Templates::LoadAsync(key);
    co_await request;
    *frame = Time::frameCount();
    if (request.asset())
        *made = request.asset()->Instantiate();
}

TEST_F(TemplatesTest, ARoutineCanAwaitALoad) {
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    GameObject* made = nullptr;
    int frame = 0;
    loader->StartRoutine(LoadAndInstantiate("Prefabs/Popup/PopupMission", &made, &frame));
    // The routine is still suspended at its co_await, so nothing has been made.
    EXPECT_EQ(made, nullptr);
    Frames(2);
    // Two frames were run but the routine noted frame 1, so it resumed on the first frame after
    // the load began.
    EXPECT_EQ(frame, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "PopupMission");
}

TEST_F(TemplatesTest, AMissingKeyAnswersNoneAndLogs) {
    EXPECT_FALSE(Templates::Exists("Prefabs/Nothing"));
    EXPECT_EQ(Templates::Load("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Prefabs/Nothing"), nullptr);
    TemplateRequest request = Templates::LoadAsync("Prefabs/Nothing");
    Frames(1);
    // A request for an unknown key still finishes, so code awaiting it is not left hanging.
    // isValid() tells that outcome from success.
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.isValid());
    EXPECT_EQ(request.asset(), nullptr);
    // The total fits one error each for Load, Instantiate and LoadAsync, with Exists asking
    // quietly.
    EXPECT_EQ(errorCount, 3);

    // Here the key exists but its builder answers null, which is reported as an error as well.
    Templates::Register("Prefabs/Empty", [](GameObject*) { return nullptr; });
    EXPECT_EQ(Templates::Instantiate("Prefabs/Empty"), nullptr);
    EXPECT_EQ(errorCount, 4);
}

}  // namespace
