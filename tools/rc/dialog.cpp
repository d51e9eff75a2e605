// name DIALOG [options] x, y, cx, cy  [STYLE|CAPTION|FONT|CLASS|MENU ...]  BEGIN controls END
// into a Windows 3.x dialog template: style, item count byte, 16-bit coordinates, menu, class,
// caption, and the font only under DS_SETFONT; each item with its class byte (0x80 button ...
// 0x85 combo box) or class name, its text, and a zero count of creation bytes.
#include "statements.h"

#include <array>
#include <cctype>
#include <optional>

namespace kx::rc {
namespace {

constexpr std::uint32_t ws_popup = 0x80000000;
constexpr std::uint32_t ws_child = 0x40000000;
constexpr std::uint32_t ws_visible = 0x10000000;
// Contains the ws_border bit (0x00800000 | 0x00400000), so a dialog with a caption has a border
// even if its STYLE leaves that out.
constexpr std::uint32_t ws_caption = 0x00C00000;
constexpr std::uint32_t ws_border = 0x00800000;
constexpr std::uint32_t ws_vscroll = 0x00200000;
constexpr std::uint32_t ws_sysmenu = 0x00080000;
constexpr std::uint32_t ws_group = 0x00020000;
constexpr std::uint32_t ws_tabstop = 0x00010000;
constexpr std::uint32_t ds_setfont = 0x40;

constexpr std::uint8_t button_class = 0x80;
constexpr std::uint8_t edit_class = 0x81;
constexpr std::uint8_t static_class = 0x82;
constexpr std::uint8_t listbox_class = 0x83;
constexpr std::uint8_t scrollbar_class = 0x84;
constexpr std::uint8_t combobox_class = 0x85;

// In the order of the class bytes above, because control_class() adds the index to button_class:
// "EDIT" at index 1 gives 0x81. A reordered entry would silently change the class written.
constexpr std::array<std::string_view, 6> predefined_classes{"BUTTON",  "EDIT",      "STATIC",
                                                             "LISTBOX", "SCROLLBAR", "COMBOBOX"};

enum class Form {
    text,    // "text", id, x, y, cx, cy [, style]
    no_text, // id, x, y, cx, cy [, style]
    icon,    // "name", id, x, y [, cx, cy [, style]]
};

struct ControlKind {
    std::string_view keyword;
    Form form;
    std::uint8_t class_byte;
    std::uint32_t style; // besides WS_CHILD | WS_VISIBLE
};

// The low bits of a style mean something different in each window class, so they are plain numbers
// here. standard_control() adds the child and visible bits: LTEXT ends up as 0x40000000 |
// 0x10000000 | 0x00020000 = 0x50020000.
constexpr std::array control_kinds{
    ControlKind{"LTEXT", Form::text, static_class, 0x0 | ws_group},
    ControlKind{"RTEXT", Form::text, static_class, 0x2 | ws_group},
    ControlKind{"CTEXT", Form::text, static_class, 0x1 | ws_group},
    ControlKind{"PUSHBUTTON", Form::text, button_class, 0x0 | ws_tabstop},
    ControlKind{"DEFPUSHBUTTON", Form::text, button_class, 0x1 | ws_tabstop},
    ControlKind{"CHECKBOX", Form::text, button_class, 0x2 | ws_tabstop},
    ControlKind{"AUTOCHECKBOX", Form::text, button_class, 0x3 | ws_tabstop},
    ControlKind{"STATE3", Form::text, button_class, 0x5 | ws_tabstop},
    ControlKind{"AUTO3STATE", Form::text, button_class, 0x6 | ws_tabstop},
    ControlKind{"RADIOBUTTON", Form::text, button_class, 0x4 | ws_tabstop},
    ControlKind{"AUTORADIOBUTTON", Form::text, button_class, 0x9 | ws_tabstop},
    ControlKind{"GROUPBOX", Form::text, button_class, 0x7},
    ControlKind{"EDITTEXT", Form::no_text, edit_class, 0x0 | ws_border | ws_tabstop},
    ControlKind{"LISTBOX", Form::no_text, listbox_class, 0x1 | ws_border | ws_vscroll},
    ControlKind{"COMBOBOX", Form::no_text, combobox_class, 0x1 | ws_tabstop},
    ControlKind{"SCROLLBAR", Form::no_text, scrollbar_class, 0x0},
    ControlKind{"ICON", Form::icon, static_class, 0x3},
};

struct Rectangle {
    std::uint16_t x = 0, y = 0, cx = 0, cy = 0;
};

// Compiles one dialog and is then spent. The controls go to a buffer of their own, because the
// header in front of them holds their count, which is known only after the last one has been read.
class DialogCompiler {
public:
    explicit DialogCompiler(ScriptParser& parser) : parser_(parser), cursor_(parser.cursor()) {}

