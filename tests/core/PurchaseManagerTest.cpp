// Store purchases: the test store's dialog, its signed receipt, and only the service's acceptance
// answering true; without the test store, or signed out, the store is unavailable.
#include "core/PurchaseManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/StorePurchaseService.h"
#include "core/TextManager.h"
#include "engine/Paths.h"
#include "service/PurchaseReceipt.h"
#include "service/StoreSigningKey.h"

namespace {

// Buys one shop row and checks the answer, the receipts sent and the message the player sees. A
// purchase shows the test store's dialog; a yes signs a receipt with the key from the
// configuration folder and hands it to the links, whose fake records it and replies with a status
// the test has chosen. The configuration folder is shared by the whole process, so the fixture
// points it at the test's own folder before any key is made and restores it at the end. The
// callback is expected during the click itself, so no frames are stepped.
class PurchaseManagerTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        // The store's key goes beside the service's configuration: in this test's own folder.
        savedConfig = engine::Paths::ConfigDir();
        engine::Paths::SetConfigDir(data.root / "config");
        GameManager::RegisterTemplate();
        SetPurchaseTest(true);
        PopupManager::Instance();
        links.ownerInDate = "2026-05-15T12:00:00.000Z-owner";
        // The id becomes part of the product name in the receipt: 8003 gives shop_8003.
        row.shop_id = 8003;
        // This is a text key, not a display name; the dialog is expected to show the text found
        // under it.
        row.product_name = "Shop/Name/8003";
        Frames(1);
    }
    // Later tests in the same process would otherwise keep using this test's folder.
    void TearDown() override { engine::Paths::SetConfigDir(savedConfig); }
    // Sets the flag on all of the server settings, so the result does not depend on which entry is
    // in force.
    void SetPurchaseTest(bool on) {
        for (auto& info : GameManager::Instance()->serverSettings)
            info.isPurchaseTest = on;
    }
    PopupMessage& Box() { return PopupManager::Instance()->messageBox(); }
    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }
    // Buys the row and answers the dialog, if one shows; the answer, or none when none came.
    std::optional<bool> Buy(std::optional<bool> answer) {
        // Empty means that the callback never ran, which is a different result from an answer of
        // false.
        std::optional<bool> verified;
        PurchaseManager::Purchase(row, [&verified](bool ok) { verified = ok; });
        // Clicks only when a box is really showing; an unavailable store answers without one.
        if (answer && Box().isShown())
            *answer ? Box().ClickYes() : Box().ClickNo();
        return verified;
    }

    std::filesystem::path savedConfig;
    core_test::FakeCoreLinks links;
    ShopInfo row;
};

TEST_F(PurchaseManagerTest, YesSendsTheStoresSignedReceiptAndOnlyTheServicesAcceptanceCounts) {
    struct Case {
        const char* status;
        bool verified;
    };
    // The accepted status comes first because toasts are not cleared between the cases: after a
    // refusal the check for an empty list could no longer hold.
    for (const Case& c : {Case{"200", true}, Case{"400", false}, Case{"409", false}, Case{"", false}}) {
        links.purchaseStatus = c.status;
        // Cleared for each case so that the count of 1 below covers this case's two purchases
        // alone.
        links.receipts.clear();
        PurchaseManager::Purchase(row, [](bool) {});
        ASSERT_TRUE(Box().isShown()) << c.status;
        EXPECT_EQ(Box().title(), "Purchase TEST");
        EXPECT_NE(Box().message().find(TextManager::Get(row.product_name)), std::string::npos);
        EXPECT_NE(Box().message().find(StorePurchaseService::kTestPrice), std::string::npos);
        // The first dialog is declined to show that a no sends no receipt; the purchase that
        // counts is the next one.
        Box().ClickNo();
        EXPECT_EQ(Buy(true), c.verified) << c.status;
        ASSERT_EQ(links.receipts.size(), 1u) << "the first dialog's no sent nothing";
        std::string reason;
        // Loads the key pair from the file the store signs with, so the receipt is checked against
        // the matching public key.
        const auto key = service::StoreSigningKey::LoadOrCreate(StorePurchaseService::KeyFile());
        const auto receipt = service::PurchaseReceipt::Verify(links.receipts.front(), key.publicKey, reason);
        ASSERT_TRUE(receipt) << reason;
        EXPECT_EQ(receipt->productId, "shop_8003");
        EXPECT_EQ(receipt->owner, links.ownerInDate);
        EXPECT_EQ(Toasts().empty(), c.verified) << c.status;
        if (!c.verified) {
            EXPECT_EQ(Toasts().back(), TextManager::Get("Shop/Message/PurchaseRefused"));
        }
    }
}

TEST_F(PurchaseManagerTest, EveryReceiptHasItsOwnId) {
    // Product and owner are the same in both receipts, so the id is what has to tell them apart.
    const auto first = StorePurchaseService::IssueReceipt("shop_8003", links.ownerInDate);
    const auto second = StorePurchaseService::IssueReceipt("shop_8003", links.ownerInDate);
    ASSERT_TRUE(first && second);
    std::string reason;
    const auto key = service::StoreSigningKey::LoadOrCreate(StorePurchaseService::KeyFile());
    const std::string firstId = service::PurchaseReceipt::Verify(*first, key.publicKey, reason)->receiptId;
    EXPECT_EQ(firstId.size(), 32u);
    EXPECT_NE(firstId, service::PurchaseReceipt::Verify(*second, key.publicKey, reason)->receiptId);
}

TEST_F(PurchaseManagerTest, WithoutTheTestStoreOrSignedOutTheStoreIsUnavailable) {
    for (const bool signedIn : {true, false}) {
        // Each pass takes away one condition: first the player is signed in without the test
        // store, then the test store is on but nobody is signed in.
        SetPurchaseTest(!signedIn);
        links.ownerInDate = signedIn ? "owner" : "";
        // Compares with an optional holding false, so a callback that never came would fail the
        // test too.
        EXPECT_EQ(Buy(true), std::optional<bool>(false));
        EXPECT_FALSE(Box().isShown());
        EXPECT_TRUE(links.receipts.empty());
        EXPECT_EQ(Toasts().back(), TextManager::Get("Shop/Message/StoreUnavailable"));
    }
}

}  // namespace
