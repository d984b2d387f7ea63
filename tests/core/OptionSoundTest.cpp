// Options kept in the stored settings, and music and effects switched from them.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreWorldTest.h"
#include "core/OptionManager.h"
#include "core/SoundManager.h"
#include "engine/Settings.h"
#include "engine/audio/AudioDevice.h"

namespace {

using Type = OptionManager::Type;

class OptionSoundTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override { RegisterOptions(); }

    static void RegisterOptions() {
        engine::Templates::Register("Prefabs/OptionManager", [](engine::GameObject* parent) {
            auto* object = engine::GameObject::Create("OptionManager", parent);
            object->AddComponent<OptionManager>()->defaultSettings = {
                {Type::BGM, true, 0.0f},         {Type::EFFECT, true, 0.0f},
                {Type::NIGHT_PUSH, false, 0.0f}, {Type::CAM_ZOOM, false, 1.0f},  // numeric: stored as a float
                {Type::LOW_SPEC, false, 0.5f},
            };
            return object;
        });
    }

    SoundManager* Sound() {
        SoundManager* sound = SoundManager::Instance();
        sound->clipLoader = [this](const std::string& path) -> std::shared_ptr<const engine::AudioClip> {
            ++loads;
            if (path.find("Missing") != std::string::npos)
                return nullptr;
            return std::make_shared<const engine::AudioClip>(engine::AudioClip{path, {}, nullptr, 0.0f});
        };
        return sound;
    }

    // What the null device recorded, as "music:" or "effect:" and the clip's path.
    std::vector<std::string> Played() const {
        std::vector<std::string> plays;
        for (const auto& p : device->played())
            plays.push_back((p.music ? "music:" : "effect:") + p.clip);
        return plays;
    }

    void TearDown() override { engine::Audio::SetDevice(nullptr); }

    engine::NullAudioDevice* device = [] {
        auto owned = std::make_unique<engine::NullAudioDevice>();
        auto* raw = owned.get();
        engine::Audio::SetDevice(std::move(owned));
        return raw;
    }();
    int loads = 0;
};

TEST_F(OptionSoundTest, FreshInstallStoresEachDefaultOnce) {
    engine::Settings::SetInt("BGM", 0);  // chosen in an earlier run
    OptionManager* options = OptionManager::Instance();
    EXPECT_FALSE(options->Get(Type::BGM));
    EXPECT_EQ(engine::Settings::GetInt("BGM", -1), 0);
    EXPECT_TRUE(options->Get(Type::EFFECT));
    EXPECT_EQ(engine::Settings::GetInt("EFFECT", -1), 1);
    EXPECT_EQ(engine::Settings::GetInt("NIGHT_PUSH", -1), 0);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("CAM_ZOOM", -1.0f), 1.0f);
    EXPECT_FALSE(engine::Settings::HasKey("DAY_PUSH"));
}

TEST_F(OptionSoundTest, GetIsTrueOnlyForExactlyOne) {
    engine::Settings::SetInt("NIGHT_PUSH", 2);
    OptionManager* options = OptionManager::Instance();
    EXPECT_TRUE(options->Get(Type::CAM_ZOOM));     // numeric 1.0
    EXPECT_FALSE(options->Get(Type::LOW_SPEC));    // numeric 0.5
    EXPECT_FALSE(options->Get(Type::NIGHT_PUSH));  // a switch stored as 2 reads as off
    EXPECT_FLOAT_EQ(options->options.at(Type::LOW_SPEC), 0.5f);
}

TEST_F(OptionSoundTest, AnOptionWithoutDefaultIsStoredButNotHeld) {
    OptionManager* options = OptionManager::Instance();
    options->Set(Type::AUTO_SPIRIT, true);
    EXPECT_EQ(engine::Settings::GetInt("AUTO_SPIRIT", -1), 1);
    EXPECT_FALSE(options->Get(Type::AUTO_SPIRIT));
    options->Set(Type::EFFECT, false);
    EXPECT_FALSE(options->Get(Type::EFFECT));
    EXPECT_EQ(engine::Settings::GetInt("EFFECT", -1), 0);
}

