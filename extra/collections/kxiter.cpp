/*
 * Gives a walker its own position in a list that others also use. Nearly every call goes through
 * Forward, which swaps oSaved into the list, runs the list's own method and swaps back, so the
 * list does the work and oSaved keeps the resulting position. The constructor registers the
 * iterator with IncIterCnt and the destructor takes that back. Without a valid list opList is
 * null, and calls return their empty result.
 */
#include <kx/extra/collections/kxiter.h>

KxIterator::KxIterator(KxList* list) : KxList(0, 0, 0), opList(list) {
    if (!list || !list->IsValid()) {
        AssertType(list, KX_TYPE_LIST, __LINE__, "iter", "list");
        opList = nullptr;
        return;
    }
    opList->IncIterCnt();
    // Home gives a starting point first. GetCrntInd is then asked of the list directly, so it
    // reports the list's own position. If that is 0xFFFF for no current entry, GoToIndex of the
    // linked and hash lists refuses it and the first entry stays.
    Home();
    GoToIndex(opList->GetCrntInd());
}

KxIterator::~KxIterator() {
    if (opList)
        opList->DecIterCnt();
}

template <class Result, class Operation> Result KxIterator::Forward(Result none, Operation operation) {
    if (!opList)
        return none;
    opList->SwapState(oSaved);
    // The result is held until the second swap has put the list's position back and stored the new
    // one in oSaved. Both swaps are needed around every operation that reads or moves the
    // position.
    const Result result = operation(*opList);
    opList->SwapState(oSaved);
    return result;
}

int KxIterator::Clear(int release) {
    return Forward(0, [&](KxList& list) { return list.Clear(release); });
}

int KxIterator::Load(KxFile* file) {
    return Forward(0, [&](KxList& list) { return list.Load(file); });
}

int KxIterator::Save(KxFile* file) {
    return Forward(0, [&](KxList& list) { return list.Save(file); });
}

void KxIterator::Display(const char* prefix) {
    // Display bypasses Forward, so the list keeps its own position in place meanwhile.
    if (opList)
        opList->Display(prefix);
}

KxListItem KxIterator::Find(KxListKey key) {
    return Forward(KxListItem{}, [&](KxList& list) { return list.Find(key); });
}

int KxIterator::Insert(KxListKey key, KxListItem item) {
    // An unsorted doubly linked list inserts before the iterator's entry here, not before the
    // list's own current one.
    return Forward(0, [&](KxList& list) { return list.Insert(key, item); });
}

int KxIterator::Append(KxListKey key, KxListItem item) {
    return Forward(0, [&](KxList& list) { return list.Append(key, item); });
}

int KxIterator::Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) {
    return Forward(0, [&](KxList& list) { return list.Relocate(newKey, oldKey, item); });
}

int KxIterator::Delete(KxListKey key) {
    return Forward(0, [&](KxList& list) { return list.Delete(key); });
}

int KxIterator::DeleteCrnt() {
    return Forward(0, [](KxList& list) { return list.DeleteCrnt(); });
}

int KxIterator::Home() {
    return Forward(0, [](KxList& list) { return list.Home(); });
}

int KxIterator::End() {
    return Forward(0, [](KxList& list) { return list.End(); });
}

int KxIterator::GoToIndex(unsigned short index) {
    return Forward(0, [&](KxList& list) { return list.GoToIndex(index); });
}

int KxIterator::GoToItem(KxListKey key) {
    return Forward(0, [&](KxList& list) { return list.GoToItem(key); });
}

int KxIterator::Prev() {
    return Forward(0, [](KxList& list) { return list.Prev(); });
}

int KxIterator::Next() {
    return Forward(0, [](KxList& list) { return list.Next(); });
}

unsigned short KxIterator::GetCrntInd() {
    return Forward<unsigned short>(0xFFFF, [](KxList& list) { return list.GetCrntInd(); });
}

KxListItem KxIterator::GetCrntItem() {
    return Forward(KxListItem{}, [](KxList& list) { return list.GetCrntItem(); });
}

KxListKey KxIterator::GetCrntKey() {
    return Forward(KxListKey{}, [](KxList& list) { return list.GetCrntKey(); });
}

KxListItem KxIterator::Lock() {
    return Forward(KxListItem{}, [](KxList& list) { return list.Lock(); });
}

int KxIterator::Update(KxListKey key, KxListItem item) {
    return Forward(0, [&](KxList& list) { return list.Update(key, item); });
}

int KxIterator::Unlock(KxListKey key, KxListItem item) {
    return Forward(0, [&](KxList& list) { return list.Unlock(key, item); });
}

int KxIterator::SetLen(unsigned short length) {
    return Forward(0, [&](KxList& list) { return list.SetLen(length); });
}

int KxIterator::SetItemSize(unsigned short size) {
    return Forward(0, [&](KxList& list) { return list.SetItemSize(size); });
}
