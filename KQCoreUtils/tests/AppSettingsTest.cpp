/*
 * Checks KQAppSettings_c against the store file on disk: a test seeds, damages or blocks the file,
 * uses a settings object in an inner scope, and looks at the file, and in some tests the log, once
 * the scope has closed the object. Settings_c and Store() name the same organisation and
 * application, so both reach one file. The expected prefix lists and key lists hold only if a test
 * starts with an empty store. Later tests make saving or reading fail and require that the earlier
 * file survives and that the trouble is logged once.
 */
#include <KQAppSettings.h>
#include <KQErrFamilies.h>
#include <KQHarnessTest.h>
#include <KQOwnDisk.h>

#include <QSettings>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>
#include <random>

namespace {

/// The store as another program sees it.
QSettings Store()
{
    // The object is built in place at the caller, since QSettings cannot be copied. Used as a
    // temporary it dies at the end of the statement and saves there, so a value seeded this way is
    // stored before the next line runs.
    return QSettings("Org", "Tool");
}

/// Puts the store on @p disk, and names its file.
QString StoreOn(const KQTest::OwnDisk_c& disk)
{
    // The path holds for the whole process but only for QSettings objects built afterwards, so it
    // must be set before Store() is called and before a test opens its settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, disk.Path());
    return Store().fileName();
}

// A file that cannot be opened gives the same empty array as an empty file. The file size limit
// test relies on that while no round has saved a store yet.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

/// What a path is: its kind, the kind of what it leads to, and the content of a regular file.
QString Describe(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The struct keyword is needed here, because stat is also the name of the function called
    // below.
    struct stat link
    {
    };
    struct stat target
    {
    };
    // lstat looks at the path itself and stat at what it leads to, so a link whose target is gone
    // counts as missing too.
    if (lstat(name.constData(), &link) != 0 || stat(name.constData(), &target) != 0)
        return "missing";
    // The modes are octal and carry kind and permissions together: a character device made with
    // 0600 shows as 20600. The device number tells two devices of equal mode apart.
    return QString("%1 %2 %3 %4 ")
               .arg(link.st_mode, 0, 8)
               .arg(target.st_mode, 0, 8)
               .arg(target.st_rdev)
               .arg(target.st_size)
           + QString::fromLatin1(Bytes(path).toHex());
}

QStringList StoredPrefixes(const QString& version)
{
    // A missing key and an empty list both come out as an empty list, and a single stored text as
    // a list of one.
    return Store().value(version + "/Private/Keys").toStringList();
}

// Settings whose question for the version to import from is answered by the test: choose gives the
// answer, and offered keeps the list that came with the question.
class Settings_c : public KQAppSettings_c
{
public:
    // The running version is 2.0 unless a test says otherwise, and 1.0 and 1.5 are the older ones
    // that may be imported from.
    bool Open(const KQstr& version = "2.0") { return Init("Tool", version, "Org", {"1.0", "1.5"}); }
    using KQAppSettings_c::Destroy;

