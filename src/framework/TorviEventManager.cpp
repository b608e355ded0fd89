/*
 * Stores each event id's listeners as type-erased pointers in registration order and hands Notify
 * a copy of that list. The header's typed templates end up in Add, Remove and Deliveries here. Add
 * creates an id's map entry and Remove erases it with the last listener, so HasListeners only has
 * to look for the entry.
 */
#include "framework/TorviEventManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace TorviGame {

TorviEventManager* TorviEventManager::Instance() {
    return &Engine::World::Running().Need<TorviEventManager>();
}

void TorviEventManager::Add(TorviEventType eventType, Registration listener) {
    // A null registration would be dereferenced by Call at the next delivery.
    if (!listener) {
        Engine::Log::Error("event bus: an empty listener for " + TorviEventTypeName(eventType) +
                           " was not added");
        return;
    }
    torviEventDictionary[eventType].push_back(std::move(listener));
}

void TorviEventManager::Remove(TorviEventType eventType, const void* listener) {
    auto entry = torviEventDictionary.find(eventType);
    if (entry == torviEventDictionary.end()) {
        Engine::Log::Warning("移除时间回调失败，字典中无此类型事件");
        return;
    }
    std::vector<Registration>& listeners = entry->second;
    // Searches from the back: in [A, B, A], removing A finds index 2, and base() of the next
    // reverse iterator is the forward iterator to that same element.
    auto last = std::find_if(listeners.rbegin(), listeners.rend(),
                             [listener](const Registration& r) { return listener && r.get() == listener; });
    if (last == listeners.rend()) return;
    listeners.erase(std::next(last).base());
    // Destroys the vector that `listeners` refers to, so nothing may use the reference after this.
    if (listeners.empty()) RemoveAllListener(eventType);
}

void TorviEventManager::RemoveAllListener(TorviEventType eventType) {
    torviEventDictionary.erase(eventType);
}

std::vector<TorviEventManager::Registration> TorviEventManager::Deliveries(TorviEventType eventType) const {
    auto entry = torviEventDictionary.find(eventType);
    if (entry == torviEventDictionary.end()) {
        if (unheardReported.insert(eventType).second)
            Engine::Log::Warning("发送事件： " + TorviEventTypeName(eventType) + " 通知失败，无监听者");
        return {};
    }
    return entry->second;
}

bool TorviEventManager::HasListeners(TorviEventType eventType) const {
    return torviEventDictionary.contains(eventType);
}

int TorviEventManager::ListenerCount(TorviEventType eventType) const {
    auto entry = torviEventDictionary.find(eventType);
    return entry == torviEventDictionary.end() ? 0 : static_cast<int>(entry->second.size());
}

}  // namespace TorviGame
