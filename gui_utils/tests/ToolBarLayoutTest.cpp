/*
 * Saves and restores the arrangement of three tool bars, both as a list of text records and as XML
 * elements, and checks the outcome by what the main window shows. Most tests dock the bars
 * somewhere, apply stored settings through the shared action manager, and then compare geometries
 * or dock areas. Damaged or foreign input is fed in the same way, and usually has to leave the
 * arrangement untouched.
 */
#include "ActionTest.h"

#include <QDomDocument>

namespace {

class ToolBarLayout : public KQTest::GUITest_c
{
protected:
    ToolBarLayout()
    {
        for (const char* id : {"A", "B", "C"}) {
            Actions().AddToolBar(id);
            Actions().AddRootItem(id, "Root", "Root");
        }
        Actions().AddItem("Root", "Item", "Item");
        // A fixed size and a visible window give the tool bars real geometries to compare.
        MainWin().resize(600, 400);
        MainWin().show();
    }

    static KQToolBar_c* Bar(const KQstr& id)
    {
        KQToolBar_c* toolBar = nullptr;
        Actions().GetToolBar(id, toolBar);
        return toolBar;
    }

    /// Docks tool bars in the order given. A slash begins a new row.
    static void Dock(Qt::ToolBarArea area, const QString& ids)
    {
        // Qt moves a tool bar that is already docked, so docking again rearranges the bars. "C/AB"
        // puts C in a row of its own and A and B in the next.
        for (const QChar id : ids)
            id == u'/' ? MainWin().addToolBarBreak(area) : MainWin().addToolBar(area, Bar(id));
    }

    /// Where the user sees the tool bars.
    static QList<QRect> Geometries()
    {
        // Layout changes take effect in the event loop, so pending events are handled before the
        // geometry is read.
        QCoreApplication::processEvents();
        return {Bar("A")->geometry(), Bar("B")->geometry(), Bar("C")->geometry()};
    }

    // A record reads "(v1),name,index,dock,visible,newline". Dock is a Qt::ToolBarArea value: 1
    // left, 2 right, 4 top, 8 bottom. With dock 0 the bar floats, and x, y, width and height take
    // the place of newline. The count is passed separately so that it can disagree with the
    // records.
    static bool Restore(const QStringList& records, int count = 3)
    {
        KQListSettings_c settings{{"ToolBarCount", count}};
        for (qsizetype i = 0; i < records.size(); ++i)
            settings.emplace_back("ToolBar " + QString::number(i), records[i]);
        return Actions().SetSettings(settings);
    }

