#pragma once

// Header-only, so that only the test programs that include it need the GUI library.

#include "KQHarnessTest.h"

#include <KQCoreGUIUtils.h>
#include <KQGUIApp.h>
#include <KQGUIMainWin.h>

#include <QMenu>

namespace KQTest {

/// The harness's fixture with a GUI application and its main window, which is initialised but not shown.
class GUITest_c : public HarnessTest_c
{
protected:
    GUITest_c()
    {
        Harness().RemoveApplication(true);
        auto* app =
            new KQGUIApp_c("Test", m_arguments.count, m_arguments.Values(), "Test", "1.0", {}, {}, "7", {});
        Harness().SetApplication(app, false);
        app->RegisterComponent(*g_CreateKQCoreGUIUtils());
        EXPECT_TRUE(MainWin().DoInitMDI());
    }

    ~GUITest_c() override
    {
        g_DestroyKQCoreGUIUtils();
        // The application must not outlive its arguments.
        Harness().RemoveApplication(true);
    }

    static KQGUIApp_c& App() { return *g_GetGUIApp(); }
    static KQGUIMainWin_c& MainWin() { return *g_GetGUIMainWin(); }
    static KQGUIActionManager_c& Actions() { return *MainWin().GetActionManager(); }

private:
    Arguments_c m_arguments;
};

/// What a menu, a menu bar or a tool bar shows, in the form "File(New - Exit) Help". A dash is a separator.
inline QString ShownEntries(const QWidget& widget)
{
    QStringList entries;
    for (const QAction* action : widget.actions()) {
        if (!action->isVisible())
            continue;
        const QString text = action->isSeparator() ? "-" : action->text().remove(u'&');
        const QString children = action->menu() ? ShownEntries(*action->menu()) : QString();
        entries.append(children.isEmpty() ? text : text + "(" + children + ")");
    }
    return entries.join(u' ');
}

} // namespace KQTest
