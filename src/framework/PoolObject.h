#pragma once
// PoolObject: the mark every pooled scene object carries. It names the pool the object belongs to
// and whether it is parked there now. Derived items (the carousel's items, for instance) add
// behaviour through the two hooks; the base does nothing in either.
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Component.h"

namespace TorviGame {

class PoolObject : public Engine::Component {
public:
    std::string poolName;   // the pool it belongs to; copied with the object
    bool isPooled = false;  // true while it sits in its pool as a spare

    static void Reflect(Engine::Reflector& r) {
        r.Field("poolName", &PoolObject::poolName);
        r.Field("isPooled", &PoolObject::isPooled);
    }

    // Once, when the object is created for its pool.
    virtual void Init() {}
    // Every time it goes back into its pool, before it is deactivated.
    virtual void Reset() {}
};

}  // namespace TorviGame
