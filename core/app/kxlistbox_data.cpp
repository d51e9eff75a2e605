// The list box's items as lines of a file, and exchanged with a framework list.
#include <kx/core/app/kxlistbox.h>

#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxlist.h>
#include <kx/core/object/kxrenderfmt.h>

#include <cstring>
#include <vector>

namespace {

constexpr unsigned short line_size = 256;
// Together with the line end and the null, 254 characters make 256, which is just what the line
// buffer of Load holds.
constexpr int longest_saved_item = 254;

// The line without its end: cut at the first CR, else at the first LF.
void cut_line_end(char* line) {
    // Cutting at the CR removes a CR LF pair in one go; a line with neither is left as it is.
    char* end = std::strchr(line, '\r');
    if (!end)
        end = std::strchr(line, '\n');
    if (end)
        *end = '\0';
}

} // namespace

int KxListBox::Load(KxFile* file) {
    if (!HandleCheck() || !file)
        return 0;
    char line[line_size];
    // Redrawing is off while the box fills. A failure leaves the loop by break, not by return, so
    // that redrawing is switched on again below.
    EnableRedraw(0);
    int loaded = 1;
    // The lines are added to what the box already holds, and those added before a failure stay.
    while (file->GetStr(line, line_size)) {
        cut_line_end(line);
        if (Append(line) < 0) {
            loaded = 0;
            break;
        }
    }
    EnableRedraw(1);
    return loaded;
}

int KxListBox::Save(KxFile* file) {
    if (!HandleCheck() || !file)
        return 0;
    const int count = static_cast<int>(Send(LB_GETCOUNT));
    char line[line_size + 1];
    for (int index = 0; index < count; ++index) {
        const int length = static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
        // Checked before the text is fetched, because LB_GETTEXT knows no buffer size. The lower
        // bound also catches LB_ERR, which is -1.
        if (!Assert(0 <= length && length <= longest_saved_item, 650, "listbox", "Assertion failure"))
            return 0;
        if (Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line)) == LB_ERR)
            return 0;
        std::strcat(line, "\n");
        if (!file->PutStr(line))
            return 0;
    }
    return 1;
}

int KxListBox::LoadFromList(KxList* list, KxFormat& format, int direct, int keepData) {
    if (!HandleCheck() || !list || !list->IsRenderable(format))
        return 0;
    const unsigned short count = list->GetCnt();
    // An empty list is a success with nothing to add.
    if (count == 0 || !list->Home())
        return 1;
    EnableRedraw(0);
    char text[line_size];
    int loaded = 1;
    for (unsigned short done = 0; done < count; ++done) {
        // Home has already placed the list on its first item, so Next is called only from the
        // second round on.
        if (done && !list->Next())
            break;
        KxListKey key = list->GetCrntKey();
        KxListItem item = list->GetCrntItem();
        const void* entry = item;
        if (!direct) {
            if (!list->GetItemData(key, item, text, line_size, format)) {
                loaded = 0;
                break;
            }
            // Makes sure the text ends within the buffer, however much of it the rendering filled.
            text[line_size - 1] = '\0';
            entry = text;
        }
        const int index = Append(entry);
        // The data goes to the index that Append gave, since a sorted box may put the entry
        // anywhere.
        if (index < 0 || (keepData && !SetItemData(index, item))) {
            loaded = 0;
            break;
        }
        // Skipped when the box keeps the item's pointer, as entry or as data, because that pointer
        // is still to be used.
        if (!keepData && !direct)
            list->Unlock(key, item);
    }
    // A failure leaves the loop before the Unlock above, with the list still on the failing item,
    // so that item is unlocked here.
    if (!loaded)
        list->Unlock(list->GetCrntKey(), list->GetCrntItem());
    EnableRedraw(1);
    return loaded;
}

int KxListBox::SaveToList(KxList* list, KxFormat& format, int fromData) {
    if (!HandleCheck() || !list || !list->IsRenderable(format))
        return 0;
    const int count = static_cast<int>(Send(LB_GETCOUNT));
    // Entries stored before a failure stay in the list.
    for (int index = 0; index < count; ++index) {
        if (fromData) {
            if (!list->Append(nullptr, GetItemData(index)))
                return 0;
            continue;
        }
        const int length = static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
        // One more than the length, for the null. A failed length query gives a one-byte buffer,
        // and the test below then returns before any text is copied into it.
        std::vector<char> text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1);
        if (length < 0 ||
            Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())) == LB_ERR)
            return 0;
        if (!list->SetItemData(text.data(), static_cast<std::uint32_t>(length), format))
            return 0;
    }
    return 1;
}
