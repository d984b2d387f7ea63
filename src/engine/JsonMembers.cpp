// Typed reading of optional members, with a default and a log line for a member of the wrong type.
#include "engine/JsonMembers.h"

#include "engine/Log.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::json;

// One shared empty array, built on first use and kept for the rest of the program, so Array can
// return a reference even when there is no member to refer to.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

// The same for objects. The constructor also points object_ here when it is given another kind of
// value, so object_ is never null.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// A whole-number member within [low, high].
bool WholeIn(const Json& value, int64_t low, int64_t high, int64_t& out) {
    // The library stores non-negative numbers it parses as unsigned. Comparing as unsigned before
    // the cast keeps a large value from wrapping: 9223372036854775808 is refused instead of
    // turning negative. low needs no check here because both callers pass a negative one.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(high))
            return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    // Numbers stored as floating point end here, so 3.0 is refused just like 3.5.
    if (!value.is_number_integer())
        return false;
    const auto v = value.get<int64_t>();
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}

}  // namespace

// A value that is not an object is replaced by the empty one, so every lookup then finds nothing
// and gives its default without a log line.
JsonMembers::JsonMembers(const Json& object, std::string source)
    : object_(object.is_object() ? &object : &EmptyObject()), source_(std::move(source)) {}

// The pointer leads into the object being read, so it is good only while that object lives
// unchanged.
const Json* JsonMembers::Find(std::string_view name) const {
    auto it = object_->find(name);
    if (it == object_->end() || it->is_null())
        return nullptr;
    return &*it;
}

// Nested readers build up a path this way: source "a.json" and member "b" give "a.json b", and a
// member "c" inside it gives "a.json b c".
std::string JsonMembers::Where(std::string_view name) const {
    return source_ + " " + std::string(name);
}

// T may itself be a reference, as Array and Object use it; the fallback is then passed through
// without a copy.
template <typename T>
T JsonMembers::Refuse(std::string_view name, const char* expected, T fallback) const {
    Log::Warning("{}: the member \"{}\" is not {}; its default is used", source_, name, expected);
    return fallback;
}

// True for a member of any type except null, so a typed read of it can still fall back to the
// default.
bool JsonMembers::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

bool JsonMembers::Bool(std::string_view name, bool fallback) const {
    const Json* value = Find(name);
    if (!value)
        return fallback;
    // No conversion is made: 1 or "true" is refused.
    if (!value->is_boolean())
        return Refuse(name, "true or false", fallback);
    return value->get<bool>();
}

int JsonMembers::Int(std::string_view name, int fallback) const {
    const Json* value = Find(name);
    if (!value)
        return fallback;
    int64_t v = 0;
    // The check is made in 64 bits before narrowing, so 3000000000 gives the default rather than a
    // wrapped int.
    if (!WholeIn(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return Refuse(name, "a whole number in range", fallback);
    return static_cast<int>(v);
}

int64_t JsonMembers::Int64(std::string_view name, int64_t fallback) const {
    const Json* value = Find(name);
    if (!value)
        return fallback;
    int64_t v = 0;
    if (!WholeIn(*value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v))
        return Refuse(name, "a whole number in range", fallback);
    return v;
}

float JsonMembers::Float(std::string_view name, float fallback) const {
    const Json* value = Find(name);
    if (!value)
        return fallback;
    if (!value->is_number())
        return Refuse(name, "a number", fallback);
    const auto v = value->get<double>();
    // The range is checked as a double, since converting a value beyond float's range is
    // undefined. For example, 1e39 is refused.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return Refuse(name, "a number in range", fallback);
    return static_cast<float>(v);
}

double JsonMembers::Double(std::string_view name, double fallback) const {
    const Json* value = Find(name);
    if (!value)
        return fallback;
    // Whole numbers pass too and are converted, so 2 reads as 2.0.
    if (!value->is_number())
        return Refuse(name, "a number", fallback);
    return value->get<double>();
}

std::string JsonMembers::String(std::string_view name, std::string_view fallback) const {
    const Json* value = Find(name);
    if (!value)
        return std::string(fallback);
    if (!value->is_string())
        return Refuse(name, "a text", std::string(fallback));
    return value->get<std::string>();
}

// The answer refers either to the member itself or to the shared empty array, so it must not be
// kept beyond the object being read.
const Json& JsonMembers::Array(std::string_view name) const {
    const Json* value = Find(name);
    if (!value)
        return EmptyArray();
    // The template argument is spelled out because deduction would choose a plain Json, and the
    // returned reference would then point to a temporary copy.
    if (!value->is_array())
        return Refuse<const Json&>(name, "an array", EmptyArray());
    return *value;
}

const Json& JsonMembers::Object(std::string_view name) const {
    const Json* value = Find(name);
    if (!value)
        return EmptyObject();
    if (!value->is_object())
        return Refuse<const Json&>(name, "an object", EmptyObject());
    return *value;
}

// The new reader points straight at the nested value and not at this reader, so it may outlive
// this one but not the underlying object. A missing member gives a reader over the empty object,
// so chained reads simply yield their defaults.
JsonMembers JsonMembers::Members(std::string_view name) const {
    return JsonMembers(Object(name), Where(name));
}

}  // namespace engine
