/*
 * Checks the path, permission and environment helpers of KQFile_c against tables of inputs and
 * against real files, folders, FIFOs and a device. The two path conversions share a row type and a
 * runner that checks the return value and the output together. Tests that touch the disk use
 * relative names, so they act in the current directory. The tests of the reference list each run
 * in a process of their own, because that list is filled once per process and the helper behind
 * them sets variables that it does not put back.
 */
#include <KQFile.h>
#include <KQTest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

/// An empty result stands for a refusal.
struct Conversion_t
{
    const char* path;
    const char* base;
    const char* result;
};

// The output starts as "stale", so a refusal passes only if the converter clears the output;
// returning false and leaving the old text fails the second check.
void ExpectConversions(bool (*convert)(const KQstr&, const KQstr&, KQstr&),
                       std::initializer_list<Conversion_t> cases)
{
    for (const auto& [path, base, expected] : cases) {
        SCOPED_TRACE(testing::Message() << path << " against " << base);
        KQstr result = "stale";
        // The first character of an empty literal is its terminator, so {"C:/a", "D:/b", ""}
        // demands false, while {"/", "/a/b", "./../.."} demands true.
        EXPECT_EQ(convert(path, base, result), *expected != '\0');
        EXPECT_EQ(result, expected);
    }
}

// Only the forward slash separates: "a\\c.txt" is one file name. The directory part keeps its
// trailing slash, and joining adds a slash only where none stands, so "a/b/" and "c.txt" fit
// together again.
TEST(File, JoinsAndSplitsAtTheSlash)
{
    EXPECT_EQ(KQFile_c::CreateFilePathName("", "b"), "b");
    EXPECT_EQ(KQFile_c::CreateFilePathName("a", "b"), "a/b");
    EXPECT_EQ(KQFile_c::CreateFilePathName("a/", "b"), "a/b");
    EXPECT_EQ(KQFile_c::ExtractDirectoryPath("a/b/c.txt"), "a/b/");
    EXPECT_EQ(KQFile_c::ExtractDirectoryPath("c.txt"), "");
    EXPECT_EQ(KQFile_c::ExtractFile("a/b/c.txt"), "c.txt");
    EXPECT_EQ(KQFile_c::ExtractFile("a\\c.txt"), "a\\c.txt");
}

TEST(File, ExpandsTheLastReference)
{
    const KQTest::KeptEnvironment_c kept{"KQ_A", "KQ_B", "KQ_EMPTY"};
    qputenv("KQ_A", "C:\\Users\\x");
    qputenv("KQ_B", "Größe");
    qputenv("KQ_EMPTY", "");
    // One call expands one reference, the last, and turns backslashes into slashes even when it
    // expands nothing. The bool is false where that reference names an unset or empty variable;
    // text without a complete reference, such as "100%\\$(open", still counts as success.
    const std::tuple<KQstr, bool, QString> cases[] = {
        {"$(KQ_A)\\data", true, "C:/Users/x/data"},       {"$(KQ_A)/$(KQ_B)", true, "$(KQ_A)/Größe"},
        {"%KQ_A%/%KQ_B%/c", true, "%KQ_A%/Größe/c"},      {"$(KQ_B)/%KQ_A%", true, "Größe/%KQ_A%"},
        {"$(KQ_B)/dir(1)", true, "Größe/dir(1)"},         {"100%\\$(open", true, "100%/$(open"},
        {"$(KQ_UNSET)\\data", false, "$(KQ_UNSET)/data"}, {"%KQ_EMPTY%", false, "%KQ_EMPTY%"}};

    // The binding copies each row, because the call rewrites path in place and the table is const.
    for (auto [path, expanded, result] : cases) {
        EXPECT_EQ(KQFile_c::GetPathFromEnvVar(path), expanded) << qPrintable(result);
        EXPECT_EQ(path, result);
    }
}

TEST(File, MakesAPathRelative)
{
    // Paths without a drive are compared with case: "/home/U/x" and "/home/u/x" share only
    // "/home", hence two steps up and then "U/x". Drive paths are compared without case and come
    // out in lower case, "./../img/a". "C:ork/a" has no slash after its colon, so it passes
    // unchanged as a relative path, and "c:x/y" is refused as a base.
    ExpectConversions(KQFile_c::CreateRelDirPath, {{"/home/u/A", "/home/u", "./A"},
                                                   {"/home/u", "/home/u/", "./"},
                                                   {"/home/U/x", "/home/u/x", "./../../U/x"},
                                                   {"/a/./b/../c:d", "/a//e/..", "./c:d"},
                                                   {"/", "/a/b", "./../.."},
                                                   {"C:/Data/Img/a", "C:/Data/Doc", "./../img/a"},
                                                   {"c:/Data/Img", "C:/data", "./img"},
                                                   {"C:/", "c:/", "./"},
                                                   {"C:/x/y", "C:/a/../b", "./../x/y"},
                                                   {"C:ork/a", "c:/work/other", "C:ork/a"},
                                                   {"c:/a", "c:x/y", ""},
                                                   {"C:/a", "D:/b", ""},
                                                   {"C:/a", "/b", ""},
                                                   {"/a", "C:/b", ""},
                                                   {"rel/../x", "/b", "rel/../x"},
                                                   {"", "/b", ""}});

    KQstr path = QDir::currentPath() + "/Sub";
    // An empty base stands for the current directory. Input and output are the same string here,
    // so the converter must not clear its output before it has read the path.
    EXPECT_TRUE(KQFile_c::CreateRelDirPath(path, "", path));
    EXPECT_EQ(path, "./Sub");
}

