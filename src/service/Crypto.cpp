// Digests, HMAC, PBKDF2 and Ed25519 through libcrypto; base64url (RFC 4648) and system randomness.
#include "service/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace service {
namespace {

// Wraps libcrypto and the system random source behind stateless functions that take and return
// plain byte strings. Failures of OpenSSL or of the random source are thrown as
// std::runtime_error, while Ed25519Verify and Base64UrlDecode answer bad input with false. Random
// bytes feed the key seed, tokens and UUIDs, and the text encoders turn raw bytes into printable
// form. OpenSSL objects are held by unique_ptr types, so a throw halfway through a function still
// frees them.
std::string_view AsText(const Crypto::Digest& digest) {
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// A character's position is its 6-bit value, and Base64UrlValue is the exact inverse, so the two
// must change together.
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives -1 for characters outside the alphabet, including '+', '/' and the padding '='. For
// example 'b' gives 1 + 26 = 27 and '3' gives 3 + 52 = 55.
int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

constexpr size_t kEd25519KeySize = 32;
constexpr size_t kEd25519SignatureSize = 64;

// The pointer borrows the view's memory and carries no length or terminator, so callers pass
// size() beside it.
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// The getter is OpenSSL's raw private or raw public export. Both fit here because both Ed25519
// keys have the same raw size.
std::string RawKey(EVP_PKEY* key, int (*get)(const EVP_PKEY*, unsigned char*, size_t*)) {
    std::string raw(kEd25519KeySize, '\0');
    // In and out value: the getter reads the buffer's capacity from it and writes back the number
    // of bytes stored.
    size_t length = raw.size();
    if (get(key, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1 || length != kEd25519KeySize)
        throw std::runtime_error("Ed25519 key export failed");
    return raw;
}

}  // namespace

Crypto::SigningKeys Crypto::Ed25519Generate() {
    // An Ed25519 raw private key is simply 32 random bytes, from which OpenSSL derives the public
    // key.
    const std::string seed = RandomBytes(kEd25519KeySize);
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Bytes(seed), seed.size()));
    if (!key)
        throw std::runtime_error("Ed25519 key generation failed");
    return {RawKey(key.get(), EVP_PKEY_get_raw_private_key), RawKey(key.get(), EVP_PKEY_get_raw_public_key)};
}

std::string Crypto::Ed25519Sign(std::string_view privateKey, std::string_view message) {
    if (privateKey.size() != kEd25519KeySize)
        throw std::runtime_error("an Ed25519 private key has 32 bytes");
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Bytes(privateKey), privateKey.size()));
    Context context(EVP_MD_CTX_new());
    std::string signature(kEd25519SignatureSize, '\0');
    size_t length = signature.size();
    // The short-circuit order matters: both pointers are tested before OpenSSL uses them. The
    // digest argument stays null because Ed25519 does its own hashing and OpenSSL rejects a
    // separate digest for it.
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       Bytes(message), message.size()) != 1)
        throw std::runtime_error("Ed25519 signing failed");
    return signature;
}

// Every failure, including one inside OpenSSL, becomes false rather than an exception, unlike
// Ed25519Sign. A caller cannot tell a malformed key from a wrong signature.
bool Crypto::Ed25519Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
    if (publicKey.size() != kEd25519KeySize || signature.size() != kEd25519SignatureSize)
        return false;
    Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Bytes(publicKey), publicKey.size()));
    Context context(EVP_MD_CTX_new());
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(message),
                            message.size()) == 1;
}

Crypto::Digest Crypto::Sha256(std::string_view data) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

Crypto::Digest Crypto::HmacSha256(std::string_view key, std::string_view data) {
    Digest digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), &length)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return digest;
}

Crypto::Digest Crypto::Pbkdf2(std::string_view password, std::string_view salt, int iterations) {
    Digest digest{};
    // The iteration count is raised to at least 1, so 0 or a negative number derives the same
    // bytes as 1. Changing the count, the salt or the digest changes the result, so a stored value
    // can be matched only with the settings that made it.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations < 1 ? 1 : iterations, EVP_sha256(), static_cast<int>(digest.size()),
                          digest.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return digest;
}

std::string Crypto::RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    size_t filled = 0;
    while (filled < count) {
        // getrandom may deliver fewer bytes than asked. If 600 of 1000 arrive, the next pass asks
        // for 400 at offset 600. A count of 0 skips the loop and gives an empty string.
        ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before any bytes came, so it is repeated with the same
            // range.
            if (errno == EINTR)
                continue;
            throw std::runtime_error("no system randomness available");
        }
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

std::string Crypto::RandomToken(size_t bytes) {
    // Without padding, 32 bytes become 43 characters.
    return Base64UrlEncode(RandomBytes(bytes));
}

std::string Crypto::RandomUuid() {
    std::string b = RandomBytes(16);
    // The high half of byte 6 must be the version, 4, so 0xab becomes 0x4b.
    b[6] = static_cast<char>((b[6] & 0x0f) | 0x40);
    // The top two bits of byte 8 must be binary 10, the UUID variant: 0xff becomes 0xbf, and the
    // printed digit there is 8, 9, a or b.
    b[8] = static_cast<char>((b[8] & 0x3f) | 0x80);
    std::string hex = Hex(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

std::string Crypto::Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Iterating as unsigned char keeps bytes from 0x80 up positive; as signed values they would
    // index before the digit table.
    for (unsigned char c : bytes) {
        text.push_back(kDigits[c >> 4]);
        text.push_back(kDigits[c & 0x0f]);
    }
    return text;
}

std::string Crypto::Hex(const Digest& digest) {
    return Hex(AsText(digest));
}

std::string Crypto::Base64UrlEncode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups of four, an upper bound: 4 bytes reserve 8 characters but write 6.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes. The three bytes of "Man" form 0x4d616e, split into 19, 22, 5 and 46, which gives
    // "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            text.push_back(kBase64Url[(v >> s) & 63]);
    }
    // One leftover byte needs two characters and two need three, with the missing low bits as
    // zeros: "M" gives "TQ" and "Ma" gives "TWE".
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = std::uint8_t(bytes[i]) << 16;
        text.push_back(kBase64Url[(v >> 18) & 63]);
        text.push_back(kBase64Url[(v >> 12) & 63]);
    } else if (rest == 2) {
        std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        text.push_back(kBase64Url[(v >> 18) & 63]);
        text.push_back(kBase64Url[(v >> 12) & 63]);
        text.push_back(kBase64Url[(v >> 6) & 63]);
    }
    return text;
}

bool Crypto::Base64UrlDecode(std::string_view text, std::string& bytes) {
    // A single character beyond full groups of four carries only 6 bits, too few for a byte. This
    // test runs before the output is cleared, so bytes keeps its old content here.
    if (text.size() % 4 == 1)
        return false;
    bytes.clear();
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = Base64UrlValue(c);
        // The output may already hold the bytes decoded so far, so callers use it only after a
        // true result.
        if (v < 0)
            return false;
        // Old bits shift out at the top of the unsigned accumulator harmlessly, since at most 12
        // bits are pending at a time.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // Two or four leftover bits are dropped: "TQ" brings 12 bits, of which 8 make "M".
    return true;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // A length mismatch sets a bit that the loop can only add to, so the result stays false. The
    // loop still runs over the shorter length and has no early exit.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string Crypto::Redact(std::string_view secret) {
    // Four visible characters would give away half or more of a secret this short, so it is masked
    // whole.
    if (secret.size() <= 8)
        return "***";
    return std::string(secret.substr(0, 4)) + "...";
}

}  // namespace service
