// The boundary of the Windows API: an allocation that fails inside an entry point is answered as
// Windows answers it (a null handle, FALSE, 0 or the entry point's own error value) instead of
// leaving the call as an exception. Every entry point is generated from the public headers
// (tools/boundary), so none can miss it; failure_answers.h lists the answers that differ from the
// null of the result type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace kx::boundary {

// An entry point's name as a template argument.
template <std::size_t N> struct EntryName {
    constexpr EntryName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// The answer of an entry point whose table has none: the null, 0 or FALSE of its result.
struct NullOfResult {};

template <EntryName Name> struct FailureAnswer { static constexpr NullOfResult value{}; };

// What the standard library throws when memory cannot be had, or asked for in an amount beyond
// what a container can hold.
template <class Body> bool runs_out_of_memory(Body&& body) {
    try {
        body();
        return false;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return true;
}

// The result of `body`, or `failure` when memory ran out inside it.
template <class Body, class Result = std::invoke_result_t<Body&>>
Result or_on_failure(Body&& body, std::type_identity_t<Result> failure) {
    Result result = failure;
    if (runs_out_of_memory([&] { result = body(); }))
        return failure;
    return result;
}

template <class Result, class Answer, class... Args> Result answer(const Answer& answer, Args&... args) {
    if constexpr (std::is_void_v<Result>)
        return;
    else if constexpr (std::is_same_v<Answer, NullOfResult>)
        return Result{};
    else if constexpr (std::is_invocable_v<const Answer&, Args&...>)
        return static_cast<Result>(answer(args...));
    else
        return static_cast<Result>(answer);
}

// Runs the implementation of entry point `Name`. Only allocation failures are answered: a task
// that is being ended, or a stalled session, still unwinds through the entry point.
template <EntryName Name, class Body, class... Args>
auto enter(Body&& body, Args&... args) -> decltype(body()) {
    using Result = decltype(body());
    if constexpr (std::is_void_v<Result>) {
        runs_out_of_memory(body);
    } else {
        Result result{};
        if (runs_out_of_memory([&] { result = body(); }))
            return answer<Result>(FailureAnswer<Name>::value, args...);
        return result;
    }
}

} // namespace kx::boundary

#include "boundary/failure_answers.h"
