/*
 * Keeps canvas shader sources by name in a registry that belongs to the running World, and counts
 * registrations so that a cached compile can be told from a stale one.
 */
#include "engine/render/CanvasShader.h"

#include <map>

#include "engine/core/World.h"

namespace Engine {

namespace {

struct ShaderRegistry : WorldSystem {
    std::map<std::string, std::string, std::less<>> bodies;
    uint64_t generation = 1;
};

ShaderRegistry& Registry() {
    return World::Running().Need<ShaderRegistry>();
}

}  // namespace

void CanvasShader::Register(std::string name, std::string fragmentBody) {
    auto& registry = Registry();
    registry.bodies[std::move(name)] = std::move(fragmentBody);
    ++registry.generation;
}

bool CanvasShader::IsRegistered(std::string_view name) {
    return Find(name) != nullptr;
}

// The pointer aims into the map's node: registering other names leaves it valid, re-registering
// this one changes the text behind it.
const std::string* CanvasShader::Find(std::string_view name) {
    auto& bodies = Registry().bodies;
    auto it = bodies.find(name);
    return it == bodies.end() ? nullptr : &it->second;
}

uint64_t CanvasShader::Generation() {
    return Registry().generation;
}

}  // namespace Engine
