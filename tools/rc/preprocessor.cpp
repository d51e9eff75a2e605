/*
 * Turns a script and the files it includes into one flat list of expanded tokens. run() hands the
 * script to process(), which sends directives to directive() and active script text to expand();
 * an #include calls process() again, so included tokens land in out_ at the point of the
 * directive. Macros, open conditionals and the step budget are shared by all files of the run, so
 * a definition in a header affects the text that follows it. Conditions go through the same macro
 * expansion and draw on the same budget.
 */
#include "preprocessor.h"

#include "builtin_symbols.h"
#include "expression.h"
#include "lexer.h"
#include "token_cursor.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kx::rc {
namespace {

// The script itself is at depth 0, so a chain of 32 includes passes and the 33rd fails.
constexpr int max_include_depth = 32;
constexpr std::size_t max_included_files = 1000;
// Bounds the recursion of expand_into(), which the step budget alone would let run far deeper.
constexpr int max_macro_depth = 200;
// Every token that reaches the parser and every macro expanded costs one step: what a script
// makes stays within a bound of time and memory however its macros or includes multiply.
constexpr std::size_t max_expansion_steps = 1 << 20;

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Headers of C code: only their directives count.
bool is_header(const std::string& path) {
    // The extension is lowered before the lookup, so "DEFS.H" counts as a header; other
    // extensions, or none, mean script text.
    static const std::set<std::string> extensions{".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx"};
    return extensions.contains(lower(std::filesystem::path(path).extension().string()));
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

Token number_token(std::int64_t value, bool is_long) {
    Token token;
    token.kind = TokenKind::number;
    token.text = std::to_string(value);
    token.value = value;
    token.is_long = is_long;
    return token;
}

bool is_conditional_start(const Token& token) {
    return token.is(TokenKind::directive, "if") || token.is(TokenKind::directive, "ifdef") ||
           token.is(TokenKind::directive, "ifndef");
}

// The macro of an include guard: the file's first token is "#ifndef NAME" and the #endif that
// closes it, with no #else or #elif of its own, is the file's last.
std::optional<std::string> include_guard(const std::vector<Token>& tokens) {
    if (tokens.empty() || !tokens.front().is(TokenKind::directive, "ifndef"))
        return std::nullopt;
    int depth = 0;
    // The first token opens depth 1, so depth returns to 0 only at its own #endif, and any token
    // after that, directive or not, rules the guard out. An #else at depth 1 also does, because
    // its branch would still contribute once the macro is defined; one inside a nested conditional
    // does not matter.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind != TokenKind::directive)
            continue;
        if (is_conditional_start(token)) {
            ++depth;
        } else if (token.text == "endif") {
            if (--depth == 0 && i + 1 != tokens.size())
                return std::nullopt;
        } else if (depth == 1 && (token.text == "else" || token.text == "elif")) {
            return std::nullopt;
        }
    }
    // The line must hold the name and nothing else to count as a guard.
    std::vector<Token> name = tokenize_line(tokens.front().rest, tokens.front().where);
    if (depth != 0 || name.size() != 1 || name[0].kind != TokenKind::identifier)
        return std::nullopt;
    return name[0].text;
}

} // namespace

// Built-in symbols become ordinary one-token macros, so a script can test, redefine or #undef them
// like its own.
Preprocessor::Preprocessor(FileFinder& finder) : finder_(finder), steps_left_(max_expansion_steps) {
    for (const BuiltinSymbol& symbol : builtin_symbols())
        macros_[std::string(symbol.name)].body = {number_token(symbol.value, symbol.is_long)};
    macros_["RC_INVOKED"].body = {number_token(1, false)};
}

PreprocessedScript Preprocessor::run(const FoundFile& script) {
    process(script, false, 0);
    PreprocessedScript result;
    result.tokens = std::move(out_);
    result.end =
        SourceLocation{std::make_shared<const std::string>(script.path),
                       1 + static_cast<int>(std::count(script.bytes.begin(), script.bytes.end(), '\n'))};
    return result;
}

// The innermost entry is enough: parent_active recorded the state of all outer levels when it was
// opened, and those cannot change branch until it is closed.
bool Preprocessor::active() const {
    return conditionals_.empty() ||
           (conditionals_.back().parent_active && conditionals_.back().branch_active);
}

