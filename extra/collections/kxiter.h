// The iterator: a current position of its own over a list, so that several walkers can share one
// list. Every operation it forwards runs on the list with the iterator's position swapped in, and
// leaves the list's own position as it was.
//
// An iterator must not outlive its list. Removing the entry one walker stands on leaves every other
// walker on that entry without a valid position.
#pragma once

#include <kx/core/object/kxlist.h>
#include <kx/extra/export.h>

class KXEXTRA_API KxIterator : public KxList {
public:
    // Starts at the list's own current entry, or at its first entry when it has none. A null or dead
    // list is reported; the iterator then forwards nothing.
    explicit KxIterator(KxList* list);
    ~KxIterator() override;

    KxList* GetList() const { return opList; }

    int Clear(int release) override;
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    // The list's own Display.
    void Display(const char* prefix) override;

    KxListItem Find(KxListKey key) override;
    int Insert(KxListKey key, KxListItem item) override;
    int Append(KxListKey key, KxListItem item) override;
    int Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) override;
    int Delete(KxListKey key) override;
    int DeleteCrnt() override;
    int Home() override;
    int End() override;
    int GoToIndex(unsigned short index) override;
    int GoToItem(KxListKey key) override;
    int Prev() override;
    int Next() override;
    unsigned short GetCrntInd() override;
    KxListItem GetCrntItem() override;
    KxListKey GetCrntKey() override;
    KxListItem Lock() override;
    int Update(KxListKey key, KxListItem item) override;
    int Unlock(KxListKey key, KxListItem item) override;
    int SetLen(unsigned short length) override;
    int SetItemSize(unsigned short size) override;

private:
    // Runs `operation` on the list with the iterator's position swapped in; `none` without a list.
    template <class Result, class Operation> Result Forward(Result none, Operation operation);

    KxList* opList;
    KxListPosition oSaved; // lpSavedNode, wSavedInd
};
