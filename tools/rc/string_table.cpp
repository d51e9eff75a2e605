// STRINGTABLE [options] BEGIN id, "text" ... END
#include "statements.h"

namespace kx::rc {

void compile_string_table(ScriptParser& parser) {
    TokenCursor& cursor = parser.cursor();
    // Options written after STRINGTABLE adjust these defaults, and the result goes with each
    // string of the statement.
    std::uint16_t flags =
        parser.memory_flags(memory_flag::moveable | memory_flag::pure | memory_flag::discardable);
    parser.begin_block();
    while (!parser.at_block_end()) {
        SourceLocation where = cursor.where();
        // If END is missing, word() fails at the end of the input, which ends the loop.
        std::uint16_t id = parser.word("a string id");
        cursor.accept_punctuator(",");
        parser.resources().add_string(id, cursor.expect_string("the string"), flags, where);
    }
    parser.end_block();
}

} // namespace kx::rc
