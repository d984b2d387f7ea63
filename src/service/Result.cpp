// Service answers.
#include "service/Result.h"

#include "service/TypedValue.h"

#include <fmt/format.h>

namespace service {

// Builds answers whose return value exists both as text and as parsed JSON, and extracts rows from
// the parsed form. A null value leaves the text "", not "null".
Result Result::Ok(nlohmann::json value, std::string statusCode) {
    Result result;
    result.success = true;
    result.statusCode = std::move(statusCode);
    if (!value.is_null())
        result.returnValue = value.dump();
    result.json = std::move(value);
    return result;
}

Result Result::OkText(std::string jsonText, std::string statusCode) {
    Result result;
    result.success = true;
    result.statusCode = std::move(statusCode);
    // Text that does not parse still gives a successful answer: json becomes null, returnValue
    // keeps the text, and Rows is then empty.
    result.json = nlohmann::json::parse(jsonText, nullptr, false);
    if (result.json.is_discarded())
        result.json = nullptr;
    result.returnValue = std::move(jsonText);
    return result;
}

// Success stays at its default, false.
Result Result::Fail(std::string statusCode, std::string errorCode, std::string message) {
    Result result;
    result.statusCode = std::move(statusCode);
    result.errorCode = std::move(errorCode);
    result.message = std::move(message);
    return result;
}

// Returns a copy, so changing the rows leaves the answer as it was. {"rows": [a, b]} and [a, b]
// give the same result.
nlohmann::json Result::Rows() const {
    if (json.is_array())
        return json;
    if (json.is_object()) {
        auto rows = json.find("rows");
        if (rows != json.end() && rows->is_array())
            return *rows;
    }
    return nlohmann::json::array();
}

nlohmann::json Result::FlatRows() const {
    return TypedValue::Flatten(Rows());
}

std::string Result::Describe() const {
    return fmt::format("success : {} | statusCode : {} | errorCode : {} | message : {}",
                       success ? "True" : "False", statusCode, errorCode, message);
}

}  // namespace service
