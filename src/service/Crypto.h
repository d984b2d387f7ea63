// The few cryptographic pieces the embedded service needs: SHA-256, HMAC-SHA256, PBKDF2 for stored
// passwords, Ed25519 signatures for store receipts, random bytes from the system, and their text forms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace service {

class Crypto {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Sha256(std::string_view data);
    static Digest HmacSha256(std::string_view key, std::string_view data);
    // PBKDF2-HMAC-SHA256 with one 32-byte block.
    static Digest Pbkdf2(std::string_view password, std::string_view salt, int iterations);

    // An Ed25519 key pair as raw bytes (32 each); throws std::runtime_error when none can be made.
    struct SigningKeys {
        std::string privateKey;
        std::string publicKey;
    };
    static SigningKeys Ed25519Generate();
    // The 64-byte signature of a message; throws std::runtime_error on a private key that is not 32 bytes.
    static std::string Ed25519Sign(std::string_view privateKey, std::string_view message);
    // False for a bad signature, a key that is not 32 bytes, or a signature that is not 64.
    static bool Ed25519Verify(std::string_view publicKey, std::string_view message,
                              std::string_view signature);

    // Random bytes from the operating system; throws std::runtime_error when none can be read.
    static std::string RandomBytes(size_t count);
    // A random secret of the given byte count as URL-safe base64 text.
    static std::string RandomToken(size_t bytes = 32);
    // A random version-4 UUID text (8-4-4-4-12 hexadecimal digits).
    static std::string RandomUuid();

    static std::string Hex(std::string_view bytes);
    static std::string Hex(const Digest& digest);
    static std::string Base64UrlEncode(std::string_view bytes);
    // False when the text is not URL-safe base64 (padding is not accepted).
    static bool Base64UrlDecode(std::string_view text, std::string& bytes);
    // Compares two texts in time that does not depend on where they differ.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    // The hexadecimal SHA-256 of a text: how the service keeps tokens and secrets.
    static std::string HashHex(std::string_view secret) { return Hex(Sha256(secret)); }
    // The first characters of a secret, for log lines that must not show it whole.
    static std::string Redact(std::string_view secret);
};

}  // namespace service
