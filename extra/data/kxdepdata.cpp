/*
 * Passes data calls through to one wrapped object and reports changes to the updater list.
 * SetObject, SetData and Clear mark the data as modified and call Notify, which checks the notify
 * flag before UpdateDependents walks the list. Reads and file operations go straight to the object
 * and give 0 or null when there is none.
 */
#include <kx/extra/data/kxdepdata.h>

#include <kx/extra/data/kxupdater.h>
#include <kx/extra/data/kxupdlist.h>

KxDependentData::KxDependentData(KxRenderableData* object, unsigned short flags, KxUpdaterList* list)
    : KxRenderableData(KX_TYPE_DEPENDENTDATA, flags), opObject(object), opUpdaterList(list) {}

// Duplicates the object instead of sharing its pointer, which both destructors could otherwise
// delete.
KxDependentData::KxDependentData(const KxDependentData& other)
    : KxRenderableData(other), opObject(other.opObject ? other.opObject->Dup() : nullptr),
      opUpdaterList(other.opUpdaterList) {}

KxDependentData::~KxDependentData() {
    ReleaseObject();
}

void KxDependentData::ReleaseObject() {
    // An object that is not owned is only forgotten.
    if (!(wFlags & KX_DATA_NOT_OWNED))
        delete opObject;
    opObject = nullptr;
}

KxDependentData& KxDependentData::operator=(const KxDependentData& other) {
    if (this == &other)
        return *this;
    SetModified();
    KxRenderableData* source = other.opObject;
    // An empty wrapper duplicates the source, an object of another type is replaced, and an empty
    // source drops the object held.
    if (!opObject && source) {
        opObject = source->Dup();
    } else if (opObject && opObject != source && source) {
        if (opObject->GetType() == source->GetType()) {
            opObject->KxRenderableData::operator=(*source);
        } else {
            ReleaseObject();
            opObject = source->Dup();
        }
    } else if (opObject && !source) {
        ReleaseObject();
    }
    if (other.opUpdaterList && !opUpdaterList)
        opUpdaterList = other.opUpdaterList;
    // Comes after the releases above, because ReleaseObject must judge by this wrapper's own
    // ownership flag.
    wFlags = other.wFlags;
    return *this;
}

KxRenderableData* KxDependentData::SetObject(KxRenderableData* object) {
    // Runs before the swap, so the mark goes on the wrapper and the outgoing object, not on the
    // incoming one.
    SetModified();
    KxRenderableData* previous = opObject;
    opObject = object;
    // Sent after the swap, so updaters that ask for the object get the new one.
    Notify(KX_UPD_CHANGE, nullptr);
    return previous;
}

void KxDependentData::SetModified(int modified) {
    for (KxRenderableData* data : {static_cast<KxRenderableData*>(this), opObject}) {
        if (!data)
            continue;
        if (modified)
            data->AddFlags(KX_DATA_MODIFIED);
        else
            data->RemoveFlags(KX_DATA_MODIFIED);
    }
}

bool KxDependentData::IsModified() const {
    return (wFlags & KX_DATA_MODIFIED) || (opObject && opObject->HasFlags(KX_DATA_MODIFIED));
}

int KxDependentData::UpdateDependents(unsigned short code, KxRenderableData* object) {
    if (!opUpdaterList)
        return 1;
    // Raised only during the walk, so code reached from an updater can tell that a notification is
    // under way.
    AddFlags(KX_DATA_NOTIFYING);
    const int result = opUpdaterList->UpdateAll(this, code, object);
    RemoveFlags(KX_DATA_NOTIFYING);
    return result;
}

int KxDependentData::Notify(unsigned short code, KxRenderableData* object) {
    return (wFlags & KX_DATA_NOTIFY) ? UpdateDependents(code, object) : 1;
}

int KxDependentData::DataUpdated(KxObject*, unsigned short, KxObject*) {
    return 1;
}

KxRenderableData* KxDependentData::Dup() {
    return new KxDependentData(*this);
}

int KxDependentData::Clear(int release) {
    SetModified();
    // Goes out while the object still holds its data, so updaters can read it first.
    Notify(KX_UPD_CLEAR, nullptr);
    return opObject ? opObject->Clear(release) : 0;
}

int KxDependentData::IsRenderable(const KxFormat& format) {
    return opObject ? opObject->IsRenderable(format) : 0;
}

std::uint32_t KxDependentData::GetData(void* buffer, std::uint32_t max, const KxFormat& format) {
    return opObject ? opObject->GetData(buffer, max, format) : 0;
}

void* KxDependentData::GetDataPtr(const KxFormat& format) {
    return opObject ? opObject->GetDataPtr(format) : nullptr;
}

std::uint32_t KxDependentData::GetLen(const KxFormat& format) {
    return opObject ? opObject->GetLen(format) : 0;
}

std::uint32_t KxDependentData::SetData(const void* data, std::uint32_t len, const KxFormat& format) {
    SetModified();
    const std::uint32_t taken = opObject ? opObject->SetData(data, len, format) : 0;
    // Sent even when the object took nothing.
    Notify(KX_UPD_CHANGE, nullptr);
    return taken;
}

void KxDependentData::PassRawFlag() {
    // Needs an object; Load and Save test for one first. Only the raw bit changes.
    opObject->SetFlags(
        static_cast<unsigned short>((opObject->GetFlags() & ~KX_DATA_RAW) | (wFlags & KX_DATA_RAW)));
}

int KxDependentData::Load(KxFile* file) {
    if (!opObject)
        return 0;
    PassRawFlag();
    return opObject->Load(file);
}

int KxDependentData::Save(KxFile* file) {
    if (!opObject)
        return 0;
    PassRawFlag();
    return opObject->Save(file);
}

void KxDependentData::Display(const char* prefix) {
    if (opObject)
        opObject->Display(prefix);
    else
        DispObjectMsg("%s(no data)", prefix ? prefix : "");
}
