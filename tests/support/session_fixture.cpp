/*
 * Gives each test a session of its own and, for framework tests, loads KXCORE into it. Derived
 * fixtures call the base SetUp first and the base TearDown last, because session() is valid only
 * in between.
 */
#include "session_fixture.h"

namespace kxtest {

kxhost::SessionOptions SessionTest::options() const {
    return kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time};
}

void SessionTest::SetUp() {
    session_ = std::make_unique<kxhost::Session>(options());
}

void SessionTest::TearDown() {
    session_.reset();
}

std::vector<std::pair<std::string, std::string>> SessionTest::boxes() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& box : session_->message_boxes())
        result.emplace_back(box.caption, box.text);
    return result;
}

void CoreTest::SetUp() {
    SessionTest::SetUp();
    core_ = session().load_library("KXCORE");
    ASSERT_TRUE(core_) << "KXCORE could not be loaded";
}

void CoreTest::TearDown() {
    // TearDown also runs after a failed load, when there is nothing to free.
    if (core_)
        session().free_library(core_);
    SessionTest::TearDown();
}

} // namespace kxtest
