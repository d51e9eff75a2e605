/*
 * Copies, compares and stores a resource identifier made of a number and an optional name. The
 * methods read the name through cpResID; loadedName is set only when the object itself must free
 * that text, so the two have to change together, as they do in CopyName and Load. Copies take the
 * module along.
 */
#include <kx/core/object/kxresid.h>

#include <kx/core/app/kxmodule.h>

#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxstrutl.h>

#include <win/types.h>

KxResID::KxResID(const KxResID& other) : KxObject(other), wResID(other.wResID), opModule(other.opModule) {
    CopyName(other);
}

KxResID& KxResID::operator=(const KxResID& other) {
    if (this != &other) {
        KxObject::operator=(other);
        wResID = other.wResID;
        opModule = other.opModule;
        CopyName(other);
    }
    return *this;
}

// A name the other identifier loaded is its own: this one takes a copy of its own.
void KxResID::CopyName(const KxResID& other) {
    // The copy is complete before either member changes. A borrowed name is shared as a pointer,
    // so its owner must outlive both identifiers.
    std::unique_ptr<char[]> copy;
    if (other.loadedName) {
        copy.reset(new char[KxGetStrLen(other.cpResID) + 1]);
        KxCopyStr(copy.get(), other.cpResID);
    }
    cpResID = copy ? copy.get() : other.cpResID;
    loadedName = std::move(copy);
}

char* KxResID::GetResID() const {
    // The number wins here, while GetResName prefers the name.
    return wResID ? MAKEINTRESOURCE(wResID) : cpResID;
}

const char* KxResID::GetResName() const {
    if (cpResID)
        return cpResID;
    // Eight bytes suffice: the longest text, "#65535", takes seven with its terminator.
    static char number_name[8];
    KxFrmtStrN(number_name, sizeof number_name, "#%u", wResID);
    return number_name;
}

bool KxResID::operator==(const KxResID& other) const {
    if (wResID != other.wResID)
        return false;
    if (cpResID && other.cpResID)
        return KxCmpStr(cpResID, other.cpResID) == 0;
    // Reached when at least one name is null, so the result is true only if both are.
    return cpResID == other.cpResID;
}

int KxResID::Load(KxFile* file) {
    short has_name = 0;
    if (!KxObject::Load(file) || !file->LoadWord(wResID) || !file->LoadBool(has_name))
        return 0;
    if (!has_name) {
        cpResID = nullptr;
        loadedName.reset();
        return 1;
    }
    char* name = nullptr;
    if (!file->LoadStringPtr(name))
        return 0;
    // Frees the previously loaded name, to which cpResID may still point, so cpResID must be set
    // right after.
    loadedName.reset(name);
    cpResID = name;
    return 1;
}

int KxResID::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveWord(wResID) && file->SaveBool(cpResID != nullptr) &&
           (!cpResID || file->SaveStringPtr(cpResID));
}

void KxResID::Display(const char* prefix) {
    if (cpResID)
        DispObjectMsg("%scpResID=%s", prefix ? prefix : "", cpResID);
    else
        DispObjectMsg("%swResID=%d", prefix ? prefix : "", wResID);
}

HINSTANCE KxResID::GetInstance(const KxModule* fallback) const {
    const KxModule* module = opModule ? opModule : fallback;
    return module ? HINSTANCE(module->GetHandle()) : HINSTANCE();
}
