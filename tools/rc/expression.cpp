/*
 * Evaluates integer expressions straight from the token cursor, without building a tree. Binary
 * operators are handled by precedence climbing over a table, and their operands come from a
 * recursive reader of signs, parentheses and numbers. Values are 64-bit and carry a flag telling
 * whether a long number took part. Reading stops at the first token that cannot continue the
 * expression, which is left for the caller.
 */
#include "expression.h"

#include <array>
#include <optional>

namespace kx::rc {
namespace {

struct BinaryOperator {
    std::string_view text;
    int precedence;
};

// A higher number binds tighter. Operators of equal precedence are grouped from the left by
// binary().
constexpr std::array binary_operators{
    BinaryOperator{"||", 1}, BinaryOperator{"&&", 2}, BinaryOperator{"|", 3},  BinaryOperator{"^", 4},
    BinaryOperator{"&", 5},  BinaryOperator{"==", 6}, BinaryOperator{"!=", 6}, BinaryOperator{"<", 7},
    BinaryOperator{">", 7},  BinaryOperator{"<=", 7}, BinaryOperator{">=", 7}, BinaryOperator{"<<", 8},
    BinaryOperator{">>", 8}, BinaryOperator{"+", 9},  BinaryOperator{"-", 9},  BinaryOperator{"*", 10},
    BinaryOperator{"/", 10}, BinaryOperator{"%", 10},
};

// Looks without consuming, so that binary() can leave an operator that binds too loosely to its
// caller.
std::optional<BinaryOperator> binary_operator_at(const TokenCursor& cursor) {
    const Token* token = cursor.peek();
    if (!token || token->kind != TokenKind::punctuator)
        return std::nullopt;
    for (const BinaryOperator& op : binary_operators)
        if (token->text == op.text)
            return op;
    return std::nullopt;
}

// Arithmetic wraps as two's complement instead of overflowing.
std::int64_t wrap(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}
std::uint64_t bits(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

class Evaluator {
public:
    Evaluator(TokenCursor& cursor, UnknownIdentifiers unknown) : cursor_(cursor), unknown_(unknown) {}

    // Folds operators into the left value while they bind tightly enough. In 2 + 3 * 4 the right
    // side of + is read with minimum 10, takes 3 * 4 and returns 12, giving 14. In 10 - 4 - 3 the
    // right side stops at the second minus, so the loop computes 6 and then 3.
    IntegerValue binary(int min_precedence) {
        IntegerValue left = unary();
        while (auto op = binary_operator_at(cursor_)) {
            if (op->precedence < min_precedence)
                break;
            // Taken before the operator is consumed, so a division by zero is reported at the
            // operator.
            SourceLocation where = cursor_.where();
            cursor_.next();
            IntegerValue right = binary(op->precedence + 1);
            left = {apply(op->text, left.value, right.value, where), left.is_long || right.is_long};
        }
        return left;
    }

private:
    IntegerValue unary() {
        // Parentheses and chains of signs both recurse through here, so this one counter bounds
        // the stack that a script can use up.
        if (++depth_ > max_depth)
            cursor_.fail("expression nested too deeply");
        IntegerValue operand = unary_operand();
        --depth_;
        return operand;
    }

    IntegerValue unary_operand() {
        if (cursor_.accept_punctuator("-"))
            return negate(unary(), [](std::int64_t v) { return wrap(0 - bits(v)); });
        if (cursor_.accept_punctuator("+"))
            return unary();
        if (cursor_.accept_punctuator("~"))
            return negate(unary(), [](std::int64_t v) { return ~v; });
        if (cursor_.accept_punctuator("!"))
            return negate(unary(), [](std::int64_t v) -> std::int64_t { return v == 0; });
        return primary();
    }

    template <class F> static IntegerValue negate(IntegerValue operand, F f) {
        return {f(operand.value), operand.is_long};
    }

    IntegerValue primary() {
        if (cursor_.accept_punctuator("(")) {
            // Starts again at the lowest precedence, so (a | b) is accepted even where the
            // caller's minimum stops before a bare '|'.
            IntegerValue inner = binary(1);
            cursor_.expect_punctuator(")");
            return inner;
        }
        const Token* token = cursor_.peek();
        if (token && token->kind == TokenKind::number) {
            const Token& number = cursor_.next();
            return {number.value, number.is_long};
        }
        if (token && token->kind == TokenKind::identifier) {
            if (unknown_ == UnknownIdentifiers::are_zero) {
                // The name is consumed and counts as a 0 that is not long.
                cursor_.next();
                return {};
            }
            cursor_.fail("undefined symbol '" + token->text + "'");
        }
        cursor_.fail("expected a number");
    }

    static std::int64_t apply(std::string_view op, std::int64_t a, std::int64_t b,
                              const SourceLocation& where) {
        if (op == "||")
            return a || b;
        if (op == "&&")
            return a && b;
        if (op == "|")
            return a | b;
        if (op == "^")
            return a ^ b;
        if (op == "&")
            return a & b;
        if (op == "==")
            return a == b;
        if (op == "!=")
            return a != b;
        if (op == "<")
            return a < b;
        if (op == ">")
            return a > b;
        if (op == "<=")
            return a <= b;
        if (op == ">=")
            return a >= b;
        // Shifting a 64-bit value by 64 or more is undefined in C++, so just the low six bits of
        // the count are used: 1 << 65 gives 2.
        if (op == "<<")
            return wrap(bits(a) << (b & 63));
        if (op == ">>")
            return a >> (b & 63);
        if (op == "+")
            return wrap(bits(a) + bits(b));
        if (op == "-")
            return wrap(bits(a) - bits(b));
        if (op == "*")
            return wrap(bits(a) * bits(b));
        if (b == 0)
            throw CompileError(where, "division by zero");
        // The remainder needs this branch too: the smallest value % -1 is undefined in C++,
        // although every number divided by -1 leaves 0.
        if (b == -1) // the one quotient that overflows
            return op == "/" ? wrap(0 - bits(a)) : 0;
        return op == "/" ? a / b : a % b;
    }

    static constexpr int max_depth = 200;

    TokenCursor& cursor_;
    UnknownIdentifiers unknown_;
    int depth_ = 0;
};

} // namespace

IntegerValue evaluate(TokenCursor& cursor, UnknownIdentifiers unknown, int min_precedence) {
    return Evaluator(cursor, unknown).binary(min_precedence);
}

} // namespace kx::rc
