#include "user/procedure_ids.h"

#include <mutex>
#include <vector>

namespace kx::platform {
namespace {

constexpr DWORD id_base = 0xF0000000u; // far above any code address the values could be taken for

struct ProcedureIds {
    std::mutex mutex;
    std::vector<WNDPROC> procs;
};

ProcedureIds& ids() {
    static ProcedureIds* table = new ProcedureIds; // procedures outlive every session
    return *table;
}

} // namespace

LONG procedure_id(WNDPROC proc) {
    if (!proc)
        return 0;
    auto& table = ids();
    std::lock_guard lock(table.mutex);
    for (std::size_t i = 0; i < table.procs.size(); ++i)
        if (table.procs[i] == proc)
            return static_cast<LONG>(id_base + i);
    table.procs.push_back(proc);
    return static_cast<LONG>(id_base + table.procs.size() - 1);
}

WNDPROC procedure_of_id(std::intptr_t id) {
    auto value = static_cast<std::uintptr_t>(id) & 0xFFFFFFFFu;
    auto& table = ids();
    std::lock_guard lock(table.mutex);
    auto high = static_cast<std::uintptr_t>(id) >> 32; // a LONG cast to a pointer arrives sign-extended
    bool fits_32_bits = high == 0 || high == 0xFFFFFFFFu;
    if (fits_32_bits && value >= id_base && value - id_base < table.procs.size())
        return table.procs[value - id_base];
    return reinterpret_cast<WNDPROC>(id);
}

} // namespace kx::platform
