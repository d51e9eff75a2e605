// The running session as the platform's modules see it.
#pragma once

#include <kxhost.h>
#include <kxhost_memory.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>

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
// creation, when the session shuts down (before the tasks and modules are torn down). A state may be
// asked for again while another is being made or destroyed, even from inside an allocation (the
// memory monitor shows a message box there): nothing is half-changed while an allocation runs, since
// a state is linked in only once it exists.
class SessionLocals {
public:
    SessionLocals() : generation_(next_generation()) {}
    ~SessionLocals() { clear(); }
    template <class T> T& get() {
        if (T* found = find<T>())
            return *found;
        kxhost::PlatformBookkeeping bookkeeping; // the platform's own records, not its callers'
        auto holder = std::make_unique<Holder<T>>();
        if (T* made_meanwhile = find<T>())
            return *made_meanwhile;
        T* object = &holder->object;
        holder->earlier = std::move(latest_);
        latest_ = std::move(holder);
        return *object;
    }
    // A state destroyed here is unlinked first: a destructor that asks for it gets a new one, which
    // is destroyed in its turn.
    void clear() {
        while (latest_) {
            std::unique_ptr<HolderBase> last = std::move(latest_);
            latest_ = std::move(last->earlier);
            generation_ = next_generation();
        }
    }
    // Changes whenever a state that get() gave may have gone; unique among all sessions of the process.
    std::uint64_t generation() const { return generation_; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual std::type_index type() const = 0;
        virtual void* address() = 0;
        std::unique_ptr<HolderBase> earlier;
    };
    template <class T> struct Holder : HolderBase {
        T object;
        std::type_index type() const override { return typeid(T); }
        void* address() override { return &object; }
    };
    // A walk of the few states there are; session_local() keeps the answer until they change.
    template <class T> T* find() {
        for (HolderBase* h = latest_.get(); h; h = h->earlier.get())
            if (h->type() == typeid(T))
                return static_cast<T*>(h->address());
        return nullptr;
    }
    static std::uint64_t next_generation();

    std::unique_ptr<HolderBase> latest_;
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
