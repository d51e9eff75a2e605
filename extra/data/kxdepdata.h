// Dependent data: a wrapper of one renderable data object that tells the updaters of a shared list
// about every change made through it.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxrender.h>

class KxUpdaterList;

// Set on a dependent data object while it notifies its updaters.
constexpr unsigned short KX_DATA_NOTIFYING = 0x0080;

class KXEXTRA_API KxDependentData : public KxRenderableData {
public:
    // The list is shared: the wrapper never destroys it. The object is destroyed with the wrapper
    // unless the flags hold KX_DATA_NOT_OWNED.
    KxDependentData(KxRenderableData* object, unsigned short flags, KxUpdaterList* list);
    // A duplicate of the other's object, and the other's list shared.
    KxDependentData(const KxDependentData& other);
    ~KxDependentData() override;
    // Takes the other's data into its own object (or a duplicate of it), the other's list when it has
    // none, and the other's flags. Tells nobody.
    KxDependentData& operator=(const KxDependentData& other);

    KxRenderableData* GetObject() const { return opObject; }
    KxUpdaterList* GetUpdaterList() const { return opUpdaterList; }
    // Installs another object and hands the previous one back, not destroyed.
    KxRenderableData* SetObject(KxRenderableData* object);

    // The modified flag lives on the wrapper and on its object alike: set (or cleared) on both, and
    // set when either has it.
    void SetModified(int modified = 1);
    bool IsModified() const;

    // Tells the updaters; 1 without list, else what the list's walk gives.
    int UpdateDependents(unsigned short code, KxRenderableData* object);
    // A notification from data this object depends on; the base takes no action and returns 1.
    virtual int DataUpdated(KxObject* source, unsigned short code, KxObject* object);

    KxRenderableData* Dup() override;
    // Tells the updaters first (KX_UPD_CLEAR), then empties the object.
    int Clear(int release) override;
    int IsRenderable(const KxFormat& format) override;
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    void* GetDataPtr(const KxFormat& format) override;
    std::uint32_t GetLen(const KxFormat& format) override;
    // Hands the data to the object, then tells the updaters (KX_UPD_CHANGE).
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;
    // The object's own record, read or written bare when the raw flag is set; the wrapper stores nothing.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

protected:
    // Tells the updaters when the notify flag is set.
    int Notify(unsigned short code, KxRenderableData* object);

    KxRenderableData* opObject;
    KxUpdaterList* opUpdaterList;

private:
    void ReleaseObject();
    void PassRawFlag();
};