    // An empty answer picks no version, so the settings start from defaults.
    std::function<KQstr()> choose = [] { return KQstr(); };
    // Unset means that the question was never asked, which an empty list could not express.
    std::optional<QStringList> offered;

private:
    KQstr GetInputVersion(const QStringList& versions) override
    {
        // Recorded before choose runs, so the list is kept even when choose throws.
        offered = versions;
        return choose();
    }
};

TEST(AppSettings, ReadsTheRunningVersionWithoutAsking)
{
    // Version 1.0 could be imported from, so only the presence of 2.0 keeps the question from
    // being asked.
    Store().setValue("1.0/k", "old");
    Store().setValue("2.0/k", "new");
    Settings_c settings;

    ASSERT_TRUE(settings.Open());

    EXPECT_FALSE(settings.offered);
    EXPECT_FALSE(settings.GetIsDefault());
    EXPECT_EQ(settings.ReadEntry("k", {}), "new");
}

TEST(AppSettings, ImportsFromTheChosenVersionAndWritesToTheRunningOne)
{
    // 0.9 is not among the versions given to Init, so it must be absent from the offered list
    // although it holds data.
    Store().setValue("0.9/k", "incompatible");
    Store().setValue("1.0/A/k", "old");
    Store().setValue("1.0/Private/Keys", QStringList{"A/"});
    {
        Settings_c settings;
        settings.choose = [] { return "1.0"; };
        ASSERT_TRUE(settings.Open());
        EXPECT_EQ(settings.offered, QStringList{"1.0"});
        EXPECT_EQ(settings.GetInputGroupName(), "1.0");
        EXPECT_FALSE(settings.GetIsDefault());

        settings.SetOutputKey("Window");
        // Setting the same prefix again must not list it twice, which the check of the stored
        // prefixes below shows.
        settings.SetOutputKey("Window");
        settings.WriteEntry("k", "new");
        // Reads go to the imported version and writes to the running one. So k is found as 1.0/A/k
        // through the imported prefix, while "new" lands in 2.0/Window/k and is not seen in this
        // run.
        EXPECT_EQ(settings.ReadEntry("k", {}), "old");
        EXPECT_TRUE(settings.GetInputHasKey("A/k"));
        // GetInputHasKey takes the key as it stands and tries no prefix, unlike ReadEntry, which
        // has just found the same k.
        EXPECT_FALSE(settings.GetInputHasKey("k"));
    }
    EXPECT_EQ(Store().value("2.0/Window/k"), "new");
    // The running version takes over the imported prefixes and adds its own after them, while the
    // list of 1.0 stays as it was.
    EXPECT_EQ(StoredPrefixes("2.0"), (QStringList{"A/", "Window/"}));
    EXPECT_EQ(StoredPrefixes("1.0"), QStringList{"A/"});
}

TEST(AppSettings, StartsFromDefaultsWhenNoVersionIsChosen)
{
    Store().setValue("1.0/k", "old");
    Settings_c settings;

    ASSERT_TRUE(settings.Open());

    EXPECT_TRUE(settings.GetIsDefault());
    // Without a choice the input falls back to the group of the running version, so 1.0/k is not
    // read and the default 7 comes back.
    EXPECT_EQ(settings.GetInputGroupName(), "2.0");
    EXPECT_EQ(settings.ReadEntry("k", 7), 7);
}

TEST(AppSettings, NormalisesThePrefix)
{
    KQAppSettings_c settings;
    // No Init is needed here, since the prefix is put in shape without a store.
    for (const char* prefix : {"a", "/a", "a/", "/a/"}) {
        settings.SetOutputKey(prefix);
        EXPECT_EQ(settings.GetOutputKey(), "a/") << prefix;
    }
    // An empty prefix becomes a lone slash, not an empty text.
    settings.SetOutputKey("");
    EXPECT_EQ(settings.GetOutputKey(), "/");
}

TEST(AppSettings, ReadsTryThePlainKeyAndThenEachPrefix)
{
    // The prefix list is given here as one text in which ^e ends each prefix, so it stands for A/
    // and B/. Other tests store it as a string list, and both forms must be understood.
    const QVariantMap values = {{"Private/Keys", "A/^eB/^e"},
                                {"plain", 1},
                                {"A/plain", 2},
                                {"A/both", 3},
                                {"B/both", 4},
                                {"B/last", 5},
                                {"blank", ""},
                                {"B/blank", "text"},
                                {"empty", ""},
                                {"word", "x"},
                                {"A/word", 6},
                                {"A/prefixedWord", "x"}};
    for (const auto& [key, value] : values.asKeyValueRange())
        Store().setValue("2.0/" + key, value);
    Settings_c settings;
    ASSERT_TRUE(settings.Open());
    bool found = false;

    // The first key that exists decides. "plain" gives 1 and not the 2 under A/, and "both" gives
    // 3 because A/ comes before B/. "word" exists without a prefix but is no number, so the
    // default is returned and the 6 under A/ is not tried.
    const std::pair<const char*, int> numbers[] = {{"plain", 1}, {"both", 3},          {"last", 5},
                                                   {"word", -1}, {"prefixedWord", -1}, {"absent", -1}};
    for (const auto& [key, number] : numbers) {
        EXPECT_EQ(settings.ReadNumEntry(key, -1, found), number) << key;
        // No stored number is -1, so that default also marks the keys for which found must be
        // false.
        EXPECT_EQ(found, number != -1) << key;
    }

    // With a found flag an empty text counts as absent, so the search goes on to B/blank. "empty"
    // has no other entry and ends at the default.
    EXPECT_EQ(settings.ReadEntry("blank", "default", found), "text");
    EXPECT_TRUE(found);
    EXPECT_EQ(settings.ReadEntry("empty", "default", found), "default");
    EXPECT_FALSE(found);
    // Without the flag an empty text is a value like others and ends the search.
    EXPECT_EQ(settings.ReadEntry("blank", "default"), "");
}

TEST(AppSettings, OtherObjectsDropNoPrefix)
{
    Store().setValue("2.0/Private/Keys", QStringList{"Old/"});
    {
        Settings_c first;
        first.Open();
        first.SetOutputKey("A");
        first.WriteEntry("k", 1);

        // A second object opens and closes the same store while the first is in use, and must not
        // disturb the first one's entries or prefixes.
        EXPECT_TRUE(Settings_c().Open());
        EXPECT_EQ(first.ReadEntry("k", {}), 1);
        // Stands for another process that replaces the whole list, which drops Old/ from the store
        // while first still knows it.
        Store().setValue("2.0/Private/Keys", QStringList{"OtherProcess/"});
    }
    // Closing merges instead of overwriting: first's own prefixes come in their order, followed by
    // the one it finds in the store.
    EXPECT_EQ(StoredPrefixes("2.0"), (QStringList{"Old/", "A/", "OtherProcess/"}));
}

TEST(AppSettings, EachStoreListsOnlyItsOwnPrefixes)
{
    {
        Settings_c tool;
        ASSERT_TRUE(tool.Open());
        tool.SetOutputKey("ToolOnly");
        // Opened while tool holds an unsaved prefix and closed before it, so a list shared across
        // stores would show up in the store of Other.
        KQAppSettings_c other;
        ASSERT_TRUE(other.Init("Other", "1.0", "Org", {}));
    }
    EXPECT_EQ(StoredPrefixes("2.0"), QStringList{"ToolOnly/"});
    EXPECT_EQ(QSettings("Org", "Other").value("1.0/Private/Keys").toStringList(), QStringList());
}

TEST(AppSettings, TextsComeBackAsGivenInALaterRun)
{
    // Qt's UTF-8 decoder drops a leading byte order mark by default, so texts that start with one,
    // or consist of it alone, are the likeliest to come back changed.
    const QString mark(QChar::ByteOrderMark);
    const QStringList texts = {mark, mark + "a", "a" + mark, QChar(1) + mark, "plain"};
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        for (int i = 0; i < texts.size(); ++i)
            settings.WriteEntry(QString::number(i), texts[i]);
    }
    // A file that this process has not read yet, as a later run finds it.
    const QString file = Store().fileName();
    // Qt looks for the store of application Later in this folder as Later.conf, so the copy's name
    // and the name passed to Init must agree.
    ASSERT_TRUE(QFile::copy(file, QFileInfo(file).path() + "/Later.conf"));
    KQAppSettings_c later;
    ASSERT_TRUE(later.Init("Later", "2.0", "Org", {}));

