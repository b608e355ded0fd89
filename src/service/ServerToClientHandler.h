#pragma once
// ServerToClientHandler: one registration of a receiver's method for one message class. Two handlers
// are equal when they name the same receiver object and the same method, so a component can build a
// fresh handler when it becomes inactive and remove the one it registered when it became active.
// The receiver must stay alive while registered (components remove theirs in OnDisable).
// A handler that fails returns an error; the transport then stops the dispatch and reports "1009".
#include <cstring>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/io/Result.h"

template <class Message>
class ServerToClientHandler {
public:
    template <class Receiver>
    ServerToClientHandler(Receiver* receiver, Engine::Result<> (Receiver::*method)(const Message&))
        : receiver(receiver),
          receiverType(typeid(Receiver)),
          method(sizeof method, '\0'),
          call([receiver, method](const Message& message) { return (receiver->*method)(message); }) {
        std::memcpy(this->method.data(), &method, sizeof method);
    }

    Engine::Result<> operator()(const Message& message) const { return call(message); }
    bool operator==(const ServerToClientHandler& other) const {
        return receiver == other.receiver && receiverType == other.receiverType && method == other.method;
    }

private:
    const void* receiver;
    std::type_index receiverType;
    std::string method;  // the bytes of the member pointer: equal pointers have equal bytes
    std::function<Engine::Result<>(const Message&)> call;
};
