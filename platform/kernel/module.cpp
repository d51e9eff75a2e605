/*
 * Keeps the session's modules and instances in one handle table, where each handle is the selector
 * of the object's own data segment. A name is resolved to an image first among the added programs,
 * then in the catalog, then by opening a shared object from the library path. Loading a library or
 * starting a program brings in its imports before its own module is filed, so a failed import
 * leaves no module to undo. Libraries live by a usage count, program modules by their list of
 * instances. Entry procedures of libraries run with their own data segment current, so they need a
 * current task.
 */
#include "kernel/module.h"

#include "kernel/atom_table.h"
#include "kernel/catalog.h"
#include "kernel/local_segments.h"
#include "kernel/session_state.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace kx::platform {
namespace {

HINSTANCE error_code(WORD code) {
    return HINSTANCE(code);
}

// A module's or instance's handle is the selector of its data segment, whose local heap is its own
// (docs/porting.md, "Memory"); selectors start above the error codes below 32.
template <class Table, class Object>
HINSTANCE file_with_data_segment(Table& table, std::unique_ptr<Object> object) {
    HGLOBAL segment = make_data_segment();
    // The table takes ownership under the selector just made. Neither failure is reported to the
    // caller: the process ends, so callers can use the returned handle unchecked.
    if (!segment || !table.put(HINSTANCE(segment.value()), std::move(object))) {
        std::fputs("kxplatform: no memory is left for a data segment\n", stderr);
        std::abort();
    }
    return HINSTANCE(segment.value());
}

// The handle is taken by value because callers pass the handle field of the very object that the
// table destroys first. The atoms and the segment are then released through this copy.
template <class Table> void remove_with_data_segment(Table& table, HINSTANCE handle) {
    table.remove(handle);
    forget_local_atoms(handle.value());
    free_data_segment(HGLOBAL(handle.value()));
}

// Calls a module's entry with its own data segment current, as the loader does.
template <class F> auto with_data_segment(WORD segment, F&& f) {
    Task& task = require_task();
    // The caller's segment is saved and put back, so a library entry called in the middle of a
    // task leaves that task with its own data segment.
    WORD saved = task.data_segment;
    task.data_segment = segment;
    auto result = f();
    task.data_segment = saved;
    return result;
}

// The folder of the platform library itself, where the system's own libraries are installed.
std::filesystem::path system_folder() {
    Dl_info info{};
    // dladdr tells which loaded object holds the address of a function of this library, and so
    // gives the library's path. When it cannot tell, the folder is an empty path.
    if (!dladdr(reinterpret_cast<void*>(&module_resources), &info) || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

} // namespace

// After the host's folders: the system's libraries beside the platform, then the package's program
// modules (the examples, BUTTONS) in kx/modules below that folder.
ModuleRegistry::ModuleRegistry(std::vector<std::filesystem::path> library_path)
    : library_path_(std::move(library_path)) {
    const std::filesystem::path system = system_folder();
    library_path_.push_back(system);
    library_path_.push_back(system / "kx" / "modules");
}

// Shared objects opened for a session stay loaded: the catalog keeps their images for later sessions.
ModuleRegistry::~ModuleRegistry() = default;

void ModuleRegistry::add_program(kxhost::ModuleImage image) {
    image.kind = kxhost::ModuleKind::program;
    // The name is stored in the form that resolve compares against. An image without resources
    // borrows those of the catalog image of the same name, if there is one.
    image.name = module_name_of(image.name);
    if (image.resources.empty())
        if (const auto* linked = find_catalog_image(image.name))
            image.resources = linked->resources;
    // Each image has its own allocation, because modules keep a pointer to it that must stay valid
    // when the vector grows.
    programs_.push_back(std::make_unique<kxhost::ModuleImage>(std::move(image)));
}

// An instance handle leads to the module it runs, so callers may pass either kind; an unknown
// handle gives null.
Module* ModuleRegistry::find_module(HINSTANCE handle) const {
    Entry* entry = table_.find(handle);
    if (!entry)
        return nullptr;
    if (auto* module = std::get_if<std::unique_ptr<Module>>(entry))
        return module->get();
    return std::get<std::unique_ptr<Instance>>(*entry)->module;
}

// Unlike find_module, this does not convert between kinds: a module handle gives null.
Instance* ModuleRegistry::find_instance(HINSTANCE handle) const {
    Entry* entry = table_.find(handle);
    auto* instance = entry ? std::get_if<std::unique_ptr<Instance>>(entry) : nullptr;
    return instance ? instance->get() : nullptr;
}

Module* ModuleRegistry::find_module(std::string_view name) const {
    std::string wanted = module_name_of(name);
    Module* found = nullptr;
    // Instances are filed in the same table and are skipped here. The walk looks at all entries,
    // so a name costs a full pass.
    table_.for_each([&](HINSTANCE, Entry& entry) {
        if (auto* module = std::get_if<std::unique_ptr<Module>>(&entry))
            if ((*module)->name == wanted)
                found = module->get();
    });
    return found;
}

const kxhost::ModuleImage* ModuleRegistry::resolve(std::string_view file_name) {
    std::string name = module_name_of(file_name);
    // The newest program is tried first, so a program added later under the same name hides the
    // earlier one, and both hide a catalog image.
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it)
        if ((*it)->name == name)
            return it->get();
    if (const auto* image = find_catalog_image(name))
        return image;
    return load_from_path(name);
}

// A module not linked into the process: a shared object on the library path registers its image
// when it is opened.
const kxhost::ModuleImage* ModuleRegistry::load_from_path(const std::string& name) {
    std::string lower = name;
    // The characters go through unsigned char because tolower is undefined for negative values.
    // For BUTTONS each folder is tried with buttons.so and then libbuttons.so.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& folder : library_path_) {
        for (const auto& file : {folder / (lower + ".so"), folder / ("lib" + lower + ".so")}) {
            if (!std::filesystem::exists(file))
                continue;
            if (dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                // Opening the file is not enough: it must have registered an image under the
                // wanted name, otherwise the search goes on with the next candidate.
                if (const auto* image = find_catalog_image(name))
                    return image;
            }
        }
    }
    return nullptr;
}

