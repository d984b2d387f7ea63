// The answer of every service call: success, status and error codes, message and the return value.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace service {

struct Result {
    bool success = false;
    std::string statusCode;  // "200", "204", "401", "404" ...
    std::string errorCode;   // empty on success
    std::string message;
    std::string returnValue;  // the return value as raw JSON text ("" when there is none)
    nlohmann::json json;      // the same value parsed (null when there is none)

    // A successful answer carrying a value (null: no return value).
    static Result Ok(nlohmann::json value = nullptr, std::string statusCode = "200");
    // A successful answer whose return value is a JSON text as it stands (kept byte for byte).
    static Result OkText(std::string jsonText, std::string statusCode = "200");
    static Result Fail(std::string statusCode, std::string errorCode, std::string message);

    // The rows of the answer, typed: the member "rows" of the return value, or the value itself when
    // it is an array; an empty array otherwise.
    nlohmann::json Rows() const;
    // The same rows with every typed cell flattened to its plain value.
    nlohmann::json FlatRows() const;

    // One line for the debug log: success, status, error code and message (never the return value,
    // which may carry player data).
    std::string Describe() const;
};

}  // namespace service
