#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once the object is destroyed
// (or when empty); dereferencing a dead Ref throws DeadRefError instead of touching freed memory.
// Everyone but the owning scene and parent holds objects through Refs.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) liveness_ = static_cast<const Object*>(object)->Lifetime();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    bool IsAlive() const { return ptr_ && liveness_ && liveness_->alive; }
    explicit operator bool() const { return IsAlive(); }
    // The object, or nullptr when empty or destroyed.
    T* Get() const { return IsAlive() ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() {
        ptr_ = nullptr;
        liveness_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        if (!IsAlive())
            throw DeadRefError(ptr_ ? "use of a destroyed object through a Ref" : "use of an empty Ref");
        return ptr_;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace Engine
