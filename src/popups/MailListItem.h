// One mail of the mailbox, server or local: its title, its date text, its first reward and the claim
// button; a tap on the row opens the mail.
#pragma once

#include <optional>
#include <string>

#include "core/CostItemView.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/MailList.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

using MailRows = CustomList<MailList::Data>;

class MailListItem : public ListItem<MailList::Data> {
public:
    static constexpr const char* kTemplateKey = "Prefabs/List/MailListItem";

    engine::ObjectRef<engine::Text> titleText, remainText;
    engine::ObjectRef<CostItemView> rewardItem;
    engine::ObjectRef<engine::GameObject> buttonReceive, buttonDetail, buttonAdvertise;

    void SetData(Record record) override;
    // A local mail: removed from the mailbox and, only then, credited and logged; a server mail: asked of
    // the service.
    void ClickReceive();

    // A local mail's id: whole decimal digits within the int range; none otherwise.
    static std::optional<int> LocalId(const std::string& inDate);
    // Registers the row template.
    static void RegisterTemplate();
};
