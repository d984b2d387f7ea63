// Masks secrets in log texts that are reported or shown.
#include "core/LogRedactor.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

namespace {

constexpr size_t kShortestSecret = 8;

std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size())) {
        text.replace(pos, what.size(), with);
    }
}

// A run that looks generated rather than written: letters and digits mixed.
bool LooksGenerated(const std::string& run) {
    const bool digit = std::any_of(run.begin(), run.end(), [](unsigned char c) { return std::isdigit(c); });
    const bool letter = std::any_of(run.begin(), run.end(), [](unsigned char c) { return std::isalpha(c); });
    return digit && letter;
}

}  // namespace

void LogRedactor::AddSecret(std::string_view secret) {
    if (secret.size() < kShortestSecret)
        return;
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end())
        secrets.emplace_back(secret);
    // Longer secrets first, so a secret containing another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void LogRedactor::ClearSecrets() {
    Secrets().clear();
}

std::string LogRedactor::Redact(std::string_view input) {
    std::string text(input);
    for (const auto& secret : Secrets())
        ReplaceAll(text, secret, Mask);

    static const std::regex bearer(R"((bearer\s+)[^\s"',;&}]+)", std::regex::icase);
    static const std::regex field(
        R"(([A-Za-z0-9_\-]*(?:token|key|secret|password|passwd|signature|authorization)[A-Za-z0-9_\-]*"?\s*[:=]\s*"?)([^\s"',;&}]+))",
        std::regex::icase);
    static const std::regex jwt(R"([A-Za-z0-9_\-]{8,}\.[A-Za-z0-9_\-]{8,}\.[A-Za-z0-9_\-]{8,})");
    text = std::regex_replace(text, bearer, "$1***");
    text = std::regex_replace(text, field, "$1***");
    text = std::regex_replace(text, jwt, "***");

    static const std::regex longRun(R"([A-Za-z0-9_\-]{32,})");
    std::string result;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), longRun), end; it != end; ++it) {
        result.append(last, text.cbegin() + it->position());
        result += LooksGenerated(it->str()) ? std::string(Mask) : it->str();
        last = text.cbegin() + it->position() + it->length();
    }
    result.append(last, text.cend());
    return result;
}
