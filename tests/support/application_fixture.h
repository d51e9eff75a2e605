// A session with KXCORE and an application of the host task's instance, in which a test creates
// framework windows of its own.
#pragma once

#include "session_fixture.h"

#include <kxcore.h>

#include <memory>

namespace kxtest {

class ApplicationTest : public CoreTest {
protected:
    void SetUp() override;
    // Destroys the application; the test destroys its windows first.
    void TearDown() override;

    KxApplication& app() { return *app_; }

private:
    std::unique_ptr<KxApplication> app_;
};

} // namespace kxtest
