/*
 * Splits script text into tokens, dropping blanks and comments and joining continued lines while
 * it counts them. A '#' that opens a line yields one directive token with the rest of the line as
 * raw text, which can later be split by the second entry point, where directives are off.
 * Malformed tokens do not throw: they become invalid tokens whose text is the message. An
 * unterminated comment does throw.
 */
#include "lexer.h"

#include <array>
#include <cctype>

namespace kx::rc {
namespace {

bool is_identifier_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// 99 is above every base in use, so the one test v >= base in number() catches both foreign
// characters and digits too large for the base.
int digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// Scripts hold 16- and 32-bit values; a literal beyond that is a mistake, not a value to wrap.
constexpr std::uint64_t max_number = 0xFFFFFFFF;

// Tried before the single characters; otherwise << would come out as two < tokens.
constexpr std::array two_char_punctuators{"<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
constexpr std::string_view one_char_punctuators = ",|&^+-*/%~!<>=(){}";

class Lexer {
public:
    Lexer(std::string_view text, SourceLocation start, bool directives)
        : text_(text), where_(std::move(start)), directives_(directives) {}

    // line_start stays true from a newline until a token is read, so blanks and comments may
    // precede the '#', but a '#' after other tokens is no directive.
    std::vector<Token> run() {
        std::vector<Token> tokens;
        bool line_start = true;
        while (skip_space(line_start)) {
            if (directives_ && line_start && text_[pos_] == '#') {
                tokens.push_back(directive());
                continue;
            }
            line_start = false;
            tokens.push_back(token());
        }
        return tokens;
    }

private:
    // Gives a zero character beyond the end, so look-ahead needs no bounds check of its own.
    char at(std::size_t offset = 0) const {
        return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
    }
    bool at_end() const { return pos_ >= text_.size(); }

    // Skips blanks, comments and line continuations; false at the end of the text.
    bool skip_space(bool& line_start) {
        while (!at_end()) {
            char c = at();
            if (c == '\n') {
                ++where_.line;
                ++pos_;
                line_start = true;
            } else if (c == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) {
                // Steps over the backslash with LF or CR LF. The line is counted but line_start is
                // left alone, because the logical line goes on.
                pos_ += at(1) == '\n' ? 2 : 3;
                ++where_.line;
            } else if (std::isspace(static_cast<unsigned char>(c)) || c == '\x1a') {
                // 0x1A is the end-of-file mark of old DOS editors and is skipped like a blank.
                ++pos_;
            } else if (c == '/' && at(1) == '/') {
                while (!at_end() && at() != '\n')
                    ++pos_;
            } else if (c == '/' && at(1) == '*') {
                skip_block_comment();
            } else {
                return true;
            }
        }
        return false;
    }

    // A comment left open would swallow the rest of the file unnoticed: that is an error at its start.
    void skip_block_comment() {
        const SourceLocation start = where_;
        pos_ += 2;
        while (!at_end() && !(at() == '*' && at(1) == '/')) {
            if (at() == '\n')
                ++where_.line;
            ++pos_;
        }
        if (at_end())
            throw CompileError(start, "unterminated comment");
        pos_ += 2;
    }

    Token make(TokenKind kind, std::string text) const {
        Token token;
        token.kind = kind;
        token.text = std::move(text);
        token.where = where_;
        return token;
    }

    // Keeps the name in text and the remainder in rest: "#define A 1" gives "define" and " A 1".
    // The token is made first, so it reports the line of the '#' even when continuations follow.
    Token directive() {
        Token token = make(TokenKind::directive, "");
        ++pos_;
        while (at() == ' ' || at() == '\t')
            ++pos_;
        while (is_identifier_char(at()))
            token.text += text_[pos_++];
        token.rest = rest_of_line();
        return token;
    }

    // The rest of a logical line, continuations joined and comments dropped.
    std::string rest_of_line() {
        std::string rest;
        // The open quote character, or 0 outside quotes. It keeps the // in "a//b" from being
        // taken for a comment.
        char quote = 0;
        while (!at_end() && at() != '\n') {
            char c = at();
            if (c == '\\' && (at(1) == '\n' || (at(1) == '\r' && at(2) == '\n'))) {
                pos_ += at(1) == '\n' ? 2 : 3;
                ++where_.line;
                continue;
            }
            if (quote) {
                // Copies the backslash here and the character after it below, without looking at
                // the latter as a quote, so \" does not close the string.
                if (c == '\\' && at(1) != '\n' && at(1) != '\0') {
                    rest += c;
                    ++pos_;
                    c = at();
                } else if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '/' && at(1) == '/') {
                while (!at_end() && at() != '\n')
                    ++pos_;
                break;
            } else if (c == '/' && at(1) == '*') {
                skip_block_comment();
                rest += ' ';
                continue;
            }
            rest += c;
            ++pos_;
        }
        return rest;
    }

    // Expects pos_ on a character that starts a token, as skip_space() leaves it, and moves past
    // at least that one, so run() makes progress even on an unknown character.
    Token token() {
        char c = at();
        if (is_identifier_start(c)) {
            std::size_t start = pos_;
            while (is_identifier_char(at()))
                ++pos_;
            return make(TokenKind::identifier, std::string(text_.substr(start, pos_ - start)));
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
            return number();
        if (c == '"')
            return string();
        if (c == '\'')
            return character_literal();
        for (std::string_view two : two_char_punctuators)
            if (c == two[0] && at(1) == two[1]) {
                pos_ += 2;
                return make(TokenKind::punctuator, std::string(two));
            }
        ++pos_;
        if (one_char_punctuators.find(c) != std::string_view::npos)
            return make(TokenKind::punctuator, std::string(1, c));
        return make(TokenKind::invalid, "unexpected character '" + std::string(1, c) + "'");
    }

    Token number() {
        std::size_t start = pos_;
        // Takes letters along with the digits, so 12ab is one malformed number and not a number
        // followed by a name.
        while (is_identifier_char(at()))
            ++pos_;
        std::string_view spelling = text_.substr(start, pos_ - start);
        Token token = make(TokenKind::number, std::string(spelling));
        std::size_t end = spelling.size();
        // Strips L and U suffixes in either case and order; L alone makes the number long. Neither
        // letter is a hexadecimal digit, so no digit is lost.
        while (end > 0 && (std::toupper(static_cast<unsigned char>(spelling[end - 1])) == 'L' ||
                           std::toupper(static_cast<unsigned char>(spelling[end - 1])) == 'U')) {
            token.is_long |= std::toupper(static_cast<unsigned char>(spelling[end - 1])) == 'L';
            --end;
        }
        std::string_view digits = spelling.substr(0, end);
        int base = 10;
        // The size tests leave a plain 0 decimal and send a bare 0x to the octal branch, where the
        // x is rejected. 010 is read as 8.
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            digits.remove_prefix(2);
        } else if (digits.size() > 1 && digits[0] == '0') {
            base = 8;
            digits.remove_prefix(1);
        }
        std::uint64_t value = 0;
        for (char d : digits) {
            int v = digit_value(d);
            if (v >= base)
                return make(TokenKind::invalid, "malformed number '" + std::string(spelling) + "'");
            // Tests before multiplying, so the value never exceeds the limit. With 429496729 read
            // so far, a digit 5 gives 4294967295 and passes; for a digit 6 the bound drops to
            // 429496728 and the number is refused.
            if (value > (max_number - static_cast<unsigned>(v)) / static_cast<unsigned>(base))
                return make(TokenKind::invalid,
                            "number '" + std::string(spelling) + "' does not fit in 32 bits");
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(v);
        }
        token.value = static_cast<std::int64_t>(value);
        return token;
    }

    Token string() {
        // Made before scanning; the loop then adds the decoded characters, without the surrounding
        // quotes.
        Token token = make(TokenKind::string, "");
        ++pos_;
        for (;;) {
            // The newline is left unread, so skip_space() still counts it and the next line starts
            // as usual.
            if (at_end() || at() == '\n')
                return make(TokenKind::invalid, "unterminated string");
            char c = text_[pos_++];
            if (c == '"') {
                // A quote right after a quote continues the string: "a""b" yields a"b.
                if (at() != '"')
                    return token;
                ++pos_; // "" stands for one quote
                token.text += '"';
            } else if (c == '\\') {
                token.text += escape();
            } else if (c != '\r') {
                token.text += c;
            }
        }
    }

    // Called with pos_ just after the backslash; returns the decoded text and consumes what
    // belonged to the escape.
    std::string escape() {
        char c = at();
        switch (c) {
        case 'n':
            ++pos_;
            return "\n";
        case 't':
            ++pos_;
            return "\t";
        case 'r':
            ++pos_;
            return "\r";
        case 'a':
            ++pos_;
            return "\x08"; // right alignment in menu texts
        case '\\':
        case '"':
        case '\'':
            ++pos_;
            return std::string(1, c);
        case 'x':
        case 'X': {
            ++pos_;
            int value = 0;
            // At most two digits belong to the escape, so \x414 is the character 0x41 followed by
            // a 4.
            for (int n = 0; n < 2 && digit_value(at()) < 16; ++n)
                value = value * 16 + digit_value(text_[pos_++]);
            return std::string(1, static_cast<char>(value));
        }
        default:
            if (c >= '0' && c <= '7') {
                int value = 0;
                // Up to three octal digits: \101 gives 65, the letter A.
                for (int n = 0; n < 3 && at() >= '0' && at() <= '7'; ++n)
                    value = value * 8 + (text_[pos_++] - '0');
                return std::string(1, static_cast<char>(value));
            }
            // The character after the backslash is not consumed and is read next as ordinary text,
            // so "C:\dir" keeps its backslash.
            return "\\"; // not an escape: the backslash stays
        }
    }

    Token character_literal() {
        ++pos_;
        // A backslash is skipped together with the character after it, so '\'' is passed over as
        // one literal.
        while (!at_end() && at() != '\n' && at() != '\'')
            pos_ += at() == '\\' ? 2 : 1;
        pos_ = std::min(pos_ + 1, text_.size());
        return make(TokenKind::invalid, "character literals are not supported");
    }

    // A view, so the text must stay alive during run(). The tokens hold copies and do not depend
    // on it afterwards.
    std::string_view text_;
    std::size_t pos_ = 0;
    SourceLocation where_;
    bool directives_;
};

} // namespace

std::vector<Token> tokenize(std::string_view text, const std::shared_ptr<const std::string>& file) {
    return Lexer(text, SourceLocation{file, 1}, true).run();
}

std::vector<Token> tokenize_line(std::string_view text, const SourceLocation& where) {
    std::vector<Token> tokens = Lexer(text, where, false).run();
    // Gives all tokens the position passed in, whatever line the lexer itself had counted to.
    for (Token& token : tokens)
        token.where = where;
    return tokens;
}

} // namespace kx::rc