TEST_F(OptionSoundTest, DefaultsFileNamesOptionsByMember) {
    const auto file = data.root / "options.json";
    std::ofstream(file) << R"({"defaultSettings": [{"type": "BGM", "boolVal": true}, {"type": "Volume"},
                                {"type": "CAM_ZOOM", "floatVal": 0.7}]})";
    const auto defaults = OptionManager::LoadDefaults(file);
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0].type, Type::BGM);
    EXPECT_TRUE(defaults[0].boolVal);
    EXPECT_FLOAT_EQ(defaults[1].floatVal, 0.7f);
    EXPECT_TRUE(OptionManager::LoadDefaults(data.root / "none.json").empty());
    EXPECT_FALSE(
        OptionManager::LoadDefaults(engine::Paths::ContentDir() / "config" / "options.json").empty());
}

TEST_F(OptionSoundTest, DefaultsOfTheWrongTypeReadAsFalseAndZero) {
    const auto file = data.root / "options.json";
    std::ofstream(file) << R"({"defaultSettings": [{"type": "BGM", "boolVal": 1}, {"type": 7},
                                {"type": "CAM_ZOOM", "floatVal": "0.7", "boolVal": true}, "EFFECT"]})";
    const auto defaults = OptionManager::LoadDefaults(file);
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0].type, Type::BGM);
    EXPECT_FALSE(defaults[0].boolVal);
    EXPECT_EQ(defaults[1].type, Type::CAM_ZOOM);
    EXPECT_TRUE(defaults[1].boolVal);
    EXPECT_EQ(defaults[1].floatVal, 0.0f);
    std::ofstream(file) << R"({"defaultSettings": {"type": "BGM"}})";
    EXPECT_TRUE(OptionManager::LoadDefaults(file).empty());
}

TEST_F(OptionSoundTest, MusicAskedForWhileOffStartsWhenSwitchedOn) {
    SoundManager* sound = Sound();
    sound->SetBgmMute(false);
    sound->PlayBGM("Title");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(sound->currentBgmPath, "Title");
    sound->SetBgmMute(true);
    EXPECT_EQ(Played(), std::vector<std::string>{"music:Sounds/BGM/Title"});
    EXPECT_TRUE(device->played().back().loop);
    EXPECT_EQ(device->currentMusic(), "Sounds/BGM/Title");
}

TEST_F(OptionSoundTest, TheSameMusicGoesOnUnlessForced) {
    SoundManager* sound = Sound();
    sound->PlayBGM("Lobby");
    sound->PlayBGM("Lobby");
    EXPECT_EQ(Played().size(), 1u);
    sound->PlayBGM("Lobby", true);
    EXPECT_EQ(Played().size(), 2u);
    sound->PlayBGM("Battle");
    EXPECT_EQ(device->currentMusic(), "Sounds/BGM/Battle");
}

TEST_F(OptionSoundTest, EffectsFollowTheirSwitchAndMissingClipsAreNotRetried) {
    SoundManager* sound = Sound();
    sound->PlayEffect("Merge");
    sound->PlayEffect("Merge");
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"effect:Sounds/Effect/Merge", "effect:Sounds/Effect/Merge"}));
    EXPECT_EQ(loads, 1);
    sound->PlayEffect("Missing");
    sound->PlayEffect("Missing");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Played().size(), 2u);
    sound->SetEffectMute(false);
    sound->PlayEffect("Merge");
    sound->PlayClick();
    EXPECT_EQ(Played().size(), 2u);
    sound->SetEffectMute(true);
    sound->PlayClick();
    EXPECT_EQ(Played().back(), "effect:Sounds/Effect/Click");
}

TEST_F(OptionSoundTest, AnOptionSwitchedOffStaysOffAfterARestart) {
    OptionManager::Instance()->Set(Type::BGM, false);
    {
        engine::World restarted;  // the next run: a new world over the same stored settings
        RegisterOptions();
        EXPECT_FALSE(OptionManager::Instance()->Get(Type::BGM));
        SoundManager* sound = SoundManager::Instance();
        EXPECT_TRUE(sound->bgmMute);
        EXPECT_FALSE(sound->effectMute);
        EXPECT_EQ(sound->bgmSource->volume(), 0.0f);
    }
}

}  // namespace
