/*
 * Keeps a list of handlers per event type and calls them synchronously when that type is notified.
 * AddListener creates a type's entry and the removal methods erase it once nothing is registered,
 * so the presence of a key alone tells HasListeners and Notify whether anyone listens.
 */
#include "framework/TorviEventManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace TorviGame {

TorviEventManager* TorviEventManager::Instance() {
    static TorviEventManager instance;
    return &instance;
}

void TorviEventManager::AddListener(TorviEventType eventType, const TorviEventHandler& callback) {
    if (!callback) {
        Engine::Log::Error("event bus: an empty listener for " + TorviEventTypeName(eventType) +
                           " was not added");
        return;
    }
    torviEventDictionary[eventType].push_back(callback);
}

void TorviEventManager::RemoveListener(TorviEventType eventType, const TorviEventHandler& callback) {
    auto entry = torviEventDictionary.find(eventType);
    if (entry == torviEventDictionary.end()) {
        Engine::Log::Warning("移除时间回调失败，字典中无此类型事件");
        return;
    }
    std::vector<TorviEventHandler>& listeners = entry->second;
    // Searches from the back: with A, B, A registered, removing A leaves A, B.
    auto last = std::find(listeners.rbegin(), listeners.rend(), callback);
    if (last == listeners.rend()) return;
    // base() of a reverse iterator points one past its element, so stepping once more gives the
    // forward iterator to the match.
    listeners.erase(std::next(last).base());
    // Erases the entry that listeners refers to, so the reference must not be used afterwards.
    if (listeners.empty()) RemoveAllListener(eventType);
}

void TorviEventManager::RemoveAllListener(TorviEventType eventType) {
    torviEventDictionary.erase(eventType);
}

void TorviEventManager::Notify(TorviEventType eventType, std::any data) {
    auto entry = torviEventDictionary.find(eventType);
    if (entry == torviEventDictionary.end()) {
        Engine::Log::Warning("发送事件： " + TorviEventTypeName(eventType) + " 通知失败，无监听者");
        return;
    }
    // A copy, so listeners that add or remove listeners do not disturb this delivery.
    const std::vector<TorviEventHandler> listeners = entry->second;
    // Every listener receives a reference to the same payload, which lives until Notify returns.
    for (const TorviEventHandler& listener : listeners) listener(data);
}

bool TorviEventManager::HasListeners(TorviEventType eventType) const {
    return torviEventDictionary.contains(eventType);
}

int TorviEventManager::ListenerCount(TorviEventType eventType) const {
    auto entry = torviEventDictionary.find(eventType);
    return entry == torviEventDictionary.end() ? 0 : static_cast<int>(entry->second.size());
}

}  // namespace TorviGame
