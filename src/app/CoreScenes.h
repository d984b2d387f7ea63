// The application core's scenes and templates: the Title scene (start-up managers and the title screen),
// the Main scene (the lobby) and the popup templates the core opens.
#pragma once

class CoreScenes {
public:
    static constexpr int kTitle = 0;
    static constexpr int kMain = 1;
    static constexpr int kBattle = 2;

    // Registers the core's templates, then the Title and Main scenes.
    static void Register();
    static void BuildTitle();
    static void BuildMain();
};
