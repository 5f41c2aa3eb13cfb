#pragma once

#include "KQCoreUtilsExport.h"

#include <memory>

class QApplication;

/// Lets code show a dialog at any moment of a process's life. Where there is a display but no application
/// object, the scope provides a temporary one; the dialog must be destroyed before the scope ends.
class KQCORE_EXPORT KQDialogScope_c
{
public:
    KQDialogScope_c();
    ~KQDialogScope_c();

    /// False where nobody could see a dialog, and nothing should wait for a click: there is no display, or
    /// the application was made without a GUI.
    bool CanShowDialogs() const;

    /// Whether the environment names a display or a Qt platform, without which a GUI application would abort.
    static bool IsDisplayAvailable();

private:
    int m_numArgs = 1;
    char m_programName[1] = "";
    char* m_args[2] = {m_programName, nullptr};
    std::unique_ptr<QApplication> m_pTemporaryApp;
};
