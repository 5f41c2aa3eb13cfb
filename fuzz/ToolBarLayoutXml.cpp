// The tool-bar layout in its XML form: the children of the input's root element.

#include "ToolBarLayout.h"

#include <QDomDocument>

namespace {

QString Store(KQGUIActionManager_c& actions)
{
    QDomDocument document;
    QDomElement root = document.createElement("layout");
    document.appendChild(root);
    actions.GetToolBarSettings(root);
    return document.toString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    QDomElement root = document.documentElement();

    KQGUIActionManager_c& actions = KQFuzz::NewToolBars();
    actions.LoadToolBarSettings(root);
    QCoreApplication::processEvents();

    // What the manager stores now, it takes back as it is.
    const QString stored = Store(actions);
    QDomDocument again;
    again.setContent(stored);
    QDomElement storedRoot = again.documentElement();
    if (!actions.LoadToolBarSettings(storedRoot))
        KQFuzz::Fail("A stored layout is refused", stored);
    QCoreApplication::processEvents();
    if (Store(actions) != stored)
        KQFuzz::Fail("A stored layout changes when restored", stored + "\n" + Store(actions));
    return 0;
}
