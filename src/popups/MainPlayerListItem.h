// A hero portrait of the player's profile choices (the profile popup's rows and the lobby header): the
// hero's head picture, or an empty frame when the hero is not owned.
#pragma once

#include <string>

#include "core/ListItem.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MainPlayerListData {
    bool has = false;
    std::string heroName;
    int skinNum = 0;
};

class MainPlayerListItem : public ListItem<MainPlayerListData> {
public:
    engine::ObjectRef<engine::Image> heroImage;
    engine::ObjectRef<engine::Text> nameText;

    void SetData(Record record) override;
};
