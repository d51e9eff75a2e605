// The functions that a C++ header declares at file scope.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kxboundary {

struct Parameter {
    std::string declaration; // as written, name included
    std::string name;
};

struct Declaration {
    std::string result; // the result type as written
    std::string name;
    std::vector<Parameter> parameters;
    int line = 0;
};

struct ScanError {
    std::string message; // file:line: what is wrong
};

// The functions declared, not defined, outside every brace (structures, namespaces, inline
// bodies). Throws ScanError for a declaration the boundary cannot forward: an unnamed or
// variadic parameter, a default argument.
std::vector<Declaration> scan_declarations(const std::filesystem::path& header);

} // namespace kxboundary
