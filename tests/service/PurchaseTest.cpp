// Store purchases: a receipt the store signed for the signed-in player and a cash shop row is accepted
// once; a forged, broken, foreign or reused receipt is refused, also after the service restarts.
#include "ServiceFixture.h"

#include "service/Crypto.h"
#include "service/PurchaseReceipt.h"
#include "service/StoreSigningKey.h"

#include <sys/stat.h>

using service::PurchaseReceipt;
using service::StoreSigningKey;

namespace {

class PurchaseTest : public ServiceFixture {
protected:
    // Adds a shop table with one row sold for cash and one sold for currency, so that the tests
    // have both a product the service accepts and one it must refuse. A receipt names row 8003 as
    // "shop_8003".
    void SetUp() override {
        ServiceFixture::SetUp();
        WriteFile(Content() / "tables" / "Shop.json", R"({"rows":[
            {"shop_id":{"S":"8003"},"cost_category":{"S":"Cash"}},
            {"shop_id":{"S":"8004"},"cost_category":{"S":"Currency"}}]})");
    }
    // Reads the key from the file beside the configuration on each call, creating it if missing.
    // Receipts signed with it therefore match the public key the service's configuration holds.
    StoreSigningKey StoreKey() {
        return StoreSigningKey::LoadOrCreate(StoreSigningKey::FileBeside(ConfigFile()));
    }
    std::filesystem::path ConfigFile() { return ServerOptions().configFile; }
    // Builds a genuine receipt for the player signed in on this client. The time is fixed, but
    // each call makes a receipt with a new id, so two receipts for the same product count as two
    // purchases.
    std::string Receipt(TestClient& client, const std::string& product = "shop_8003") {
        return PurchaseReceipt::New(product, client.OwnerInDate(), "2026-05-15T12:00:00.000Z")
            .Sign(StoreKey());
    }
    static service::Result Verify(TestClient& client, const std::string& receipt) {
        return Await(client, [&](service::Callback done) { client.VerifyPurchase(receipt, done); });
    }
};

TEST_F(PurchaseTest, AStoreReceiptIsAcceptedOnceWithItsProductAndId) {
    auto& client = SignedIn("a", "buyer");
    const std::string receipt = Receipt(client);
    const service::Result accepted = Verify(client, receipt);
    ASSERT_TRUE(accepted.success) << accepted.Describe();
    EXPECT_EQ(accepted.statusCode, "200");
    EXPECT_EQ(accepted.json.value("productId", ""), "shop_8003");
    std::string reason;
    // The expected id is read from the receipt itself, by checking it against the store's public
    // key.
    EXPECT_EQ(accepted.json.value("receiptId", ""),
              PurchaseReceipt::Verify(receipt, StoreKey().publicKey, reason)->receiptId);
    // The second use is refused with 409, which sets a used receipt apart from a bad one, answered
    // with 400.
    EXPECT_EQ(Verify(client, receipt).statusCode, "409");
    // The ids are kept in the service's database: a restarted service still knows the receipt.
    TearDownClientsForFork();
    auto& again = Device("a");
    ASSERT_TRUE(again.CustomLogin("buyer", "buyer-pw").success);
    EXPECT_EQ(Verify(again, receipt).statusCode, "409");
    EXPECT_EQ(Verify(again, Receipt(again)).statusCode, "200") << "a new receipt has a new id";
}

TEST_F(PurchaseTest, ForgedBrokenForeignAndUnsoldReceiptsAreRefused) {
    auto& buyer = SignedIn("a", "buyer");
    auto& other = SignedIn("b", "other");
    const std::string genuine = Receipt(buyer);
    nlohmann::json tampered = nlohmann::json::parse(genuine);
    // The payload is a JSON text held as a string inside the receipt. Changing the product there
    // and leaving the signature alone makes the two disagree.
    std::string payload = tampered["payload"];
    payload.replace(payload.find("shop_8003"), 9, "shop_8004");
    tampered["payload"] = payload;
    // A properly generated key pair that is not the store's, so its signature is well formed and
    // fails only because of the key.
    StoreSigningKey stranger;
    const auto pair = service::Crypto::Ed25519Generate();
    stranger.privateKey = pair.privateKey;
    stranger.publicKey = pair.publicKey;
    struct Case {
        const char* what;
        TestClient* client;
        std::string receipt;
    };
    // The first four cases fail on form or signature. The last three carry a genuine store
    // signature, so they must be refused for what they say: the wrong player, a row not sold for
    // cash, or a row that does not exist.
    const Case cases[] = {
        {"not JSON", &buyer, "{oops"},
        {"no signature", &buyer, R"({"payload":"{}"})"},
        {"a changed payload", &buyer, tampered.dump()},
        {"another key's signature", &buyer,
         PurchaseReceipt::New("shop_8003", buyer.OwnerInDate(), "2026-05-15T12:00:00.000Z").Sign(stranger)},
        {"another player's receipt", &other, genuine},
        {"a row sold for gems", &buyer, Receipt(buyer, "shop_8004")},
        {"no such row", &buyer, Receipt(buyer, "shop_9999")},
    };
    // Each refusal must also leave the receipt unspent: the other player presents the buyer's
    // genuine receipt here, and the buyer can still use it afterwards.
    for (const Case& c : cases) {
        const service::Result refused = Verify(*c.client, c.receipt);
        EXPECT_FALSE(refused.success) << c.what;
        EXPECT_EQ(refused.statusCode, "400") << c.what;
    }
    // None of them used the genuine receipt up.
    EXPECT_EQ(Verify(buyer, genuine).statusCode, "200");
}

TEST_F(PurchaseTest, ASignedOutClientIsRefused) {
    auto& buyer = SignedIn("a", "buyer");
    // The receipt is valid and unused, so the 401 can come only from the second device having no
    // session.
    const std::string receipt = Receipt(buyer);
    auto& stranger = Device("b");
    EXPECT_EQ(Verify(stranger, receipt).statusCode, "401");
}

TEST_F(PurchaseTest, TheStoreKeyIsMadeOnceOwnerOnlyAndAnOlderConfigurationGainsIt) {
    // A configuration written before the store existed keeps its credentials and gains the store's key.
    WriteFile(ConfigFile(), R"({"clientAppId":"app","signatureKey":"sig","identityKey":"id"})");
    const service::ServiceConfig config = service::ServiceConfig::LoadOrCreate(ConfigFile());
    EXPECT_EQ(config.clientAppId, "app");
    EXPECT_EQ(config.storePublicKey, StoreKey().publicKey);
    // Loading again must give the same key. A new key on each load would make receipts signed
    // earlier fail.
    EXPECT_EQ(service::ServiceConfig::LoadOrCreate(ConfigFile()).storePublicKey, config.storePublicKey);
    struct stat info {};
    ASSERT_EQ(::stat(StoreSigningKey::FileBeside(ConfigFile()).c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // A broken key file is kept aside and replaced.
    WriteFile(StoreSigningKey::FileBeside(ConfigFile()), "not a key");
    // This call is what finds the broken file, moves it aside and makes a new key, so it has to
    // run before the check for the ".broken" file.
    EXPECT_NE(StoreKey().publicKey, config.storePublicKey);
    EXPECT_TRUE(std::filesystem::exists(StoreSigningKey::FileBeside(ConfigFile()).string() + ".broken"));
}

}  // namespace
