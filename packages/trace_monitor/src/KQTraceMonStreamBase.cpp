/*
 * Defines the class identity of KQTraceMonStreamBase_c in this one translation unit.
 */
#include "KQTraceMonStreamBase.h"

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonStreamBase_c)
