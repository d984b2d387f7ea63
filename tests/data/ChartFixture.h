// Game-table texts written in a test: rows of (column, cell text) turned into {"rows": [{c: {"S": t}}]},
// loaded into a fresh data store that the table look-ups reach as the current one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/Paths.h"
#include "engine/Random.h"

using ChartRow = std::vector<std::pair<std::string, std::string>>;

inline std::string ChartText(const std::vector<ChartRow>& rows) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json cells = nlohmann::json::object();
        for (const auto& [column, text] : row)
            cells[column] = {{"S", text}};
        list.push_back(std::move(cells));
    }
    return nlohmann::json{{"rows", list}}.dump();
}

// A shipped game table's text (content/tables/<name>.json); "" when it cannot be read.
inline std::string ShippedChartText(const std::string& name) {
    std::ifstream in(engine::Paths::ContentDir() / "tables" / (name + ".json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(1234); }

    // Stores a table's rows under its name; the test fails when the store refuses it.
    void Load(const std::string& name, const std::vector<ChartRow>& rows) {
        TableError error;
        ASSERT_TRUE(store.LoadChart(name, ChartText(rows), &error)) << error.ToString();
    }

    // The parsed table T; the test fails when it does not parse.
    template <typename T>
    T& Chart() {
        TableError error;
        T* table = store.GetChart<T>(&error);
        EXPECT_NE(table, nullptr) << error.ToString();
        if (table == nullptr)
            throw std::runtime_error("table missing: " + error.ToString());
        return *table;
    }

    DataManager store;
};
