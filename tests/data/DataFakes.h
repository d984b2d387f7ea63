// Recording stand-ins for what the data layer calls in later subsystems: the backend's save queue and
// the screens' feedback. Shared by the data tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/ChartFixture.h"
#include "data/DataFeedback.h"
#include "data/DataManager.h"
#include "data/SaveQueue.h"

// A save queue that batches by table name as the backend does and writes on Flush (or on a forced
// save), taking each row from the table at write time.
class RecordingSaveQueue : public SaveQueue {
public:
    struct Write {
        std::string table;
        UserParam row;
    };

    explicit RecordingSaveQueue(DataManager& store) : store_(store) {}

    void SaveTable(UserData& table, bool force, bool /*async*/) override {
        ++saveCalls;
        bool queued = false;
        for (const auto& name : pending)
            queued = queued || name == table.tableName;
        if (!queued)
            pending.push_back(table.tableName);
        if (force)
            Flush(true);
    }
    void TransactionTable(bool /*async*/) override { Flush(true); }
    std::string FreeNick() const override { return "User1a2b3c"; }
    int GetInitServer() const override { return 3; }

    // Writes the pending batch; every table is told whether it was written.
    void Flush(bool success) {
        std::vector<std::string> batch = std::move(pending);
        pending.clear();
        for (const auto& name : batch) {
            if (UserData* table = store_.GetBuiltTable(name)) {
                if (success)
                    writes.push_back({name, table->GetParam()});
            }
            store_.OnTableWritten(name, success);
        }
    }

    std::vector<std::string> pending;
    std::vector<Write> writes;
    int saveCalls = 0;

private:
    DataManager& store_;
};

class RecordingFeedback : public DataFeedback {
public:
    struct Mission {
        int type, id, val;
        bool operator==(const Mission&) const = default;
    };
    struct Shown {
        int number;  // the level or the box id
        std::vector<CostItem::Data> rewards;
    };

    void SimpleMessage(const std::string& text) override { toasts.push_back(text); }
    bool HasLobby() const override { return lobby; }
    void RefreshBattlePage() override { ++battlePageRefreshes; }
    void UpdatePlayer() override { ++playerUpdates; }
    void OpenAccountLevelup(int level, const std::vector<CostItem::Data>& rewards) override {
        levelups.push_back({level, rewards});
    }
    void AddWaitRewards(const std::vector<CostItem::Data>& rewards) override {
        waitRewards.insert(waitRewards.end(), rewards.begin(), rewards.end());
    }
    void UpdateContents() override { ++contentUpdates; }
    void OpenBoxReward(int boxId, const std::vector<CostItem::Data>& rewards) override {
        boxShows.push_back({boxId, rewards});
    }
    void UpdateMission(MissionType type, int id, int val) override {
        missions.push_back({static_cast<int>(type), id, val});
    }

    bool lobby = false;
    std::vector<std::string> toasts;
    int battlePageRefreshes = 0;
    int playerUpdates = 0;
    int contentUpdates = 0;
    std::vector<Shown> levelups;
    std::vector<CostItem::Data> waitRewards;
    std::vector<Shown> boxShows;
    std::vector<Mission> missions;
};
