// The tool-bar layout in its settings-list form.
//
// Input: one line per setting, its key and its value divided by a tab.

#include "ToolBarLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KQFuzz::StartMainWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KQListSettings_c settings;
    for (const QString& line : KQFuzz::Text(data, size).split(u'\n'))
        settings.emplace_back(line.section(u'\t', 0, 0), line.section(u'\t', 1));

    KQGUIActionManager_c& actions = KQFuzz::NewToolBars();
    actions.SetSettings(settings);
    QCoreApplication::processEvents();

    // What the manager stores now, it takes back as it is.
    const KQListSettings_c stored = actions.GetSettings();
    if (!actions.SetSettings(stored))
        KQFuzz::Fail("A stored layout is refused", {});
    QCoreApplication::processEvents();
    if (actions.GetSettings() != stored) {
        QStringList texts;
        for (const auto& [key, value] : stored)
            texts += key + '\t' + value.toString();
        KQFuzz::Fail("A stored layout changes when restored", texts.join(u'\n'));
    }
    return 0;
}
