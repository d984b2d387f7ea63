// Masks secrets in log texts that are reported or shown. Every pass walks the text once, run by run,
// so the cost grows with the text's length and no more; the text is cut to a fixed length first.
#include "core/LogRedactor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

constexpr size_t kShortestSecret = 8;
constexpr size_t kShortestTokenPart = 8;  // each of the three dotted parts of a signed token
constexpr size_t kShortestGeneratedRun = 32;
// How far back from the cut a run may reach before it is dropped with the rest of the cut.
constexpr size_t kLongestCutRun = 256;

std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size())) {
        text.replace(pos, what.size(), with);
    }
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A character that ends the value of a secret field or of a bearer token.
bool EndsValue(char c) {
    return IsSpace(c) || c == '"' || c == '\'' || c == ',' || c == ';' || c == '&' || c == '}';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

size_t WordEnd(std::string_view text, size_t from) {
    while (from < text.size() && IsWordChar(text[from]))
        ++from;
    return from;
}

size_t ValueEnd(std::string_view text, size_t from) {
    while (from < text.size() && !EndsValue(text[from]))
        ++from;
    return from;
}

// The text cut to the longest length kept; a run the cut splits goes with it, so no part of a secret
// is left at the end.
std::string Cut(std::string_view input) {
    if (input.size() <= LogRedactor::LongestText)
        return std::string(input);
    size_t cut = LogRedactor::LongestText;
    const size_t floor = cut - kLongestCutRun;
    while (cut > floor && !IsSpace(input[cut - 1]))
        --cut;
    return std::string(input.substr(0, cut)) + "...";
}

// "bearer <value>": the value masked.
std::string MaskBearer(std::string_view text) {
    const std::string lower = Lower(text);
    std::string out;
    size_t copied = 0;
    for (size_t at = lower.find("bearer"); at != std::string::npos; at = lower.find("bearer", at + 1)) {
        if (at < copied)
            continue;
        size_t value = at + 6;
        if (value >= text.size() || !IsSpace(text[value]))
            continue;
        while (value < text.size() && IsSpace(text[value]))
            ++value;
        const size_t end = ValueEnd(text, value);
        if (end == value)
            continue;
        out.append(text.substr(copied, value - copied));
        out += LogRedactor::Mask;
        copied = end;
        at = end - 1;
    }
    out.append(text.substr(copied));
    return out;
}

bool NamesASecret(std::string_view word) {
    static constexpr std::array<std::string_view, 7> names = {
        "token", "key", "secret", "password", "passwd", "signature", "authorization"};
    const std::string lower = Lower(word);
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

// The start of the value of a field after its name ends at `from` ("name": "value", name = value), or
// npos when no ':' or '=' follows.
size_t FieldValueStart(std::string_view text, size_t from) {
    size_t at = from;
    if (at < text.size() && text[at] == '"')
        ++at;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at >= text.size() || (text[at] != ':' && text[at] != '='))
        return std::string_view::npos;
    ++at;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at < text.size() && text[at] == '"')
        ++at;
    return at;
}

// The value of every field named like a secret masked.
std::string MaskFields(std::string_view text) {
    std::string out;
    size_t copied = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        const size_t end = WordEnd(text, at);
        const size_t value =
            NamesASecret(text.substr(at, end - at)) ? FieldValueStart(text, end) : std::string_view::npos;
        const size_t valueEnd = value == std::string_view::npos ? value : ValueEnd(text, value);
        if (value == std::string_view::npos || valueEnd == value) {
            at = end;
            continue;
        }
        out.append(text.substr(copied, value - copied));
        out += LogRedactor::Mask;
        copied = valueEnd;
        at = valueEnd;
    }
    out.append(text.substr(copied));
    return out;
}

struct Run {
    size_t start, end;
};

std::vector<Run> WordRuns(std::string_view text) {
    std::vector<Run> runs;
    for (size_t at = 0; at < text.size();) {
        if (!IsWordChar(text[at])) {
            ++at;
            continue;
        }
        const size_t end = WordEnd(text, at);
        runs.push_back({at, end});
        at = end;
    }
    return runs;
}

// A run that looks generated rather than written: letters and digits mixed.
bool LooksGenerated(std::string_view run) {
    const bool digit = std::any_of(run.begin(), run.end(), [](unsigned char c) { return std::isdigit(c); });
    const bool letter = std::any_of(run.begin(), run.end(), [](unsigned char c) { return std::isalpha(c); });
    return digit && letter;
}

// Signed tokens (three long runs joined by dots) and long generated runs masked.
std::string MaskTokens(std::string_view text) {
    const std::vector<Run> runs = WordRuns(text);
    auto longPart = [&](size_t i) { return runs[i].end - runs[i].start >= kShortestTokenPart; };
    auto dotted = [&](size_t i) {  // run i and run i + 1 are joined by one dot
        return runs[i].end < text.size() && text[runs[i].end] == '.' && runs[i + 1].start == runs[i].end + 1;
    };
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < runs.size();) {
        size_t last = i;
        if (i + 2 < runs.size() && longPart(i) && longPart(i + 1) && longPart(i + 2) && dotted(i) &&
            dotted(i + 1))
            last = i + 2;
        else if (runs[i].end - runs[i].start < kShortestGeneratedRun ||
                 !LooksGenerated(text.substr(runs[i].start, runs[i].end - runs[i].start))) {
            ++i;
            continue;
        }
        out.append(text.substr(copied, runs[i].start - copied));
        out += LogRedactor::Mask;
        copied = runs[last].end;
        i = last + 1;
    }
    out.append(text.substr(copied));
    return out;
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
    std::string text = Cut(input);
    for (const auto& secret : Secrets())
        ReplaceAll(text, secret, Mask);
    return MaskTokens(MaskFields(MaskBearer(text)));
}
