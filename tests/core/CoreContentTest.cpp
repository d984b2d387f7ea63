// The core managers start in a headless world and live across scene changes; the core's popups are
// registered with them.
#include "core/CoreContent.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/GameManager.h"
#include "core/OptionManager.h"
#include "core/SoundManager.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/Templates.h"

namespace {

class CoreContentTest : public core_test::CoreWorldTest {};

TEST_F(CoreContentTest, TitleStartsTheManagersThatOutliveIt) {
    CoreContent::RegisterTemplates();
    engine::SceneManager::Register(0, "Title", [] { CoreContent::StartManagers(); });
    engine::SceneManager::Register(1, "Main", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    Frames(2);
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(OptionManager::HasInstance());
    ASSERT_TRUE(SoundManager::HasInstance());
    // The options were stored from the content defaults before the sound read them.
    EXPECT_TRUE(engine::Settings::HasKey("BGM"));
    EXPECT_EQ(SoundManager::Instance()->bgmMute, !OptionManager::Instance()->Get(OptionManager::Type::BGM));

    auto load = engine::SceneManager::LoadSceneAsync(1);
    for (int i = 0; i < 5 && !load.isDone(); ++i)
        Frames(1);
    ASSERT_TRUE(load.isDone());
    EXPECT_EQ(GameManager::Instance(), game);
    EXPECT_TRUE(OptionManager::HasInstance());
    EXPECT_TRUE(SoundManager::HasInstance());
}

TEST_F(CoreContentTest, TheCorePopupsAreRegisteredWithTheManagers) {
    CoreContent::RegisterTemplates();
    EXPECT_TRUE(engine::Templates::Exists("Prefabs/Popup/PopupReward"));
    EXPECT_TRUE(engine::Templates::Exists("Prefabs/List/CostItem"));
}

}  // namespace