    for (int i = 0; i < texts.size(); ++i) {
        bool found = false;
        EXPECT_EQ(later.ReadEntry(QString::number(i), KQstr(), found), texts[i]) << i;
        EXPECT_TRUE(found) << i;
        // The overload without a found flag is a separate way to read and must give the same text.
        EXPECT_EQ(later.ReadEntry(QString::number(i), QVariant()), texts[i]) << i;
    }
}

using AppSettingsKeys = KQTest::HarnessTest_c;

TEST_F(AppSettingsKeys, ThoseThatAreEmptyOrReachThePrefixListAreRefused)
{
    // With Private/ as a prefix, the harmless key "Keys" would lead a read to the prefix list
    // itself.
    Store().setValue("2.0/Private/Keys", QStringList{"A/", "Private/"});
    Store().setValue("2.0/Private/Keys/x", "host");
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());

        // Leading, trailing and doubled slashes do not count, so these are all spellings of an
        // empty key or of Private/Keys.
        for (const char* key : {"", "/", "//", "Private/Keys/", "/Private//Keys", "Private/Keys"}) {
            SCOPED_TRACE(key);
            EXPECT_THROW(settings.WriteEntry(key, 1), KQErrCmn_PassedInvalidArg_c);
            EXPECT_THROW(settings.ReadEntry(key, QVariant()), KQErrCmn_PassedInvalidArg_c);
            EXPECT_THROW(settings.GetInputHasKey(key), KQErrCmn_PassedInvalidArg_c);
        }
        // The prefixed read that would reach the list is passed over without an exception, and the
        // default is returned.
        EXPECT_EQ(settings.ReadEntry("Keys", 7), 7);
        // Only the list's own key is closed. Keys below it are ordinary entries and stay readable.
        EXPECT_EQ(settings.ReadEntry("Private/Keys/x", QVariant()), "host");
        settings.SetOutputKey("Private");
        // What counts is the key after the prefix is added: Private/ and Keys make the list's key
        // and are refused, while Keys/y becomes Private/Keys/y and is stored.
        EXPECT_THROW(settings.WriteEntry("Keys", 1), KQErrCmn_PassedInvalidArg_c);
        settings.WriteEntry("Keys/y", 2);
    }
    EXPECT_EQ(StoredPrefixes("2.0"), (QStringList{"A/", "Private/"}));
    EXPECT_EQ(Store().value("2.0/Private/Keys/y"), 2);
}

