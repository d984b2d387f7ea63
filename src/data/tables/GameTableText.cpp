// The game-table walker over simdjson's DOM: the whole text is validated, then rows and cells are read
// in place (no copy of any text until a column stores it).
#include "data/tables/GameTableText.h"

#include <simdjson.h>

#include "engine/JsonFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// One parser per thread, reused: its buffers grow to the largest table and stay. It refuses nesting
// deeper than any outside JSON may go (a table needs four levels).
simdjson::dom::parser& Parser() {
    thread_local simdjson::dom::parser parser;
    thread_local bool limited = false;
    if (!limited)
        limited = parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, engine::JsonFile::MaxDepth) ==
                  simdjson::SUCCESS;
    return parser;
}

// A value one level deep (the arrays and objects inside it as [...] and {...}), cut for an error text.
std::string Dump(element value) {
    auto inner = [](element item) -> std::string {
        switch (item.type()) {
            case element_type::ARRAY:
                return "[...]";
            case element_type::OBJECT:
                return "{...}";
            default:
                return engine::JsonFile::Excerpt(simdjson::minify(item));
        }
    };
    std::string out;
    simdjson::dom::object members;
    simdjson::dom::array items;
    if (value.get_object().get(members) == simdjson::SUCCESS) {
        out += '{';
        for (auto field : members) {
            if (out.size() > engine::JsonFile::ExcerptLength)
                break;
            if (out.size() > 1)
                out += ',';
            out += engine::JsonFile::ExcerptOf(nlohmann::json(std::string(field.key))) + ":" +
                   inner(field.value);
        }
        out += '}';
    } else if (value.get_array().get(items) == simdjson::SUCCESS) {
        out += '[';
        for (element item : items) {
            if (out.size() > engine::JsonFile::ExcerptLength)
                break;
            if (out.size() > 1)
                out += ',';
            out += inner(item);
        }
        out += ']';
    } else {
        out = inner(value);
    }
    return engine::JsonFile::Excerpt(out);
}

// Member names of a table are short; compared in place, a word at a time, as no library call is.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool Fail(TableError& error, int row, const std::string& column, std::string text, const char* message) {
    error.row = row;
    error.column = column;
    error.text = std::move(text);
    error.message = message;
    return false;
}

// The last member of an object of this name (a name given twice counts once, the last time).
std::optional<element> LastMember(simdjson::dom::object object, std::string_view name) {
    std::optional<element> found;
    for (auto field : object) {
        if (field.key == name)
            found = field.value;
    }
    return found;
}

// The text of a game cell: an object whose (last) member "S" is a text.
bool CellText(element cell, std::string_view& text) {
    simdjson::dom::object members;
    if (cell.get_object().get(members) != simdjson::SUCCESS)
        return false;
    bool found = false;
    element s;
    for (auto field : members) {
        if (field.key.size() == 1 && field.key[0] == 'S') {
            s = field.value;
            found = true;
        }
    }
    return found && s.get_string().get(text) == simdjson::SUCCESS;
}

}  // namespace

GameTableText::ColumnIndex::ColumnIndex(const std::vector<std::string_view>& names)
    : names_(names.begin(), names.end()) {
    for (size_t i = 0; i < names_.size(); ++i)
        byName_.emplace(names_[i], static_cast<int>(i));
}

int GameTableText::ColumnIndex::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

bool GameTableText::Walk(std::string_view text, const ColumnIndex& columns, Rows& sink, TableError& error) {
    element document;
    const simdjson::error_code parsed = Parser().parse(text.data(), text.size()).get(document);
    if (parsed == simdjson::DEPTH_ERROR) {
        error.message =
            "the table text is nested deeper than " + std::to_string(engine::JsonFile::MaxDepth) + " levels";
        return false;
    }
    if (parsed != simdjson::SUCCESS) {
        error.message = "the table text is not JSON";
        return false;
    }
    simdjson::dom::object top;
    std::optional<element> list;
    if (document.get_object().get(top) == simdjson::SUCCESS)
        list = LastMember(top, "rows");
    simdjson::dom::array rows;
    if (!list || list->get_array().get(rows) != simdjson::SUCCESS) {
        error.message = "the table has no \"rows\" array";
        return false;
    }
    const size_t count = static_cast<size_t>(columns.Count());
    std::vector<element> found(count);
    std::vector<char> present(count);
    // Rows of one table spell their members in the same order: the column of each place is
    // remembered from the row before, and looked up by name only when the names differ.
    std::vector<int> columnAt;
    sink.Expect(rows.size());
    int rowIndex = 0;
    for (element row : rows) {
        simdjson::dom::object members;
        if (row.get_object().get(members) != simdjson::SUCCESS)
            return Fail(error, rowIndex, "", Dump(row), "a row is not an object");
        std::fill(present.begin(), present.end(), 0);
        size_t place = 0;
        for (auto field : members) {
            int column = -1;
            if (place < columnAt.size() && columnAt[place] >= 0 &&
                SameName(columns.Name(columnAt[place]), field.key)) {
                column = columnAt[place];
            } else {
                column = columns.Find(field.key);
                if (place >= columnAt.size())
                    columnAt.resize(place + 1, -1);
                columnAt[place] = column;
            }
            ++place;
            if (column >= 0) {
                found[static_cast<size_t>(column)] = field.value;
                present[static_cast<size_t>(column)] = 1;
            }
        }
        sink.BeginRow();
        for (size_t c = 0; c < count; ++c) {
            if (!present[c] || found[c].is_null())
                continue;
            std::string_view t;
            if (!CellText(found[c], t)) {
                return Fail(error, rowIndex, columns.Name(static_cast<int>(c)), Dump(found[c]),
                            "a game cell is not {\"S\": text}");
            }
            if (!sink.ReadCell(static_cast<int>(c), t))
                return Fail(error, rowIndex, columns.Name(static_cast<int>(c)), engine::JsonFile::Excerpt(t),
                            "unreadable cell");
        }
        sink.EndRow();
        ++rowIndex;
    }
    return true;
}
