/*
 * Walks a token vector with one index that moves forward only. The at_ methods look, the accept_
 * methods advance on a match, and the expect_ methods throw without one. The vector is held by
 * reference and must outlive the cursor.
 */
#include "token_cursor.h"

#include <cctype>

namespace kx::rc {

// Only the token's letters are upper-cased, so `keyword` must be passed in upper case or it never
// matches. A quoted string is no keyword, whatever its text.
bool equals_keyword(const Token& token, std::string_view keyword) {
    if (token.kind != TokenKind::identifier || token.text.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(token.text[i])) != keyword[i])
            return false;
    return true;
}

std::string describe(const Token& token) {
    switch (token.kind) {
    case TokenKind::string:
        return "string \"" + token.text + "\"";
    case TokenKind::directive:
        return "#" + token.text;
    default:
        return "'" + token.text + "'";
    }
}

const Token* TokenCursor::peek(std::size_t ahead) const {
    return index_ + ahead < tokens_.size() ? &tokens_[index_ + ahead] : nullptr;
}

const Token& TokenCursor::next() {
    if (at_end())
        fail("expected more");
    // The empty message is never shown, since fail() prefers the invalid token's own reason.
    if (tokens_[index_].kind == TokenKind::invalid)
        fail("");
    return tokens_[index_++];
}

const SourceLocation& TokenCursor::where() const {
    // At the end there is no token to ask, so the script's end location stands in.
    return at_end() ? end_ : tokens_[index_].where;
}

bool TokenCursor::at_punctuator(std::string_view text) const {
    const Token* token = peek();
    return token && token->is_punctuator(text);
}

bool TokenCursor::at_keyword(std::string_view keyword) const {
    const Token* token = peek();
    return token && equals_keyword(*token, keyword);
}

bool TokenCursor::accept_punctuator(std::string_view text) {
    if (!at_punctuator(text))
        return false;
    ++index_;
    return true;
}

bool TokenCursor::accept_keyword(std::string_view keyword) {
    if (!at_keyword(keyword))
        return false;
    ++index_;
    return true;
}

void TokenCursor::expect_punctuator(std::string_view text) {
    if (!accept_punctuator(text))
        fail("expected '" + std::string(text) + "'");
}

std::string TokenCursor::expect_string(std::string_view what) {
    // The kind is checked before next(), so the error is located at the offending token and not
    // after it.
    const Token* token = peek();
    if (!token || token->kind != TokenKind::string)
        fail("expected " + std::string(what) + " in double quotes");
    return next().text;
}

void TokenCursor::fail(const std::string& message) const {
    const Token* token = peek();
    if (token && token->kind == TokenKind::invalid)
        throw CompileError(token->where, token->text);
    if (!token)
        throw CompileError(end_, message + ", found the end of the file");
    throw CompileError(token->where, message + ", found " + describe(*token));
}

} // namespace kx::rc
