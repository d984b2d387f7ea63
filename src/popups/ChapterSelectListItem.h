// One chapter of a chapter carousel (the stage selection's and the battle page's): the chapter's picture
// and name, and a lock when its first Easy stage cannot be entered yet.
#pragma once

#include <string>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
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
    // The stage selection's chapter row.
    static constexpr const char* kTemplateKey = "Prefabs/List/ChapterSelectListItem";

    engine::ObjectRef<engine::Image> chapterImage, lockImage;
    engine::ObjectRef<engine::Text> chapterNameText;

    void SetData(Record record) override;

    // The text key of a chapter's name: the chapter_name of its first Battle row; empty without one.
    static std::string ChapterNameKey(int chapter);
    // A chapter row of that size: the picture above, the name below.
    static engine::GameObject* Build(engine::GameObject* parent, engine::Vector2 size);
    static void RegisterTemplate();
};
