// A store receipt: what was bought, by whom and when, signed by the store. Its text is a JSON object
// {"payload": <the receipt's JSON as text>, "signature": <base64url Ed25519 signature of that text>},
// so the signed bytes travel exactly as they were signed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace service {

struct StoreSigningKey;

struct PurchaseReceipt {
    std::string receiptId;  // 128 random bits, 32 lowercase hexadecimal digits
    std::string productId;  // "shop_" + the shop row's id
    std::string owner;      // the buyer's owner inDate
    std::string time;       // UTC, ISO 8601

    // A new receipt with a fresh random id.
    static PurchaseReceipt New(std::string productId, std::string owner, std::string time);
    // The receipt's signed text.
    std::string Sign(const StoreSigningKey& key) const;
    // The receipt of a signed text, or nothing (with the reason) when the text is not a receipt or its
    // signature does not hold for the public key.
    static std::optional<PurchaseReceipt> Verify(std::string_view text, std::string_view publicKey,
                                                 std::string& reason);
};

}  // namespace service
