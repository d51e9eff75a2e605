/*
 * Drives the compilation of a script, one statement at a time, from a single token cursor. A
 * statement's name and type are read here, then control passes to the compiler found in a keyword
 * table, which calls back into the shared grammar methods and adds its result to the resource set.
 * The cursor is the state they share: each method leaves it after what it read, so the order of
 * calls must follow the order of the script. Errors are thrown and end the run.
 */
#include "script_parser.h"

#include "statements.h"

#include <array>

namespace kx::rc {
namespace {

using StatementCompiler = void (*)(ScriptParser&, const ResourceId&, const SourceLocation&);

struct ResourceKind {
    std::string_view keyword;
    StatementCompiler compile;
};

constexpr std::array resource_kinds{
    ResourceKind{"DIALOG", compile_dialog},
    ResourceKind{"MENU", compile_menu},
    ResourceKind{"ACCELERATORS", compile_accelerators},
    ResourceKind{"BITMAP", compile_bitmap},
    ResourceKind{"ICON", compile_icon},
    ResourceKind{"CURSOR", compile_cursor},
    ResourceKind{"RCDATA", compile_rcdata},
};

// An option first sets the bits in `set`, then removes those in `clear`.
struct MemoryOption {
    std::string_view keyword;
    std::uint16_t set;
    std::uint16_t clear;
};

constexpr std::array memory_options{
    MemoryOption{"PRELOAD", memory_flag::preload, 0},
    MemoryOption{"LOADONCALL", 0, memory_flag::preload},
    MemoryOption{"MOVEABLE", memory_flag::moveable, 0},
    MemoryOption{"FIXED", 0, memory_flag::moveable | memory_flag::discardable},
    MemoryOption{"DISCARDABLE", memory_flag::discardable | memory_flag::moveable, 0},
    MemoryOption{"PURE", memory_flag::pure, 0},
    MemoryOption{"IMPURE", 0, memory_flag::pure},
};

} // namespace

void ScriptParser::run() {
    while (!cursor_.at_end())
        statement();
}

void ScriptParser::statement() {
    // STRINGTABLE has no name before it, so it must be tested first; otherwise name() would take
    // the keyword for a resource name.
    if (cursor_.accept_keyword("STRINGTABLE")) {
        compile_string_table(*this);
        return;
    }
    // Saved before name() moves the cursor, so that the compiler gets the place where the
    // statement begins.
    SourceLocation where = cursor_.where();
    ResourceId resource = name();
    const Token* type = cursor_.peek();
    if (!type || type->kind != TokenKind::identifier)
        cursor_.fail("expected a resource type");
    // Accepting the keyword also consumes it, which puts the cursor where the statement compilers
    // expect to start.
    for (const ResourceKind& kind : resource_kinds)
        if (cursor_.accept_keyword(kind.keyword)) {
            kind.compile(*this, resource, where);
            return;
        }
    cursor_.fail("unknown resource type");
}

IntegerValue ScriptParser::value(std::string_view what, int min_precedence) {
    const Token* first = cursor_.peek();
    // Punctuators are let through because an expression may begin with a sign or a parenthesis.
    // Other kinds fail here, where the message can say what was expected.
    if (!first || (first->kind != TokenKind::number && first->kind != TokenKind::identifier &&
                   first->kind != TokenKind::punctuator))
        cursor_.fail("expected " + std::string(what));
    return evaluate(cursor_, UnknownIdentifiers::are_errors, min_precedence);
}

std::uint16_t ScriptParser::word(std::string_view what) {
    SourceLocation where = cursor_.where();
    std::int64_t number = value(what).value;
    // The range covers signed and unsigned spellings alike: -1 becomes 0xFFFF and 65535 gives the
    // same word, while 65536 is refused. The location is taken before evaluation, which moves the
    // cursor past the number.
    if (number < -0x8000 || number > 0xFFFF)
        throw CompileError(where,
                           std::string(what) + " " + std::to_string(number) + " does not fit in 16 bits");
    return static_cast<std::uint16_t>(number);
}

std::uint32_t ScriptParser::dword(std::string_view what) {
    SourceLocation where = cursor_.where();
    std::int64_t number = value(what).value;
    if (number < -0x80000000LL || number > 0xFFFFFFFFLL)
        throw CompileError(where,
                           std::string(what) + " " + std::to_string(number) + " does not fit in 32 bits");
    return static_cast<std::uint32_t>(number);
}

std::uint32_t ScriptParser::style(std::uint32_t base) {
    do {
        bool clear = cursor_.accept_keyword("NOT");
        SourceLocation where = cursor_.where();
        // The higher minimum precedence keeps the expression from swallowing '|', which this loop
        // needs in order to see a NOT before each term. With base 6, "NOT 2 | 8" gives 6 & ~2 = 4,
        // then 4 | 8 = 12.
        std::int64_t bits = value("a style", bitwise_or_precedence + 1).value;
        if (bits < -0x80000000LL || bits > 0xFFFFFFFFLL)
            throw CompileError(where, "style " + std::to_string(bits) + " does not fit in 32 bits");
        auto mask = static_cast<std::uint32_t>(bits);
        base = clear ? base & ~mask : base | mask;
    } while (cursor_.accept_punctuator("|"));
    return base;
}

ResourceId ScriptParser::name() {
    const Token* token = cursor_.peek();
    if (token && (token->kind == TokenKind::identifier || token->kind == TokenKind::string)) {
        const Token& spelled = cursor_.next();
        // Names are written zero-terminated, so a NUL inside would cut the name short and shift
        // everything read after it.
        if (spelled.text.empty() || spelled.text.find('\0') != std::string::npos)
            throw CompileError(spelled.where, "resource names cannot be empty or hold a NUL character");
        if (spelled.text[0] == '#') // "#12" asks FindResource for number 12
            throw CompileError(spelled.where, "resource names cannot begin with '#'");
        return ResourceId::named(spelled.text);
    }
    return ResourceId::ordinal(word("a resource number"));
}

std::uint16_t ScriptParser::memory_flags(std::uint16_t defaults) {
    // Repeats until a whole pass over the table accepts nothing, so options may come in any order
    // and number. They apply in script order, and a later one overrides an earlier one: defaults
    // of 0x1030 followed by FIXED leave 0x0020, and a further MOVEABLE gives 0x0030.
    for (bool more = true; more;) {
        more = false;
        for (const MemoryOption& option : memory_options)
            if (cursor_.accept_keyword(option.keyword)) {
                defaults = static_cast<std::uint16_t>((defaults | option.set) & ~option.clear);
                more = true;
            }
    }
    return defaults;
}

std::string ScriptParser::text(std::string_view what) {
    SourceLocation where = cursor_.where();
    std::string value = cursor_.expect_string(what);
    if (value.find('\0') != std::string::npos)
        throw CompileError(where, std::string(what) + " cannot hold a NUL character");
    return value;
}

FoundFile ScriptParser::file() {
    const Token* token = cursor_.peek();
    if (!token || token->kind != TokenKind::string)
        cursor_.fail("expected a file name in double quotes");
    const Token& spelled = cursor_.next();
    // The file that holds this token is passed along, so a name inside an included file is looked
    // up relative to that file and not to the main script.
    auto found = finder_.find(spelled.text, spelled.where.file.get(), spelled.where);
    if (!found)
        throw CompileError(spelled.where, "cannot open file '" + spelled.text + "'");
    return std::move(*found);
}

void ScriptParser::begin_block() {
    if (!cursor_.accept_keyword("BEGIN") && !cursor_.accept_punctuator("{"))
        cursor_.fail("expected BEGIN");
}

// This is false at the end of the input too, so a loop that waits for it must read something on
// each round that fails when no tokens are left.
bool ScriptParser::at_block_end() const {
    return cursor_.at_keyword("END") || cursor_.at_punctuator("}");
}

void ScriptParser::end_block() {
    if (!cursor_.accept_keyword("END") && !cursor_.accept_punctuator("}"))
        cursor_.fail("expected END");
}

} // namespace kx::rc
