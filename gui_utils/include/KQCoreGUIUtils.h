#pragma once

#include "KQGUIAppComponent.h"

#include <KQSingleton.h>

/// The GUI library's own component. Creating it gives a GUI application its main window, if it has none yet;
/// destroying it deletes the main window. The host destroys it after the packages.
class KQGUI_EXPORT KQCoreGUIUtils_c : public KQGUIAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQCoreGUIUtils_c)

    KQCoreGUIUtils_c();
    ~KQCoreGUIUtils_c() override;
};

/// The singleton's operations as free functions.
KQGUI_EXPORT KQCoreGUIUtils_c* g_CreateKQCoreGUIUtils();
KQGUI_EXPORT KQCoreGUIUtils_c& g_GetKQCoreGUIUtils();
KQGUI_EXPORT bool g_DestroyKQCoreGUIUtils();
/// The name under which the application knows the component. It needs no instance.
KQGUI_EXPORT const KQstr& g_GetNameKQCoreGUIUtils();
