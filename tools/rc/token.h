// The tokens of resource scripts and of the headers they include.
#pragma once

#include "diagnostic.h"

#include <cstdint>
#include <string>

namespace kx::rc {

enum class TokenKind {
    identifier,
    number,
    string,     // text holds the decoded bytes
    punctuator, // text holds the operator: "|", "<<", "(" ...
    directive,  // '#' at the start of a line: text the directive name, rest the remaining line
    invalid,    // text holds the reason; reported only when a statement uses the token
};

struct Token {
    TokenKind kind = TokenKind::invalid;
    std::string text;
    std::string rest;       // directives only
    std::int64_t value = 0; // numbers
    bool is_long = false;   // numbers with an L suffix
    SourceLocation where;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool is_punctuator(std::string_view t) const { return is(TokenKind::punctuator, t); }
};

} // namespace kx::rc
