// One chapter of a chapter carousel (the stage selection's and the battle page's): the chapter's picture
// and name, and a lock when its first Easy stage cannot be entered yet.
#pragma once

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct ChapterSelectListData {
    int chapter = 0;
    bool isLock = false;
};

using ChapterSelectList = CustomList<ChapterSelectListData>;

class ChapterSelectListItem : public ListItem<ChapterSelectListData> {
public:
    engine::ObjectRef<engine::Image> chapterImage, lockImage;
    engine::ObjectRef<engine::Text> chapterNameText;

    void SetData(Record record) override;
};
