// The feature popups' scene values, read once from content/config/popups.json (a section per popup); a
// missing or broken file or value keeps the default and says so in the log.
#pragma once

#include <string>
#include <vector>

class PopupValues {
public:
    struct BoxReward {
        struct BoxId {
            int boxId = 0;
            std::string skin;
        };
        float openingRewardDelay = 0.3f;
        float rewardShowDelay = 0.1f;
        float openingRewardDuration = 0.4f;
        std::vector<BoxId> boxIds;
    };
    struct Roulette {
        int listCount = 10;
        float listMovetime = 1.0f;
    };

    BoxReward boxReward;
    Roulette roulette;

    // The values of the content folder's file (read on first use).
    static const PopupValues& Get();
    // Reads a file; the defaults for whatever is missing or broken.
    static PopupValues Read(const std::string& path);
};
