// The store stand-in: it sells a product by asking the player in a test dialog ("Purchase TEST": the
// product's name and price, nothing charged) and answers yes with a receipt signed by the store's own key
// (made on first run beside the service's configuration, owner-only). Only non-release builds on a server
// profile that tests purchases have it; everywhere else the store is unavailable.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class StorePurchaseService {
public:
    struct Product {
        std::string productId;
        std::string name;
        std::string priceLabel;
    };
    // The signed receipt, or nothing when the player declined or no receipt could be signed.
    using Answer = std::function<void(std::optional<std::string> receipt)>;

    // The price the test store shows: nothing is charged.
    static constexpr const char* kTestPrice = "0.00 (TEST)";

    // Whether this build and the current server profile have the test store.
    static bool IsAvailable();
    // The store's key file.
    static std::filesystem::path KeyFile();

    // Asks the player in the test dialog; yes signs a receipt for the owner.
    static void Buy(const Product& product, const std::string& owner, Answer answer);
    // A new receipt of the product for the owner at the current UTC time, signed with the store's key;
    // nothing when the key cannot be read or made (logged).
    static std::optional<std::string> IssueReceipt(const std::string& productId, const std::string& owner);
};