TEST(File, MakesAPathAbsolute)
{
    // Steps above the root stop there: "../../../x" against "/a" gives "/x". An absolute path
    // passes as it stands, even with ".." inside. The base need not exist but must be absolute,
    // and an empty one is refused, unlike in CreateRelDirPath.
    ExpectConversions(KQFile_c::CreateAbsDirPath, {{"./../A", "/no/such/place", "/no/such/A"},
                                                   {"a", "/", "/a"},
                                                   {"../img", "C:/Data", "C:/img"},
                                                   {"../../../x", "/a", "/x"},
                                                   {"../../..", "C:/a", "C:/"},
                                                   {"/x/../y", "/base", "/x/../y"},
                                                   {"D:/x", "/base", "D:/x"},
                                                   {"a", "relative", ""},
                                                   {"a", "", ""},
                                                   {"", "/base", ""}});
}

TEST(File, TheWriteProbeCreatesButNeverTruncates)
{
    KQTest::WriteFile("kept", "content");

    EXPECT_FALSE(KQFile_c::IsFileReadOnly("kept"));
    // Nothing has this name yet, so the probe leaves a file behind, which the last check confirms.
    // "missing/file" has no folder to be created in and therefore counts as read-only.
    EXPECT_FALSE(KQFile_c::IsFileReadOnly("new"));
    EXPECT_TRUE(KQFile_c::IsFileReadOnly("missing/file"));

    EXPECT_EQ(KQTest::ReadFile("kept"), "content");
    EXPECT_TRUE(QFile::exists("new"));
}

TEST(File, SaysWhyAPathIsNotAReadableRegularFile)
{
    constexpr qint64 limit = 1024 * 1024;
    KQTest::WriteFile("text", "content");
    KQTest::WriteFile("huge", "");
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(QFile::resize("huge", limit + 1)); // sparse, so it takes no room
    ASSERT_TRUE(QDir().mkdir("folder"));
    // An ordinary blocking open of this FIFO for reading would wait for a writer that never comes,
    // so a wrong order of checks shows as a hang.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Making a character device needs the CAP_MKNOD capability; without it the test stops here.
    ASSERT_EQ(::mknod("device", S_IFCHR | 0600, ::makedev(1, 3)), 0) << "a private null device";
    // The link is judged by what it points to, so it gets the same reason as the FIFO itself.
    ASSERT_TRUE(QFile::link("fifo", "link to fifo"));

    // Two texts share eRefusal_Missing: "text/file" fails with "Not a directory" because a file
    // stands where a folder is needed, but the wanted path is just as absent.
    const struct
    {
        const char* path;
        const char* reason;
        KQFile_c::Refusal_e refusal;
    } cases[] = {{"text", "", KQFile_c::eRefusal_None},
                 {"missing", "No such file or directory", KQFile_c::eRefusal_Missing},
                 {"missing/file", "No such file or directory", KQFile_c::eRefusal_Missing},
                 {"text/file", "Not a directory", KQFile_c::eRefusal_Missing},
                 {"folder", "Is a directory", KQFile_c::eRefusal_NotRegular},
                 {"fifo", "Not a regular file", KQFile_c::eRefusal_NotRegular},
                 {"link to fifo", "Not a regular file", KQFile_c::eRefusal_NotRegular},
                 {"device", "Not a regular file", KQFile_c::eRefusal_NotRegular},
                 {"huge", "Larger than 1 MiB", KQFile_c::eRefusal_TooLarge}};
    for (const auto& [path, reason, refusal] : cases) {
        SCOPED_TRACE(path);
        // No row expects this starting value, so a call that forgets to set the refusal fails even
        // for the readable file.
        KQFile_c::Refusal_e found = KQFile_c::eRefusal_Unreadable;
        EXPECT_EQ(KQFile_c::WhyNotReadableFile(path, limit, &found), reason);
        EXPECT_EQ(found, refusal);
    }
    EXPECT_EQ(KQFile_c::WhyNotReadableFile("huge"), "") << "no bound by default";
}

