/*
 * Opens read-only text windows on the application and its registered components, and leaves the
 * box about Qt to Qt itself. The text is gathered when the user chooses an entry, so an open
 * window does not follow later changes.
 */
#include "AboutTopic.h"

#include <KQGUIApp.h>

#include <QPlainTextEdit>

AboutTopic_c::AboutTopic_c()
{
    AddMenuEntry(Id::toolsMenu, "Components", tr("&Components"), ShowComponents);
    AddMenuEntry(Id::helpMenu, "About", tr("&About"),
                 [] { ShowText(tr("About"), g_GetGUIApp()->GetFullInfo()); });
    AddMenuEntry(Id::helpMenu, "AboutQt", tr("About &Qt"), QApplication::aboutQt);
}

void AboutTopic_c::ShowComponents()
{
    const KQApp_c& app = *g_GetGUIApp();
    QStringList descriptions;
    // Counted at each call, so components that later topics registered are included.
    for (unsigned int index = 0; index < app.GetNumComponents(); ++index)
        descriptions.append(app.GetComponentInfo(index));
    ShowText(tr("Components"), descriptions.join("\n\n"));
}

void AboutTopic_c::ShowText(const QString& title, const QString& text)
{
    constexpr QSize size(640, 400);
    auto* view = new QPlainTextEdit(text);
    view->setReadOnly(true);
    OpenWindow(view, title, size);
}
