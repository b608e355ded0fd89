#pragma once
// RecordIndex: a table's records by id, built once while the table loads and only read after that.
// It answers like the standard unordered map it replaces (find, at, contains, count, iteration over
// (id, record) pairs) but keeps its entries in one array, in table order, and finds them through a
// second array of positions (open addressing, linear probing). Loading a table of n rows costs two
// allocations instead of one per row, and a lookup touches two arrays instead of a chain of nodes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

template <class Id, class Record>
class RecordIndex {
public:
    using key_type = Id;
    using mapped_type = Record*;
    using value_type = std::pair<const Id, Record*>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Room for `count` entries without growing.
    void reserve(size_t count) {
        entries.reserve(count);
        if (SlotsFor(count) > slots.size()) Rehash(SlotsFor(count));
    }

    // Adds (id, record) unless the id is there already; the iterator points at the id's entry.
    std::pair<iterator, bool> try_emplace(const Id& id, Record* record) {
        if (SlotsFor(entries.size() + 1) > slots.size()) Rehash(SlotsFor(entries.size() + 1));
        size_t slot = FirstSlot(id);
        for (; slots[slot] != kEmpty; slot = (slot + 1) & (slots.size() - 1))
            if (entries[slots[slot]].first == id) return {entries.begin() + slots[slot], false};
        slots[slot] = uint32_t(entries.size());
        entries.emplace_back(id, record);
        return {entries.end() - 1, true};
    }

    // The record of `id`, added as null first when there is none (tests fill stores by hand).
    Record*& operator[](const Id& id) { return try_emplace(id, nullptr).first->second; }

    iterator find(const Id& id) { return entries.begin() + Position(id); }
    const_iterator find(const Id& id) const { return entries.begin() + Position(id); }
    bool contains(const Id& id) const { return Position(id) != entries.size(); }
    size_t count(const Id& id) const { return contains(id) ? 1 : 0; }
    // The record of `id`; throws std::out_of_range when there is none, as the standard maps do.
    Record* at(const Id& id) const {
        const size_t position = Position(id);
        if (position == entries.size()) throw std::out_of_range("RecordIndex::at: no such id");
        return entries[position].second;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        slots.clear();
    }

private:
    static constexpr uint32_t kEmpty = UINT32_MAX;

    // A power of two at least twice `count`: probes stay short.
    static size_t SlotsFor(size_t count) {
        size_t slots = 8;
        while (slots < 2 * count) slots *= 2;
        return slots;
    }
    size_t FirstSlot(const Id& id) const { return std::hash<Id>{}(id) & (slots.size() - 1); }

    // The entry of `id`, or entries.size() when there is none.
    size_t Position(const Id& id) const {
        if (slots.empty()) return entries.size();
        for (size_t slot = FirstSlot(id); slots[slot] != kEmpty; slot = (slot + 1) & (slots.size() - 1))
            if (entries[slots[slot]].first == id) return slots[slot];
        return entries.size();
    }

    void Rehash(size_t slotCount) {
        slots.assign(slotCount, kEmpty);
        for (size_t position = 0; position < entries.size(); ++position) {
            size_t slot = FirstSlot(entries[position].first);
            while (slots[slot] != kEmpty) slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = uint32_t(position);
        }
    }

    std::vector<value_type> entries;  // in the order they were added
    std::vector<uint32_t> slots;      // positions in `entries`, kEmpty where free
};
