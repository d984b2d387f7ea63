// The shipped game tables as the benchmarks read them: a table's text, and a cell of a table built in
// code.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"

namespace bench_content {

// content/tables/<name>.json as it stands.
inline std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Paths::ContentDir() / "tables" / (name + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One cell of a game-table row.
inline nlohmann::json Cell(const std::string& text) {
    return {{"S", text}};
}

}  // namespace bench_content
