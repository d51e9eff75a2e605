// Reading a sequence of tokens, with errors located at the token that caused them.
#pragma once

#include "token.h"

#include <string_view>
#include <vector>

namespace kx::rc {

class TokenCursor {
public:
    TokenCursor(const std::vector<Token>& tokens, SourceLocation end)
        : tokens_(tokens), end_(std::move(end)) {}

    bool at_end() const { return index_ >= tokens_.size(); }
    // The token `ahead` places on; null past the end.
    const Token* peek(std::size_t ahead = 0) const;
    const Token& next(); // fails at the end or on an invalid token
    const SourceLocation& where() const;

    bool at_punctuator(std::string_view text) const;
    bool at_keyword(std::string_view keyword) const; // keywords compare without regard to case
    bool accept_punctuator(std::string_view text);
    bool accept_keyword(std::string_view keyword);
    void expect_punctuator(std::string_view text);
    std::string expect_string(std::string_view what);

    // Reports at the current token: an invalid token's own reason wins over `message`.
    [[noreturn]] void fail(const std::string& message) const;

private:
    const std::vector<Token>& tokens_;
    SourceLocation end_;
    std::size_t index_ = 0;
};

bool equals_keyword(const Token& token, std::string_view keyword);
std::string describe(const Token& token);

} // namespace kx::rc
