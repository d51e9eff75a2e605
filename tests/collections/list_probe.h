// Helpers shared by the collection tests: opaque items, object items that tell when they die, and
// the keys of a list in list order.
#pragma once

#include <kx/core/object/kxlist.h>
#include <kx/core/object/kxstring.h>

#include <cstdint>
#include <vector>

namespace kxtest {

inline KxListItem Item(std::uintptr_t n) {
    return reinterpret_cast<KxListItem>(n);
}

// The numeric keys from Home on; the list's current position moves.
inline std::vector<std::uint32_t> Keys(KxList& list) {
    std::vector<std::uint32_t> keys;
    for (int more = list.Home(); more; more = list.Next())
        keys.push_back(KxKeyNum(list.GetCrntKey()));
    return keys;
}

// An object item that counts its destruction.
class Watched : public KxString {
public:
    explicit Watched(int& destroyed) : KxString("w", 0), destroyed_(destroyed) {}
    ~Watched() override { ++destroyed_; }

private:
    int& destroyed_;
};

} // namespace kxtest
