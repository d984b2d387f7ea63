// The application core's part of the game's content: its manager templates and the persistent
// managers the Title scene starts.
#pragma once

class CoreContent {
public:
    // Registers the templates of the core managers, configured from content/config, and of the core's
    // popups.
    static void RegisterTemplates();
    // Starts the managers that live for the whole run, in their order: GameManager first (device,
    // profiles, log hook), then the options, then the sound that reads them. Kept across scenes.
    static void StartManagers();
};
