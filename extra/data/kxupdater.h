// Updaters: the parties a dependent data object tells about its changes, each bound to one target
// that receives the notification.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxobject.h>

class KxDependentData;
class KxWindow;

// Change codes, passed with every notification.
enum : unsigned short {
    KX_UPD_INSERT = 1,    // an item inserted; the object is the item
    KX_UPD_APPEND = 2,    // an item appended
    KX_UPD_RELOCATE = 3,  // an item moved to a new key
    KX_UPD_CHANGE = 4,    // the data changed; the object is null or the changed item
    KX_UPD_DELETE = 5,    // an item deleted
    KX_UPD_CLEAR = 6,     // the data is about to be emptied
    KX_UPD_NEWFILE = 7,   // file data: a new file
    KX_UPD_OPENFILE = 8,  // file data: a file opened
    KX_UPD_SAVEFILE = 9,  // file data: the file saved
    KX_UPD_CLOSEFILE = 10 // file data: the file closed
};

class KXEXTRA_API KxUpdater : public KxObject {
public:
    KxUpdater(unsigned short type, KxObject* target) : KxObject(type), opTarget(target) {}

    KxObject* GetTarget() const { return opTarget; }

    // Tells the target about a change of `source`; 0 stops the notification. The base tells nobody.
    virtual int DataUpdated(KxObject* source, unsigned short code, KxObject* object);

protected:
    KxObject* opTarget;
};

// Passes notifications to a window, whose DataUpdated repaints it unless the window class says more.
class KXEXTRA_API KxWindowUpdater : public KxUpdater {
public:
    explicit KxWindowUpdater(KxWindow* window);

    // 0 without window; else the window's DataUpdated, run with its module's data segment.
    int DataUpdated(KxObject* source, unsigned short code, KxObject* object) override;
};

// Passes notifications to another dependent data object, which may mirror the change.
class KXEXTRA_API KxDataUpdater : public KxUpdater {
public:
    explicit KxDataUpdater(KxDependentData* data);

    // 0 without target; else the target's DataUpdated, run with the stack segment as data segment.
    int DataUpdated(KxObject* source, unsigned short code, KxObject* object) override;
};
