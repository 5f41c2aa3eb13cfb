/*
 * Drives the dialog in which a new version of a tool asks whose older settings to take over.
 * Import() fills a store for two older versions and starts version 3.0, and Init() returns only
 * after the dialog has been closed, so ImportAfter() registers the steps that use the dialog
 * beforehand. The value that Import() reads back tells which version was chosen, and "default"
 * means none. Two further tests cover starts that must end with the defaults without a choice
 * being made.
 */
#include "KQGUIAppSettings.h"

#include <KQHarnessTest.h>
#include <KQResources.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace KQTest;

namespace {

using Use = std::function<void(QWidget& dialog, QListWidget& list)>;

/// Starts version 3.0 over a store of 1.0 and 2.0, and returns the value that it then reads.
QString Import()
{
    {
        // The inner block destroys this object before Init() runs, and QSettings writes its
        // pending changes when it is destroyed.
        QSettings store("Domain", "Tool");
        store.clear();
        store.setValue("1.0/Key", "from 1.0");
        store.setValue("2.0/Key", "from 2.0");
    }
    KQGUIAppSettings_c settings;
    EXPECT_TRUE(settings.Init("Tool", "3.0", "Domain", {"1.0", "2.0"}));
    return settings.ReadEntry("Key", "default").toString();
}

class SettingsVersionDialog : public HarnessTest_c
{
protected:
    ~SettingsVersionDialog() override { g_DestroyKQResources(); }

    // The handler has to be in place before Import(), which blocks in the modal dialog. @p use
    // must close the dialog itself, as the check after it requires.
    static QString ImportAfter(const Use& use)
    {
        WhenModalShows([&](QWidget& dialog) {
            use(dialog, *dialog.findChild<QListWidget*>());
            EXPECT_FALSE(dialog.isVisible());
        });
        return Import();
    }

    // The result is in viewport coordinates, so clicks that use it go to list.viewport() and not
    // to the list.
    static QPoint CentreOf(const QListWidget& list, int row)
    {
        return list.visualItemRect(list.item(row)).center();
    }
};

} // namespace

TEST_F(SettingsVersionDialog, StartsOnNoneAndCannotBeCancelled)
{
    const Use use = [](QWidget& dialog, QListWidget& list) {
        EXPECT_THAT(dialog.findChild<QLabel*>()->text(), HasText("this version of Tool have"));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentItem()->text(), "None");

        // Escape normally rejects a QDialog, but this one has to stay open until its button
        // accepts the current row.
        QTest::keyClick(&list, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    };
    EXPECT_EQ(ImportAfter(use), "default");
}

TEST_F(SettingsVersionDialog, ChoosesByKeys)
{
    const Use use = [](QWidget&, QListWidget& list) {
        // The list starts on "None" in row 0, so one step down reaches "1.0" in row 1.
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Return);
    };
    EXPECT_EQ(ImportAfter(use), "from 1.0");
}

TEST_F(SettingsVersionDialog, ChoosesByDoubleClick)
{
    const Use use = [](QWidget&, QListWidget& list) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 2));
    };
    EXPECT_EQ(ImportAfter(use), "from 2.0");
}

TEST_F(SettingsVersionDialog, AlwaysShowsItsChoiceSelected)
{
    const Use use = [](QWidget& dialog, QListWidget& list) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CentreOf(list, 1));
        // A Ctrl+click on a selected row would normally deselect it, which would leave the dialog
        // without a visible choice.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, CentreOf(list, 1));
        EXPECT_EQ(list.selectedItems(), QList{list.item(1)});
        QTest::keyClick(&dialog, Qt::Key_Enter);
    };
    EXPECT_EQ(ImportAfter(use), "from 1.0");
}

TEST_F(SettingsVersionDialog, IsNotShownWhenNoCompatibleOlderVersionIsStored)
{
    const struct
    {
        const char* store;
        QStringList groups;
    } cases[] = {{"an empty store", {}}, {"a store of an incompatible version", {"0.5"}}};
    for (const auto& [store, groups] : cases) {
        QSettings stored("Domain", "Tool");
        stored.clear();
        for (const QString& group : groups)
            stored.setValue(group + "/Key", "from " + group);
        stored.sync();

        // Closes any dialog that shows, so that the test ends either way.
        bool asked = false;
        // The timer also fires inside the event loop of a modal dialog, so an unexpected one is
        // noticed and closed while Init() is still waiting for it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                asked = true;
                dialog->close();
            }
        });
        watch.start(1);
        KQGUIAppSettings_c settings;
        EXPECT_TRUE(settings.Init("Tool", "3.0", "Domain", {"1.0", "2.0"}));
        EXPECT_FALSE(asked) << store;
        EXPECT_EQ(settings.ReadEntry("Key", "default").toString(), "default") << store;
    }
}

TEST(GUIAppSettings, StartFromDefaultsWithoutADisplay)
{
    const WithoutDisplay_c noDisplay;
    // The store holds both older versions here as well, so the default shows that neither is taken
    // over when nobody can be asked.
    EXPECT_EQ(Import(), "default");
}
