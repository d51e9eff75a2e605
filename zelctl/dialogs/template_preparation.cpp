/*
 * Splits a dialog template in two: a copy that Windows can create the dialog from, and chains of
 * records for the items the dialog draws itself. The template is read once from front to back;
 * each item is either copied on as raw bytes or turned into a record in the library's pending
 * chains. Those chains are shared state with room for one preparation at a time, so a second one
 * is refused while they are filled. Each preparation must be followed by `finish_template`, which
 * frees the copy and whatever is still pending.
 */
#include "dialogs/template_preparation.h"

#include "dialogs/windowless_items.h"
#include "paint/canvas_paint.h"
#include "setup/library_state.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace zel {
namespace {

// First byte of a name given by number; the number follows in two bytes.
constexpr std::uint8_t ordinal_mark = 0xFF;
// An item's class field that starts at this value or above is a single byte, not a string.
constexpr std::uint8_t first_class_byte = 0x80;
// The item count follows the 4-byte style at the start of the template.
constexpr std::size_t item_count_offset = 4;
constexpr DWORD static_windowless = 0x8000;

// Little-endian fields in order; a read past the end fails the whole walk.
class Walker {
public:
    explicit Walker(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }
    // Gives 0 at the end without failing the walk; the read that follows does that.
    std::uint8_t peek() const { return ok_ && at_ < bytes_.size() ? bytes_[at_] : 0; }
    std::uint8_t byte() { return ensure(1) ? bytes_[at_++] : 0; }
    WORD word() {
        // Read in a statement of its own, since the order of the two operands below is not fixed
        // by the language. The bytes 34 12 give 0x1234.
        const WORD low = byte();
        return static_cast<WORD>(low | byte() << 8);
    }
    DWORD dword() {
        const DWORD low = word();
        return low | DWORD(word()) << 16;
    }
    void skip(std::size_t count) {
        if (ensure(count))
            at_ += count;
    }
    // A zero-terminated string: its bytes without the zero.
    std::span<const std::uint8_t> string() {
        const std::size_t start = at_;
        // A failed read also answers 0, so the loop ends on a string without its zero; `ok_` then
        // tells the two cases apart.
        while (ok_ && byte() != 0) {
        }
        // For "OK" starting at 10 the position is now 13, and 13 - 10 - 1 leaves the 2 letters.
        return ok_ ? bytes_.subspan(start, at_ - start - 1) : std::span<const std::uint8_t>();
    }
    // A string, or 0xFF and a 16-bit number.
    std::span<const std::uint8_t> name() {
        if (peek() != ordinal_mark)
            return string();
        const std::size_t start = at_;
        skip(3);
        return ok_ ? bytes_.subspan(start, 3) : std::span<const std::uint8_t>();
    }

private:
    bool ensure(std::size_t count) {
        // The position never passes the end, so the subtraction cannot wrap. Once `ok_` is false
        // it stays false and the position stands still, which lets callers read many fields and
        // check once.
        if (ok_ && bytes_.size() - at_ < count)
            ok_ = false;
        return ok_;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Compares without regard to ASCII case. An item with a class byte has an empty name and so
// matches none of the names asked for.
bool same_name(std::span<const std::uint8_t> name, std::string_view wanted) {
    if (name.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
        if (fold(name[i]) != fold(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return true;
}

struct Item {
    std::size_t start, end; // its bytes in the template
    SHORT x, y, cx, cy;
    WORD id;
    DWORD style;
    std::span<const std::uint8_t> class_name; // empty for a class byte
    std::span<const std::uint8_t> text;
};

// The spans point into the template's own bytes, so the item is usable only while those stay in
// place. After a short read the fields are partly zero, and the caller has to check `ok()` first.
Item read_item(Walker& in) {
    Item item{};
    item.start = in.at();
    item.x = static_cast<SHORT>(in.word());
    item.y = static_cast<SHORT>(in.word());
    item.cx = static_cast<SHORT>(in.word());
    item.cy = static_cast<SHORT>(in.word());
    item.id = in.word();
    item.style = in.dword();
    if (in.peek() >= first_class_byte)
        in.byte();
    else
        item.class_name = in.string();
    item.text = in.name();
    // Creation data: a length byte, then that many bytes, which stay part of the item's range.
    in.skip(in.byte());
    item.end = in.at();
    return item;
}

// The kind of windowless item the template item is, if it is one.
std::optional<WORD> windowless_kind(const Item& item) {
    if (same_name(item.class_name, "ZELCANVAS") && (item.style & CANVAS_WINDOWLESS))
        return ITEM_CANVAS;
    if (same_name(item.class_name, "ZELSTATIC") && (item.style & static_windowless))
        return ITEM_STATIC;
    return std::nullopt;
}

bool names_library_dialog(std::span<const std::uint8_t> class_name) {
    return same_name(class_name, "ZelDialog") || same_name(class_name, "BorDlgZelDialog");
}

bool append_windowless(const Item& item, WORD kind) {
    WindowlessItem record{};
    record.kind = kind;
    record.left = item.x;
    record.top = item.y;
    // The template has a position and a size, the record has edges: x 10 and cx 50 give right 60,
    // still in dialog units.
    record.right = static_cast<SHORT>(item.x + item.cx);
    record.bottom = static_cast<SHORT>(item.y + item.cy);
    record.style = item.style;
    record.id = item.id;
    if (kind == ITEM_STATIC && !item.text.empty()) {
        // Copied by size, because a name by number may hold a zero byte.
        record.text = copy_text(item.text.data(), item.text.size()).value();
        if (!record.text)
            return false;
    }
    HGLOBAL& chain = kind == ITEM_CANVAS ? library().pending_canvases : library().pending_statics;
    if (append_item(chain, record))
        return true;
    // The record was not added, so no chain owns the text and it has to be freed here.
    GlobalFree(HGLOBAL(record.text));
    return false;
}

void free_pending() {
    free_chain(library().pending_canvases);
    free_chain(library().pending_statics);
    // Cleared as well as freed: a handle left here would make the next preparation answer busy.
    library().pending_canvases = HGLOBAL();
    library().pending_statics = HGLOBAL();
}

// Walks the template into `out` (as large as the template); false when it cannot be read.
bool copy_into(std::span<const std::uint8_t> bytes, std::uint8_t* out) {
    Walker in(bytes);
    const DWORD style = in.dword();
    const std::uint8_t count = in.byte();
    // The dialog's x, y, cx and cy, two bytes each.
    in.skip(8);
    in.name(); // menu
    const bool moves_items = names_library_dialog(in.name());
    in.string(); // caption
    // The point size and the face name are there only with this style bit.
    if (style & DS_SETFONT) {
        in.word();
        in.string();
    }
    if (!in.ok() || count == 0)
        return false;
    // Everything before the first item is copied unchanged. As items are only ever left out,
    // `written` cannot outgrow the block.
    std::size_t written = in.at();
    std::memcpy(out, bytes.data(), written);
    std::uint8_t kept = 0;
    for (std::uint8_t i = 0; i < count; ++i) {
        const Item item = read_item(in);
        if (!in.ok())
            return false;
        if (auto kind = moves_items ? windowless_kind(item) : std::nullopt) {
            // Items appended before a failure stay pending; `copy_template` clears them.
            if (!append_windowless(item, *kind))
                return false;
            continue;
        }
        std::memcpy(out + written, bytes.data() + item.start, item.end - item.start);
        written += item.end - item.start;
        ++kept;
    }
    // Must match the items really copied: 5 items with 2 windowless ones leave 3 here.
    out[item_count_offset] = kept;
    return true;
}

} // namespace

// A failure empties both pending chains, so they should be empty on entry; `prepare_template` sees
// to that.
HGLOBAL copy_template(std::span<const std::uint8_t> bytes) {
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
    auto* out = copy ? static_cast<std::uint8_t*>(GlobalLock(copy)) : nullptr;
    const bool copied = out && copy_into(bytes, out);
    if (out)
        GlobalUnlock(copy);
    if (copied)
        return copy;
    GlobalFree(copy);
    free_pending();
    return HGLOBAL();
}

PreparedTemplate prepare_template(HINSTANCE instance, LPCSTR name) {
    if (library().pending_canvases || library().pending_statics)
        return {Preparation::busy, HGLOBAL()};
    HRSRC resource = FindResource(instance, name, RT_DIALOG);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : HGLOBAL();
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    if (!bytes)
        return {Preparation::no_template, HGLOBAL()};
    // The copy is made while the resource is still locked, because the walk reads straight from
    // it.
    HGLOBAL copy = copy_template({bytes, SizeofResource(instance, resource)});
    UnlockResource(loaded);
    FreeResource(loaded);
    return {copy ? Preparation::ready : Preparation::no_template, copy};
}

void finish_template(const PreparedTemplate& prepared) {
    // A busy preparation owns nothing: the chains pending now belong to the one before it and must
    // survive.
    if (prepared.outcome == Preparation::busy)
        return;
    GlobalFree(prepared.block);
    free_pending();
}

} // namespace zel
