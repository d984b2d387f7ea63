// Reading the arguments of a request: a missing or mistyped argument throws BadArgument, which the
// server answers as a bad request.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace service {

class BadArgument : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text argument of that name; throws BadArgument when it is missing or not a text.
std::string TextArg(const nlohmann::json& args, const char* name);
// The integer argument of that name, the fallback when it is missing; throws when it is not an integer.
std::int64_t IntArg(const nlohmann::json& args, const char* name, std::int64_t fallback);

}  // namespace service
