// The refusals the embedded service answers, each with its status and error code, and the way a
// refusal leaves a write transaction (thrown, so the transaction rolls back).
#pragma once

#include "service/Result.h"

#include <string>

namespace service {

Result Unauthorized(std::string message);
Result Forbidden(std::string message);
Result NotFound(std::string message);
Result Conflict(std::string message);
Result BadRequest(std::string message);
Result TooManyRequests(std::string message);

// Thrown inside a write transaction to roll it back and answer the refusal.
struct Refusal {
    Result result;
};

}  // namespace service
