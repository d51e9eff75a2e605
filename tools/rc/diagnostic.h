// Where a compile error happened and how it is reported: "file:line: message".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kx::rc {

struct SourceLocation {
    std::shared_ptr<const std::string> file;
    int line = 0;

    std::string describe() const {
        return (file ? *file : std::string("<input>")) + ":" + std::to_string(line);
    }
};

class CompileError : public std::runtime_error {
public:
    CompileError(const SourceLocation& where, const std::string& message)
        : std::runtime_error(where.describe() + ": " + message) {}
};

} // namespace kx::rc
