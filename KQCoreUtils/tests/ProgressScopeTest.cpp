/*
 * Drives progress scopes against an output that records what it is told, and compares the whole
 * sequence of messages. Scopes nest as levels that share the output set through one of them, so a
 * step set by one scope can be read through another. When a level ends, the first message of the
 * level beneath returns, and the end of the outermost sends an empty one.
 */
#include <KQProgressManager.h>
#include <KQTest.h>

namespace {

struct Output_c : KQProgressOutputIFace_c
{
    void SetMessage(const KQstr& message) override { messages.append(message); }
    // Stored in a field of the base, from which the step test gets its 10 back.
    void SetCurrentStep(unsigned int step) override { m_nCurrentStep = step; }
    void SetEnabled(bool) override {}
    bool GetEnabled() const override { return true; }
    void SetBusyState(bool) override {}

    QStringList messages;
};

TEST(ProgressScope, TheFirstMessageOfALevelComesBack)
{
    Output_c output;
    {
        KQProgressManager_c outer;
        outer.SetOutputIFace(&output);
        outer.SetMessage("first");
        outer.SetMessage("second");
        {
            // Sets no message, so this level and the temporary inside it together bring back
            // "first" only once.
            const KQProgressManager_c silent;
            KQProgressManager_c().SetMessage("inner");
        }
        KQProgressManager_c().SetMessage("inner again");
    }
    EXPECT_EQ(output.messages,
              (QStringList{"first", "second", "inner", "first", "inner again", "first", ""}));
}

TEST(ProgressScope, WhicheverScopeEndsClosesTheInnermostLevel)
{
    Output_c output;
    auto outer = std::make_unique<KQProgressManager_c>();
    outer->SetOutputIFace(&output);
    outer->SetMessage("outer");
    auto inner = std::make_unique<KQProgressManager_c>();
    inner->SetMessage("inner");

    // The outer object goes first, yet "outer" is what returns, as if the inner level had ended.
    outer.reset();
    inner.reset();

    EXPECT_EQ(output.messages, (QStringList{"outer", "inner", "outer", ""}));
}

TEST(ProgressScope, TheStepsLiveInTheOutput)
{
    Output_c output;
    KQProgressManager_c scope, other;
    const auto report = [&] {
        scope.SetMessage("working");
        scope.SetTotalSteps(50);
        scope.SetStepSize(5);
        scope.SetCurrentStep(10);
        return std::tuple(other.GetTotalSteps(), other.GetStepSize(), other.GetCurrentStep());
    };

    scope.SetOutputIFace(&output);
    EXPECT_EQ(report(), std::tuple(50u, 5u, 10u));
    // Without an output the values have nowhere to live, so the same calls now read back zeros.
    scope.SetOutputIFace(nullptr);
    EXPECT_EQ(report(), std::tuple(0u, 0u, 0u));
}

TEST(ProgressScope, AnOutputDestroyedWhileSetIsWithdrawn)
{
    KQProgressManager_c scope;
    {
        Output_c output;
        scope.SetOutputIFace(&output);
        scope.SetTotalSteps(50);
    }
    scope.SetMessage("nowhere");
    EXPECT_EQ(scope.GetTotalSteps(), 0u);
}

} // namespace
