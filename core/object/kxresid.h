// A resource identifier: a number or a name, with the module that holds the resource.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <win/types.h>

#include <memory>

class KxModule;

class KXCORE_API KxResID : public KxObject {
public:
    explicit KxResID(KxModule* module = nullptr) : KxResID(static_cast<unsigned short>(0), module) {}
    KxResID(unsigned short number, KxModule* module)
        : KxObject(KX_TYPE_RESID), wResID(number), cpResID(nullptr), opModule(module) {}
    // The name is the caller's: the identifier keeps the pointer and never frees it.
    KxResID(char* name, KxModule* module)
        : KxObject(KX_TYPE_RESID), wResID(0), cpResID(name), opModule(module) {}
    KxResID(const KxResID& other);
    KxResID& operator=(const KxResID& other);

    // What the Windows resource functions take: the number as an integer resource, else the name, else null.
    char* GetResID() const;
    unsigned short GetResNum() const { return wResID; }
    // The name, or "#" and the number in one static buffer that the next call overwrites.
    const char* GetResName() const;
    KxModule* GetModule() const { return opModule; }
    // The instance that holds the resource: the identifier's module's, else the fallback's.
    HINSTANCE GetInstance(const KxModule* fallback) const;

    // Numbers equal and names equal (as texts when both are set); the module is not compared.
    bool operator==(const KxResID& other) const;

    // The module is not stored; a loaded name belongs to the identifier and is freed with it.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    void CopyName(const KxResID& other);

    unsigned short wResID;
    char* cpResID;
    KxModule* opModule;
    std::unique_ptr<char[]> loadedName;
};
