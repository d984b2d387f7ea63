// One hero as a row of every hero list (preset slots, owned and not-owned grids, popups): the empty,
// owned and not-owned looks, the hero's picture, frame, class and attribute, its level and the card
// progress towards the next level with the level-up mark, and the new and equipped marks.
#pragma once

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct HeroInfo;

class HeroList : public CustomList<HeroListData> {
public:
    using Data = HeroListData;
    // The looks this list's rows take (a row's own flags stand when the list sets none).
    bool hasRowFlags = false;
    bool rowLargeFrame = false;
    bool rowBodyImage = false;
    // A record of that hero from the Hero table and the hero table of the player (none when absent).
    static Data Make(int heroId);
};

class HeroListItem : public ListItem<HeroListData> {
public:
    engine::ObjectRef<engine::GameObject> noneObj, hasObj;
    engine::ObjectRef<engine::Image> frameImage;
    bool isLargeFrame = false;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::Image> classIcon, attributeIcon;
    engine::ObjectRef<engine::Image> characterImage;
    bool isBodyImage = false;
    engine::ObjectRef<engine::Text> levelText;
    engine::ObjectRef<engine::Image> expBarImage;
    engine::ObjectRef<engine::Text> expText;
    engine::ObjectRef<engine::GameObject> enableLevelupObj, equippedObj, newObj, noHasObj;
    engine::ObjectRef<engine::Image> noHasHeroImage;

    void SetData(Record record) override;
    void SetData(const HeroListData& record) { SetData(std::make_shared<HeroListData>(record)); }

    // The card progress of an owned hero: the bar's fill, its text and whether it may level up.
    struct Progress {
        float fill = 0;
        std::string text;
        bool levelup = false;
    };
    static Progress CardProgress(const HeroListData& data);
    // "Graphic/Hero/Body/" or "Graphic/Hero/Head/" and the hero's resource.
    static std::string HeroSprite(const HeroInfo& info, bool body);

private:
    void ShowOwned(const HeroListData& data);
};
