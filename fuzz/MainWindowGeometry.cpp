// The main window's stored geometry and dock layout.
//
// Input: the geometry text, a line feed, and the bytes of the layout.

#include "KQFuzz.h"

#include <KQGUIMainWin.h>

namespace {

constexpr const char* geometryKey = "MainWindow";

KQstr StoredGeometry(KQGUIMainWin_c& window)
{
    const KQListSettings_c& settings = window.GetSettings();
    const auto entry = settings.find(geometryKey);
    return entry != settings.end() ? entry->second.toString() : QString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = input.indexOf('\n');
    KQListSettings_c settings{{geometryKey, QString::fromUtf8(input.left(lineEnd))}};
    if (lineEnd >= 0)
        settings.emplace_back("MainWindowLayout", input.mid(lineEnd + 1));

    KQGUIMainWin_c& window = KQFuzz::StartMainWindow();
    if (!window.SetSettings(settings))
        KQFuzz::Fail("A geometry is refused", settings.front().second.toString());
    if (window.width() < 0 || window.height() < 0)
        KQFuzz::Fail("A negative size", StoredGeometry(window));

    // What the window stores now, it takes back as it is.
    const KQstr stored = StoredGeometry(window);
    window.SetSettings({{geometryKey, stored}});
    if (StoredGeometry(window) != stored)
        KQFuzz::Fail("A stored geometry changes when restored", stored + "\n" + StoredGeometry(window));
    return 0;
}
