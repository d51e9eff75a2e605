// The list box control: its messages as operations, filling from and storing into a framework list,
// and its items as lines of a file.
#pragma once

#include <kx/core/app/kxcontrol.h>
#include <kx/core/export.h>

class KxFormat;
class KxList;
class KxRectangle;

class KXCORE_API KxListBox : public KxControlWindow {
public:
    KxListBox(KxResID& id, KxDialog* dialog, KxApplication* app);
    // Made at once with WS_CHILD, WS_VISIBLE, WS_VSCROLL and LBS_NOTIFY besides the style (WS_BORDER for 0).
    KxListBox(unsigned short id, KxWindow* parent, const KxPosition& position, const KxSize& size,
              DWORD style, KxApplication* app);
    ~KxListBox() override;

    // Every item as one line.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;

    // Without a live list box: 0, or -1 where the answer is an index or a count.
    int Append(const void* item);
    int Insert(const char* text, int index);
    // -1: the last item.
    int Delete(int index);
    int DeleteAll();
    int GetCount();
    int GetCrntInd();
    int GoTo(int index);
    int GetCrntItem(char* buffer);
    // The selected item's value, for list boxes whose items are values.
    void* GetCrntItem();
    int GetItem(int index, char* buffer);
    int GetItemLen(int index);
    void* GetItemData(int index);
    int SetItemData(int index, void* data);
    int GetSelectedCount();
    int GetSelectedInds(int* indexes, unsigned short capacity);
    int SelectItem(int index, int on);
    int SelectRange(int first, int last, int on);
    int IsSelected(int index);
    int GetTopIndex();
    int SetTopIndex(int index);
    int GetItemRect(int index, KxRectangle* rectangle);
    int GetHorizExtent();
    int SetHorizExtent(int width);
    int SetColumnWidth(int width);
    int SetTabStops(unsigned count, ...);

    // By text: LB_SELECTSTRING or LB_FINDSTRING from the start. By data: the first item after the start
    // whose data is the value, wrapping round to the start itself; selected when asked (1, or 0 when
    // that fails), else its index; -1 when none matches.
    int Find(const void* value, int start, int select, int byData);
    // The list's items as the entries (their data in the format, or the items themselves with direct),
    // the item pointers kept as entry data when asked.
    int LoadFromList(KxList* list, KxFormat& format, int direct, int keepData);
    // The entries into the list: their data pointers with fromData, else copies of their texts.
    int SaveToList(KxList* list, KxFormat& format, int fromData);

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool IsMultipleSel();
    // LB_SETSEL or LB_SETCURSEL, as the style takes.
    bool SelectFound(int index);
};
