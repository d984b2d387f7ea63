// The federated sign-in stand-in.
#include "backend/FederatedSignIn.h"

#include <memory>

#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "engine/Settings.h"

namespace {

// Signs in through a yes/no dialog and answers through the callback, at once when there is no
// dialog to show and otherwise when the player has chosen.
constexpr const char* kTestTitle = "Sign-in TEST";
constexpr const char* kTestText = "this is Sign-in TEST!\nSign in as \"{}\"?";
constexpr const char* kNoProvider = "no sign-in provider on this platform";

}  // namespace

void FederatedSignIn::SignIn(Callback callback) {
    if (!callback)
        return;
    PopupManager* popups = PopupManager::Instance();
    if (GameManager::IsRelease || !popups) {
        callback(false, kNoProvider, "");
        return;
    }
    std::string id = engine::Settings::GetString(kTestIdKey, kDefaultTestId);
    if (id.empty())
        id = kDefaultTestId;
    std::string text = kTestText;
    // Only the first "{}" is filled, and kTestText must contain it: replace throws when find
    // returns npos.
    text.replace(text.find("{}"), 2, id);
    // The dialog's handler holds copies, so it needs neither this object nor its current issuer
    // when the player answers.
    TokenIssuer issuer = issuer_;
    popups->Message(kTestTitle, text, true, [callback, issuer, id](bool isYes) {
        if (!isYes) {
            callback(false, "the player cancelled the sign-in", "");
            return;
        }
        const std::string token = issuer ? issuer(id) : std::string();
        if (token.empty()) {
            callback(false, kNoProvider, "");
            return;
        }
        callback(true, "", token);
    });
}
