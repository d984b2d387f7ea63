// Takes secrets out of log texts before they leave the debug log (chat report, message box, toast):
// registered secret values, the values of key-like fields, and token-shaped runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class LogRedactor {
public:
    static constexpr std::string_view Mask = "***";
    // The longest text redacted: a longer one is cut (before its last word, then "...").
    static constexpr size_t LongestText = 4096;

    // Remembers a value that must never be shown (a signature key, a session token); short values
    // are ignored, since masking them would garble ordinary text.
    static void AddSecret(std::string_view secret);
    // Forgets every registered value.
    static void ClearSecrets();

    // The text with every registered secret, every value of a field named like a secret ("token",
    // "key", "secret", "password", "signature", "authorization") and every token-shaped run masked.
    // Its cost grows linearly with the text's length.
    static std::string Redact(std::string_view text);
};
