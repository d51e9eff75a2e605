// Which display back end a session gets: named by the host, else by KX_DISPLAY_BACKEND, else
// headless; an unknown name fails loudly and leaves no session behind.
#include <kxhost.h>
#include <kxhost_display.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets KX_DISPLAY_BACKEND for the life of the object.
class BackendVariable {
public:
    explicit BackendVariable(const char* value) {
        if (const char* old = std::getenv("KX_DISPLAY_BACKEND"))
            saved_ = old;
        value ? setenv("KX_DISPLAY_BACKEND", value, 1) : unsetenv("KX_DISPLAY_BACKEND");
    }
    ~BackendVariable() {
        saved_ ? setenv("KX_DISPLAY_BACKEND", saved_->c_str(), 1) : unsetenv("KX_DISPLAY_BACKEND");
    }

private:
    std::optional<std::string> saved_;
};

struct Choice {
    const char* variable;     // KX_DISPLAY_BACKEND; null: unset
    const char* option;       // SessionOptions::display_backend
    const char* failure_text; // null: the session boots
};

TEST(DisplayChoice, TheHostsChoiceGoesBeforeTheVariableAndUnknownNamesFailLoudly) {
    // A failure is followed by a session that boots: it left nothing behind.
    const Choice choices[] = {
        {nullptr, "", nullptr},
        {"vnc", "", "KX_DISPLAY_BACKEND: unknown display back end \"vnc\" (this build has headless"},
        {"vnc", "headless", nullptr},
        {nullptr, "Headless", "display back end: unknown display back end \"Headless\""},
        {"headless", "", nullptr},
        {"", "", nullptr},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " / " + c.option);
        BackendVariable variable(c.variable);
        kxhost::SessionOptions options{.clock = kxhost::ClockMode::virtual_time, .display_backend = c.option};
        if (!c.failure_text) {
            kxhost::Session session(options);
            EXPECT_EQ(kxhost::capture_screen().width, 640);
            continue;
        }
        try {
            kxhost::Session session(options);
            ADD_FAILURE() << "the session booted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.failure_text, 0), 0u) << e.what();
        }
        EXPECT_EQ(kxhost::Session::current(), nullptr);
    }
}

} // namespace