    static Qt::ToolBarArea Area(const KQstr& id) { return MainWin().toolBarArea(Bar(id)); }
};

TEST_F(ToolBarLayout, BothFormsBringEveryToolBarBackToItsPlace)
{
    for (const auto area :
         {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea}) {
        for (const char* arrangement : {"C/AB", "CBA", "B/C/A"}) {
            SCOPED_TRACE(testing::Message() << arrangement << " in area " << area);
            // Any area other than the one under test will do for the scrambling below.
            const auto elsewhere = area == Qt::TopToolBarArea ? Qt::LeftToolBarArea : Qt::TopToolBarArea;
            Dock(elsewhere, "ABC");
            Dock(area, arrangement);
            const QList<QRect> arranged = Geometries();
            const KQListSettings_c list = Actions().GetSettings();
            QDomDocument document;
            QDomElement element = document.createElement("layout");
            Actions().GetToolBarSettings(element);

            Dock(elsewhere, "ABC");
            // Makes sure the bars really were displaced, since otherwise a restore that does
            // nothing would pass.
            ASSERT_NE(Geometries(), arranged);
            EXPECT_TRUE(Actions().SetSettings(list));
            EXPECT_EQ(Geometries(), arranged);

            Dock(elsewhere, "ABC");
            ASSERT_NE(Geometries(), arranged);
            EXPECT_TRUE(Actions().LoadToolBarSettings(element));
            EXPECT_EQ(Geometries(), arranged);
        }
    }
}

TEST_F(ToolBarLayout, WritesItsStoredFormsAreaByArea)
{
    ASSERT_TRUE(Restore({"(v1),A,0,0,1,30,40,120,50", "(v1),B,0,8,0,0", "(v1),C,0,1,1,0"}));
    EXPECT_TRUE(Bar("A")->isFloating());
    EXPECT_EQ(Bar("A")->windowFlags(), Qt::Tool | Qt::FramelessWindowHint);

    // The numbers count down to 0 in the order of writing, and the floating bar comes after the
    // docked ones.
    const KQListSettings_c expected{{"KQSETTINGS_GROUP_KEY", "ToolBars"},
                                    {"ToolBar 2", "(v1),C,0,1,1,0"},
                                    {"ToolBar 1", "(v1),B,0,8,0,0"},
                                    {"ToolBar 0", "(v1),A,0,0,1,30,40,120,50"},
                                    {"ToolBarCount", 3}};
    EXPECT_EQ(Actions().GetSettings(), expected);
    // The empty form has no group key and counts upwards.
    const KQListSettings_c empty{
        {"ToolBar 0", ""}, {"ToolBar 1", ""}, {"ToolBar 2", ""}, {"ToolBarCount", 3}};
    EXPECT_EQ(Actions().GetEmptySettings(), empty);

    QDomDocument document;
    QDomElement element = document.createElement("layout");
    Actions().GetToolBarSettings(element);
    const auto describe = [](const QDomElement& child) {
        QStringList attributes;
        for (int i = 0; i < child.attributes().size(); ++i)
            attributes.append(child.attributes().item(i).nodeName() + "="
                              + child.attributes().item(i).nodeValue());
        // The order of a QDomNamedNodeMap is arbitrary, so the attributes are sorted before
        // comparing.
        attributes.sort();
        return attributes.join(u' ');
    };
    EXPECT_EQ(describe(element.firstChildElement("toolbar")),
              "dock=1 index=0 name=C newline=0 settings=(v1) visible=1");
    EXPECT_EQ(describe(element.lastChildElement("toolbar")),
              "dock=0 height=50 index=0 name=A settings=(v1) visible=1 width=120 x=30 y=40");
}

TEST_F(ToolBarLayout, HiddenToolBarKeepsItsPlaceAndUnchecksItsItem)
{
    Actions().AddRootItem(KQGUIMainWin_c::m_sMenuBarId, "View", "View");
    Actions().AddItem("View", "CItem", "C", true, true);
    // Checked beforehand, so that the unchecked state found later must come from restoring the
    // hidden bar.
    Actions().SetItemToggleState("CItem", true);
    // All three lie in the top area: B first, then C in a new row and hidden, then A. The order of
    // the records differs from that of the places.
    const QStringList records{"(v1),A,2,4,1,0", "(v1),B,0,4,1,0", "(v1),C,1,4,0,1"};

    Restore(records);

    EXPECT_FALSE(Bar("C")->isVisible());
    EXPECT_FALSE(MainWin().findChild<QAction*>("CItem")->isChecked());
    // Hiding the window does not hide its tool bars for good.
    MainWin().hide();
    // The group key is the first entry, hence the offset of one.
    for (int i = 0; i < records.size(); ++i)
        EXPECT_EQ(Actions().GetSettings().at(i + 1).second.toString(), records[i]);
}

TEST_F(ToolBarLayout, AStoredLayoutComesBackAsItWasStored)
{
    const auto load = [](const QString& layout) {
        QDomDocument document;
        document.setContent(layout);
        QDomElement element = document.documentElement();
        EXPECT_TRUE(Actions().LoadToolBarSettings(element));
        QCoreApplication::processEvents();
    };
    const auto store = [] {
        QDomDocument document;
        QDomElement element = document.createElement("layout");
        document.appendChild(element);
        Actions().GetToolBarSettings(element);
        return document.toString();
    };
    // A break before the first tool bar of an area has no effect, and is lost when the layout comes back.
    for (const char* layout :
         {"<toolbar settings='(v1)' name='C' dock='4' newline='1'/><t name='B' dock='10'/>",
          "<t name='A' dock='1' x='1' y='2' width='3' height='4'/>"
          "<toolbar settings='(v1)' name='C' dock='4' newline='1'/><t name='B' dock='10'/>"}) {
        // The sample leaves out attributes that storing adds, so it is not compared itself. One
        // load and store gives the full form, which must then survive another round unchanged.
        load(QString("<layout>%1</layout>").arg(layout));
        const QString stored = store();
        load(stored);
        EXPECT_EQ(store(), stored) << layout;
    }
}

TEST_F(ToolBarLayout, ConvertsUnversionedDockCodes)
{
    // Records without "(v1)" use a different numbering: 4 means right here, but top in a versioned
    // record.
    const std::pair<int, Qt::ToolBarArea> codes[] = {{3, Qt::BottomToolBarArea},
                                                     {2, Qt::TopToolBarArea},
                                                     {4, Qt::RightToolBarArea},
                                                     {5, Qt::LeftToolBarArea}};
    for (const auto& [code, area] : codes) {
        Restore({QString("A,0,%1,1,0").arg(code)});
        EXPECT_EQ(Area("A"), area);
    }
    // Code 1 is floating in the old numbering, so four geometry fields follow. In a versioned
    // record it would be the left area.
    Restore({"A,0,1,1,5,5,100,40"});
    EXPECT_TRUE(Bar("A")->isFloating());
}

TEST_F(ToolBarLayout, LoadsAnUnversionedDocumentTwiceAlike)
{
    QDomDocument document;
    document.setContent(QString("<layout><!-- old --><toolbar name='A' dock='4' visible='1'/></layout>"));
    QDomElement element = document.documentElement();

    // Loading must not write converted codes back into the element. If 4 became 2, the code for
    // right in the new numbering, the second pass would read it as the old code for top.
    for (int load = 0; load < 2; ++load) {
        EXPECT_TRUE(Actions().LoadToolBarSettings(element));
        EXPECT_EQ(Area("A"), Qt::RightToolBarArea);
    }
}

TEST_F(ToolBarLayout, SurvivesDamagedRecords)
{
    Dock(Qt::LeftToolBarArea, "ABC");
    const QList<QRect> before = Geometries();

    // Without a count the settings are rejected as a whole, whereas a negative count is accepted
    // and reads no records.
    EXPECT_FALSE(Actions().SetSettings({{"ToolBar 0", "(v1),A,0,8,1,0"}}));
    EXPECT_TRUE(Restore({"(v1),A,0,8,1,0"}, -1));
    // The count far exceeds the records present, so the loading must not depend on it to finish in
    // reasonable time. A short record, an empty one, a bare version and an unknown tool bar are
    // each skipped.
    EXPECT_TRUE(Restore({"A,0", "", "(v1)", "(v1),Gone,0,8,1,0"}, 2'000'000'000));
    EXPECT_EQ(Geometries(), before);

    // Dock 3 is not a single area, so A goes to the top, and its missing newline is tolerated. B
    // floats although adding its extreme position and size would overflow an int. The empty fields
    // of C do not invalidate its record.
    EXPECT_TRUE(
        Restore({"(v1),A,0,3,1", "(v1),B,0,0,0,2147483647,-2147483648,2147483647,5", "(v1),C,,1,1,"}));
    EXPECT_EQ(Area("A"), Qt::TopToolBarArea);
    EXPECT_TRUE(Bar("A")->isVisible());
    EXPECT_TRUE(Bar("B")->isFloating());
    EXPECT_EQ(Area("C"), Qt::LeftToolBarArea);
}

TEST_F(ToolBarLayout, ARecordThatDoesNotReadIsPassedOver)
{
    Dock(Qt::LeftToolBarArea, "ABC");
    const QList<QRect> before = Geometries();
    // The first is what a tool bar "A,1" would have left behind.
    for (const char* record : {"(v1),A,1,0,4,1,0", "(v1),A,0,4,1,0,0", "(v1),A,0,0,1,5,5,100",
                               "(v1),A,0,4,yes,0", "(v1),A,one,4,1,0", "A,0,0,1,5,5,100,40,0"}) {
        // Surplus fields, a floating record without its height, and words where numbers belong
        // each discard the whole record. Loading still reports success, because one unreadable
        // record is no failure of the settings.
        EXPECT_TRUE(Restore({record}, 1)) << record;
        EXPECT_EQ(Geometries(), before) << record;
    }

    // In the XML form, a record that lacks its name, its dock or a floating one's geometry: without its dock,
    // A would float with no geometry.
    for (const char* record :
         {"name='A' dock='0' visible='1' index='0' x='5' y='5' width='wide' height='40'",
          "name='A' visible='1' index='0' newline='0'", "name='A' dock='0' visible='1' index='0' x='5' y='5'",
          "dock='2' visible='1' index='0' newline='0'"}) {
        QDomDocument document;
        document.setContent(QString("<layout><toolbar settings='(v1)' %1/></layout>").arg(record));
        QDomElement element = document.documentElement();
        EXPECT_TRUE(Actions().LoadToolBarSettings(element)) << record;
        EXPECT_EQ(Geometries(), before) << record;
    }
}

TEST_F(ToolBarLayout, OnlyTheFirstRecordOfAToolBarIsApplied)
{
    Dock(Qt::LeftToolBarArea, "ABC");
    QDomDocument document;
    document.setContent(QString("<layout><toolbar settings='(v1)' name='A' dock='2' visible='1' index='0'"
                                " newline='0'/><toolbar settings='(v1)' name='A' dock='0' visible='1'"
                                " index='0' x='5' y='5' width='100' height='40'/></layout>"));
    QDomElement element = document.documentElement();
    EXPECT_TRUE(Actions().LoadToolBarSettings(element));
    // Dock 2 from the first record is the right area. Applying the second as well would have left
    // A floating.
    EXPECT_EQ(Area("A"), Qt::RightToolBarArea);
    EXPECT_FALSE(Bar("A")->isFloating());

    // The same rule for the list form: B stays at the bottom, dock 8, despite the later floating
    // record.
    EXPECT_TRUE(Restore({"(v1),B,0,8,1,0", "(v1),B,0,0,1,5,5,100,40"}, 2));
    EXPECT_EQ(Area("B"), Qt::BottomToolBarArea);
    EXPECT_FALSE(Bar("B")->isFloating());
}

} // namespace
