/*
 * Runs all tests within one outer sandbox, adding another around each test.
 */
#include "KQEachTest.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const KQTest::Sandbox_c sandbox;
    testing::UnitTest::GetInstance()->listeners().Append(new KQTest::EachTest_c);
    return RUN_ALL_TESTS();
}
