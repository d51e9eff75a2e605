// Fixtures that boot a session for a test: the test's own thread is the session's host task.
#pragma once

#include <kxhost.h>

#include <gtest/gtest.h>

#include <memory>

namespace kxtest {

// A session with the virtual clock and a fresh Windows directory.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    kxhost::Session& session() { return *session_; }
    virtual kxhost::SessionOptions options() const;

    // The caption and text of every message box shown so far, in order.
    std::vector<std::pair<std::string, std::string>> boxes() const;

private:
    std::unique_ptr<kxhost::Session> session_;
};

// A session with KXCORE loaded into it, as every framework test needs.
class CoreTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    HINSTANCE core_;
};

} // namespace kxtest
