/*
 * Exercises the resource registry from registration to bitmap: ids get numbers, roots are searched
 * in order, and a bitmap is loaded on first request and then kept. The tests write small images
 * below relative roots, register file names and tell by the width which file was loaded. The
 * fixture creates the registry before a test and destroys it afterwards, while one test without it
 * covers use before creation.
 */
#include <KQHarnessTest.h>
#include <KQResources.h>

namespace {

// The size of the bitmap that stands in when none can be loaded. It is not square, so no image
// from WriteImage can be mistaken for it.
const QSize fallbackSize(20, 17);

using Entry_c = KQResources_c::KQRegisteredResourceInfo_c;

/// Writes a square image, which tests tell from others by its side.
void WriteImage(const QString& path, int side)
{
    // Saving an image does not create missing directories.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(image.save(path));
}

class Resources : public KQTest::HarnessTest_c
{
protected:
    Resources() { EXPECT_TRUE(g_CreateKQResources()); }
    ~Resources() override { g_DestroyKQResources(); }

    // Initialized before the constructor body runs, so the registry is fetched before it is
    // created. This relies on creation keeping the same object, as the test below checks.
    KQResources_c& resources = g_GetKQResources();
};

using ResourcesBeforeCreation = KQTest::HarnessTest_c;

TEST_F(ResourcesBeforeCreation, WorkFromTheFirstUseAndKeepTheirRegistrations)
{
    WriteImage("root/Resources/Icons/a.png", 1);
    KQResources_c& resources = g_GetKQResources();
    resources.AddResourcePath("root");
    resources.RegisterIcon("a.png", "a");

    EXPECT_EQ(resources.GetIcon("a").width(), 1);
    ASSERT_TRUE(g_CreateKQResources());
    EXPECT_EQ(resources.MapFromResourceId("a"), 100);
    EXPECT_EQ(resources.MapFromInt(100), "a");
    EXPECT_EQ(resources.GetResourceTypeDir(KQResources_c::eResourceType_Help), "/Help");
    g_DestroyKQResources();
}

TEST_F(Resources, FindsDirectoriesAndFilesUnderTheRoots)
{
    WriteImage("one/Resources/Images/a.png", 1);
    WriteImage("two/Resources/Icons/a.png", 1);
    WriteImage("two/Resources/Images/b.png", 1);
    // The second "one" is ignored, while "missing" is kept although no such directory exists.
    for (const char* root : {"missing", "one", "two", "one"})
        resources.AddResourcePath(root);
    const QString here = QDir::currentPath();

    EXPECT_EQ(resources.GetAllResourcePaths(),
              (QStringList{"missing/Resources", "one/Resources", "two/Resources"}));
    // Searches skip roots without the wanted directory: "missing" is passed over here, and "one",
    // which has no Icons, in the next check. This path stays relative, whereas those for a type
    // are absolute.
    EXPECT_EQ(resources.GetFirstResourcePath(), "one/Resources");
    EXPECT_EQ(resources.GetFirstResourceTypePath(KQResources_c::eResourceType_Icon),
              here + "/two/Resources/Icons");
    EXPECT_EQ(resources.GetFirstResourceTypePath(KQResources_c::eResourceType_Help), "");
    EXPECT_EQ(resources.GetResourcePathByFileName(KQResources_c::eResourceType_Image, "b.png"),
              here + "/two/Resources/Images/b.png");
    EXPECT_EQ(resources.GetResourcePathByFileName(KQResources_c::eResourceType_Icon, "b.png"), "");
    EXPECT_EQ(resources.GetResourceTypeDir(KQResources_c::KQResourceType_e(4)), "");

    // Unlike adding one by one, setting the whole list keeps duplicates.
    resources.SetAllResourcePaths({"x", "x"});
    EXPECT_EQ(resources.GetAllResourcePaths(), (QStringList{"x/Resources", "x/Resources"}));
}

TEST_F(Resources, NumbersEachRegistrationThatChangesSomething)
{
    // An empty id is replaced by the file name followed by the number about to be given, here 100.
    EXPECT_EQ(resources.RegisterIcon("a.png", ""), "a.png100");
    EXPECT_EQ(resources.RegisterIcon("b.png", "b"), "b");
    // Repeating a registration uses up no number. Icon b.png has 101, so the image of the same
    // name gets 102 and c.png gets 103.
    resources.RegisterIcon("b.png", "b");
    EXPECT_EQ(resources.MapFromResourceId("b"), 101);

    resources.RegisterImage("b.png", "b");
    resources.RegisterImage("c.png", "b");
    EXPECT_EQ(resources.MapFromResourceId("b"), 103);
    EXPECT_EQ(resources.GetFileName("b"), "c.png");
    // A replaced number still leads to its id.
    EXPECT_EQ(resources.MapFromInt(101), "b");
    EXPECT_EQ(resources.MapFromInt(5), "eId_InvalidId");
    EXPECT_EQ(resources.MapFromResourceId("unknown"), -1);
}

TEST_F(Resources, LoadsOnceFromTheFirstRootThatCanSupplyTheFile)
{
    WriteImage("one/Resources/Icons/first.png", 1);
    WriteImage("two/Resources/Icons/first.png", 2);
    // The file exists in the first root but cannot be decoded, so loading moves on to the second
    // and finds width 3. "corrupt" has no second file and ends with the fallback.
    KQTest::WriteFile("one/Resources/Icons/damaged.png", "no image");
    WriteImage("two/Resources/Icons/damaged.png", 3);
    KQTest::WriteFile("one/Resources/Icons/corrupt.png", "no image");
    resources.SetAllResourcePaths({"one", "two"});
    for (const KQstr id : {"first", "damaged", "corrupt", "late"})
        resources.RegisterIcon(id + ".png", id);

    EXPECT_EQ(resources.GetIcon("first").width(), 1);
    // Both getters return the one stored bitmap, whichever type the id was registered as.
    EXPECT_EQ(&resources.GetImage("first"), &resources.GetIcon("first"));
    EXPECT_EQ(resources.GetIcon("damaged").width(), 3);
    EXPECT_EQ(resources.GetIcon("corrupt").size(), fallbackSize);
    EXPECT_EQ(resources.GetIcon("late").size(), fallbackSize);
    // The failed load is remembered, so a file that turns up later is not noticed.
    WriteImage("one/Resources/Icons/late.png", 4);
    EXPECT_EQ(resources.GetIcon("late").size(), fallbackSize);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Resources, ABitmapOutlivesItsRegistration)
{
    WriteImage("root/Resources/Images/old.png", 1);
    WriteImage("root/Resources/Images/new.png", 2);
    resources.AddResourcePath("root");
    // The reference is held across the next registration of the same id, so the replaced entry has
    // to stay alive.
    const QPixmap& old = resources.GetImage(resources.RegisterImage("old.png", "id"));

    resources.RegisterImage("new.png", "id");

    EXPECT_EQ(resources.GetImage("id").width(), 2);
    EXPECT_EQ(old.width(), 1);
}

TEST_F(Resources, KeepsAReplacedEntryOnlyIfItsBitmapWasHandedOut)
{
    resources.AddResourcePath("root");
    // The file name alternates, so each pass replaces the entry. No bitmap was requested, so nine
    // entries are dropped and one is left.
    for (int i = 0; i < 10; ++i)
        resources.RegisterImage(i % 2 ? "a.png" : "b.png", "id");
    EXPECT_EQ(Entry_c::GetNumInstances(), 1);

    // Even a fallback counts as handed out. This entry therefore survives being replaced by c.png,
    // while c.png, never requested, goes when d.png arrives: two remain.
    resources.GetImage("id");
    resources.RegisterImage("c.png", "id");
    resources.RegisterImage("d.png", "id");
    EXPECT_EQ(Entry_c::GetNumInstances(), 2);

    // The fixture destroys the registry again afterwards, so a second call must do no harm.
    g_DestroyKQResources();
    EXPECT_EQ(Entry_c::GetNumInstances(), 0);
}

TEST_F(Resources, AnUnknownIdHasTheFallbackBitmapButNoFileName)
{
    QPixmap* bitmap = nullptr;
    // An unknown id counts as success here. Different unknown ids share one bitmap, hence the
    // equal addresses below.
    ASSERT_TRUE(resources.GetIcon("unknown", bitmap));
    EXPECT_EQ(bitmap->size(), fallbackSize);
    EXPECT_EQ(bitmap, &resources.GetImage("other"));
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(resources.GetFileName("unknown"), "");
    EXPECT_EQ(LastError().name, "KQErr_KQResources_PassedInvalidResourceID_c");
    EXPECT_THAT(LastError().userDetails, KQTest::HasText("Resource Id: unknown."));
    EXPECT_TRUE(Harness().IsAppRunning());
}

TEST_F(Resources, WithoutARootLoadingFailsUntilThereIsOne)
{
    resources.RegisterIcon("a.png", "a");
    QPixmap* bitmap = nullptr;

    // With no root at all, this overload fails and leaves the pointer null, whereas the one
    // returning a reference gives the fallback. Such a failure is not remembered, so the image
    // loads once a root is added.
    EXPECT_FALSE(resources.GetIcon("a", bitmap));
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(LastError().name, "KQErrCmn_UnspecifiedMild_c");
    EXPECT_EQ(LastError().site, "KQResources_c::KQRegisteredResourceInfo_c::GetBitmap");
    EXPECT_EQ(resources.GetIcon("a").size(), fallbackSize);

    WriteImage("root/Resources/Icons/a.png", 1);
    resources.AddResourcePath("root");
    EXPECT_EQ(resources.GetIcon("a").width(), 1);
}

TEST_F(Resources, KeepsTheFirstValueOfAnAttribute)
{
    resources.RegisterResAttribute("icon", "size", QMetaType::Int, 1);
    resources.RegisterResAttribute("icon", "size", QMetaType::Int, 2);
    QVariant value;

    EXPECT_TRUE(resources.GetResAttribute("icon", "size", value));
    // Failed lookups leave the variable alone, which is why it still holds 1 at the end.
    EXPECT_FALSE(resources.GetResAttribute("icon", "colour", value));
    EXPECT_FALSE(resources.GetResAttribute("other", "size", value));
    EXPECT_EQ(value, 1);
}

} // namespace
