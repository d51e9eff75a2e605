// The running session as the platform's modules see it.
#pragma once

#include <kxhost.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeinfo>

namespace kx::platform {

class Session;

// The session of this process; null while none is booted.
Session* current_session();
// The current session; a Windows call made outside of any session is a programming error.
Session& session();

const std::filesystem::path& windows_directory();
const std::filesystem::path& temp_directory();
const kxhost::SessionOptions& session_options();

// Per-session state of a platform module, made on first use and destroyed, in reverse order of
// creation, when the session shuts down (before the tasks and modules are torn down). The states
// are a chain, newest first: making one frees nothing, so that an allocation hook (the memory
// monitor's report of a delete) may ask for a state while another is being made.
class SessionLocals {
public:
    SessionLocals() : generation_(next_generation()) {}
    ~SessionLocals() { clear(); }
    SessionLocals(const SessionLocals&) = delete;
    SessionLocals& operator=(const SessionLocals&) = delete;

    template <class T> T& get() {
        for (HolderBase* holder = newest_.get(); holder; holder = holder->older.get())
            if (holder->type() == typeid(T))
                return static_cast<Holder<T>*>(holder)->object;
        auto holder = std::make_unique<Holder<T>>(); // T's constructor may make states of its own
        T& object = holder->object;
        holder->older = std::move(newest_);
        newest_ = std::move(holder);
        return object;
    }
    // A state destroyed here is out of the chain first: a destructor that asks for it gets a new
    // one, which is destroyed in its turn.
    void clear() {
        while (newest_) {
            std::unique_ptr<HolderBase> last = std::move(newest_);
            newest_ = std::move(last->older);
            generation_ = next_generation();
        }
    }
    // Changes whenever a state that get() gave may have gone; unique among all sessions of the process.
    std::uint64_t generation() const { return generation_; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& type() const = 0;
        std::unique_ptr<HolderBase> older;
    };
    template <class T> struct Holder : HolderBase {
        T object;
        const std::type_info& type() const override { return typeid(T); }
    };
    static std::uint64_t next_generation();

    std::unique_ptr<HolderBase> newest_;
    std::uint64_t generation_;
};

SessionLocals& session_locals();

// The state is looked up once per generation of the session's locals: the hot paths of the
// window manager and the queues take it at the cost of a comparison. Tasks take turns, so the
// cache needs no lock.
template <class T> T& session_local() {
    struct Cache {
        std::uint64_t generation = 0;
        T* object = nullptr;
    };
    static Cache cache;
    SessionLocals& locals = session_locals();
    if (cache.generation != locals.generation())
        cache = {locals.generation(), &locals.get<T>()};
    return *cache.object;
}

} // namespace kx::platform
