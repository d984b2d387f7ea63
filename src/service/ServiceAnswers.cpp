// Refusals of the embedded service.
#include "service/ServiceAnswers.h"

#include "service/ServiceTypes.h"

namespace service {

// Like its siblings below, it fixes the status and error code and moves the caller's message into
// a failed Result, so call sites choose only the wording.
Result Unauthorized(std::string message) {
    return Result::Fail(status::kUnauthorized, error::kBadUnauthorized, std::move(message));
}

Result Forbidden(std::string message) {
    return Result::Fail(status::kForbidden, error::kForbidden, std::move(message));
}

Result NotFound(std::string message) {
    return Result::Fail(status::kNotFound, error::kNotFound, std::move(message));
}

// A conflict carries the duplicate error code, so code that matches on errorCode must look for
// kDuplicated here.
Result Conflict(std::string message) {
    return Result::Fail(status::kConflict, error::kDuplicated, std::move(message));
}

Result BadRequest(std::string message) {
    return Result::Fail(status::kBadRequest, error::kBadParameter, std::move(message));
}

Result TooManyRequests(std::string message) {
    return Result::Fail(status::kTooManyRequests, error::kTooManyRequests, std::move(message));
}

}  // namespace service
