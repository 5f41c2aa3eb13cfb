#pragma once

#include "KQstr.h"

#include <QDomElement>

/// Writes @p text to Qt's debug output as one message; it is never read as a format. Returns true.
KQCORE_EXPORT bool g_debugMsg(const KQstr& text);

/// Lists @p element, its following siblings and all their descendants on Qt's debug output.
KQCORE_EXPORT void g_printDom(QDomElement element);

/// Trace points that hosts may leave in their code. They do nothing.
KQCORE_EXPORT void g_KQCoreUtilsTrace0(KQstr, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace1(KQstr, int, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace1(KQstr, KQstr, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace(KQstr, KQstr, KQstr, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace(KQstr, KQstr, int, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace(KQstr, int, KQstr, bool);
KQCORE_EXPORT void g_KQCoreUtilsTrace(KQstr, int, int, bool);
