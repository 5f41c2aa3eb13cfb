#include <KQParamStack.h>
#include <KQTest.h>

#include <cstring>

namespace {

using namespace Geomkit::Aos;
using Value = KQParamStackVariantType_c;

template <class T>
void ExpectRoundTrip(const T& written, int kind)
{
    SCOPED_TRACE(kind);
    KQParamStack_c stack;
    ASSERT_TRUE(stack.AddParameter(written));
    EXPECT_EQ(stack.GetNextParameterType(), kind);

    T read{};
    EXPECT_TRUE(stack.GetParameter(read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof(T)), 0);
    EXPECT_FALSE(stack.GetParameter(read));
    EXPECT_EQ(stack.GetNextParameterType(), Value::eType_None);
}

TEST(ParamStack, EveryKindComesBackAsItWasAppended)
{
    ExpectRoundTrip(true, 1);
    ExpectRoundTrip(2.5f, 2);
    ExpectRoundTrip(-7, 3);
    ExpectRoundTrip(4000000000u, 4);
    ExpectRoundTrip(Vector3{1, 2, 3}, 6);
    ExpectRoundTrip(Vector4{1, 2, 3, 4}, 7);
    ExpectRoundTrip(Point3{1, 2, 3}, 8);
    ExpectRoundTrip(Quat{1, 2, 3, 4}, 9);
    ExpectRoundTrip(Matrix3{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 10);
    ExpectRoundTrip(Matrix4{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}, 11);
}

TEST(ParamStack, ReadsFirstInFirstOutAndAnotherKindConsumesNothing)
{
    KQParamStack_c stack;
    stack.AddParameter(7);
    stack.AddParameter(2.5f);

    unsigned int wrongKind = 1;
    EXPECT_FALSE(stack.GetParameter(wrongKind));
    EXPECT_EQ(wrongKind, 1u);
    EXPECT_EQ(stack.GetNumParameters(), 2u);

    int first = 0;
    EXPECT_TRUE(stack.GetParameter(first));
    stack.AddParameter(true);
    Value second;
    EXPECT_TRUE(stack.GetVariantParameter(second));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second.GetFloat(), 2.5f);
    EXPECT_EQ(stack.GetNumParameters(), 1u);

    stack.Clear();
    EXPECT_FALSE(stack.GetVariantParameter(second));
    stack.AddParameter(8);
    EXPECT_TRUE(stack.GetParameter(first));
    EXPECT_EQ(first, 8);
}

TEST(ParamStack, TextsAreOwnedUtf8AndSurviveLaterAppends)
{
    const KQstr accented = QString("caf\u00e9");
    char buffer[] = "short-lived";
    KQParamStack_c stack;
    stack.AddParameter(buffer);
    buffer[0] = '\0';
    for (const KQstr& text : {accented, accented, KQstr()})
        stack.AddParameter(text);
    stack.AddParameter("");

    const char* first = nullptr;
    const char* bytes = nullptr;
    KQstr text;
    EXPECT_TRUE(stack.GetParameter(first) && stack.GetParameter(bytes) && stack.GetParameter(text));
    EXPECT_STREQ(bytes, "caf\xc3\xa9");
    EXPECT_EQ(text, accented);
    EXPECT_TRUE(stack.GetParameter(bytes));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_TRUE(stack.GetParameter(bytes));
    EXPECT_STREQ(bytes, "");

    for (int i = 0; i < 100; ++i)
        stack.AddParameter(i);
    EXPECT_STREQ(first, "short-lived");
}

TEST(ParamStack, ACopyKeepsTheReadIndexAndOutlivesTheOriginal)
{
    KQParamStack_c copy;
    KQstr text;
    {
        KQParamStack_c original;
        original.AddParameter("read");
        original.AddParameter("unread");
        original.GetParameter(text);
        copy = original;
        original.GetParameter(text);
    }
    EXPECT_EQ(copy.GetNumParameters(), 1u);
    EXPECT_TRUE(copy.GetParameter(text));
    EXPECT_EQ(text, "unread");
}

TEST(ParamStack, ACallbackIsCalledWithAStackFromTheFactory)
{
    int received = 0;
    KQParamStack_c stack;
    stack.AddParameterVariant(
        {[](KQParamStackBase_c& arguments, void* user) { arguments.GetParameter(*static_cast<int*>(user)); },
         &received});

    Value::Callback callback = nullptr;
    void* user = nullptr;
    ASSERT_TRUE(stack.GetParameter(callback, user));
    KQParamStackBase_c* arguments = stack.GetFactory()->GetCallbackStack(user);
    arguments->AddParameter(42);
    callback(*arguments, user);
    stack.GetFactory()->ReleaseStack(arguments);
    EXPECT_EQ(received, 42);
}

} // namespace
