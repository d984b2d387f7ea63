// The consent popup the title opens while the terms and privacy consents are missing: its buttons store
// them, and closing it with both stored continues the title's start-up.
#pragma once

#include "core/Popup.h"

class PopupTerms : public Popup {
public:
    static constexpr const char* kRequiredToast = "Popup/Notice/TermService/None_Service_Required";

    void ClickAcceptAll();
    void ClickAcceptTerms();
    void ClickAcceptPrivacy();
    // Closes only when both consents are stored; otherwise a toast says they are required.
    void Close() override;

    // Registers the popup's template.
    static void RegisterTemplate();
};