// The module only points to the image, which must outlive it. The usage count starts at 0 and is
// set by load_library; programs do without it.
Module& ModuleRegistry::make_module(const kxhost::ModuleImage& image) {
    auto module = std::make_unique<Module>();
    Module* raw = module.get();
    raw->image = &image;
    raw->name = module_name_of(image.name);
    raw->handle = file_with_data_segment(table_, std::make_unique<Entry>(std::move(module)));
    return *raw;
}

Instance& ModuleRegistry::make_instance(Module& module, Task* task) {
    auto instance = std::make_unique<Instance>();
    Instance* raw = instance.get();
    raw->module = &module;
    raw->task = task;
    raw->handle = file_with_data_segment(table_, std::make_unique<Entry>(std::move(instance)));
    // New instances go to the end, so the front of the list is the oldest one still running, which
    // exec hands on as the previous instance.
    module.instances.push_back(raw);
    return *raw;
}

Instance& ModuleRegistry::adopt_instance(Module& module, Task& task) {
    Instance& instance = make_instance(module, &task);
    task.instance = &instance;
    task.started_instance = instance.handle;
    // Data and stack share the instance's segment, so both selectors of the task equal its
    // instance handle.
    task.data_segment = task.stack_segment = instance.handle.value();
    return instance;
}

void ModuleRegistry::end_instance(Instance& instance) {
    // The module is fetched before the instance is destroyed. A program's module goes with its
    // last instance, while a library's module stays until its usage count lets it go.
    Module& module = *instance.module;
    std::erase(module.instances, &instance);
    remove_with_data_segment(table_, instance.handle);
    if (module.instances.empty() && !module.is_library())
        remove_with_data_segment(table_, module.handle);
}

std::optional<HINSTANCE> ModuleRegistry::load_imports(const kxhost::ModuleImage& image,
                                                      std::vector<HINSTANCE>& loaded) {
    for (const auto& import : image.imports) {
        HINSTANCE library = load_library(import);
        if (library.value() < 32) {
            // If the third of three imports fails, the second and then the first are freed, and
            // the third's error code is returned. The list is cleared so that the caller cannot
            // free them again.
            for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
                free_library(*it);
            loaded.clear();
            return library;
        }
        loaded.push_back(library);
    }
    return std::nullopt;
}

HINSTANCE ModuleRegistry::load_library(std::string_view file_name) {
    if (Module* loaded = find_module(file_name)) {
        if (!loaded->is_library())
            return error_code(ERROR_BAD_FORMAT);
        // A library already present is only counted: its imports are not loaded again and lib_main
        // does not run a second time.
        ++loaded->usage;
        return loaded->handle;
    }
    const auto* image = resolve(file_name);
    if (!image)
        return error_code(ERROR_FILE_NOT_FOUND);
    if (image->kind != kxhost::ModuleKind::library)
        return error_code(ERROR_BAD_FORMAT);

    std::vector<HINSTANCE> imports;
    if (auto failed = load_imports(*image, imports))
        return *failed;
    Module& module = make_module(*image);
    module.usage = 1;
    module.imports = std::move(imports);
    if (image->lib_main) {
        // A library is given an empty command line, held in a static array so that the pointer
        // stays valid after the call.
        static char empty[] = "";
        int ok = with_data_segment(module.handle.value(), [&] {
            return image->lib_main(module.handle, module.handle.value(), 0, empty);
        });
        // A zero from lib_main undoes the load, imports included, without calling wep. The caller
        // sees the same code as for a missing file.
        if (!ok) {
            module.usage = 0;
            unload(module);
            return error_code(ERROR_FILE_NOT_FOUND);
        }
    }
    return module.handle;
}

