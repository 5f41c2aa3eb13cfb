#pragma once

// What both fuzzers of the XML package read and write through.

#include "KQFuzz.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgXml.h>

namespace KQFuzz {

/// StartHarness() with the XML package registered and initialised, as a host has it.
inline KQPkgXml_c& StartXmlPackage()
{
    StartHarness();
    g_GetApp()->RegisterComponent(*g_CreateKQPkgXml());
    g_GetKQPkgXml().Init();
    return g_GetKQPkgXml();
}

} // namespace KQFuzz
