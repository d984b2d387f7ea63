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

private:
    static inline bool spiritCoolIgnore_ = false;
};
