// Reading template descriptions from a content folder: the JSON files of the folder and the checked name
// of one description, shared by the effect and shot templates.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace TemplateDescriptions {

// Calls `read` with each parsed .json file of the folder, in name order; broken files are logged and
// skipped (`kind` names them in the log). A missing folder reads as empty.
void ForEachFile(const std::filesystem::path& folder, std::string_view kind,
                 const std::function<void(const std::filesystem::path&, const nlohmann::json&)>& read);

// The description's "name" when it is a safe resource name; none (logged) otherwise.
std::optional<std::string> CheckedName(const nlohmann::json& description, std::string_view kind);

}  // namespace TemplateDescriptions
