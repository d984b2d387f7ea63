// The store stand-in's test dialog and receipts.
#include "core/StorePurchaseService.h"

#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "engine/Log.h"
#include "service/IsoTime.h"
#include "service/PurchaseReceipt.h"
#include "service/ServiceConfig.h"
#include "service/StoreSigningKey.h"

namespace {

// Answers a purchase request with a signed receipt or with nothing. Buy puts the product to the
// player in a dialog and passes the outcome to the caller's callback; a yes goes through
// IssueReceipt, which loads or creates the key at KeyFile, stamps the current time and signs. Buy
// does not consult IsAvailable; that check is the caller's.
constexpr const char* kTestTitle = "Purchase TEST";

}  // namespace

bool StorePurchaseService::IsAvailable() {
    if (GameManager::IsRelease || !GameManager::HasInstance())
        return false;
    const GameManager::ServerInfo* server = GameManager::Instance()->CurrentServer();
    return server && server->isPurchaseTest;
}

std::filesystem::path StorePurchaseService::KeyFile() {
    return service::StoreSigningKey::FileBeside(service::ServiceConfig::DefaultFile());
}

void StorePurchaseService::Buy(const Product& product, const std::string& owner, Answer answer) {
    PopupManager* popups = PopupManager::HasInstance() ? PopupManager::Instance() : nullptr;
    // Without a popup manager nobody can be asked, so the answer is given at once, before Buy
    // returns.
    if (!popups) {
        answer(std::nullopt);
        return;
    }
    const std::string text =
        product.name + "\n" + product.priceLabel + "\nNothing is charged. Do you want to buy it?";
    // The callback keeps its own copies of the product id and the owner, since both come from
    // references that may be gone when the player replies.
    popups->Message(kTestTitle, text, true,
                    [productId = product.productId, owner, answer = std::move(answer)](bool isYes) {
                        answer(isYes ? IssueReceipt(productId, owner) : std::nullopt);
                    });
}

std::optional<std::string> StorePurchaseService::IssueReceipt(const std::string& productId,
                                                              const std::string& owner) {
    // A failure to load the key or to sign becomes an empty answer here, so Buy's callback still
    // hears back.
    try {
        const service::StoreSigningKey key = service::StoreSigningKey::LoadOrCreate(KeyFile());
        const std::string time = service::IsoTime::Format(service::IsoTime::NowMs());
        return service::PurchaseReceipt::New(productId, owner, time).Sign(key);
    } catch (const std::exception& e) {
        engine::Log::Error("StorePurchaseService: no receipt for {}: {}", productId, e.what());
        return std::nullopt;
    }
}
