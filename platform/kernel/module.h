// Modules and their instances in a session: the registry behind LoadLibrary, WinExec and friends.
#pragma once

#include "kernel/handle_table.h"

#include <kxhost.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kx::platform {

class Task;
class Instance;

class Module {
public:
    HINSTANCE handle;
    const kxhost::ModuleImage* image = nullptr;
    std::string name;
    int usage = 0; // libraries: load count
    std::vector<Instance*> instances;
    std::vector<HINSTANCE> imports;

    bool is_library() const { return image->kind == kxhost::ModuleKind::library; }
};

class Instance {
public:
    HINSTANCE handle;
    Module* module = nullptr;
    Task* task = nullptr;
};

class ModuleRegistry {
public:
    explicit ModuleRegistry(std::vector<std::filesystem::path> library_path);
    ~ModuleRegistry();

    void add_program(kxhost::ModuleImage image);

    // Module of a module or instance handle; the instance of an instance handle.
    Module* find_module(HINSTANCE handle) const;
    Instance* find_instance(HINSTANCE handle) const;
    Module* find_module(std::string_view name) const;

    HINSTANCE load_library(std::string_view file_name); // below 32: an error code
    void free_library(HINSTANCE handle);
    void free_all_libraries();

    // Starts a program as a new task; below 32: an error code.
    HINSTANCE exec(std::string_view cmd_line, UINT show_cmd);
    // An instance of `module` run by the calling thread itself (the host task).
    Instance& adopt_instance(Module& module, Task& task);
    Module& make_module(const kxhost::ModuleImage& image);
    void end_instance(Instance& instance);

private:
    const kxhost::ModuleImage* resolve(std::string_view name);
    const kxhost::ModuleImage* load_from_path(const std::string& name);
    // Loads the libraries an image imports; on failure frees those it loaded and gives the error code.
    std::optional<HINSTANCE> load_imports(const kxhost::ModuleImage& image, std::vector<HINSTANCE>& loaded);
    Instance& make_instance(Module& module, Task* task);
    void unload(Module& module);

    using Entry = std::variant<std::unique_ptr<Module>, std::unique_ptr<Instance>>;
    HandleTable<HINSTANCE, Entry> table_;
    std::vector<std::unique_ptr<kxhost::ModuleImage>> programs_;
    std::vector<std::filesystem::path> library_path_;
};

ModuleRegistry& module_registry();

// A library of the platform loaded once for the rest of the session, on first use: its instance, or
// none when it cannot be loaded.
HINSTANCE resident_library(std::string_view name);

// The compiled resources (.RES image) of a module or instance handle; empty when none.
std::span<const std::uint8_t> module_resources(HINSTANCE handle);

} // namespace kx::platform
