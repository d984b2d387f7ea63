// The Main (lobby) scene built in code on the 1080 x 1920 reference canvas: the root "MainManager" with the
// lobby's manager, the currency bar and player header at the top, the five pages in menu order (shop,
// hero, battle, dungeon, arena; none live until the start flow opens the battle page) and the bottom menu.
#pragma once

class MainManager;

class LobbyScene {
public:
    // Registers the lobby's row templates (the popups it opens are registered by the game's composition).
    static void RegisterTemplates();
    // Builds the scene into the current world; answers its manager.
    static MainManager* Build();
};
