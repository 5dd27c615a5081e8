// A fixed-capacity set of list indexes; -1 marks an empty slot. The matching and true/false games use two
// of them to keep from drawing an item twice.
#pragma once

#include <cstdint>
#include <vector>

namespace kvo {

class TLChSet {
public:
    /// A set of `capacity` slots, all empty.
    explicit TLChSet(std::int32_t capacity);

    /// True when some slot holds `value`.
    bool Contains(std::int32_t value) const;
    /// Puts `value` into the first empty slot. True when it is in the set afterwards (also when it was before);
    /// false when the set is full and nothing changed.
    bool Add(std::int32_t value);
    /// Empties every slot.
    void Clear();
    /// The members in the order they were added (the slots without -1).
    std::vector<std::int32_t> Members() const;
    /// Adds every member of `other`, in its order. False when this set ran full before all were added.
    bool AddAll(const TLChSet& other);

    /// The slots in order; callers read them directly, skipping -1.
    std::vector<std::int32_t> Slots;
};

} // namespace kvo
