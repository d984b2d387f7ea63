// The developer console's switches that game rules read. They exist in every build; a release build has
// no console, so there each one is constant false and setting it does nothing.
#pragma once

class CheatSwitches {
public:
    // The spirit's skill button fires while it is still cooling down.
    static bool isSpiritCoolIgnore() {
#ifdef KESTRAVA_RELEASE
        return false;
#else
        return spiritCoolIgnore_;
#endif
    }
    static void SetSpiritCoolIgnore(bool on) {
        spiritCoolIgnore_ = on;
    }

    // The roulette spins without its daily limit and cooldown.
    static bool isRouletteCheat() {
#ifdef KESTRAVA_RELEASE
        return false;
#else
        return rouletteCheat_;
#endif
    }
    static void SetRouletteCheat(bool on) {
        rouletteCheat_ = on;
    }

private:
    static inline bool spiritCoolIgnore_ = false;
    static inline bool rouletteCheat_ = false;
};