TEST(AppSettings, TheLastCopyClosesTheStore)
{
    // Held by pointer so that the original can be destroyed before its copy.
    auto original = std::make_unique<Settings_c>();
    original->Open();
    original->SetOutputKey("A");
    KQAppSettings_c copy = *original;
    original.reset();
    // The copy still keeps the store open, so the prefix list has not been written yet.
    EXPECT_EQ(StoredPrefixes("2.0"), QStringList());

    copy.WriteEntry("k", 1);
    // Assigning a fresh object gives up the last hold on the store, which closes it and writes the
    // prefix list.
    copy = KQAppSettings_c();

    EXPECT_EQ(Store().value("2.0/A/k"), 1);
    EXPECT_EQ(StoredPrefixes("2.0"), QStringList{"A/"});
}

TEST(AppSettings, AFailedInitLeavesTheStoreAlone)
{
    {
        Settings_c settings;
        EXPECT_FALSE(settings.Init("", "2.0", "Org", {}));
        EXPECT_FALSE(settings.Init("Tool", "", "Org", {}));
        EXPECT_FALSE(settings.Init("Tool", "2.0", "", {}));
        // An ordinary exception from the question makes Init return false, but the one that aborts
        // the application must reach the caller.
        settings.choose = []() -> KQstr { throw std::runtime_error("no answer"); };
        EXPECT_FALSE(settings.Open());
        settings.choose = []() -> KQstr { throw KQErrCmn_AbortingApp_c(); };
        EXPECT_THROW(settings.Open(), KQErrCmn_AbortingApp_c);

        // Starts as true, so that the check for false proves that the read sets it.
        bool found = true;
        // After a failed Init a write is dropped without an exception, and reads give their
        // defaults.
        settings.WriteEntry("k", 1);
        EXPECT_EQ(settings.ReadNumEntry("k", 7, found), 7);
        EXPECT_FALSE(found);
        EXPECT_FALSE(settings.GetInputHasKey("k"));
    }
    EXPECT_EQ(Store().allKeys(), QStringList());
}

TEST(AppSettings, KeepsWhatCanBeReadOfADamagedFile)
{
    const QString file = Store().fileName();
    QDir().mkpath(QFileInfo(file).path());
    // The damage is of three kinds: a line with a byte that is not UTF-8, a @Variant value without
    // its closing bracket, and a group header that is never closed. Sound entries stand before and
    // after the first two.
    KQTest::WriteFile(file, "[2.0]\nbefore=1\n\xff\x01 garbage\nbad=@Variant(\\0\nafter=2\n[unclosed\n");
    {
        Settings_c settings;
        bool found = false;
        ASSERT_TRUE(settings.Open());
        EXPECT_EQ(settings.ReadNumEntry("after", 0, found), 2);
        // A value that cannot be decoded counts as absent, so the default 7 is returned.
        EXPECT_EQ(settings.ReadNumEntry("bad", 7, found), 7);
        settings.WriteEntry("added", 3);
    }
    // The save rewrites the file, so the entries that could be read have to be carried over along
    // with the new one.
    for (const char* line : {"before=1", "after=2", "added=3"})
        EXPECT_THAT(KQTest::ReadFile(file), KQTest::HasText(line));
}