void Preprocessor::process(const FoundFile& file, bool header, int depth) {
    auto name = std::make_shared<const std::string>(file.path);
    // Entries above this base belong to this file. It keeps an #endif or #else in an included file
    // from touching a conditional its includer opened.
    std::size_t conditional_base = conditionals_.size();
    const std::vector<Token> tokens = tokenize(file.bytes, name);
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::directive)
            directive(token, header, depth, conditional_base);
        else if (!header && active())
            expand(token, out_);
    }
    if (conditionals_.size() > conditional_base)
        throw CompileError(conditionals_.back().where, "unterminated #if");
    // Recorded only once the file has been read through. If it includes itself before that, it is
    // read again and its own #ifndef skips the contents.
    if (auto guard = include_guard(tokens))
        guards_[file.path] = std::move(*guard);
}

bool Preprocessor::already_included(const std::string& path) const {
    if (once_.contains(path))
        return true;
    auto guard = guards_.find(path);
    return guard != guards_.end() && macros_.contains(guard->second);
}

void Preprocessor::directive(const Token& token, bool header, int depth, std::size_t conditional_base) {
    const std::string& name = token.text;
    // Conditionals are handled even in skipped text, or a nested #endif there would close the
    // wrong level. Everything below is ignored while inactive, so an #error or unknown directive
    // under "#if 0" has no effect.
    if (name == "if" || name == "ifdef" || name == "ifndef" || name == "elif" || name == "else" ||
        name == "endif") {
        conditional(token, conditional_base);
        return;
    }
    if (!active() || name.empty())
        return;
    if (name == "define") {
        define(token);
    } else if (name == "undef") {
        auto tokens = tokenize_line(token.rest, token.where);
        if (tokens.empty() || tokens[0].kind != TokenKind::identifier)
            throw CompileError(token.where, "#undef needs a name");
        macros_.erase(tokens[0].text);
    } else if (name == "include") {
        include(token, depth);
    } else if (name == "error") {
        throw CompileError(token.where, "#error " + std::string(trim(token.rest)));
    } else if (name == "pragma") {
        if (trim(token.rest) == "once")
            once_.insert(*token.where.file);
    } else if (!header) {
        throw CompileError(token.where, "unknown directive #" + name);
    }
}

void Preprocessor::conditional(const Token& token, std::size_t conditional_base) {
    const std::string& name = token.text;
    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool parent = active();
        // The condition is not evaluated in skipped text, so a malformed one there raises no
        // error.
        bool holds = parent && condition_holds(token);
        conditionals_.push_back({parent, holds, holds, false, token.where});
        return;
    }
    if (conditionals_.size() == conditional_base)
        throw CompileError(token.where, "#" + name + " without #if");
    Conditional& open = conditionals_.back();
    if (name == "endif") {
        conditionals_.pop_back();
        return;
    }
    if (open.else_seen)
        throw CompileError(token.where, "#" + name + " after #else");
    if (name == "else") {
        // This may turn true inside skipped text, but parent_active still keeps the branch
        // inactive.
        open.branch_active = !open.any_taken;
        open.any_taken = open.else_seen = true;
    } else { // elif
        // With "#if 0", "#elif 1", "#elif 1", the second branch sets any_taken and the third is
        // neither taken nor evaluated.
        open.branch_active = open.parent_active && !open.any_taken && condition_holds(token);
        open.any_taken |= open.branch_active;
    }
}

bool Preprocessor::condition_holds(const Token& token) {
    std::vector<Token> line = tokenize_line(token.rest, token.where);
    if (token.text != "if" && token.text != "elif") {
        if (line.empty() || line[0].kind != TokenKind::identifier)
            throw CompileError(token.where, "#" + token.text + " needs a name");
        // For #ifndef the right side is false, so the result is true when the macro is missing.
        return macros_.contains(line[0].text) == (token.text == "ifdef");
    }
    // `defined NAME` and `defined(NAME)` are decided before macros expand.
    std::vector<Token> expanded;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].kind != TokenKind::identifier || line[i].text != "defined") {
            expand(line[i], expanded);
            continue;
        }
        bool parenthesised = i + 1 < line.size() && line[i + 1].is_punctuator("(");
        std::size_t name = i + (parenthesised ? 2 : 1);
        if (name >= line.size() || line[name].kind != TokenKind::identifier ||
            (parenthesised && (name + 1 >= line.size() || !line[name + 1].is_punctuator(")"))))
            throw CompileError(token.where, "malformed 'defined'");
        expanded.push_back(number_token(macros_.contains(line[name].text), false));
        // Moves to the last token of the operand. For "defined(X)" at i = 0 the name is at 2 and i
        // becomes 3, so the loop goes on at 4.
        i = name + (parenthesised ? 1 : 0);
    }
    if (expanded.empty())
        throw CompileError(token.where, "#" + token.text + " needs an expression");
    TokenCursor cursor(expanded, token.where);
    IntegerValue value = evaluate(cursor, UnknownIdentifiers::are_zero);
    if (!cursor.at_end())
        cursor.fail("unexpected text after the expression of #" + token.text);
    return value.value != 0;
}

