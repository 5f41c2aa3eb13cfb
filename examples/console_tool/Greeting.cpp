/*
 * Settles the user's name from the command line or from the settings kept by an earlier run, and
 * logs a greeting. A given name is written before the read, so the same run already greets with
 * it.
 */
#include "Greeting.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQAppSettings.h>
#include <KQCliCache.h>

void GreetUser()
{
    KQAppSettings_c settings;
    settings.Init(g_GetApp()->GetName(), g_GetApp()->GetVersion(), "KQ", {});

    const KQCliCache_c& arguments = *KQCliCache_c::GetInstance();
    if (arguments.HasArgument("user")) {
        settings.SetOutputKey("Greeting");
        settings.WriteEntry("User", arguments.GetArgument("user"));
    }

    // A read needs no prefix: the store has recorded it.
    bool known = false;
    const KQstr user = settings.ReadEntry("User", {}, known);
    g_AppLoggerLogInfoMsg(known ? "Hello, " + user + "."
                                : KQstr("Hello. Introduce yourself with user=NAME."));
}