using AppSettingsStore = KQTest::HarnessTest_c;

/// The store on a disk of its own of 1 MiB, which a test can fill or make read-only.
class AppSettingsStoreOnOwnDisk : public AppSettingsStore
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the body may take the disk and
        // m_file for granted.
        if (!m_disk.IsMounted())
            GTEST_SKIP() << "Mounting is not allowed here.";
        m_file = StoreOn(m_disk);
    }

    KQTest::OwnDisk_c m_disk{1024 * 1024};
    QString m_file;
};

TEST_F(AppSettingsStoreOnOwnDisk, OneThatCannotBeWrittenIsReportedOnceAndKeepsItsEarlierFile)
{
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        settings.SetOutputKey("Store");
        for (int i = 0; i < 3000; ++i)
            settings.WriteEntry(QString("earlier%1").arg(i), QString(90, 'e'));
    }
    // 3000 values of 90 letters are 270,000 bytes, far more than the 65,536 that the full case
    // leaves free, so the store cannot be written a second time beside itself.
    ASSERT_GT(QFileInfo(m_file).size(), 250'000);

    // Each case has a step that makes saving fail, a step that undoes it, and the system's words
    // that the warning must contain.
    const struct
    {
        const char* name;
        std::function<bool()> fail;
        std::function<bool()> mend;
        const char* reason;
    } cases[] = {
        {"full", [&] { return m_disk.FillLeaving(64 * 1024); },
         [&] { return QFile::remove(m_disk.Path() + "/filler"); }, "No space left on device"},
        {"read-only", [&] { return m_disk.SetReadOnly(true); }, [&] { return m_disk.SetReadOnly(false); },
         "Read-only file system"},
    };
    for (const auto& [name, fail, mend, reason] : cases) {
        SCOPED_TRACE(name);
        // Read anew for each case, because the recovery in the case before has changed the file.
        const QByteArray earlier = KQTest::ReadFile(m_file).toUtf8();
        const QString warning = QString("The settings store '%1' cannot be written: %2.").arg(m_file, reason);
        const QString written = QString("The settings store '%1' is written again").arg(m_file);
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        EXPECT_FALSE(settings.IsDirty());
        settings.SetOutputKey("Store");
        settings.WriteEntry("disk", name);
        EXPECT_TRUE(settings.IsDirty());

        ASSERT_TRUE(fail());
        settings.Destroy();
        // The second Destroy fails like the first but must not repeat the warning.
        settings.Destroy();
        EXPECT_TRUE(settings.IsDirty());
        EXPECT_EQ(KQTest::ReadFile(m_file).toUtf8(), earlier);
        // The unsaved value is still served although the disk does not have it.
        EXPECT_EQ(settings.ReadEntry("disk", QVariant()), name);
        EXPECT_EQ(Log().count(warning), 1);

        ASSERT_TRUE(mend());
        // Both cases log the same recovery text into one log, so the count is taken just before
        // the recovery and may grow by one only.
        const qsizetype recoveries = Log().count(written);
        settings.Destroy();
        settings.Destroy();
        EXPECT_EQ(Log().count(written), recoveries + 1);
        EXPECT_FALSE(settings.IsDirty());
        EXPECT_EQ(Store().value("2.0/Store/disk"), name);
        // The last of the bulk entries shows that the rewritten file is complete to its end.
        EXPECT_EQ(Store().value("2.0/Store/earlier2999"), QString(90, 'e'));
    }
}

