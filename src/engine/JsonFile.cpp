// Depth-checked JSON reading, broken files kept aside, and short excerpts of values.
#include "engine/JsonFile.h"

#include "engine/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

using Json = nlohmann::json;

// The length of a cut of the text at most `limit` bytes long that ends on a whole UTF-8 sequence.
size_t CutLength(std::string_view text, size_t limit) {
    // Returning here also guarantees that text[limit] exists for the loop below.
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    // Back off over continuation bytes to the start of the sequence the limit splits.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // With a limit of 200 and a two-byte character at bytes 199 and 200, text[200] is a
    // continuation byte, so the cut moves to 199 and the whole character is left out.
    return cut;
}

// A text as JSON, cut first so a long text costs no more than the excerpt.
void AppendText(std::string& out, const std::string& text) {
    const size_t keep = CutLength(text, JsonFile::ExcerptLength);
    // Dumping as JSON adds the quotes and escapes. The replace handler matters because the default
    // one throws on invalid UTF-8, and this text may come from a damaged source.
    out += Json(text.substr(0, keep)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendScalar(std::string& out, const Json& value) {
    if (value.is_string())
        AppendText(out, value.get_ref<const std::string&>());
    else
        out += value.dump();
}

// The value one level deep; stops adding once the excerpt is full.
void AppendShallow(std::string& out, const Json& value) {
    // A scalar has no members to walk and is written as it is.
    if (!value.is_structured()) {
        AppendScalar(out, value);
        return;
    }
    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    // The size is checked before each item, so the output may overshoot by one item; Excerpt makes
    // the exact cut afterwards.
    for (auto it = value.begin(); it != value.end() && out.size() <= JsonFile::ExcerptLength; ++it) {
        if (!first)
            out += ',';
        first = false;
        if (isObject) {
            AppendText(out, it.key());
            out += ':';
        }
        // Nested containers become fixed marks instead of being dumped, which keeps the cost
        // independent of how much they hold.
        if (it->is_object())
            out += "{...}";
        else if (it->is_array())
            out += "[...]";
        else
            AppendScalar(out, *it);
    }
    out += isObject ? '}' : ']';
}

}  // namespace

// A scan with two states, inside and outside quotes, so that brackets within texts are not
// counted.
bool JsonFile::NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text and an escaped backslash does not escape what follows it.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // Depth is raised before the comparison: with a limit of 64, the 64th open bracket
            // passes and the 65th answers true at once.
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Surplus closing brackets are ignored rather than taking depth below zero, where they
            // would hide later nesting: "]][[" still reaches depth 2.
            --depth;
        }
    }
    return false;
}

std::optional<Json> JsonFile::Parse(std::string_view text, std::string* error) {
    // This must come before the parser, so that a text that is too deep never becomes a value.
    if (NestsDeeperThan(text)) {
        if (error)
            *error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which has to
    // be told apart from a valid null.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        if (error)
            *error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::optional<Json> JsonFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        if (error)
            *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return Parse(text, error);
}

std::optional<Json> JsonFile::ReadOwnedObject(const std::filesystem::path& path) {
    std::error_code ec;
    // The error-code overload does not throw and answers false on failure, so a path whose status
    // cannot be found out reads as missing and is not moved.
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    std::string error;
    std::optional<Json> value = Read(path, &error);
    if (value && value->is_object())
        return value;
    // A value that is present here parsed well but is not an object, and error is empty in that
    // case, so the reason has to be given separately.
    KeepBroken(path, value ? "not a JSON object" : error);
    return std::nullopt;
}

void JsonFile::KeepBroken(const std::filesystem::path& path, std::string_view why) {
    std::filesystem::path aside = path;
    // Appending keeps the full name, so "save.json" becomes "save.json.broken" in the same folder.
    aside += ".broken";
    std::error_code ec;
    // A failed rename is reported through ec and only logged, so the caller still goes on as with
    // an empty file.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("The file {} is broken ({}) and is read as empty; it could not be kept as {}: {}",
                   path.string(), why, aside.filename().string(), ec.message());
    } else {
        Log::Error("The file {} is broken ({}) and is read as empty; it is kept as {}", path.string(), why,
                   aside.filename().string());
    }
}

std::string JsonFile::Excerpt(std::string_view text) {
    const size_t keep = CutLength(text, ExcerptLength);
    std::string out(text.substr(0, keep));
    // The dots come on top of the limit, so a result can be up to ExcerptLength + 3 bytes long.
    if (keep < text.size())
        out += "...";
    return out;
}

std::string JsonFile::ExcerptOf(const Json& value) {
    std::string out;
    // The rendering may be longer than an excerpt, so it goes through the same cut as plain text.
    AppendShallow(out, value);
    return Excerpt(out);
}

}  // namespace engine
