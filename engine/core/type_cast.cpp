#include "engine/core/type_cast.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace ws {

namespace type_cast_detail {

TypeId next_type_id() {
    static std::atomic<TypeId> next{0};
    return next++;
}

} // namespace type_cast_detail

CastTable& CastTable::of(const std::type_info& concrete) {
    // Tables are made while objects are attached, which may happen on more
    // than one thread in tests that run worlds side by side.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::unique_ptr<CastTable>> tables;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<CastTable>& table = tables[std::type_index(concrete)];
    if (!table) table = std::make_unique<CastTable>();
    return *table;
}

void CastTable::learn(TypeId id, const void* self, const void* as_target) {
    if (id >= offsets_.size()) offsets_.resize(id + 1, kUnknown);
    offsets_[id] = as_target ? static_cast<const char*>(as_target) - static_cast<const char*>(self) : kNotOne;
}

} // namespace ws