TEST_F(AppSettingsStore, OneInAFolderThatIsAFileIsReportedWhenItCloses)
{
    KQTest::WriteFile("file", "not a folder");
    // The settings root is itself a regular file, so no Org folder can be made below it, whoever
    // runs the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QDir::current().filePath("file"));
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        settings.WriteEntry("k", 1);
        EXPECT_TRUE(settings.IsDirty());
    }
    const QString file = QDir::current().filePath("file/Org/Tool.conf");
    EXPECT_EQ(Log().count(QString("The settings store '%1' cannot be written: Not a directory.").arg(file)),
              1);
    // Closing with unsaved values is a second event with its own message, since nothing can retry
    // after it.
    EXPECT_EQ(
        Log().count(QString("The settings store '%1' could not be written before it was closed: what was "
                            "written to it since it was last saved is lost.")
                        .arg(file)),
        1);
}

TEST_F(AppSettingsStore, AValueThatDoesNotFitLeavesTheEarlierFileWholeAndIsReportedLost)
{
    const struct
    {
        const char* name;
        qint64 diskBytes;
        bool sizeLimit;
        const char* reason;
    } cases[] = {
        {"nearly full disk", 128 * 1024, false, "No space left on device"},
        {"file size limit", 1024 * 1024, true, "File too large"},
    };
    for (const auto& [name, diskBytes, sizeLimit, reason] : cases) {
        SCOPED_TRACE(name);
        KQTest::OwnDisk_c disk(diskBytes);
        if (!disk.IsMounted())
            GTEST_SKIP() << "Mounting is not allowed here.";
        const QString file = StoreOn(disk);
        {
            Settings_c settings;
            ASSERT_TRUE(settings.Open());
            for (int i = 0; i < 10; ++i)
                settings.WriteEntry(QString("earlier%1").arg(i), QString(90, 'e'));
        }
        const QByteArray earlier = Bytes(file);
        // Each line takes 100 bytes: an 8-letter key, the equals sign, 90 letters and the line
        // end. Ten of them and the group header pass 1000, so the earlier file is known to hold
        // the entries.
        ASSERT_GT(earlier.size(), 1000);

        // Optional, so that the limit can start after the first save and end before the final
        // checks.
        std::optional<KQTest::FileSizeLimit_c> limit;
        if (sizeLimit)
            limit.emplace(64 * 1024);
        else
            ASSERT_TRUE(disk.FillLeaving(64 * 1024));
        {
            Settings_c settings;
            ASSERT_TRUE(settings.Open());
            // 300,000 letters exceed the 65,536 bytes that either case allows.
            settings.WriteEntry("large", QString(300'000, 'l'));
            settings.Destroy();
            EXPECT_TRUE(settings.IsDirty());
            EXPECT_EQ(Bytes(file), earlier);
        }
        // Lifted only after the settings have closed, so that their last attempt to save meets the
        // limit too.
        limit.reset();

        EXPECT_EQ(Bytes(file), earlier);
        EXPECT_EQ(Log().count(QString("The settings store '%1' cannot be written: %2.").arg(file, reason)),
                  1);
        EXPECT_EQ(Log().count(
                      QString("The settings store '%1' could not be written before it was closed").arg(file)),
                  1);
    }
}

TEST_F(AppSettingsStore, UnderAnyFileSizeLimitTheFileIsTheEarlierOneOrHoldsAll)
{
    const QString file = Store().fileName();
    // A fixed seed gives the same sizes and limits in each run, so a failure can be repeated.
    std::mt19937 random(1);
    QMap<QString, QString> held;
    int failures = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const QByteArray earlier = Bytes(file);
        const QString key = QString("round%1").arg(round);
        const QString value = key + QString(int(random() % 200'000), 'v');
        bool dirty = false;
        {
            // The limit lies between 16,384 and 272,383 bytes. It is declared before the settings
            // and so outlives them, which keeps it in force while they close.
            KQTest::FileSizeLimit_c limit(16 * 1024 + random() % (250 * 1024));
            Settings_c settings;
            ASSERT_TRUE(settings.Open());
            settings.SetOutputKey("Rounds");
            settings.WriteEntry(key, value);
            settings.Destroy();
            dirty = settings.IsDirty();
        }
        // Dirty after Destroy means that the save failed. The file must then equal the earlier one
        // byte for byte, and the key is not expected in later rounds.
        if (dirty) {
            ++failures;
            EXPECT_EQ(Bytes(file), earlier);
            continue;
        }
        held.insert(key, value);
        // Read from a name that this process has not read, so that only the disk answers.
        const QString copy = key + ".conf";
        KQTest::WriteFile(copy, Bytes(file));
        const QSettings later(copy, QSettings::IniFormat);
        // Values from all successful rounds are checked, since each save rewrites what earlier
        // ones stored.
        for (auto value = held.cbegin(); value != held.cend(); ++value)
            EXPECT_TRUE(later.value("2.0/Rounds/" + value.key()).toString() == value.value())
                << value.key().toStdString();
    }
    // Both outcomes must have occurred, or one half of the rule would have gone untested.
    EXPECT_GT(failures, 0);
    EXPECT_GT(held.size(), 0);
}

TEST_F(AppSettingsStoreOnOwnDisk, ARetryWritesOnlyWhatTheFileLacks)
{
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        settings.SetOutputKey("Retry");
        settings.WriteEntry("k", "older");
        // The object saves by itself after a while, without Destroy. Waiting for that makes k a
        // saved value before the file is changed from outside. Qt writes the slash of a key as a
        // backslash.
        ASSERT_TRUE(KQTest::WaitFor([&] { return KQTest::ReadFile(m_file).contains("Retry\\k=older"); }));
        // Another process stores a newer value.
        KQTest::WriteFile(m_file,
                          KQTest::ReadFile(m_file).replace("Retry\\k=older", "Retry\\k=newer").toUtf8());

        settings.WriteEntry("other", "mine");
        ASSERT_TRUE(m_disk.SetReadOnly(true));
        settings.Destroy();
        EXPECT_TRUE(settings.IsDirty());
        // Writable again before the scope ends, so the retry happens as the settings close.
        ASSERT_TRUE(m_disk.SetReadOnly(false));
    }
    const QString text = KQTest::ReadFile(m_file);
    // Only "other" was still unsaved. A retry that wrote all it remembers would put "older" back
    // over the newer value.
    EXPECT_THAT(text, KQTest::HasText("Retry\\k=newer"));
    EXPECT_THAT(text, KQTest::HasText("Retry\\other=mine"));
    EXPECT_EQ(Log().count(QString("The settings store '%1' is written again").arg(m_file)), 1);
}

TEST_F(AppSettingsStore, ANoiseFileIsReportedAndKeptBeforeItIsWrittenOver)
{
    // Text noise, with a group that does not close: Qt cannot read it as a settings file.
    const QByteArray letters = "[]=\n\\ @abcxyz019\"";
    QByteArray noise(4096, 0);
    std::mt19937 random(5);
    std::generate(noise.begin(), noise.end(), [&] { return letters[int(random() % letters.size())]; });
    // The header lacks its closing bracket, which makes the file a format error to Qt whatever the
    // noise after it holds.
    noise.prepend("[2.0\n");
    KQTest::WriteFile("noise.conf", noise);
    // Tried under another name, because Qt remembers what it has read of a file by its name and
    // the store must first be read by the settings.
    ASSERT_EQ(QSettings("noise.conf", QSettings::IniFormat).status(), QSettings::FormatError);
    const QString file = Store().fileName();
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(QFile::copy("noise.conf", file));
    // The first run meets the noise and sets it aside. The second meets the file that the first
    // has written and must neither report nor set aside anything.
    for (int run = 0; run < 2; ++run) {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        settings.SetOutputKey("Runs");
        settings.WriteEntry(QString("run%1").arg(run), run);
    }

    const QString kept = file + ".unreadable";
    EXPECT_EQ(Log().count(QString("The settings store '%1' could not be read whole").arg(file)), 1);
    EXPECT_THAT(Log(), KQTest::HasText(QString("It is kept as '%1'").arg(kept)));
    EXPECT_EQ(Bytes(kept), noise);
    const QSettings later(file, QSettings::IniFormat);
    EXPECT_EQ(later.value("2.0/Runs/run0").toString(), "0");
    EXPECT_EQ(later.value("2.0/Runs/run1").toString(), "1");
}

TEST_F(AppSettingsStore, OneThatIsNotAReadableRegularFileIsLeftAsItIsAndSaidSoOnce)
{
    const struct
    {
        const char* app;
        std::function<void(const QString& file)> make;
        const char* reason;
        // Root may read a file whatever its permissions, so the refusal shows only to an ordinary
        // user.
        bool asOrdinaryUser;
    } cases[] = {
        {"Unreadable",
         [](const QString& file) {
             KQTest::WriteFile(file, "[2.0]\nk=stored\n");
             QFile::setPermissions(file, {});
         },
         "Permission denied", true},
        {"Folder", [](const QString& file) { QDir().mkpath(file); }, "Is a directory", false},
        {"Device",
         [](const QString& file) {
             const QString device = QDir::current().filePath("device");
             ASSERT_EQ(mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
             // The store path is a link, so the kind of what it leads to must be looked at, not
             // the link's own.
             ASSERT_TRUE(QFile::link(device, file));
         },
         "Not a regular file", false},
    };
    for (const auto& [app, make, reason, asOrdinaryUser] : cases) {
        SCOPED_TRACE(app);
        const QString file = QSettings("Org", app).fileName();
        QDir().mkpath(QFileInfo(file).path());
        make(file);
        const QString before = Describe(file);
        // app and reason are structured bindings, which a lambda could not capture directly before
        // C++20, hence the initialisers.
        const auto use = [&, app = app, reason = reason] {
            {
                Settings_c settings;
                ASSERT_TRUE(settings.Init(app, "2.0", "Org", {}));
                // Even the stored k of the unreadable file must not show, only the default.
                EXPECT_EQ(settings.ReadEntry("k", "default"), "default");
                settings.WriteEntry("k", "new");
                settings.Destroy();
                EXPECT_TRUE(settings.IsDirty());
            }
            EXPECT_EQ(Log().count(QString("The settings store '%1' cannot be read: %2.").arg(file, reason)),
                      1);
            // Counts all messages about this file, so the failed save and the close with unsaved
            // values must add none of their own.
            EXPECT_EQ(Log().count(QString("The settings store '%1'").arg(file)), 1);
        };
        if (asOrdinaryUser)
            KQTest::AsOrdinaryUser(use);
        else
            use();
        EXPECT_EQ(Describe(file), before);
    }
}

TEST_F(AppSettingsStore, OneFarLargerThanAnySettingsFileIsKeptAsideUnread)
{
    const QString large = QSettings("Org", "Large").fileName();
    QDir().mkpath(QFileInfo(large).path());
    // About 50 MB is below the limit of 256 MiB, so this store is read whole and without a
    // message.
    KQTest::WriteFile(large, "[2.0]\nk=" + QByteArray(50'000'000, 'x') + '\n');
    {
        KQAppSettings_c settings;
        ASSERT_TRUE(settings.Init("Large", "2.0", "Org", {}));
        EXPECT_EQ(settings.ReadEntry("k", QVariant()).toString().size(), 50'000'000);
    }
    EXPECT_EQ(Log().count(QString("The settings store '%1'").arg(large)), 0);

    const QString file = Store().fileName();
    // 4 GiB does not fit an int, so the value is widened before the shift.
    const qint64 huge = qint64(4) << 30;
    {
        QFile sparse(file);
        ASSERT_TRUE(sparse.open(QFile::WriteOnly));
        // Growing the empty file leaves a hole where the file system supports it, so the 4 GiB
        // take hardly any space.
        ASSERT_TRUE(sparse.resize(huge));
    }
    {
        Settings_c settings;
        ASSERT_TRUE(settings.Open());
        EXPECT_TRUE(settings.GetIsDefault());
        settings.SetOutputKey("Fresh");
        settings.WriteEntry("k", 1);
    }
    const QString kept = file + ".unreadable";
    // The full size shows that the file was set aside as it was, not cut.
    EXPECT_EQ(QFileInfo(kept).size(), huge);
    EXPECT_EQ(
        Log().count(QString("The settings store '%1' cannot be read: Larger than 256 MiB. It is kept as '%2'")
                        .arg(file, kept)),
        1);
    // A fresh store has taken the old name and holds the new entry.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("2.0/Fresh/k").toString(), "1");
}

} // namespace
