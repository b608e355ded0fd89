/*
 * Numbers objects from 1 and, on destruction, clears the flag that surviving Refs still share.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : liveness_(std::make_shared<Liveness>()), instanceId_(nextInstanceId++) {}
Object::~Object() {
    liveness_->alive = false;
}

}  // namespace Engine
