/*
 * Checks the crypto helpers, the conversion between milliseconds and timestamp text, and the
 * service's configuration file. Digests, key derivation and signatures are compared in hex with
 * published vectors, while random output is checked only for its shape or for being different.
 * IsoTime is tested in both directions around the same instants. The configuration test works on
 * disk and depends on its order: create, load again, damage, load once more.
 */
#include "service/Crypto.h"
#include "service/IsoTime.h"
#include "service/ServiceConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using service::Crypto;
using service::IsoTime;

TEST(Crypto, DigestsMatchTheirPublishedVectors) {
    EXPECT_EQ(Crypto::Hex(Crypto::Sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::Hex(Crypto::Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::Hex(Crypto::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Crypto::Hex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key of 131 bytes is longer than SHA-256's 64-byte block, so HMAC must hash it first; the
    // four-byte key above is padded instead.
    EXPECT_EQ(Crypto::Hex(Crypto::HmacSha256(std::string(131, '\xaa'),
                                             "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(Crypto::Hex(Crypto::Pbkdf2("passwd", "salt", 1)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
}

TEST(Crypto, Ed25519SignsAsItsPublishedVectorAndRefusesAnyChange) {
    std::string privateKey, publicKey, expected;
    // Turns two hex digits at a time into one byte, so "9d61" becomes the bytes 0x9d and 0x61. The
    // text must hold an even number of digits.
    auto bytes = [](const std::string& hex) {
        std::string out;
        for (size_t i = 0; i < hex.size(); i += 2)
            out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return out;
    };
    privateKey = bytes("9d68b2611d09c6f951f6cec145ff2f35cd9047342d34e1508eb9f3485dc22c1f");
    publicKey = bytes("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    // Ed25519 signing is deterministic, so the same key and message give the same 64 bytes and an
    // exact comparison is possible.
    const std::string signature = Crypto::Ed25519Sign(privateKey, "");
    EXPECT_EQ(Crypto::Hex(signature),
              "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b4"
              "6bd25bf"
              "5f0595bbe24655141438e7a100b");
    EXPECT_TRUE(Crypto::Ed25519Verify(publicKey, "", signature));
    EXPECT_FALSE(Crypto::Ed25519Verify(publicKey, "x", signature));
    // Only the lowest bit of the first byte changes, e5 to e4, and that alone must spoil the
    // signature.
    std::string flipped = signature;
    flipped[0] = static_cast<char>(flipped[0] ^ 1);
    EXPECT_FALSE(Crypto::Ed25519Verify(publicKey, "", flipped));
    // A 31-byte key or a 63-byte signature is answered with false; an exception here would fail
    // the test.
    EXPECT_FALSE(Crypto::Ed25519Verify(publicKey.substr(1), "", signature));
    EXPECT_FALSE(Crypto::Ed25519Verify(publicKey, "", signature.substr(1)));
    const Crypto::SigningKeys made = Crypto::Ed25519Generate();
    EXPECT_EQ(made.publicKey.size(), 32u);
    EXPECT_TRUE(
        Crypto::Ed25519Verify(made.publicKey, "receipt", Crypto::Ed25519Sign(made.privateKey, "receipt")));
    // Signing, unlike verifying, reports a key of the wrong length by throwing.
    EXPECT_THROW(Crypto::Ed25519Sign("short", "receipt"), std::runtime_error);
}

TEST(Crypto, Base64UrlRoundTripsAndRejectsForeignText) {
    // Lengths 0 to 3 cover each remainder of the three-byte groups. The last text needs its
    // explicit length, or it would end at the zero byte.
    for (std::string bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                              std::string("\xff\x00\xfe", 3)}) {
        std::string back;
        ASSERT_TRUE(Crypto::Base64UrlDecode(Crypto::Base64UrlEncode(bytes), back));
        EXPECT_EQ(back, bytes);
    }
    // The bits of fb ff split into 62, 63 and 60, which are '-', '_' and '8'; no '=' padding
    // follows.
    EXPECT_EQ(Crypto::Base64UrlEncode("\xfb\xff"), "-_8");
    std::string ignored;
    EXPECT_FALSE(Crypto::Base64UrlDecode("ab+/", ignored));
    // A fifth character carries just six bits, too few for a byte.
    EXPECT_FALSE(Crypto::Base64UrlDecode("abcde", ignored));
    EXPECT_NE(Crypto::RandomToken(), Crypto::RandomToken());
    // Index 14 follows 8 digits, a dash, 4 digits and a dash: the UUID's version digit.
    EXPECT_EQ(Crypto::RandomUuid()[14], '4');
    EXPECT_EQ(Crypto::Redact("abcdefghijklmnop"), "abcd...");
}

TEST(IsoTime, FormatsAndReadsMillisecondTexts) {
    EXPECT_EQ(IsoTime::Format(0), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(IsoTime::Format(1'700'000'000'123), "2023-11-14T22:13:20.123Z");
    // 2000 is divisible by 400, so this century year has a leap day.
    EXPECT_EQ(IsoTime::Format(951'782'400'000), "2000-02-29T00:00:00.000Z");
    EXPECT_EQ(IsoTime::Parse("2023-11-14T22:13:20.123Z"), 1'700'000'000'123);
    // A space may stand for the T, and a text with no fraction or zone is read as UTC with zero
    // milliseconds.
    EXPECT_EQ(IsoTime::Parse("2023-11-14 22:13:20"), 1'700'000'000'000);
    EXPECT_EQ(IsoTime::Parse("1969-12-31T23:59:59.000Z"), -1000);
    // An offset names the same instant in another zone.
    EXPECT_EQ(IsoTime::Parse("2023-11-15T07:13:20.123+09:00"), 1'700'000'000'123);
    // 17:13:20 at five hours behind UTC is 22:13:20 UTC; the offset's colon is optional.
    EXPECT_EQ(IsoTime::Parse("2023-11-14T17:13:20-0500"), 1'700'000'000'000);
    for (const char* bad :
         {"", "2023-13-01T00:00:00Z", "2023-11-14T22:13", "2023-11-14T22:13:20.Z", "x",
          "2023-11-14T22:13:20+9", "2023-11-14T22:13:20+24:00", "2023-11-14T22:13:20+09:00Z"}) {
        EXPECT_FALSE(IsoTime::Parse(bad).has_value()) << bad;
    }
}

TEST(ServiceConfig, KeysAreGeneratedOnceKeptPrivateAndABrokenFileIsSetAside) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "kestrava_service_config";
    // A directory left by an aborted run would make the first load read old keys instead of
    // creating them.
    std::filesystem::remove_all(dir);
    auto file = dir / "service.json";
    auto first = service::ServiceConfig::LoadOrCreate(file);
    EXPECT_FALSE(first.clientAppId.empty());
    EXPECT_NE(first.signatureKey, first.identityKey);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask 0077 picks the group and other permission bits, all of which must be clear.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(service::ServiceConfig::LoadOrCreate(file).signatureKey, first.signatureKey);

    std::ofstream(file) << "{broken";
    auto fresh = service::ServiceConfig::LoadOrCreate(file);
    EXPECT_NE(fresh.signatureKey, first.signatureKey);
    EXPECT_TRUE(std::filesystem::exists(dir / "service.json.broken"));
    std::filesystem::remove_all(dir);
}
