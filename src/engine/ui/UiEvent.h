#pragma once
// UiEvent: the listener list behind a widget's events (a button's onClick, an input field's
// onEndEdit...). Listeners are added with AddListener, which returns an id for RemoveListener, and run
// in the order added. Adding or removing listeners from inside a listener is safe: an Invoke calls
// the listeners that were present when it began and skips those removed meanwhile. A listener that
// throws is logged and the remaining listeners still run. Main thread only.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Adds `listener` at the end; returns its id (> 0). An empty function is ignored (returns 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = nextId_++;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    // Removes the listener with `id`; false when there is none.
    bool RemoveListener(int id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (const Entry& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            Listener listener = Find(id);
            if (!listener) continue;  // removed by an earlier listener
            try {
                listener(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("ui: an event listener failed: ") + error.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    Listener Find(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return e.listener;
        return {};
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace Engine
