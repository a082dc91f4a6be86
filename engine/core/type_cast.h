#pragma once
// Type lookups without dynamic_cast on the frame's paths.
//
// Every class asked for by a lookup (get_component<T>, system<T>) gets a
// small number, type_id<T>(), the first time it is asked for. Every
// concrete class of component or system gets one CastTable, found once by
// its type_info when the object is attached; the table remembers, per
// asked-for type, whether an object of that concrete class is one and at
// which offset that base lies within it. The first question of each pair
// is answered by dynamic_cast; every later one is an index and an add. The
// offset of a base within an object depends only on the object's concrete
// class, so one table serves all its objects.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace ws {

using TypeId = uint32_t;

namespace type_cast_detail {
TypeId next_type_id();
}

template <class T>
TypeId type_id() {
    static const TypeId id = type_cast_detail::next_type_id();
    return id;
}

class CastTable {
public:
    // Room for the type ids a game asks about, so a cast first asked of
    // this class in play (a pointer entering a new kind of control) learns
    // its answer without growing the table.
    static constexpr size_t kTypeIdsAhead = 128;
    CastTable() { offsets_.reserve(kTypeIdsAhead); }

    // The table of a concrete class; made on first use and kept for the
    // life of the process.
    static CastTable& of(const std::type_info& concrete);

    // `self` (of this table's concrete class, seen as a Base) as a T, or
    // nullptr when it is not one.
    template <class T, class Base>
    T* cast(Base* self) {
        const TypeId id = type_id<T>();
        if (id >= offsets_.size() || offsets_[id] == kUnknown) learn(id, self, dynamic_cast<T*>(self));
        const std::ptrdiff_t offset = offsets_[id];
        if (offset == kNotOne) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(self) + offset);
    }

private:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN + 1;

    void learn(TypeId id, const void* self, const void* as_target);

    std::vector<std::ptrdiff_t> offsets_;
};

} // namespace ws
