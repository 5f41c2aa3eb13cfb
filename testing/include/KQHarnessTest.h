#pragma once

#include "KQTest.h"

#include <KQAppHarness.h>

namespace KQTest {

/// A fixture with a running application called "Test". Its log goes to a file, and its error dialog is off.
class HarnessTest_c : public testing::Test, private KQErrMgrClientCallBack_c
{
protected:
    HarnessTest_c();
    ~HarnessTest_c() override;

    static KQAppHarness_c& Harness() { return KQAppHarness_c::GetRefInstance(); }
    /// The log file so far.
    static QString Log() { return ReadFile("Test.htm"); }

    /// What an error held when its outcome was processed, which may have deleted it since.
    struct Error_t
    {
        KQstr name;
        KQstr site;
        KQstr userDetails;
        KQstr debugDetails;
    };

    /// The newest error at each processing of an outcome so far. A caught exception is processed twice.
    std::vector<Error_t> errors;
    /// The last of them; all empty if there is none.
    Error_t LastError() const { return errors.empty() ? Error_t() : errors.back(); }

private:
    bool OnError() override;
};

} // namespace KQTest
