#pragma once
// LoopScrollViewItem: the base of the carousel's item objects (pooled, see framework/PoolObject.h).
// The carousel tells each item which entry it shows after every page turn; derived items call
// UpdateItem of the base first and then show entry `index`.
#include <cstdint>

#include "framework/PoolObject.h"

namespace TorviGame {

class LoopScrollViewItem : public PoolObject {
public:
    int32_t id = 0;  // the entry index shown

    static void Reflect(Engine::Reflector& r) { PoolObject::Reflect(r); }

    int32_t Id() const { return id; }
    virtual void UpdateItem(int32_t index) { id = index; }
};

}  // namespace TorviGame