void ModuleRegistry::unload(Module& module) {
    // The import list is moved out first because removing the module destroys it. Imports are
    // freed after the module that used them, last loaded first, and each may in turn unload its
    // own.
    auto imports = std::move(module.imports);
    remove_with_data_segment(table_, module.handle); // destroys the module
    for (auto it = imports.rbegin(); it != imports.rend(); ++it)
        free_library(*it);
}

void ModuleRegistry::free_library(HINSTANCE handle) {
    Module* module = find_module(handle);
    // Error codes, unknown handles and program handles are ignored, and a count of 0 is left alone
    // so that it cannot go negative.
    if (!module || !module->is_library() || module->usage == 0)
        return;
    if (--module->usage > 0)
        return;
    // With a count of 2 the call ends above; at 1 it reaches 0 and wep runs here, while the module
    // and its data segment still exist.
    if (module->image->wep)
        with_data_segment(module->handle.value(), [&] { return module->image->wep(WEP_FREE_DLL); });
    unload(*module);
}

void ModuleRegistry::free_all_libraries() {
    for (;;) {
        Module* library = nullptr;
        // The walk only picks a library, and the removal waits until it is over, so the table is
        // not changed while it is being walked. The search then starts afresh until no library is
        // left.
        table_.for_each([&](HINSTANCE, Entry& entry) {
            if (auto* module = std::get_if<std::unique_ptr<Module>>(&entry))
                if ((*module)->is_library())
                    library = module->get();
        });
        if (!library)
            return;
        if (library->image->wep)
            with_data_segment(library->handle.value(), [&] { return library->image->wep(WEP_SYSTEM_EXIT); });
        // Usage counts are disregarded here and imports are not freed through this module, since
        // each imported library gets its own turn in the loop.
        library->usage = 0;
        library->imports.clear();
        remove_with_data_segment(table_, library->handle);
    }
}

HINSTANCE ModuleRegistry::exec(std::string_view cmd_line, UINT show_cmd) {
    // Leading spaces are dropped and the next space ends the program name. From "  CALC /s  x"
    // come the program "CALC" and the arguments "/s  x", inner spaces kept.
    auto start = cmd_line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return error_code(ERROR_FILE_NOT_FOUND);
    cmd_line.remove_prefix(start);
    auto end = cmd_line.find(' ');
    std::string_view program = cmd_line.substr(0, end);
    std::string arguments(end == std::string_view::npos ? std::string_view{} : cmd_line.substr(end + 1));

    const kxhost::ModuleImage* image = resolve(program);
    if (!image)
        return error_code(ERROR_FILE_NOT_FOUND);
    if (image->kind != kxhost::ModuleKind::program || !image->win_main)
        return error_code(ERROR_BAD_FORMAT);

    std::vector<HINSTANCE> imports;
    if (auto failed = load_imports(*image, imports))
        return *failed;

    Module* module = find_module(image->name);
    if (!module)
        module = &make_module(*image);
    // Read before the new instance joins the list, otherwise a first start would find itself as
    // its predecessor. With none running it is a null handle.
    HINSTANCE previous = module->instances.empty() ? HINSTANCE() : module->instances.front()->handle;

    Session& s = session();
    Task& task = s.new_task(module->name);
    task.imports = std::move(imports);
    Instance& instance = adopt_instance(*module, task);
    // The arguments are captured by copy because the task can outlive this call, and the lambda is
    // mutable so that win_main gets a writable buffer.
    s.scheduler.spawn(task, [&s, &task, image, previous, arguments, show_cmd]() mutable {
        int exit_code = -1;
        try {
            exit_code = image->win_main(task.instance->handle, previous, arguments.data(), show_cmd);
        } catch (TaskKilled&) {
        }
        s.end_task(task, exit_code);
        s.scheduler.retire(task);
    });
    // The handle is copied before blocking, because the new task may finish during the block and
    // its instance be gone afterwards.
    HINSTANCE result = instance.handle;
    Task& caller = require_task();
    s.scheduler.block(caller, [] { return true; }); // the new task runs up to its first wait
    return result;
}

ModuleRegistry& module_registry() {
    return session().modules;
}

std::span<const std::uint8_t> module_resources(HINSTANCE handle) {
    Module* module = session().modules.find_module(handle);
    // The result is a view into the image's resources, not a copy.
    return module ? module->image->resources : std::span<const std::uint8_t>{};
}

} // namespace kx::platform
