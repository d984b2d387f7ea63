// A world with the backend on a scripted service: a healthy service by default (signed in by token,
// healthy, this app's version, no game tables to fetch but the shipped core ones in the store when the
// start-up runs), the player tables the test names with the rows it gives, transactional writes that
// answer every row id, and numbered player tables for the save queue's tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendManager.h"
#include "backend/SendQueueManager.h"
#include "core/CoreWorldTest.h"
#include "core/PopupManager.h"
#include "data/ChartFixture.h"
#include "data/CoreTables.h"
#include "data/DataManager.h"
#include "engine/Application.h"
#include "service/FakeServiceClient.h"

namespace backend_test {

using service::Result;
using STATE = BackendManager::STATE;

inline constexpr int kNumberedTables = 16;
inline constexpr const char* kNumberedNames[kNumberedTables] = {"T00", "T01", "T02", "T03", "T04", "T05",
                                                                "T06", "T07", "T08", "T09", "T10", "T11",
                                                                "T12", "T13", "T14", "T15"};

// A player table with one number column "value", written whole.
class NumberedTable : public UserData {
public:
    int value = 0;

    UserParam GetParam() override {
        UserParam row = UserParam::object();
        row["value"] = {{"N", std::to_string(value)}};
        return row;
    }
    bool ReadRow(const nlohmann::json& row, TableError& error) override {
        if (!row.is_object())
            return UserData::ReadRow(row, error);
        if (auto cell = row.find("value"); cell != row.end())
            value = std::stoi(cell->at("N").get<std::string>());
        return true;
    }
};

template <int N>
class Numbered : public NumberedTable {
public:
    static constexpr const char* kTableName = kNumberedNames[N];
};

// A typed row of one "value" cell and the service columns.
inline nlohmann::json ServiceRow(const std::string& inDate, int value, const std::string& writeId = "",
                                 const std::string& updatedAt = "2026-12-01T10:00:00.000Z") {
    return {{"inDate", {{"S", inDate}}},
            {"updatedAt", {{"S", updatedAt}}},
            {"owner_inDate", {{"S", "owner-A"}}},
            {"writeId", {{"S", writeId}}},
            {"value", {{"N", std::to_string(value)}}}};
}

class BackendFixture : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        auto client = std::make_unique<service::FakeServiceClient>();
        fake = client.get();
        backend = BackendManager::Instance();
        backend->SetClient(std::move(client));
        SendQueueManager::Instance();  // starts the fake's queue
        store.SetSaveQueue(backend);
        fake->SetOwnerInDate("owner-A");
        ScriptHealthyService();
        EnsureCoreTables();
    }

    // The shipped copies of the game tables nothing runs without, for those not in the store (a return to
    // the title empties it): a start-up stops after the game tables without them.
    void EnsureCoreTables() {
        for (const std::string& name : CoreTables::Names()) {
            if (!store.HasChart(name)) {
                ASSERT_TRUE(store.LoadChart(name, ShippedChartText(name))) << name;
            }
        }
    }

    void ScriptHealthyService() {
        fake->SetAnswer("Initialize", Result::Ok());
        fake->SetAnswer("TokenLogin", Result::Ok());
        fake->SetAnswer("GetUserInfo", Result::Ok({{"row",
                                                    {{"gamerId", "a-b-c123456789"},
                                                     {"federationId", nullptr},
                                                     {"subscriptionType", "customSignUp"},
                                                     {"inDate", "2026-12-01T10:00:00.000Z"}}}}));
        fake->SetAnswer("GetServerStatus", Result::Ok({{"serverStatus", 0}}));
        fake->SetAnswer("GetLatestVersion",
                        Result::Ok({{"version", engine::Application::version()}, {"type", 1}}));
        fake->SetAnswer("GetChartList", Result::Ok({{"rows", nlohmann::json::array()}}));
        fake->SetHandler("GetTableList", [this](const nlohmann::json&) {
            nlohmann::json tables = nlohmann::json::array();
            for (const auto& name : playerTables)
                tables.push_back({{"tableName", name}});
            return Result::Ok({{"tables", tables}});
        });
        fake->SetHandler("GetMyRows", [this](const nlohmann::json& args) {
            auto rows = serviceRows.find(args["table"].get<std::string>());
            return Result::Ok({{"rows", rows != serviceRows.end() ? rows->second : nlohmann::json::array()}});
        });
        fake->SetAnswer("DeleteMyRow", Result::Ok());
        fake->SetAnswer("GetAdminPostList", Result::Ok({{"postList", nlohmann::json::array()}}));
        for (const char* list : {"GetFriendList", "GetReceivedRequestList", "GetSentRequestList"})
            fake->SetAnswer(list, Result::Ok({{"rows", nlohmann::json::array()}}));
        fake->SetAnswer("IsAccessTokenAlive", Result::Ok());
        fake->SetHandler("TransactionWrite", [](const nlohmann::json& args) {
            nlohmann::json put = nlohmann::json::array();
            for (const auto& entry : args["entries"]) {
                const std::string table = entry["table"];
                put.push_back(
                    {{"table", table},
                     {"inDate",
                      entry["kind"] == "insert" ? "row-" + table : entry["rowInDate"].get<std::string>()}});
            }
            return Result::Ok({{"putItem", put}});
        });
    }

    // Runs the start-up to COMPLETE over the numbered tables [0, count) and the given rows.
    void StartUp(int count = kNumberedTables) {
        playerTables.clear();
        for (int i = 0; i < count; ++i)
            playerTables.push_back(kNumberedNames[i]);
        EnsureCoreTables();
        backend->Initialize();
        ASSERT_TRUE(RunUntil(STATE::COMPLETE)) << "stuck at " << EnumNames::ToString(backend->state);
        Frames(3);  // the friend lists fetched at COMPLETE, one after the other
        fake->ClearCalls();
    }

    bool RunUntil(STATE wanted, int frames = 300) {
        EnsureCoreTables();
        for (int i = 0; i < frames && backend->state != wanted; ++i)
            Frames(1);
        return backend->state == wanted;
    }

    // The numbered table n of the store (built on first use).
    NumberedTable& Table(int n) { return *Tables<0>(n); }
    template <int N>
    NumberedTable* Tables(int n) {
        if constexpr (N < kNumberedTables) {
            if (n == N)
                return store.GetTable<Numbered<N>>();
            return Tables<N + 1>(n);
        } else {
            return nullptr;
        }
    }
    void Save(int n, bool force = false) { Table(n).SaveData(force, true); }

    // The tables of every transactional write made, in order.
    std::vector<std::vector<std::string>> WrittenTables() const {
        std::vector<std::vector<std::string>> writes;
        for (const auto& call : fake->Calls()) {
            if (call.operation != "TransactionWrite")
                continue;
            std::vector<std::string> tables;
            for (const auto& entry : call.args["entries"])
                tables.push_back(entry["table"]);
            writes.push_back(std::move(tables));
        }
        return writes;
    }
    std::vector<std::size_t> WriteSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& tables : WrittenTables())
            sizes.push_back(tables.size());
        return sizes;
    }

    PopupMessage& Box() { return PopupManager::Instance()->messageBox(); }

    DataManager store;
    std::vector<std::string> playerTables;
    std::map<std::string, nlohmann::json> serviceRows;
    service::FakeServiceClient* fake = nullptr;
    BackendManager* backend = nullptr;
};

}  // namespace backend_test
