// Request arguments.
#include "service/RequestArgs.h"

namespace service {

// Fetches typed values from a request's JSON arguments, throwing BadArgument with the argument's
// name; an empty text is accepted.
std::string TextArg(const nlohmann::json& args, const char* name) {
    auto it = args.find(name);
    if (it == args.end() || !it->is_string())
        throw BadArgument(std::string("missing text argument ") + name);
    return it->get<std::string>();
}

// The fallback covers an absent name only: an explicit null, "5" or 5.0 throws.
std::int64_t IntArg(const nlohmann::json& args, const char* name, std::int64_t fallback) {
    auto it = args.find(name);
    if (it == args.end())
        return fallback;
    if (!it->is_number_integer())
        throw BadArgument(std::string("argument is not an integer: ") + name);
    return it->get<std::int64_t>();
}

}  // namespace service
