#pragma once
// GameEvent: a typed event owned by the object that raises it. Listeners subscribe with a callback
// and get a token to unsubscribe with; raising calls the listeners in subscription order. Listeners
// added or removed while the event is being raised take effect from the next raise.
//
// Lifetime: a listener must unsubscribe before it goes (OnDisable is the usual place); the event
// forgets every listener when its owner is destroyed.
#include <functional>
#include <utility>
#include <vector>

template <class Arg>
class GameEvent {
public:
    using Listener = std::function<void(Arg)>;
    using Token = int;

    Token Subscribe(Listener listener) {
        listeners_.push_back({++lastToken_, std::move(listener)});
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == token) {
                listeners_.erase(it);
                return;
            }
    }
    void Raise(Arg value) {
        auto snapshot = listeners_;
        for (auto& [token, listener] : snapshot)
            if (IsSubscribed(token)) listener(value);
    }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    bool IsSubscribed(Token token) const {
        for (auto& entry : listeners_)
            if (entry.first == token) return true;
        return false;
    }
    std::vector<std::pair<Token, Listener>> listeners_;
    Token lastToken_ = 0;
};
