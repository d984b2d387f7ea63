// The developer console's panel, built in code with placeholder art on its own canvas: the "DEV" toggle
// in the corner and, in a scroll view, one section per group of commands. Each input field is named after
// the console's field it fills and each button after its command, so tests type and click them by name.
#pragma once

#ifdef KESTRAVA_RELEASE
#error "The developer console is not part of a release build"
#endif

class CheatManager;

class CheatPanel {
public:
    // The template of the battle deploy list's rows.
    static constexpr const char* kHeroRowTemplate = "Prefabs/List/CheatHeroListItem";

    // Builds the canvas under the manager's object and wires the manager's fields to it.
    static void Build(CheatManager& manager);
    // Stacks the panel's sections again after a list changed its height.
    static void Relayout(CheatManager& manager);
};
