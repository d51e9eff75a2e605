// DdeNameService and the registration notices.
#include "ddeml/services.h"
#include "entry_points.h"

#include "ddeml/ddeml_windows.h"
#include "kernel/atom_table.h"

#include <algorithm>
#include <cstdio>

namespace kx::platform::ddeml {
namespace {

std::string atom_name(ATOM atom) {
    return global_atoms().name_of(atom);
}

// Posts a notice to every other instance; the notice holds a use of each atom until it is delivered.
void tell_others(const Instance& from, UINT type, ATOM service) {
    // Built once from the sender's own window, as the same name goes to each recipient.
    const std::string specific = instance_specific_name(from, service);
    for (const auto& [id, other] : state().instances) {
        if (id == from.id)
            continue;
        // Each recipient gets its own use of both atoms, because deliver_notice gives back one of
        // each. With three other instances, three uses of each are taken.
        const ATOM own_name = GlobalAddAtom(specific.c_str());
        global_atoms().keep(service);
        if (!PostMessage(other.window, WM_DDEML_NOTIFY, WPARAM(type), MAKELPARAM(service, own_name))) {
            // A notice that was not posted never reaches deliver_notice, so its two uses are given
            // back here.
            GlobalDeleteAtom(service);
            GlobalDeleteAtom(own_name);
        }
    }
}

} // namespace

std::string instance_specific_name(const Instance& instance, ATOM service) {
    // The suffix takes six characters and the terminator for a window value of up to four hex
    // digits: 0x2C gives "(002C)".
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "(%04X)", instance.window.value());
    return atom_name(service) + suffix;
}

bool offers_service(const Instance& instance, ATOM service) {
    // With nothing registered, filter_names has no say: only APPCMD_FILTERINITS makes the instance
    // refuse.
    if (instance.services.empty())
        return !(instance.flags & APPCMD_FILTERINITS);
    if (!instance.filter_names)
        return true;
    return std::any_of(instance.services.begin(), instance.services.end(), [&](ATOM registered) {
        // GlobalFindAtom looks the specific name up without adding a use, so there is nothing to
        // release after the comparison.
        return registered == service ||
               GlobalFindAtom(instance_specific_name(instance, registered).c_str()) == service;
    });
}

// Takes the matching entries off the list first, then sends the notices. A service registered
// twice is listed twice: with A, B, A registered, unregistering A removes both entries, sends two
// notices to each other instance and gives back two uses.
void unregister_services(Instance& instance, ATOM service) {
    std::vector<ATOM> going;
    std::erase_if(instance.services, [&](ATOM registered) {
        const bool goes = !service || registered == service;
        if (goes)
            going.push_back(registered);
        return goes;
    });
    for (ATOM atom : going) {
        // The registration's use of the atom is released only after the notice, since tell_others
        // still needs the atom's name and takes further uses of it.
        tell_others(instance, XTYP_UNREGISTER, atom);
        GlobalDeleteAtom(atom);
    }
}

// Runs the callback while the notice's uses still hold both atoms, then drops them. They are
// dropped even if the window no longer has an instance, or they would stay in the table.
void deliver_notice(HWND window, UINT type, ATOM hsz1, ATOM hsz2) {
    if (Instance* instance = instance_of_window(window))
        call_back(instance->id, type, 0, HCONV(), HSZ(hsz1), HSZ(hsz2), HDDEDATA(), 0, 0);
    GlobalDeleteAtom(hsz1);
    GlobalDeleteAtom(hsz2);
}

} // namespace kx::platform::ddeml

using namespace kx::platform;
using namespace kx::platform::ddeml;

HDDEDATA kx::api::DdeNameService(DWORD idInst, HSZ hsz1, HSZ, UINT afCmd) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return HDDEDATA();
    if (instance->client_only()) {
        fail(instance, DMLERR_DLL_USAGE);
        return HDDEDATA();
    }
    const ATOM service = ATOM(hsz1.value());
    if ((afCmd & DNS_REGISTER) && (afCmd & DNS_UNREGISTER)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    if (afCmd & DNS_REGISTER) {
        // The use taken here belongs to the entry in services, and unregister_services gives it
        // back. Each registration takes its own, repeated ones too.
        if (!service || !global_atoms().keep(service)) {
            fail(instance, DMLERR_INVALIDPARAMETER);
            return HDDEDATA();
        }
        instance->services.push_back(service);
        tell_others(*instance, XTYP_REGISTER, service);
    } else if (afCmd & DNS_UNREGISTER) {
        // Zero skips the search and means all services, so it succeeds even when none is
        // registered.
        if (service && std::find(instance->services.begin(), instance->services.end(), service) ==
                           instance->services.end()) {
            fail(instance, DMLERR_INVALIDPARAMETER);
            return HDDEDATA();
        }
        unregister_services(*instance, service);
    }
    // Reached only if the steps above succeeded, so a refused call leaves the filter as it was.
    // The filter flags also work without a register or unregister flag; if both are given,
    // DNS_FILTEROFF wins.
    if (afCmd & DNS_FILTERON)
        instance->filter_names = true;
    if (afCmd & DNS_FILTEROFF)
        instance->filter_names = false;
    return HDDEDATA(1);
}
