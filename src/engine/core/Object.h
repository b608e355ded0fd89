#pragma once
// Object: the base of everything the scene owns (scene objects and components). Each object carries
// a shared liveness flag so that weak Refs notice its destruction; the flag flips when the object is
// really destroyed (at the end of the frame in which Destroy was asked for), not when Destroy is called.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

struct Liveness {
    bool alive = true;
};

// Thrown when a dead or empty Ref is used; tests see it, nothing reads freed memory.
class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused.
    uint64_t InstanceId() const { return instanceId_; }
    const std::shared_ptr<Liveness>& Lifetime() const { return liveness_; }
    // True between a Destroy request and the end of that frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    friend class SceneObject;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<Liveness> liveness_;
    uint64_t instanceId_;
};

}  // namespace Engine
