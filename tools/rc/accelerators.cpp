// name ACCELERATORS [options] BEGIN  key, id [, VIRTKEY|ASCII] [, NOINVERT] [, ALT] [, SHIFT]
// [, CONTROL] ... END  into 5-byte entries (flags byte, key word, command word); the last
// entry's flags carry 0x80. A key is a number, "c", or "^c" for the control character of c.
#include "statements.h"

#include <array>
#include <cctype>

namespace kx::rc {
namespace {

constexpr std::uint8_t fvirtkey = 0x01;
constexpr std::uint8_t last_entry = 0x80;

struct AcceleratorOption {
    std::string_view keyword;
    std::uint8_t flag;
};

// Flags are combined with OR, so their order and repeats make no difference to the entry. ASCII
// sets no bit: it is accepted and changes nothing.
constexpr std::array accelerator_options{
    AcceleratorOption{"VIRTKEY", fvirtkey}, AcceleratorOption{"ASCII", 0},
    AcceleratorOption{"NOINVERT", 0x02},    AcceleratorOption{"SHIFT", 0x04},
    AcceleratorOption{"CONTROL", 0x08},     AcceleratorOption{"ALT", 0x10},
};

struct KeyText {
    std::uint16_t key;
    bool control_character;
};

KeyText key_text(const std::string& text, const SourceLocation& where) {
    if (text.size() == 1)
        return {static_cast<unsigned char>(text[0]), false};
    // Upper case less 0x40 gives the control code: ^c is 0x43 - 0x40 = 3, and ^z is 26. A lone ^
    // was already taken above as an ordinary key.
    if (text.size() == 2 && text[0] == '^' && std::isalpha(static_cast<unsigned char>(text[1])))
        return {static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(text[1])) - 0x40), true};
    throw CompileError(where, "an accelerator key is one character, or ^ and a letter");
}

} // namespace

void compile_accelerators(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    TokenCursor& cursor = parser.cursor();
    // Read before begin_block, because the options stand between ACCELERATORS and BEGIN.
    std::uint16_t flags =
        parser.memory_flags(memory_flag::moveable | memory_flag::pure | memory_flag::discardable);
    parser.begin_block();
    ByteWriter out;
    std::size_t last_flags = 0;
    while (!parser.at_block_end()) {
        SourceLocation key_where = cursor.where();
        const Token* first = cursor.peek();
        bool is_text = first && first->kind == TokenKind::string;
        KeyText key =
            is_text ? key_text(cursor.next().text, key_where) : KeyText{parser.word("a key"), false};
        parser.comma();
        std::uint16_t command = parser.word("a command id");
        std::uint8_t entry_flags = 0;
        while (cursor.accept_punctuator(",")) {
            const AcceleratorOption* found = nullptr;
            for (const AcceleratorOption& option : accelerator_options)
                if (cursor.accept_keyword(option.keyword))
                    found = &option;
            if (!found)
                cursor.fail("expected an accelerator option");
            entry_flags |= found->flag;
        }
        // Only now are all options known, as VIRTKEY follows the key. "a" with VIRTKEY becomes
        // 0x41 and without it stays 0x61; a key given as a number is not changed.
        if ((entry_flags & fvirtkey) && is_text) {
            if (key.control_character)
                throw CompileError(key_where, "a ^ key cannot be VIRTKEY");
            key.key =
                static_cast<std::uint16_t>(std::toupper(key.key)); // virtual keys of letters are upper case
        }
        // Where this entry's flags byte will go: 0, 5, 10 and so on. After the loop it is that of
        // the last entry.
        last_flags = out.size();
        out.byte(entry_flags);
        out.word(key.key);
        out.word(command);
    }
    parser.end_block();
    // Must come before the last entry is marked, as an empty table has no byte at last_flags.
    if (out.size() == 0)
        throw CompileError(where, "an accelerator table needs at least one entry");
    auto data = out.take();
    data[last_flags] |= last_entry;
    parser.resources().add(ResourceId::ordinal(resource_type::accelerator), name, flags, std::move(data),
                           where);
}

} // namespace kx::rc
