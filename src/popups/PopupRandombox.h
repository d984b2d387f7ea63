// The preview of a won random box whose waiting has not started: its name and picture, the ranges of the
// heroes, gold, gems and spirits it may hold, its whole waiting time, and the start of that waiting.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/Randombox.h"
#include "data/tables/RandomboxContain.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"

class PopupRandombox : public FeaturePopup {
public:
    static constexpr const char* kOpenButton = "RandomboxOpen";

    engine::ObjectRef<engine::Text> nameText, remainTimeText;
    engine::ObjectRef<engine::Image> boxImage;
    engine::ObjectRef<engine::GameObject> rewardObjHero, rewardObjSpirit, rewardObjGold, rewardObjGem;
    engine::ObjectRef<engine::Text> rewardTextHero, rewardTextSpirit, rewardTextGold, rewardTextGem;
    int boxId = 0;
    int slotIdx = -1;

    void SetData(const RandomboxInfo& box, int idx);
    // Starts the box's waiting (a box without one opens at once) and refreshes the battle page.
    void ClickOpen();

    // The range text of a box's contents at the position of the first content row that holds the item
    // (by id, or by category when itemId is 0); none when the first row does not hold it.
    static std::optional<std::string> RangeAt(const std::vector<const RandomboxContainInfo*>& contents,
                                              int itemId, ItemCategory category);
    // Registers the popup's template.
    static void RegisterTemplate();
};
