/*
 * Follows singletons through creation, refusal, destruction and leaking. A small local class needs
 * no application and shows the plain life cycle, while KQCoreUtils_c shows what changes when one
 * is required. The checker's list of class names reveals what is still alive, and the leak tests
 * run in child processes because the report comes at exit.
 */
#include <KQApp.h>
#include <KQCoreUtils.h>
#include <KQHarnessTest.h>

#include <cstdlib>

namespace {

using KQTest::HasText;

class Cache_c : public QObject, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(Cache_c)

    Cache_c() = default;
    // The instance must stay reachable until its destructor has run, so the pointer may be cleared
    // only afterwards.
    ~Cache_c() override { EXPECT_EQ(GetInstance(), this); }
};

KQ_DEFINE_CLASS_IDENTITY(Cache_c)
KQ_DEFINE_SINGLETON(Cache_c, eSingleton_NeedsNoApp)

TEST(Singleton, IsRegisteredOnceAndCanBeCreatedAgain)
{
    EXPECT_FALSE(Cache_c::DestroyInstance());
    // The second round proves that destruction leaves nothing behind that blocks a new instance.
    for (int life = 0; life < 2; ++life) {
        Cache_c* cache = Cache_c::CreateInstance();
        EXPECT_EQ(Cache_c::CreateInstance(), cache);
        EXPECT_EQ(KQSingletonChecker_c::GetClassNames().count("Cache_c"), 1);
        // Called through the second base, whose address may differ from that of the object; the id
        // must still contain the latter.
        EXPECT_EQ(static_cast<KQBase_c*>(cache)->GetInstanceClassId(),
                  "Cache_c" + QString::number(reinterpret_cast<quintptr>(cache)));

        EXPECT_TRUE(Cache_c::DestroyInstance());
        EXPECT_FALSE(Cache_c::InstanceExists());
        EXPECT_FALSE(KQSingletonChecker_c::GetClassNames().contains("Cache_c"));
    }
}

TEST(Singleton, OneThatNeedsTheApplicationIsRefusedWithoutIt)
{
    EXPECT_THROW(g_CreateKQCoreUtils(), KQErrCmn_SingCreationNoApp_c);
    // The error stays available from the manager after the exception has been caught.
    const KQErrBase_c& error = *KQErrMgr_c::GetCurrErr();
    EXPECT_EQ(error.GetSiteClass() + "::" + error.GetSiteFn(), "KQCoreUtils_c::CreateInstance");
    EXPECT_EQ(error.GetSiteFile(), "KQCoreUtils");
    EXPECT_EQ(error.GetDebugDetails(), "\nName: 'KQCoreUtils_c'");

    g_GetAppHarness()->CreateApplication();
    ASSERT_NE(g_CreateKQCoreUtils(), nullptr);
    // The singleton outlives the application. Destroying it is then refused without losing it, so
    // the same call succeeds once there is an application again.
    g_GetAppHarness()->RemoveApplication(true);
    EXPECT_THROW(g_DestroyKQCoreUtils(), KQErrCmn_SingDestructionNoApp_c);

    g_GetAppHarness()->CreateApplication();
    EXPECT_TRUE(g_DestroyKQCoreUtils());
    g_DestroyAppHarness();
    // With the harness destroyed, creation returns null instead of throwing as it did at the
    // start.
    EXPECT_EQ(g_CreateKQCoreUtils(), nullptr);
    EXPECT_THROW(g_GetKQCoreUtils(), KQErrCmn_SingNoInstance_c);
}

TEST(Singleton, OneThatTheApplicationDeletesLeavesNoDanglingInstance)
{
    g_CreateAppHarness()->Init("Test", "1", "1");
    // Registration leaves the deletion to the application, which goes down with the harness.
    g_GetApp()->RegisterComponent(*g_CreateKQCoreUtils());

    g_DestroyAppHarness();

    EXPECT_FALSE(KQCoreUtils_c::InstanceExists());
    EXPECT_THAT(KQSingletonChecker_c::GetClassNames(), testing::IsEmpty());
}

// Runs in the child process and never destroys Cache_c. std::exit still runs static destructors
// and exit handlers, which a quicker way out would skip.
void ExitWithALeak(bool raise, bool harnessGone)
{
    KQSingletonChecker_c::SetThrowExceptionOnCheckerFail(raise);
    Cache_c::CreateInstance();
    g_CreateAppHarness()->CreateLogger()->Init("Test", "1", "1", "exit.htm", true);
    if (harnessGone)
        g_DestroyAppHarness();
    std::exit(0);
}

TEST(SingletonDeathTest, LeakIsReportedAndTheProcessExitsNormally)
{
    EXPECT_EXIT(ExitWithALeak(false, false), testing::ExitedWithCode(0), "");
    EXPECT_THAT(KQTest::ReadFile("exit.htm"),
                HasText("red>KQSingletonChecker_c singleton not destroyed: 'Cache_c'"));

    EXPECT_EXIT(ExitWithALeak(true, false), testing::ExitedWithCode(0), "");
    EXPECT_THAT(
        KQTest::ReadFile("exit.htm"),
        HasText("Raised error. Internal error. KQSingletonChecker_c singleton not destroyed: 'Cache_c'"));

    // The harness is gone before the leak is found, so only the exit code is checked.
    EXPECT_EXIT(ExitWithALeak(true, true), testing::ExitedWithCode(0), "");
}

} // namespace
