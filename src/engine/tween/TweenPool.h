#pragma once
// TweenPool: where the tweens of one runner get their memory. Tweens are made and dropped all the
// time (every flight, punch and fade); the blocks of ended ones are reused, so a warm game starts
// tweens without allocating. A tween holds the pool through its allocator, so one kept past its
// runner still returns its memory to a live pool. Single-threaded, like the tweens.
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>

namespace Engine {

class TweenPool {
public:
    template <class T>
    struct Allocator {
        using value_type = T;
        std::shared_ptr<std::pmr::memory_resource> pool;

        explicit Allocator(std::shared_ptr<std::pmr::memory_resource> from) : pool(std::move(from)) {}
        template <class U>
        Allocator(const Allocator<U>& other) : pool(other.pool) {}
        T* allocate(std::size_t n) { return static_cast<T*>(pool->allocate(n * sizeof(T), alignof(T))); }
        void deallocate(T* p, std::size_t n) { pool->deallocate(p, n * sizeof(T), alignof(T)); }
        template <class U>
        bool operator==(const Allocator<U>& other) const {
            return pool == other.pool;
        }
    };

    // A new T (a tween) whose memory and control block come from the pool.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(Allocator<T>(pool_), std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<std::pmr::memory_resource> pool_ =
        std::make_shared<std::pmr::unsynchronized_pool_resource>();
};

}  // namespace Engine
