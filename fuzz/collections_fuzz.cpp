// Collections loaded from arbitrary bytes. The first byte picks the container, the rest is the file.
// A load may fail at any point; whatever it leaves must then be walked, searched, edited and saved
// again without reading or writing out of bounds or leaking.
#include "object_file_fuzzer.h"
#include <kx/extra/collections/collections.h>

#include <kx/core/object/kxfile.h>
#include <kxhost.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A list whose entries are texts stored in the file: each text is its entry's key and item, and the
// list frees it when the entry goes.
template <class List> class TextList : public List {
public:
    template <class... Args> explicit TextList(Args... args) : List(args...) {
        this->AddFlags(KX_LIST_STRING_KEYS);
    }
    ~TextList() override { this->Clear(1); }

    int DeleteItem(KxListKey, KxListItem item) override {
        delete[] static_cast<char*>(item);
        return 1;
    }
    int SaveItem(KxFile* file, KxListKey, KxListItem item) override {
        return file->SaveString(static_cast<const char*>(item));
    }
    int LoadItem(KxFile* file) override {
        char* text = nullptr;
        if (!file->LoadStringPtr(text))
            return 0;
        if (this->Append(text, text))
            return 1;
        delete[] text;
        return 0;
    }
};

// Every entry from Home on, its item and key; the first few are searched for too (a search costs as
// much as a walk in a linked list).
void Walk(KxList& list) {
    constexpr unsigned SEARCHED = 32;
    int more = list.Home();
    for (unsigned n = 0; more && n <= list.GetCnt(); ++n) {
        KxListItem item = list.Lock();
        if (n < SEARCHED) {
            const unsigned short index = list.GetCrntInd();
            if (KxListItem found = list.Find(list.GetCrntKey()))
                list.Unlock(list.GetCrntKey(), found);
            list.GoToIndex(index);
        }
        list.Unlock(list.GetCrntKey(), item);
        more = list.Next();
    }
    list.End();
    for (unsigned n = 0; n < SEARCHED && list.Prev(); ++n)
        ;
}

// Edits by value: a copy of the first item inserted again, then the last one removed.
void EditRecords(KxList& list) {
    if (list.Home()) {
        KxListItem copy = list.Lock();
        if (copy && list.Insert(list.GetCrntKey(), copy))
            list.Relocate(list.GetCrntKey(), list.GetCrntKey(), copy);
        list.Unlock(list.GetCrntKey(), copy);
    }
    if (list.End())
        list.DeleteCrnt();
}

// Edits of pointer entries: the first entry's key moved and the middle entry removed.
void EditEntries(KxList& list) {
    if (list.Home())
        list.Relocate(list.GetCrntKey(), list.GetCrntKey(), nullptr);
    if (list.GoToIndex(static_cast<unsigned short>(list.GetCnt() / 2)))
        list.DeleteCrnt();
    if (list.Home())
        list.Delete(list.GetCrntKey());
}

void SaveAgain(KxList& list) {
    char* saved = nullptr;
    std::size_t saved_size = 0;
    {
        KxFile out(open_memstream(&saved, &saved_size), "saved", KX_FILE_WRITE | KX_FILE_BINARY);
        list.Save(&out);
    }
    std::free(saved);
}

void Exercise(KxList& list, KxFile& file, const std::function<void(KxList&)>& edit) {
    list.Load(&file);
    Walk(list);
    edit(list);
    Walk(list);
    SaveAgain(list);
}

template <class List, class... Args> void Records(KxFile& file, Args... args) {
    List list(args...);
    Exercise(list, file, EditRecords);
}

template <class List, class... Args> void Texts(KxFile& file, Args... args) {
    TextList<List> list(args...);
    Exercise(list, file, EditEntries);
}

template <class List, class... Args> void Entries(KxFile& file, Args... args) {
    List list(args...);
    Exercise(list, file, EditEntries);
}

using Flags = unsigned short;

const kxfuzz::Loader loaders[] = {
    [](KxFile& f) { Records<KxArrayList>(f, 0, 6, 2, 4, 4, Flags{KX_LIST_SORTED}); },
    [](KxFile& f) { Records<KxArrayList>(f, 0, 16, 0, 8, 3, Flags{KX_LIST_SORTED | KX_LIST_STRING_KEYS}); },
    [](KxFile& f) { Records<KxArrayList>(f, 0, 1, 0, 0, 0, Flags{0}); },
    [](KxFile& f) { Records<KxArrayList>(f, 0, 4096, 0, 4, 1, Flags{0}); },
    [](KxFile& f) {
        KxArrayList list(0, 6, 2, 4, 4, KX_LIST_SORTED);
        KxIterator walker(&list);
        Exercise(walker, f, EditRecords);
        Walk(list);
    },
    [](KxFile& f) { Texts<KxDoubleLinkedList>(f, Flags{KX_LIST_SORTED}); },
    [](KxFile& f) { Texts<KxHashList>(f, 7, Flags{0}); },
    [](KxFile& f) { Texts<KxHashList>(f, 1, Flags{KX_LIST_SORTED}); },
    [](KxFile& f) { Texts<KxStackList>(f); },
    [](KxFile& f) { Texts<KxQueueList>(f); },
    [](KxFile& f) { Entries<KxDoubleLinkedList>(f); },
    [](KxFile& f) { Entries<KxHashList>(f, 3, Flags{0}); },
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kxfuzz::core_session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kxfuzz::load_from_bytes(data, size, loaders);
}
