// Reads the resource statements of a preprocessed script into a ResourceSet. The statement
// compilers (one file per resource kind) share the small grammar pieces below.
#pragma once

#include "expression.h"
#include "file_finder.h"
#include "preprocessor.h"
#include "resource_set.h"
#include "token_cursor.h"

namespace kx::rc {

class ScriptParser {
public:
    ScriptParser(const PreprocessedScript& script, FileFinder& finder, ResourceSet& resources)
        : cursor_(script.tokens, script.end), finder_(finder), resources_(resources) {}

    void run();

    TokenCursor& cursor() { return cursor_; }
    ResourceSet& resources() { return resources_; }

    // An integer expression that must fit 16 bits (-32768 to 65535) or 32 bits.
    std::uint16_t word(std::string_view what);
    std::uint32_t dword(std::string_view what);
    IntegerValue value(std::string_view what, int min_precedence = 1);
    // A style: expressions joined by '|', each optionally "NOT x" to clear x from `base`.
    std::uint32_t style(std::uint32_t base);
    // A resource name: a number, or a name written bare or in quotes.
    ResourceId name();
    // Memory options after a resource's type: PRELOAD, LOADONCALL, FIXED, MOVEABLE, DISCARDABLE...
    std::uint16_t memory_flags(std::uint16_t defaults);
    // Text written into a zero-terminated field.
    std::string text(std::string_view what);
    // A file named in quotes, found beside the script that names it or in the include folders.
    FoundFile file();

    void begin_block();
    bool at_block_end() const;
    void end_block();
    void comma() { cursor_.expect_punctuator(","); }

private:
    void statement();

    TokenCursor cursor_;
    FileFinder& finder_;
    ResourceSet& resources_;
};

} // namespace kx::rc
