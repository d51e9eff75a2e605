// The C preprocessor as rc.exe ran it: #define (object-like), #undef, #include, the
// conditionals and #error. Included headers (.h, .c and the like) contribute only their
// directives; other included files are script text. A file seen with #pragma once, or wrapped
// whole in an include guard whose macro is defined, is not taken in again. Hostile input stops
// with an error: includes are limited in depth and in number, and one budget of expansion steps
// serves the whole compilation.
#pragma once

#include "file_finder.h"
#include "token.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace kx::rc {

struct PreprocessedScript {
    std::vector<Token> tokens; // macros expanded
    SourceLocation end;        // the end of the script, for errors there
};

class Preprocessor {
public:
    explicit Preprocessor(FileFinder& finder);

    PreprocessedScript run(const FoundFile& script);

private:
    struct Macro {
        std::vector<Token> body;
        bool function_like = false;
    };
    struct Conditional {
        bool parent_active;
        bool branch_active;
        bool any_taken;
        bool else_seen;
        SourceLocation where;
    };

    void process(const FoundFile& file, bool header, int depth);
    void directive(const Token& token, bool header, int depth, std::size_t conditional_base);
    void conditional(const Token& token, std::size_t conditional_base);
    void define(const Token& token);
    void include(const Token& token, int depth);
    bool condition_holds(const Token& token);
    bool active() const;

    bool already_included(const std::string& path) const;

    void expand(const Token& token, std::vector<Token>& out);
    void expand_into(const Token& token, const SourceLocation& use, std::vector<Token>& out, int depth);
    void take_step(const SourceLocation& use);

    FileFinder& finder_;
    std::unordered_map<std::string, Macro> macros_;
    std::vector<std::string> expanding_;
    std::vector<Conditional> conditionals_;
    std::set<std::string> once_;
    std::unordered_map<std::string, std::string> guards_; // file -> the macro of its include guard
    std::size_t files_included_ = 0;
    std::size_t steps_left_;
    std::vector<Token> out_;
};

} // namespace kx::rc
