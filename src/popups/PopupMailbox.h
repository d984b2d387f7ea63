// The mailbox: the server's mails followed by the local mails, one mail's text, and the claim of one mail
// or of all of them (the server's part answered by the backend, which hands over to ReceiveAllUserMail).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/CostList.h"
#include "data/player/CostItem.h"
#include "data/player/MailList.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"
#include "popups/MailListItem.h"

class PopupMailbox : public FeaturePopup {
public:
    static constexpr const char* kReceiveAllButton = "MailReceiveAll";

    engine::ObjectRef<engine::GameObject> listObj, detailObj, noMailObj, rewardObj;
    engine::ObjectRef<MailRows> mailList;
    engine::ObjectRef<engine::Text> titleText, contentText;
    engine::ObjectRef<CostList> rewardList;
    engine::ObjectRef<engine::GameObject> rewardButton;
    std::optional<MailList::Data> currentData;

    void Init() override;
    void Open() override;
    void UpdatePopup() override;
    void ClickMailItem(const MailList::Data& data);
    void ClickDetail();
    void CloseDetail();
    // The detail view's claim of the mail it shows.
    void ClickDetailReceive();
    void ClickReceiveAll();
    // The server's part of "receive all" (none or its rewards, types and ids) with every local mail added:
    // one merged reward popup, the local mailbox emptied, one credit and one analytics event.
    void ReceiveAllUserMail(const std::vector<CostItem::Data>& rewards, const std::string& types,
                            const std::string& idxs);

    // Registers the popup's template and its row.
    static void RegisterTemplate();
};
