// A font list: the faces a device offers, or the sizes of one face, as sorted logical-font
// descriptions.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxsllist.h>

#include <windows.h>

class KxDisplayDevice;
class KxModule;

class KXCORE_API KxFontList : public KxSingleLinkedList {
public:
    // With a face the list holds that face's sizes, keyed by height; else one entry per face, keyed by
    // the face name.
    KxFontList(KxDisplayDevice* device, const char* face);
    KxFontList(HDC hdc, const char* face);
    ~KxFontList() override;

    bool IsSizeList() const { return wSizeMode != 0; }

    // Both copy the description; a face list keys it by the copy's own face name.
    int Insert(KxListKey key, KxListItem description) override;
    int Append(KxListKey key, KxListItem description) override;
    // Heights as 16-bit differences; face names case-sensitively.
    int CmpKey(KxListKey key1, KxListKey key2) override;
    int DeleteItem(KxListKey key, KxListItem description) override;

    // The face of the current entry, or "".
    const char* GetFontName();
    // The current entry's height in points on the device, rounded up to even; 0 without current entry.
    // A null device stands for the main window of the application of the device the list was made
    // for, as fonts take it.
    unsigned short GetFontPoints(KxDisplayDevice* device);

private:
    void Enumerate(HDC hdc, const char* face);
    KxListItem CopyDescription(KxListKey& key, KxListItem description) const;

    unsigned short wSizeMode;
    KxModule* opModule = nullptr; // whose main window stands in for a null device
};

// The enumeration callback: adds one description to the list in `data`; 0 stops the enumeration.
KXCORE_API int KXFONTENUMFUNC(const LOGFONT* description, const TEXTMETRIC* metrics, int fontType,
                              LPARAM data);
