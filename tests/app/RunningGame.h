// The running game started from its title as a player starts it, on a web time the test sets: one start
// after another on the same device folder (the composed game outliving each world, as in the
// executable), played through the title's steps to the lobby, quit as the player quits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/CoreScenes.h"
#include "app/GameLinks.h"
#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "data/DataManager.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "lobby/MainManager.h"
#include "popups/PopupTerms.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace app_test {

class RunningGame : public ::testing::Test {
protected:
    ~RunningGame() override { Stop(); }

    struct Run {
        std::unique_ptr<app::GameLinks> game = std::make_unique<app::GameLinks>();
        std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
        ~Run() {
            world.reset();
            game.reset();
        }
    };

    // Starts the game from its title with the web time at `webTime` (an RFC 1123 date) and plays through
    // the title's steps to the lobby.
    void Start(const std::string& webTime) {
        StartTitle(webTime);
        ASSERT_TRUE(ToLobby());
        ASSERT_TRUE(GameManager::Instance()->isOnlineTime);
    }
    // Starts the game and leaves it on its title.
    void StartTitle(const std::string& webTime) {
        engine::Settings::Reload();  // a new run reads the stored settings again
        run = std::make_unique<Run>();
        kit = std::make_unique<testing_support::UiTestKit>(*run->world);
        app::GameLinks::RegisterContent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kTitle));
        GameClock::Of(*GameManager::Instance()).timeSource = [webTime](WebTimeSource::Answer answer) {
            answer(webTime);
        };
        run->world->SendApplicationFocus(true);
        kit->Frames(2);
    }
    // Plays the title's steps until the lobby: the developer panel, the one-button boxes (the download
    // question), the consents. A yes/no box is the test's to answer: it stops here (false).
    bool ToLobby() {
        for (int frame = 0; frame < 900 && !InLobby(); ++frame) {
            PopupManager* popups = PopupManager::Instance();
            if (popups->messageBox().isShown()) {
                if (popups->messageBox().asksYesNo() || !kit->Click("Confirm"))
                    return false;
            } else if (popups->GetCurrentPopup<PopupTerms>() != nullptr) {
                if (!kit->Click("AcceptAll"))
                    return false;
            } else if (TitleManager::HasInstance() && !GameManager::Instance()->isConnectReady &&
                       !CustomSceneManager::Instance()->isLoadingScene) {
                kit->Click("DevConfirm");
                kit->Frames(1);
            } else {
                kit->Frames(1);
            }
        }
        return InLobby();
    }
    // Runs frames until the condition holds (at most `frames`).
    bool RunUntil(const std::function<bool()>& condition, int frames = 900) {
        for (int i = 0; i < frames && !condition(); ++i)
            kit->Frames(1);
        return condition();
    }
    // Quits the game as the player does: the quit writes the pending tables to the service.
    void Stop() {
        if (!run)
            return;
        run->world->SendApplicationQuit();
        kit.reset();
        run.reset();
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    static bool InLobby() {
        return MainManager::HasInstance() &&
               CustomSceneManager::Instance()->currentScene == CustomSceneManager::Scene::Main &&
               !CustomSceneManager::Instance()->isLoadingScene;
    }
    // A screenshot for a look, written only when a folder is given.
    void Shot(const std::string& name) {
        if (std::getenv("KESTRAVA_SCREENSHOTS") || std::getenv("KESTRAVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(kit->Screenshot(testing_support::ScreenshotPath(name + ".png")));
        }
    }

    DataManager& Store() { return run->game->Store(); }
    GameManager& Manager() { return *GameManager::Instance(); }

    core_test::PrivateDataFolder data;  // one device for every run of the test
    std::unique_ptr<Run> run;
    std::unique_ptr<testing_support::UiTestKit> kit;
};

}  // namespace app_test
