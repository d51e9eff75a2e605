/*
 * Decodes the bytes of a dialog template into a DialogTemplate. The fields must be read strictly
 * in order, because the length of each string or data block decides where the next field starts.
 * TemplateReader remembers a failure: after a read past the end its reads give zeros and empty
 * values, so the parsing functions need no check after each field. parse_dialog_template looks at
 * ok() before it returns and drops the whole template if anything failed.
 */
#include "user/dialogs/dialog_template.h"

#include <win/dialog.h>

#include <array>

namespace kx::platform {
namespace {

constexpr std::uint8_t ordinal_mark = 0xFF;
constexpr std::uint8_t first_class_byte = 0x80;
// The position is the class byte minus 0x80, so the order must stay: 0x80 is Button, 0x82 Static,
// 0x85 ComboBox.
constexpr std::array<const char*, 6> predefined_classes{"Button",  "Edit",      "Static",
                                                        "ListBox", "ScrollBar", "ComboBox"};

// Little-endian fields in order; any read past the end fails the whole template.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }

    std::uint8_t byte() {
        if (!ensure(1))
            return 0;
        return bytes_[at_++];
    }
    WORD word() {
        // The low byte is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation. Bytes 34 12 give 0x1234.
        WORD low = byte();
        return static_cast<WORD>(low | byte() << 8);
    }
    DWORD dword() {
        DWORD low = word();
        return low | static_cast<DWORD>(word()) << 16;
    }
    // The cast keeps the sign: 0xFFFF is read as -1.
    SHORT coordinate() { return static_cast<SHORT>(word()); }

    std::string zstring() {
        std::string text;
        // Text that reaches the end of the bytes without a zero sets the failure flag.
        for (std::uint8_t c = byte(); ok_ && c; c = byte())
            text.push_back(static_cast<char>(c));
        return text;
    }
    TemplateName name() {
        // The mark is followed by a word holding the ordinal; any other first byte already belongs
        // to the string.
        if (peek() == ordinal_mark) {
            byte();
            return TemplateName{{}, word()};
        }
        return TemplateName{zstring(), std::nullopt};
    }
    std::vector<std::uint8_t> counted_bytes() {
        std::uint8_t count = byte();
        if (!count || !ensure(count))
            return {};
        // The result starts with the count byte itself, which lets the control that receives the
        // pointer know the length. A count of 3 gives four bytes, while the position moves on by
        // three.
        std::vector<std::uint8_t> data(bytes_.begin() + std::ptrdiff_t(at_ - 1),
                                       bytes_.begin() + std::ptrdiff_t(at_ + count));
        at_ += count;
        return data;
    }
    std::uint8_t peek() { return ensure(1) ? bytes_[at_] : 0; }
    void fail() { ok_ = false; }

private:
    bool ensure(std::size_t count) {
        // at_ advances only after this test has passed, so it never exceeds the size and the
        // subtraction cannot wrap.
        if (ok_ && bytes_.size() - at_ < count)
            ok_ = false;
        return ok_;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::string item_text(TemplateReader& in) {
    if (in.peek() != ordinal_mark)
        return in.zstring();
    // An ordinal is kept as its three raw bytes, the mark and then the number with its low byte
    // first, and goes to CreateWindowEx as the control's text.
    std::string text(1, static_cast<char>(in.byte()));
    text.push_back(static_cast<char>(in.byte()));
    text.push_back(static_cast<char>(in.byte()));
    return text;
}

std::string item_class(TemplateReader& in) {
    if (in.peek() < first_class_byte)
        return in.zstring();
    const char* name = predefined_class_name(in.byte());
    // A class byte beyond the table, such as 0x86, fails the whole template, not just this item.
    if (!name)
        in.fail();
    return name ? name : "";
}

DialogItem item(TemplateReader& in) {
    DialogItem item{};
    item.x = in.coordinate();
    item.y = in.coordinate();
    item.cx = in.coordinate();
    item.cy = in.coordinate();
    item.id = in.word();
    item.style = in.dword();
    item.class_name = item_class(in);
    item.text = item_text(in);
    item.creation_data = in.counted_bytes();
    return item;
}

} // namespace

const char* predefined_class_name(std::uint8_t class_byte) {
    // For a byte below 0x80 the index wraps to a huge value, but the comparison with
    // first_class_byte rejects it before the table is read.
    std::size_t index = class_byte - first_class_byte;
    return class_byte >= first_class_byte && index < predefined_classes.size() ? predefined_classes[index]
                                                                               : nullptr;
}

std::optional<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes) {
    TemplateReader in(bytes);
    DialogTemplate t{};
    t.style = in.dword();
    std::uint8_t count = in.byte();
    t.x = in.coordinate();
    t.y = in.coordinate();
    t.cx = in.coordinate();
    t.cy = in.coordinate();
    t.menu = in.name();
    t.class_name = in.name();
    t.caption = in.zstring();
    // Size and face are present only with this style bit; reading them without it would consume
    // the start of the first item.
    if (t.style & DS_SETFONT) {
        t.point_size = in.word();
        t.face = in.zstring();
    }
    // Stops at the first item that fails, so a count larger than the data does not append empty
    // items.
    for (std::uint8_t i = 0; i < count && in.ok(); ++i)
        t.items.push_back(item(in));
    if (!in.ok())
        return std::nullopt;
    return t;
}

} // namespace kx::platform