TEST(File, SaysThatAFileWithoutReadPermissionCannotBeRead)
{
    KQTest::WriteFile("secret", "content");
    ASSERT_TRUE(QFile::setPermissions("secret", {}));
    // Root passes over the permission bits, so the refusal can only be seen as an ordinary user.
    KQTest::AsOrdinaryUser([] {
        KQFile_c::Refusal_e refusal = KQFile_c::eRefusal_None;
        EXPECT_EQ(KQFile_c::WhyNotReadableFile("secret", 1024, &refusal), "Permission denied");
        EXPECT_EQ(refusal, KQFile_c::eRefusal_Unreadable);
    });
    // For root the file reads as "content" and both sides are false; for another user nothing is
    // read and both are true.
    EXPECT_EQ(KQTest::ReadFile("secret").isEmpty(), ::geteuid() != 0) << "root alone reads it here";
}

TEST(File, TheWriteProbeAnswersAtOnceForAFifoOrADevice)
{
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    ASSERT_EQ(::mknod("device", S_IFCHR | 0600, ::makedev(1, 3)), 0) << "a private null device";
    ASSERT_TRUE(QDir().mkdir("folder"));
    // A folder cannot be opened for writing; the others can, though a pipe only once a reader comes.
    const std::map<QString, bool> expected = {{"pipe", false}, {"device", false}, {"folder", true}};

    std::atomic<bool> answered = false;
    // A plain map is enough: the probe thread alone writes it, and it is read only after join. The
    // flag is polled while the thread runs, so it must be atomic.
    std::map<QString, bool> readOnly;
    std::thread probe([&] {
        for (const auto& entry : expected)
            readOnly[entry.first] = KQFile_c::IsFileReadOnly(entry.first);
        answered = true;
    });
    const bool inTime = KQTest::WaitFor([&] { return answered.load(); });
    // A probe that waits for a reader of the pipe is let go, so that the test can end.
    if (!inTime)
        ::close(::open("pipe", O_RDONLY | O_NONBLOCK));
    probe.join();

    // Checked only after join: leaving the test while the thread is still joinable would end the
    // program through std::terminate.
    EXPECT_TRUE(inTime);
    EXPECT_EQ(readOnly, expected);

    ASSERT_EQ(::mkfifo("read-only pipe", 0400), 0);
    KQTest::AsOrdinaryUser([] { EXPECT_TRUE(KQFile_c::IsFileReadOnly("read-only pipe")); });
}

TEST(File, AddsWholeEnvironmentValuesToAMap)
{
    const KQTest::KeptEnvironment_c kept{"KQ_A", "KQ_B"};
    qputenv("KQ_A", "a=ö\\c");
    qputenv("KQ_B", "from the environment");
    // An entry that the caller already has wins over the environment. KQ_A shows that only the
    // first "=" of "KQ_A=a=ö\\c" separates name from value.
    std::map<KQstr, KQstr> variables = {{"KQ_B", "from the caller"}};

    EXPECT_TRUE(KQFile_c::GetAllEnvironmentalVariables(variables));

    EXPECT_EQ(variables["KQ_A"], QString("a=ö/c"));
    EXPECT_EQ(variables["KQ_B"], "from the caller");
}

// Sets a directory that exists, an empty value and a network path, then returns only the
// references to these, since the environment holds others that vary by machine.
QStringList OwnReferences(bool existingDirsOnly, bool withNetworkPaths)
{
    qputenv("KQ_DIR", "/");
    qputenv("KQ_EMPTY", "");
    qputenv("KQ_NET", "\\\\server\\share");
    QStringList references;
    EXPECT_TRUE(KQFile_c::GetAllPaths(references, existingDirsOnly, withNetworkPaths));
    return references.filter("KQ_");
}

// The first call of a process fills the list, so each of these makes it in a process of its own.

TEST(File, ListsReferencesToDirectoriesOnce)
{
    KQTest::InOwnProcess([] {
        const QStringList expected = {"%KQ_DIR%", "$(KQ_DIR)"};
        EXPECT_EQ(OwnReferences(true, true), expected);
        // This call asks for more but still gets the list of the first call, where KQ_EMPTY and
        // KQ_NET fell out for not being existing directories.
        EXPECT_EQ(OwnReferences(false, true), expected);
    });
}

TEST(File, ListsReferencesWithoutNetworkPaths)
{
    KQTest::InOwnProcess([] {
        EXPECT_EQ(OwnReferences(false, false),
                  (QStringList{"%KQ_DIR%", "$(KQ_DIR)", "%KQ_EMPTY%", "$(KQ_EMPTY)"}));
    });
}

} // namespace
