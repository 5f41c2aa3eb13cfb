#include "KQTest.h"

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const KQTest::Sandbox_c sandbox;
    return RUN_ALL_TESTS();
}
