// Store receipts: signing and checking.
#include "service/PurchaseReceipt.h"

#include "service/Crypto.h"
#include "service/StoreSigningKey.h"

#include <nlohmann/json.hpp>

namespace service {
namespace {

// Creates, signs and checks store receipts. New gives a receipt a random id, Sign wraps its fields
// as JSON text beside an Ed25519 signature, and Verify undoes this in the order signature first,
// fields second. This size ties New to IsReceiptId: 16 random bytes become 32 hex digits.
constexpr size_t kIdBytes = 16;

// Only lowercase hex passes, so one id cannot appear in two spellings.
bool IsReceiptId(const std::string& id) {
    if (id.size() != kIdBytes * 2)
        return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// An empty string counts as missing. On failure into keeps its earlier value.
bool TextField(const nlohmann::json& json, const char* name, std::string& into) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_string() || it->get<std::string>().empty())
        return false;
    into = it->get<std::string>();
    return true;
}

}  // namespace

PurchaseReceipt PurchaseReceipt::New(std::string productId, std::string owner, std::string time) {
    return {Crypto::Hex(Crypto::RandomBytes(kIdBytes)), std::move(productId), std::move(owner),
            std::move(time)};
}

std::string PurchaseReceipt::Sign(const StoreSigningKey& key) const {
    // The payload travels as a string inside the outer JSON, so Verify checks the very bytes that
    // were signed and does not depend on key order or spacing.
    const std::string payload = nlohmann::json{
        {"receiptId", receiptId},
        {"productId", productId},
        {"owner", owner},
        {"time", time}}.dump();
    const std::string signature = Crypto::Ed25519Sign(key.privateKey, payload);
    return nlohmann::json{{"payload", payload}, {"signature", Crypto::Base64UrlEncode(signature)}}.dump();
}

// reason is written only on failure. Malformed JSON is reported through it as well, since both
// parses run without exceptions.
std::optional<PurchaseReceipt> PurchaseReceipt::Verify(std::string_view text, std::string_view publicKey,
                                                       std::string& reason) {
    const auto outer = nlohmann::json::parse(text, nullptr, false);
    std::string payload, signatureText, signature;
    if (!outer.is_object() || !TextField(outer, "payload", payload) ||
        !TextField(outer, "signature", signatureText) || !Crypto::Base64UrlDecode(signatureText, signature)) {
        reason = "not a receipt";
        return std::nullopt;
    }
    // Checked before the payload is parsed, so no field is read from text the key did not sign.
    if (!Crypto::Ed25519Verify(publicKey, payload, signature)) {
        reason = "the store's signature does not hold";
        return std::nullopt;
    }
    const auto inner = nlohmann::json::parse(payload, nullptr, false);
    PurchaseReceipt receipt;
    // A valid signature does not prove completeness, so each field must still be non-empty text
    // and the id well formed.
    if (!inner.is_object() || !TextField(inner, "receiptId", receipt.receiptId) ||
        !TextField(inner, "productId", receipt.productId) || !TextField(inner, "owner", receipt.owner) ||
        !TextField(inner, "time", receipt.time) || !IsReceiptId(receipt.receiptId)) {
        reason = "the receipt's fields are incomplete";
        return std::nullopt;
    }
    return receipt;
}

}  // namespace service
