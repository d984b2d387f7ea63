// One artifact as a row (the smelt panel's lists, a spirit's two slots, the popups): an empty slot, a
// locked slot with its condition, or the artifact with its rating frame, icon, name, description and
// potential lines. Also the potential line row.
#pragma once

#include <string>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ArtifactPotenListItem : public ListItem<ArtifactPotenListData> {
public:
    engine::ObjectRef<engine::Image> gradeImage;
    engine::ObjectRef<engine::Text> typeText;
    engine::ObjectRef<engine::GameObject> lockObj;

    void SetData(Record record) override;
};

class ArtifactPotenList : public CustomList<ArtifactPotenListData> {
public:
    using Data = ArtifactPotenListData;
};

class ArtifactListItem : public ListItem<ArtifactListData> {
public:
    engine::ObjectRef<engine::Image> frameImage, frameOverImage;
    std::string defaultFrameSprite;
    engine::ObjectRef<engine::Image> iconImage;
    engine::ObjectRef<engine::Text> nameText, descText;
    engine::ObjectRef<engine::GameObject> noneObj, lockObj;
    engine::ObjectRef<engine::Text> unlockConditionText;
    engine::ObjectRef<ArtifactPotenList> potenList;

    void SetData(Record record) override;
    // A row is checked when a selected record is the same artifact.
    void Check(const std::vector<Record>& list) override;

private:
    void ShowDefaultFrame();
};

class ArtifactList : public CustomList<ArtifactListData> {
public:
    using Data = ArtifactListData;
};
