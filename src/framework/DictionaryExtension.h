#pragma once
// DictionaryExtension: two chainable helpers for std::map and std::unordered_map.
#include <utility>

namespace TorviGame {

class DictionaryExtension {
public:
    DictionaryExtension() = delete;

    // Sets dict[key] = value, adding or replacing; returns `dict`.
    template <typename Dict, typename Key, typename Value>
    static Dict& AddOrReplace(Dict& dict, Key&& key, Value&& value) {
        dict.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
        return dict;
    }

    // Adds the pair only when `key` is absent (an existing value stays); returns `dict`.
    template <typename Dict, typename Key, typename Value>
    static Dict& TryAdd(Dict& dict, Key&& key, Value&& value) {
        dict.try_emplace(std::forward<Key>(key), std::forward<Value>(value));
        return dict;
    }
};

}  // namespace TorviGame
