// name RCDATA [options] BEGIN numbers and strings END, or name RCDATA [options] "file".
// Numbers are 16-bit words, 32-bit with an L suffix; strings are their bytes, unterminated.
#include "statements.h"

namespace kx::rc {

void compile_rcdata(ScriptParser& parser, const ResourceId& name, const SourceLocation& where) {
    TokenCursor& cursor = parser.cursor();
    // Options stand before the data, so they must be read before the next token can tell a file
    // name from a block.
    std::uint16_t flags = parser.memory_flags(memory_flag::moveable | memory_flag::pure);
    const Token* next = cursor.peek();
    if (next && next->kind == TokenKind::string) {
        std::string bytes = parser.file().bytes;
        parser.resources().add(ResourceId::ordinal(resource_type::rcdata), name, flags,
                               std::vector<std::uint8_t>(bytes.begin(), bytes.end()), where);
        return;
    }
    parser.begin_block();
    ByteWriter out;
    while (!parser.at_block_end()) {
        const Token* item = cursor.peek();
        if (item && item->kind == TokenKind::string) {
            out.text(cursor.next().text);
        } else {
            // Taken before the value is parsed, so a range error points to the start of the
            // number.
            SourceLocation item_where = cursor.where();
            IntegerValue number = parser.value("a number or a string");
            // The ranges cover both signed and unsigned readings: -1 and 65535 both give the word
            // 0xFFFF. 65536 is refused, while 65536L is written as a 32-bit value. The LL suffix
            // makes the negation signed 64-bit; a plain 0x80000000 would be unsigned and stay
            // positive.
            std::int64_t low = number.is_long ? -0x80000000LL : -0x8000;
            std::int64_t high = number.is_long ? 0xFFFFFFFFLL : 0xFFFF;
            if (number.value < low || number.value > high)
                throw CompileError(item_where, std::to_string(number.value) + " does not fit in " +
                                                   (number.is_long ? "32" : "16 (add L for 32)") + " bits");
            if (number.is_long)
                out.dword(static_cast<std::uint32_t>(number.value));
            else
                out.word(static_cast<std::uint16_t>(number.value));
        }
        // Items need a comma between them, and one after the last item is accepted too, since the
        // loop then finds the end of the block.
        if (!parser.at_block_end())
            parser.comma();
    }
    parser.end_block();
    parser.resources().add(ResourceId::ordinal(resource_type::rcdata), name, flags, out.take(), where);
}

} // namespace kx::rc
