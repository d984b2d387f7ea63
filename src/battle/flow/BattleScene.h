// The Battle scene: the controller object (the battle controller, the board camera, the spirit's place;
// the map is loaded under it by the set-up) and the battle screen over it; and the templates the battle
// makes its objects from (units, effects, shots, maps, obstacles, the Gold dungeon's tower).
#pragma once

class BattleScene {
public:
    // Registers the battle's templates in the current world (the unit templates of the loaded tables' names).
    static void RegisterTemplates();
    // Registers the templates, then builds the scene in the current world; the controller starts the battle
    // the game manager names.
    static void Build();
};
