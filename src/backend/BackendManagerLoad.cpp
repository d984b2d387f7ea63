// The start-up's CHART and DATA steps: the game tables from the local cache or downloaded, then the
// player's row of every player table, all handed to the data store while the title's bar fills.
#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "backend/BackendManager.h"
#include "backend/SaveJournal.h"
#include "base/ExtensionMethods.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "data/CoreTables.h"
#include "data/DataManager.h"
#include "engine/Log.h"
#include "service/IsoTime.h"
#include "service/ServiceClient.h"

namespace {

constexpr const char* kRetryKey = "Popup/SystemMsg/Network_Error/Btn/Retry";

// Reads a whole number that may come as a JSON number or as text. Text counts only if std::stoi
// uses all of it: "42" gives 42, while "42x" stops after 2 of 3 characters and gives 0. Text that
// is no number or overflows an int makes std::stoi throw, and that gives 0 as well.
int IntegerOf(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<int>();
    if (value.is_string()) {
        try {
            std::size_t used = 0;
            const std::string& text = value.get_ref<const std::string&>();
            const int number = std::stoi(text, &used);
            return used == text.size() ? number : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// A missing member and one that is not text both give an empty string, so callers need no check of
// their own.
std::string TextOf(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Accepts the boolean true and the exact text "true"; a missing member, a number or "True" counts
// as false.
bool IsTrue(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end())
        return false;
    return (found->is_boolean() && found->get<bool>()) || (found->is_string() && *found == "true");
}

// The "S" text of a typed cell of a row.
std::string CellText(const nlohmann::json& row, const char* column) {
    // A typed cell is an object such as {"S": "abc"}, which gives abc. A missing column, a bare
    // value or a cell of another type gives an empty string.
    auto found = row.find(column);
    return found != row.end() && found->is_object() ? TextOf(*found, "S") : std::string();
}

}  // namespace

std::string BackendManager::ChartInfo::ToString() const {
    return "name : " + name + " | explain : " + explain +
           " | selectedFileId : " + std::to_string(selectedFileId) +
           " | isUpload : " + (isUpload ? "true" : "false") + " | old : " + old;
}

std::string BackendManager::TableInfo::ToString() const {
    return "name : " + name + " | explaination : " + explaination +
           " | isChecked : " + (isChecked ? "true" : "false") +
           " | hasSchema : " + (hasSchema ? "true" : "false");
}

// Moves the bar by one of the steps counted in GetTableList; does nothing while no title manager
// exists.
void BackendManager::StepTitleProgress() {
    if (TitleManager::HasInstance())
        TitleManager::Instance()->StepProgress(1);
}

// A refused table is logged and the start-up goes on; FinishCharts later decides whether the game
// can do without it.
void BackendManager::LoadChart(const std::string& name, std::string text) {
    DataManager& store = Store();
    // A start-up after a return to the title meets the tables of the last one: the new copy wins.
    store.DeleteChart(name);
    TableError error;
    if (!store.LoadChart(name, std::move(text), &error))
        engine::Log::Error("BackendManager: the game table {} was refused: {}", name, error.ToString());
}

// Starts the chart pass from the beginning, so it also serves as the retry after a failed request
// and after FinishCharts finds a needed table missing. It hands over to GetTableList, which starts
// the local check.
void BackendManager::GetChartList() {
    // The answer may arrive when the manager no longer exists, so the callback holds a reference
    // it can test instead of a plain this.
    engine::ObjectRef<BackendManager> self(this);
    Client().GetChartList([self](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        if (!result.success) {
            manager->ShowNetworkError([](BackendManager& backend) { backend.GetChartList(); });
            return;
        }
        manager->currentChartInfos.clear();
        for (const auto& row : result.FlatRows()) {
            ChartInfo info;
            info.name = TextOf(row, "chartName");
            info.explain = TextOf(row, "chartExplain");
            // A missing, null or unreadable file id becomes 0, which the local check treats as a
            // chart with nothing uploaded.
            info.selectedFileId = IntegerOf(row.value("selectedChartFileId", nlohmann::json()));
            info.isUpload = info.selectedFileId != 0;
            info.old = TextOf(row, "old");
            manager->currentChartInfos.push_back(std::move(info));
        }
        // Both are reset before the next step, because CheckLocalCharts appends to needSavelist
        // and walks on from currentChartIdx; leftovers of an earlier pass would be downloaded
        // again or skip charts.
        manager->needSavelist.clear();
        manager->currentChartIdx = 0;
        manager->GetTableList();
    });
}

// Builds the list of player tables that GetMyDatas reads one by one later, then sizes the title's
// bar and starts the local chart check. An answer that is no JSON object is treated like a failed
// request.
void BackendManager::GetTableList() {
    engine::ObjectRef<BackendManager> self(this);
    Client().GetTableList([self](const service::Result& result) {
        BackendManager* manager = self.get();
        if (!manager)
            return;
        if (!result.success || !result.json.is_object()) {
            manager->ShowNetworkError([](BackendManager& backend) { backend.GetTableList(); }, true);
            return;
        }
        manager->myDataList.clear();
        for (const auto& entry : result.json.value("tables", nlohmann::json::array())) {
            if (!entry.is_object())
                continue;
            manager->myDataList.push_back({TextOf(entry, "tableName"), TextOf(entry, "tableExplaination"),
                                           IsTrue(entry, "isChecked"), IsTrue(entry, "hasSchema")});
        }
        manager->myDataTotalCount = static_cast<int>(manager->myDataList.size());
        manager->myDataCurrentCount = 0;
        // One step for each player table and each chart: 20 tables and 5 charts make 25 steps.
        // Every chart or table must therefore step the bar exactly once, whether it is loaded,
        // left out or downloaded.
        if (TitleManager::HasInstance())
            TitleManager::Instance()->ResetProgress(manager->myDataTotalCount +
                                                    static_cast<int>(manager->currentChartInfos.size()));
        manager->StartRoutine(manager->CheckLocalCharts());
    });
}

// Takes one chart per frame, so the title keeps drawing while the tables are parsed. A chart found
// in the cache is loaded at once, one without an uploaded file is left out, and the others are
// collected in needSavelist for the download.
engine::Routine BackendManager::CheckLocalCharts() {
    while (currentChartIdx < static_cast<int>(currentChartInfos.size())) {
        co_await engine::EndOfFrame();
        const ChartInfo info = currentChartInfos[static_cast<std::size_t>(currentChartIdx)];
        // Advanced before the work, so that each continue below goes on to the next chart and not
        // to the same one.
        ++currentChartIdx;
        const bool reload =
            std::find(reloadChartNames.begin(), reloadChartNames.end(), info.name) != reloadChartNames.end();
        if (!reload) {
            std::string cached;
            // A cache that cannot be read is no reason to stop: the text stays empty and the chart
            // is treated as not cached.
            try {
                cached = Client().GetLocalChart(std::to_string(info.selectedFileId));
            } catch (const std::exception& e) {
                engine::Log::Error("CheckLocalChartAndSave Exception : {}", e.what());
            }
            if (!cached.empty()) {
                LoadChart(info.name, std::move(cached));
                StepTitleProgress();
                continue;
            }
        }
        if (info.selectedFileId <= 0) {
            StepTitleProgress();  // nothing uploaded: the table is left out
            continue;
        }
        // The bar is not moved here; the step of this chart comes when its download has been
        // loaded.
        needSavelist.push_back(info);
    }
    if (needSavelist.empty()) {
        FinishCharts();
        co_return;
    }
    AskDownload();
}

void BackendManager::AskDownload() {
    PopupManager* popups = PopupManager::Instance();
    engine::ObjectRef<BackendManager> self(this);
    auto download = [self](bool) {
        if (BackendManager* manager = self.get()) {
            // From here the index counts through needSavelist and no longer through
            // currentChartInfos, so it has to start at 0 again.
            manager->currentChartIdx = 0;
            manager->StartRoutine(manager->DownloadCharts());
        }
    };
    // Without a popup manager nobody can be asked, and the download starts directly.
    if (!popups) {
        download(false);
        return;
    }
    popups->Message(TextManager::Get("MainTitle/AdditionDownload/Name"),
                    TextManager::Get("MainTitle/AdditionDownload/Desc") + "\n\n<color=#0000ff>" +
                        TextManager::Get("MainTitle/AdditionDownload/Info/Data_Cost") + "</color>",
                    false, download);
}

// Handles one chart per run: it sends the request and ends, and the answer starts the routine
// again for the next index. When the index reaches the end of needSavelist, the charts are
// finished.
engine::Routine BackendManager::DownloadCharts() {
    co_await engine::EndOfFrame();
    engine::Log::Info("GetServerChartAndSave : {} | {}", currentChartIdx, needSavelist.size());
    if (currentChartIdx >= static_cast<int>(needSavelist.size())) {
        FinishCharts();
        co_return;
    }
    const ChartInfo info = needSavelist[static_cast<std::size_t>(currentChartIdx)];
    engine::ObjectRef<BackendManager> self(this);
    Client().DownloadChartToCache(
        info.selectedFileId, [self, name = info.name](const service::Result& result) {
            BackendManager* manager = self.get();
            if (!manager)
                return;
            if (!result.success) {
                // Closing the box tries the same table again.
                manager->ShowNetworkError(
                    [](BackendManager& backend) { backend.StartRoutine(backend.DownloadCharts()); });
                return;
            }
            // The text comes from returnValue if the answer has one, otherwise the parsed JSON is
            // written back to text.
            manager->LoadChart(name, result.returnValue.empty() ? result.json.dump() : result.returnValue);
            manager->StepTitleProgress();
            // Advanced only after a success, so the retry above asks for the same chart. A chart
            // that LoadChart refused is passed over too, and is left to the check in FinishCharts.
            ++manager->currentChartIdx;
            manager->StartRoutine(manager->DownloadCharts());
        });
}

void BackendManager::FinishCharts() {
    // Going on without a table nothing runs without would open a lobby in which no battle can start.
    const std::optional<CoreTables::Problem> problem = CoreTables::FirstProblem(Store());
    if (!problem) {
        NextStep();
        return;
    }
    engine::Log::Error("BackendManager: {}", problem->reason);
    PopupManager* popups = PopupManager::Instance();
    // With no popup to offer a retry the start-up stays here, as NextStep is not called.
    if (!popups)
        return;
    engine::ObjectRef<BackendManager> self(this);
    popups->Message(TextManager::Get("Popup/SystemMsg/Network_Error/Title"),
                    ExtensionMethods::FormatPlaces(TextManager::Get("MainTitle/Message/GameData_Missing"),
                                                   {problem->table}),
                    false, [self, table = problem->table](bool) {
                        BackendManager* manager = self.get();
                        if (!manager)
                            return;
                        // The cached copy may be what is broken: the next pass downloads it again.
                        if (std::find(manager->reloadChartNames.begin(), manager->reloadChartNames.end(),
                                      table) == manager->reloadChartNames.end())
                            manager->reloadChartNames.push_back(table);
                        manager->GetChartList();
                    });
    popups->MessageButtonText(TextManager::Get(kRetryKey), "", "");
}

// Begins the reading of the player's rows with clean bookkeeping. The emptied tableIndates also
// holds back writes: in the DATA state IsWritable refuses a table until OnMyRows has entered it
// there.
void BackendManager::GetMyDatas() {
    tableIndates.clear();
    tableWriteIds.clear();
    replayTables_.clear();
    // Has to be set before the first row arrives, because Replay looks up journal entries under
    // this owner and gives up when it is empty.
    sessionOwner_ = Client().OwnerInDate();
    if (SaveJournal* journal = Journal()) {
        try {
            journal->ExpireOthers(sessionOwner_, std::time(nullptr) - SaveJournal::kOtherOwnerSeconds);
        } catch (const std::exception& e) {
            engine::Log::Error("BackendManager: the save journal could not be tidied: {}", e.what());
        }
    }
    // With no table to read, this does what OnMyRows does after the last one: replays are written
    // first, and a failure there keeps the start-up from going on.
    if (myDataCurrentCount >= static_cast<int>(myDataList.size())) {
        if (WriteReplays())
            NextStep();
        return;
    }
    GetMyData(myDataList[static_cast<std::size_t>(myDataCurrentCount)].name);
}

void BackendManager::GetMyData(const std::string& table) {
    engine::ObjectRef<BackendManager> self(this);
    Client().GetMyRows(table, kMaxRows, [self, table](const service::Result& result) {
        if (BackendManager* manager = self.get())
            manager->OnMyRows(table, result);
    });
}

// Gives the index of the row updated last, compared in whole seconds; on a tie the earlier index
// stays. Seconds of 100, 300 and 300 give index 1. A time that cannot be parsed counts as 0. The
// caller has to pass at least one row, since the result for none is also 0.
std::size_t BackendManager::NewestRow(const nlohmann::json& rows) {
    std::size_t newest = 0;
    std::int64_t newestSeconds = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t seconds =
            service::IsoTime::Parse(CellText(rows[i], "updatedAt")).value_or(0) / 1000;
        if (i == 0 || seconds > newestSeconds) {
            newest = i;
            newestSeconds = seconds;
        }
    }
    return newest;
}

// Loads one table's row, merged with its unsaved journal entry if that may be replayed, then asks
// for the next table. The tables are read strictly one after another, so a failed request can
// repeat the same table without touching the counter.
void BackendManager::OnMyRows(const std::string& table, const service::Result& result) {
    if (!result.success) {
        ShowNetworkError([table](BackendManager& backend) { backend.GetMyData(table); }, true);
        return;
    }
    const nlohmann::json rows = result.Rows();
    if (rows.empty()) {
        // The empty text has a meaning: the key being there tells IsWritable that the table was
        // read, and the empty value makes EntriesOf insert a row instead of updating one.
        tableIndates[table] = "";
        tableWriteIds[table] = "";
        const std::optional<nlohmann::json> replayed = Replay(table, nullptr, "");
        LoadPlayerTable(table, replayed ? replayed->dump() : std::string());
    } else {
        const std::size_t newest = NewestRow(rows);
        const nlohmann::json& row = rows[newest];
        tableIndates[table] = CellText(row, "inDate");
        tableWriteIds[table] = CellText(row, "writeId");
        // The ids must be stored before this call, since Replay compares the write id of the row
        // with the one the journal entry was based on.
        const std::optional<nlohmann::json> replayed = Replay(table, &row, tableWriteIds[table]);
        LoadPlayerTable(table, replayed ? replayed->dump() : row.dump());
        // Older copies of the row are left over from interrupted writes.
        const std::string newestUpdate = CellText(row, "updatedAt");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows with the same update text as the chosen one are kept, as nothing tells which of
            // them is older.
            if (i == newest || CellText(rows[i], "updatedAt") == newestUpdate)
                continue;
            Client().DeleteMyRow(table, CellText(rows[i], "inDate"), Client().OwnerInDate(),
                                 [](const service::Result&) {});
        }
    }
    StepTitleProgress();
    ++myDataCurrentCount;
    if (myDataCurrentCount < static_cast<int>(myDataList.size())) {
        GetMyData(myDataList[static_cast<std::size_t>(myDataCurrentCount)].name);
        return;
    }
    // The last row is in. Unsaved changes go to the server before the next step, and a failed
    // replay stops the start-up here.
    SetUserId();
    if (WriteReplays())
        NextStep();
}

void BackendManager::LoadPlayerTable(const std::string& table, std::string row) {
    TableError error;
    if (!Store().LoadTable(table, std::move(row), 0, &error))
        engine::Log::Error("BackendManager: the player table {} was refused: {}", table, error.ToString());
}
