// Instance ids and life flags of engine objects.
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<bool>(true)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    *life_ = false;
}

}  // namespace engine
