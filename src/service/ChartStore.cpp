// Chart store.
#include "service/ChartStore.h"

#include "engine/Log.h"
#include "service/Crypto.h"
#include "service/SecureFile.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace service {
namespace {

using nlohmann::json;

// Parsing with exceptions off turns bad syntax into a discarded value, which is not an object, so
// broken text fails the first test instead of throwing. The contains test must come before the
// index.
bool IsTableText(const std::string& text) {
    json parsed = json::parse(text, nullptr, false);
    return parsed.is_object() && parsed.contains("rows") && parsed["rows"].is_array();
}

// Collects the regular .json files directly inside the folder. Errors go into ec rather than being
// thrown, so a missing folder gives an empty list.
std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting keeps the listing the same from call to
    // call.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

ChartStore::ChartStore(SqliteDatabase& db, std::filesystem::path tablesDir)
    : db_(db), tablesDir_(std::move(tablesDir)) {
    // The unique pair ties one content of one table to one row, and AUTOINCREMENT keeps SQLite
    // from handing out an id again after its row is deleted.
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS chart_files(
            file_id INTEGER PRIMARY KEY AUTOINCREMENT,
            chart_name TEXT NOT NULL,
            content_hash TEXT NOT NULL,
            UNIQUE(chart_name, content_hash));)sql");
}

// Looks the pair up before inserting, so known content keeps its id. If a table goes from content
// A (id 1) to B (id 2) and back to A, it gets id 1 again.
std::optional<std::int64_t> ChartStore::FileIdOf(const std::string& name, const std::string& hash) {
    auto find = db_.Prepare("SELECT file_id FROM chart_files WHERE chart_name = ?1 AND content_hash = ?2;");
    find.Bind(1, name).Bind(2, hash);
    if (find.Step())
        return find.Int(0);
    db_.Prepare("INSERT INTO chart_files(chart_name, content_hash) VALUES(?1, ?2);")
        .Bind(1, name)
        .Bind(2, hash)
        .Run();
    // Reads the new row back by its unique pair to learn the id SQLite assigned.
    auto again = db_.Prepare("SELECT file_id FROM chart_files WHERE chart_name = ?1 AND content_hash = ?2;");
    again.Bind(1, name).Bind(2, hash);
    if (again.Step())
        return again.Int(0);
    return std::nullopt;
}

json ChartStore::List() {
    json rows = json::array();
    for (const auto& file : TableFiles(tablesDir_)) {
        std::string name = file.stem().string();
        // Stays in place when the file is unreadable, malformed or gets no id, so one bad table is
        // still listed and does not stop the others.
        json fileId = {{"NULL", true}};
        try {
            auto text = SecureFile::Read(file);
            if (text && IsTableText(*text)) {
                // The hash covers the raw text, so even a change of whitespace gives the table a
                // new file id.
                if (auto id = FileIdOf(name, Crypto::HashHex(*text)))
                    fileId = {{"N", std::to_string(*id)}};
            } else {
                engine::Log::Error("ChartStore: table {} is not a game table (a JSON object with rows)",
                                   name);
            }
        } catch (const std::runtime_error& e) {
            engine::Log::Error("ChartStore: {}", e.what());
        }
        rows.push_back({{"chartName", {{"S", name}}},
                        {"chartExplain", {{"S", ""}}},
                        {"selectedChartFileId", fileId},
                        {"old", {{"S", ""}}}});
    }
    return rows;
}

// Ids lead to a name and hash only; the text is read from the folder on each call, and every
// failure comes back as an error string.
ChartStore::Download ChartStore::Get(std::int64_t fileId) {
    auto find = db_.Prepare("SELECT chart_name, content_hash FROM chart_files WHERE file_id = ?1;");
    find.Bind(1, fileId);
    if (!find.Step())
        return {std::nullopt, "no table has this file id"};
    std::string name = find.Text(0);
    std::string hash = find.Text(1);
    std::optional<std::string> text;
    try {
        text = SecureFile::Read(tablesDir_ / (name + ".json"));
    } catch (const std::runtime_error& e) {
        return {std::nullopt, e.what()};
    }
    if (!text)
        return {std::nullopt, "the table " + name + " is no longer served"};
    // Only the current content is on disk. An id registered for earlier content must be refused,
    // or the client would store the new text under the old id.
    if (Crypto::HashHex(*text) != hash)
        return {std::nullopt, "the table " + name + " changed since it was listed"};
    return {std::move(text), {}};
}

}  // namespace service
