/*
 * Finds the function declarations of a header by text alone, without a real C++ parser. Comments,
 * directives and literals are blanked first, then the text is cut into statements at file scope,
 * and each statement is matched against a pattern for a result type, a name and a parameter list.
 * Blanking keeps the length and the line breaks, so line numbers in results and errors are those
 * of the header. What does not look like a function is passed over in silence; a function whose
 * parameters cannot be forwarded ends the scan with an exception.
 */
#include "declarations.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace kxboundary {
namespace {

// The cast matters: isspace and isalnum are undefined for a negative char, such as a byte above
// 0x7F where char is signed.
bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}
bool is_word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string trimmed(std::string s) {
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), is_space));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), is_space).base(), s.end());
    return s;
}

// The header with comments, preprocessor lines and the contents of literals blanked out, line
// breaks kept.
std::string code_of(std::string code) {
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < std::min(to, code.size()); ++k)
            if (code[k] != '\n')
                code[k] = ' ';
    };
    // past is how much of the marker to include: 0 leaves the line break that ends a // comment, 2
    // steps over the end of a block comment. Without a marker the rest of the text counts.
    auto end_of = [&](std::size_t from, const char* marker, std::size_t past) {
        std::size_t end = code.find(marker, from);
        return end == std::string::npos ? code.size() : end + past;
    };
    bool line_start = true;
    for (std::size_t i = 0; i < code.size();) {
        char c = code[i];
        char next = i + 1 < code.size() ? code[i + 1] : '\0';
        std::size_t end = i;
        if (line_start && c == '#') {
            while (end < code.size() && (code[end] != '\n' || code[end - 1] == '\\'))
                ++end;
            blank(i, end);
        } else if (c == '/' && next == '/') {
            blank(i, end = end_of(i, "\n", 0));
        } else if (c == '/' && next == '*') {
            // Searching from i + 2 keeps the opening star from also closing the comment when a
            // slash follows it.
            blank(i, end = end_of(i + 2, "*/", 2));
        } else if (c == '"' || (c == '\'' && (i == 0 || !is_word(code[i - 1])))) {
            // A backslash skips the next character too, so an escaped quote does not end the
            // literal. The apostrophe in 1'000 follows a word character and never gets here.
            for (end = i + 1; end < code.size() && code[end] != c;)
                end += code[end] == '\\' ? 2 : 1;
            // The quotes stay, so extern "C" turns into extern " ", the text file_scope_statements
            // looks for.
            blank(i + 1, end);
            ++end;
        } else {
            if (c == '\n')
                line_start = true;
            else if (!is_space(c))
                line_start = false;
            ++i;
            continue;
        }
        i = end;
    }
    return code;
}

struct Statement {
    std::string text; // spaces collapsed
    int line;
};

// The statements at file scope that end in a semicolon; whatever has a body is left out. The
// braces of an extern "C" block open no scope.
std::vector<Statement> file_scope_statements(const std::string& code) {
    std::vector<Statement> statements;
    std::vector<bool> scopes; // per open brace: whether it opens a scope
    std::string current;
    int line = 1;
    int start = 1;
    auto at_file_scope = [&] { return std::find(scopes.begin(), scopes.end(), true) == scopes.end(); };
    for (char c : code) {
        if (c == '\n')
            ++line;
        if (c == '{') {
            bool at_file = at_file_scope();
            scopes.push_back(!(at_file && current == "extern \" \" "));
            // Drops what stood before the brace: the head of a function body, a structure or a
            // namespace. After struct A { int b; }; only an empty statement is left, which matches
            // no function.
            if (at_file)
                current.clear();
        } else if (c == '}') {
            if (!scopes.empty())
                scopes.pop_back();
        } else if (!at_file_scope()) {
            continue;
        } else if (c == ';') {
            statements.push_back({trimmed(current), start});
            current.clear();
        } else if (!is_space(c)) {
            if (current.empty())
                start = line;
            current += c;
        } else if (!current.empty() && current.back() != ' ') {
            current += ' ';
        }
    }
    return statements;
}

// Statements that begin so declare no function of the API.
bool declares_no_function(const std::string& text) {
    // Functions in an extern "C" block are still found, as the block's own extern is dropped at
    // its brace.
    static const std::regex other(
        R"(^(using|typedef|struct|class|union|enum|template|extern|static|inline|constexpr|namespace)\b.*)");
    return std::regex_match(text, other);
}

std::vector<std::string> split_parameters(const std::string& list) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    for (char c : list) {
        // Commas inside parentheses, angle brackets or square brackets do not split: std::map<int,
        // int> m, int n gives two parameters.
        depth += (c == '(' || c == '<' || c == '[') - (c == ')' || c == '>' || c == ']');
        if (c == ',' && depth == 0) {
            parts.push_back(trimmed(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!trimmed(current).empty())
        parts.push_back(trimmed(current));
    return parts;
}

// The name of a parameter: its last word, when a type stands before it.
std::string parameter_name(const std::string& parameter) {
    static const std::set<std::string> type_words = {"void",   "char",     "short",  "int",   "long",
                                                     "signed", "unsigned", "bool",   "float", "double",
                                                     "const",  "volatile", "struct", "enum"};
    // HWND window gives window. HWND alone has no second word, and in unsigned int the last word
    // is a type, so both count as unnamed.
    static const std::regex named(R"(^(.*[\w*& ]) ?\b([A-Za-z_]\w*)$)");
    std::smatch m;
    if (!std::regex_match(parameter, m, named) || type_words.count(m[2]) || trimmed(m[1]).empty())
        return {};
    return m[2];
}

} // namespace

std::vector<Declaration> scan_declarations(const std::filesystem::path& header) {
    std::ifstream in(header, std::ios::binary);
    if (!in)
        throw ScanError{header.string() + ": cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    static const std::regex function(R"(^(.*[\w*&]) ?\b([A-Za-z_]\w*) ?\((.*)\)$)");
    std::vector<Declaration> declarations;
    for (const Statement& s : file_scope_statements(code_of(text))) {
        std::smatch m;
        if (declares_no_function(s.text) || !std::regex_match(s.text, m, function))
            continue; // a type, a variable, a macro that declares types (KX_DECLARE_HANDLE)
        Declaration d{trimmed(m[1]), m[2], {}, s.line};
        auto fail = [&](const std::string& what) {
            return ScanError{header.string() + ":" + std::to_string(s.line) + ": " + d.name + ": " + what};
        };
        std::string list = trimmed(m[3]);
        // Both f(void) and f() give no parameters; for the empty list split_parameters returns no
        // parts.
        if (list != "void")
            for (const std::string& p : split_parameters(list)) {
                if (p == "..." || p.find('=') != std::string::npos)
                    throw fail("a variadic parameter or a default argument cannot be forwarded");
                std::string name = parameter_name(p);
                if (name.empty())
                    throw fail("name the parameter '" + p + "'");
                d.parameters.push_back({p, name});
            }
        declarations.push_back(std::move(d));
    }
    return declarations;
}

} // namespace kxboundary
