#include <KQGUITest.h>

namespace {

using MainWindow = KQTest::GUITest_c;

TEST_F(MainWindow, StartsWithTheApplicationsName)
{
    EXPECT_EQ(MainWin().windowTitle(), "Test");
    EXPECT_EQ(KQTest::ShownEntries(MainWin()), "");
}

} // namespace