void Preprocessor::define(const Token& token) {
    std::string_view rest = trim(token.rest);
    std::size_t name_end = 0;
    while (name_end < rest.size() &&
           (std::isalnum(static_cast<unsigned char>(rest[name_end])) || rest[name_end] == '_'))
        ++name_end;
    if (name_end == 0 || std::isdigit(static_cast<unsigned char>(rest[0])))
        throw CompileError(token.where, "#define needs a name");
    Macro macro;
    // Only a parenthesis directly after the name makes a macro function-like: "F(x)" is, "F (x)"
    // is an object-like macro with the body "(x)". A function-like one is stored without a body,
    // so `defined` sees it and only its use is an error.
    macro.function_like = name_end < rest.size() && rest[name_end] == '(';
    // The body is kept unexpanded, so macros named in it take the definition in force at each use.
    // A later #define replaces an earlier one without complaint.
    if (!macro.function_like)
        macro.body = tokenize_line(rest.substr(name_end), token.where);
    macros_[std::string(rest.substr(0, name_end))] = std::move(macro);
}

void Preprocessor::include(const Token& token, int depth) {
    std::string_view written = trim(token.rest);
    // The size check keeps a lone quote from serving as both ends.
    bool quoted = written.size() >= 2 && written.front() == '"' && written.back() == '"';
    bool angled = written.size() >= 2 && written.front() == '<' && written.back() == '>';
    if (!quoted && !angled)
        throw CompileError(token.where, "#include expects \"file\" or <file>");
    std::string_view name = written.substr(1, written.size() - 2);
    if (depth + 1 > max_include_depth)
        throw CompileError(token.where, "#include nested too deeply");
    // Only the quoted form passes the including file to the finder.
    auto found = finder_.find(name, quoted ? token.where.file.get() : nullptr, token.where);
    if (!found) {
        // The Windows constants are built in; scripts include windows.h for them as usual.
        if (lower(std::filesystem::path(std::string(name)).filename().string()) == "windows.h")
            return;
        throw CompileError(token.where, "cannot open include file '" + std::string(name) + "'");
    }
    // Checked before counting, so skipped repeats do not use up the file limit.
    if (already_included(found->path))
        return;
    if (++files_included_ > max_included_files)
        throw CompileError(token.where,
                           "#include takes in more than " + std::to_string(max_included_files) + " files");
    // Whether text counts depends on the included file alone: a script fragment included from a
    // header still contributes its tokens.
    process(*found, is_header(found->path), depth + 1);
}

void Preprocessor::expand(const Token& token, std::vector<Token>& out) {
    expand_into(token, token.where, out, 0);
}

void Preprocessor::take_step(const SourceLocation& use) {
    if (steps_left_ == 0)
        throw CompileError(use,
                           expanding_.empty() ? "the script is too large" : "macro expansion is too large");
    --steps_left_;
}

void Preprocessor::expand_into(const Token& token, const SourceLocation& use, std::vector<Token>& out,
                               int depth) {
    take_step(use);
    auto macro = token.kind == TokenKind::identifier ? macros_.find(token.text) : macros_.end();
    // A name already being expanded is copied as it stands, which ends cycles. With A defined as B
    // and B as A, using A expands to B, then to A again, which is output: three steps in all.
    if (macro == macros_.end() ||
        std::find(expanding_.begin(), expanding_.end(), token.text) != expanding_.end()) {
        out.push_back(token);
        // Tokens take the position of the outermost use, so later errors point to the script line
        // and not to the #define.
        out.back().where = use;
        return;
    }
    if (macro->second.function_like)
        throw CompileError(use, "function-like macro '" + token.text + "' is not supported");
    if (depth >= max_macro_depth)
        throw CompileError(use, "macros nested too deeply");
    expanding_.push_back(token.text);
    // Expansion never changes macros_, so the iterator and the body stay valid through the
    // recursion.
    for (const Token& part : macro->second.body)
        expand_into(part, use, out, depth + 1);
    expanding_.pop_back();
}

} // namespace kx::rc
