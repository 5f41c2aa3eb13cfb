#pragma once

#include "KQSandbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace KQTest {

/// Runs each test of a program in a sandbox of its own and ends with it what the test left waiting, so that a
/// program run whole passes as its tests do each in a process of their own, and a fault shows in the test
/// that made it.
class EachTest_c : public testing::EmptyTestEventListener
{
public:
    ~EachTest_c() override;

    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;

private:
    std::unique_ptr<Sandbox_c> m_sandbox;
};

/// Ends every WhenModalShows() that still waits; each fails the current test.
void EndModalWaits();

} // namespace KQTest
