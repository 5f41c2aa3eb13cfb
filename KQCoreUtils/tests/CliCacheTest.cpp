/*
 * Checks how the command line cache splits, finds and keeps program arguments. The cache is a
 * single instance: Fill creates it if needed and loads it, the tests query it, and the fixture's
 * destructor removes it so that the next test starts with none.
 */
#include <KQCliCache.h>
#include <KQTest.h>

#include <QCoreApplication>

namespace {

class CliCache : public testing::Test
{
protected:
    ~CliCache() override { KQCliCache_c::DestroyInstance(); }

    // The argument array dies when this function returns, so the cache must hold copies of the
    // words.
    static KQCliCache_c& Fill(const QByteArrayList& words)
    {
        KQTest::Arguments_c arguments(words);
        EXPECT_TRUE(KQCliCache_c::CreateInstance()->InitInstance(arguments.count, arguments.Values()));
        return *KQCliCache_c::GetInstance();
    }
};

TEST_F(CliCache, FindsArgumentsByNameAndByPosition)
{
    EXPECT_EQ(KQCliCache_c::GetInstance(), nullptr);
    const KQCliCache_c& cache = Fill({"prog", "a=1", "A=2", "b", "k=x=y", "e=", "=z", "file=Größe.txt"});

    // Names ignore case and the first match wins, so "A" finds "a=1" and not "A=2". Only the first
    // "=" splits: "k=x=y" gives "x=y". A bare word is its own value.
    const std::pair<const char*, QString> values[] = {
        {"a", "1"}, {"A", "1"}, {"B", "b"}, {"k", "x=y"}, {"e", ""}, {"", "z"}, {"file", "Größe.txt"}};
    for (const auto& [name, value] : values) {
        EXPECT_TRUE(cache.HasArgument(name)) << name;
        EXPECT_EQ(cache.GetArgument(name), value) << name;
    }
    EXPECT_FALSE(cache.HasArgument("prog"));
    EXPECT_EQ(cache.GetArgumentAppPath(), "prog");
    EXPECT_EQ(cache.GetArgument(0), "prog");
    EXPECT_EQ(cache.GetArgument(2), "A=2");
    // Eight words fill positions 0 to 7.
    EXPECT_EQ(cache.GetArgument(8), cache.GetArgumentNotFound());
}

TEST_F(CliCache, OnlyTheValueTrueSwitchesAnArgumentOn)
{
    const KQCliCache_c& cache = Fill({"prog", "on=true", "upper=TRUE", "bare"});

    EXPECT_TRUE(cache.IsArgument("ON"));
    for (const char* name : {"upper", "bare", "absent"})
        EXPECT_FALSE(cache.IsArgument(name)) << name;
}

TEST_F(CliCache, FillingAgainReplacesTheArgumentsAndExtendsTheText)
{
    Fill({"prog", "a=1", "b"});
    const KQCliCache_c& cache = Fill({"prog", "c=2"});

    EXPECT_FALSE(cache.HasArgument("a"));
    EXPECT_EQ(cache.GetArgument(1), "c=2");
    // The text gathers name=value words across both fills; the program path and the bare "b" are
    // left out.
    EXPECT_EQ(cache.GetCmdLine(), "a=1 c=2 ");
}

TEST_F(CliCache, TakesAMissingProgramPathFromTheApplication)
{
    KQTest::Arguments_c arguments;
    const QCoreApplication app(arguments.count, arguments.Values());

    EXPECT_EQ(Fill({}).GetArgumentAppPath(), app.applicationFilePath());
    // A first word containing "=" counts as an argument, not as the program path.
    EXPECT_EQ(Fill({"a=1"}).GetArgumentAppPath(), app.applicationFilePath());
    EXPECT_EQ(Fill({"prog"}).GetArgumentAppPath(), "prog");
}

TEST_F(CliCache, PassesOverNullPointers)
{
    KQCliCache_c& cache = *KQCliCache_c::CreateInstance();
    char last[] = "a=1";
    char* words[] = {nullptr, nullptr, last};

    EXPECT_TRUE(cache.InitInstance(3, nullptr));
    // Null entries are skipped but keep their positions, so "a=1" stays at 2.
    EXPECT_TRUE(cache.InitInstance(3, words));

    EXPECT_FALSE(cache.HasArgument(""));
    EXPECT_EQ(cache.GetArgument("a"), "1");
    EXPECT_EQ(cache.GetArgument(2), "a=1");
}

} // namespace
