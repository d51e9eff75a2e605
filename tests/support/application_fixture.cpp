#include "application_fixture.h"

namespace kxtest {

void ApplicationTest::SetUp() {
    CoreTest::SetUp();
    app_ =
        std::make_unique<KxApplication>(session().host_instance().value(), 0, "", SW_SHOWNORMAL, _KxGetDS());
}

void ApplicationTest::TearDown() {
    if (app_)
        delete app_->GetWindowClass(); // the module's class is nobody's to destroy
    app_.reset();
    CoreTest::TearDown();
}

} // namespace kxtest