    // Follows the order of the statement: frame, options, then the block of controls. The header
    // is built last, from what the options and the controls left in the members.
    std::vector<std::uint8_t> compile(const SourceLocation& where) {
        Rectangle frame = rectangle();
        options();
        parser_.begin_block();
        while (!parser_.at_block_end())
            control();
        parser_.end_block();
        // The template stores the count in one byte; 256 controls would be written as 0.
        if (items_ > 255)
            throw CompileError(where, "a dialog holds at most 255 controls");
        return header(frame, where);
    }

private:
    Rectangle rectangle() {
        Rectangle r;
        r.x = parser_.word("x");
        parser_.comma();
        r.y = parser_.word("y");
        parser_.comma();
        r.cx = parser_.word("width");
        parser_.comma();
        r.cy = parser_.word("height");
        return r;
    }

    // Takes the option statements in whatever order they come; a repeated one replaces the earlier
    // value. The first token that starts none of them ends the loop and stays unread for
    // begin_block().
    void options() {
        for (;;) {
            if (cursor_.accept_keyword("STYLE")) {
                style_ = parser_.style(0);
            } else if (cursor_.accept_keyword("CAPTION")) {
                caption_ = parser_.text("the caption");
            } else if (cursor_.accept_keyword("FONT")) {
                point_size_ = parser_.word("a point size");
                parser_.comma();
                face_ = parser_.text("the font name");
            } else if (cursor_.accept_keyword("CLASS")) {
                class_ = parser_.text("the class name");
            } else if (cursor_.accept_keyword("MENU")) {
                menu_ = parser_.name();
            } else {
                return;
            }
        }
    }

    std::vector<std::uint8_t> header(const Rectangle& frame, const SourceLocation& where) {
        // A STYLE statement replaces this default as a whole. Without one the style is 0x80880000,
        // and a caption turns it into 0x80C80000.
        std::uint32_t style = style_.value_or(ws_popup | ws_border | ws_sysmenu);
        if (caption_)
            style |= ws_caption;
        // The flag tells whoever loads the template that a point size and a face name follow the
        // caption, so flag and fields must agree. Set without a FONT statement, it would make the
        // first control be read as a font.
        if (point_size_)
            style |= ds_setfont;
        else if (style & ds_setfont)
            throw CompileError(where, "DS_SETFONT needs a FONT statement");
        ByteWriter out;
        out.dword(style);
        // Fits, since compile() has already refused more than 255 items.
        out.byte(static_cast<std::uint8_t>(items_));
        write(out, frame);
        // The menu field is never left out: a single zero byte stands for no menu, just as an
        // empty string stands for no class or no caption.
        if (menu_)
            menu_->write(out);
        else
            out.byte(0);
        out.zstring(class_);
        out.zstring(caption_.value_or(""));
        if (point_size_) {
            out.word(*point_size_);
            out.zstring(face_);
        }
        out.append(items_out_.take());
        return out.take();
    }

    static void write(ByteWriter& out, const Rectangle& r) {
        out.word(r.x);
        out.word(r.y);
        out.word(r.cx);
        out.word(r.cy);
    }

    // Reads one control. CONTROL has its own operand order and is tried apart from the table; a
    // word that matches neither is an error, so the loop in compile() cannot stall on it.
    void control() {
        if (cursor_.accept_keyword("CONTROL")) {
            generic_control();
            return;
        }
        for (const ControlKind& kind : control_kinds)
            if (cursor_.accept_keyword(kind.keyword)) {
                standard_control(kind);
                return;
            }
        cursor_.fail("expected a control statement or END");
    }

    // Reads the operands in the order that the kind's form lays down and fills in class and style
    // from the table.
    void standard_control(const ControlKind& kind) {
        ByteWriter text;
        if (kind.form == Form::no_text) {
            // The text field is part of the item even when the statement has no text, so its
            // terminating zero must be written.
            text.zstring("");
        } else {
            item_text(text);
            parser_.comma();
        }
        std::uint16_t id = parser_.word("a control id");
        parser_.comma();
        Rectangle r;
        r.x = parser_.word("x");
        parser_.comma();
        r.y = parser_.word("y");
        // An icon may stop after y. Its width and height then stay 0, and no style is looked for,
        // because a style can only follow a size.
        bool sized = kind.form != Form::icon || cursor_.at_punctuator(",");
        if (sized) {
            parser_.comma();
            r.cx = parser_.word("width");
            parser_.comma();
            r.cy = parser_.word("height");
        }
        std::uint32_t style = ws_child | ws_visible | kind.style;
        // The kind's own style is handed over as the starting value for what the script writes.
        if (sized && cursor_.accept_punctuator(","))
            style = parser_.style(style);
        ByteWriter class_name;
        class_name.byte(kind.class_byte);
        item(r, id, style, class_name, text);
    }

    // Here class and style stand between the id and the coordinates, unlike in the short forms.
    // The style starts from child and visible alone, so borders and tab stops have to be written
    // out in the script.
    void generic_control() {
        ByteWriter text;
        item_text(text);
        parser_.comma();
        std::uint16_t id = parser_.word("a control id");
        parser_.comma();
        ByteWriter class_name = control_class();
        parser_.comma();
        std::uint32_t style = parser_.style(ws_child | ws_visible);
        parser_.comma();
        Rectangle r = rectangle();
        item(r, id, style, class_name, text);
    }

    // A text in quotes, or a resource number written as 0xFF and the number (icons).
    void item_text(ByteWriter& out) {
        // The token is only looked at, to choose the form, and is then read by the parser. Text
        // "OK" becomes 4F 4B 00, while the number 5 becomes FF 05 00.
        const Token* token = cursor_.peek();
        if (token && token->kind == TokenKind::string) {
            out.zstring(parser_.text("the control text"));
        } else {
            out.byte(0xFF);
            out.word(parser_.word("a control text"));
        }
    }

    // Returns the class field: one byte for a predefined class, otherwise a zero-terminated name.
    // The predefined names match in either case and with or without quotes, so button and "BUTTON"
    // both give 0x80.
    ByteWriter control_class() {
        const Token* token = cursor_.peek();
        if (!token || (token->kind != TokenKind::string && token->kind != TokenKind::identifier))
            cursor_.fail("expected a control class");
        ByteWriter out;
        std::string upper = token->text;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (std::size_t i = 0; i < predefined_classes.size(); ++i)
            if (upper == predefined_classes[i]) {
                cursor_.next();
                out.byte(static_cast<std::uint8_t>(button_class + i));
                return out;
            }
        // Other class names need quotes, so a misspelt bare word is reported here. An empty name
        // is refused as well, since it would leave just a zero byte as the class.
        if (token->kind != TokenKind::string || token->text.empty())
            cursor_.fail("expected a control class");
        out.zstring(parser_.text("the class name"));
        return out;
    }

    // Appends one finished item in the field order of the template. The class and text buffers are
    // emptied by take(), so the caller cannot use them again.
    void item(const Rectangle& r, std::uint16_t id, std::uint32_t style, ByteWriter& class_name,
              ByteWriter& text) {
        write(items_out_, r);
        items_out_.word(id);
        items_out_.dword(style);
        items_out_.append(class_name.take());
        items_out_.append(text.take());
        items_out_.byte(0); // no creation data
        ++items_;
    }

    ScriptParser& parser_;
    // The parser's own cursor: reading through parser_ or through cursor_ moves the same position.
    TokenCursor& cursor_;
    // Optional, to tell a missing statement from a zero or empty one: STYLE 0 keeps 0 instead of
    // the default, and CAPTION "" still sets ws_caption.
    std::optional<std::uint32_t> style_;
    std::optional<std::string> caption_;
    std::optional<std::uint16_t> point_size_;
    std::string face_;
    std::string class_;
    std::optional<ResourceId> menu_;
    ByteWriter items_out_;
    std::size_t items_ = 0;
};

} // namespace

void compile_dialog(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    // Must come before the compiler starts, because the memory options stand between the DIALOG
    // keyword and the coordinates.
    std::uint16_t flags =
        parser.memory_flags(memory_flag::moveable | memory_flag::pure | memory_flag::discardable);
    auto data = DialogCompiler(parser).compile(where);
    parser.resources().add(ResourceId::ordinal(resource_type::dialog), name, flags, std::move(data), where);
}

} // namespace kx::rc
