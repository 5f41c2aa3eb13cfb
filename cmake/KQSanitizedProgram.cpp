// Part of every program in a sanitized build, so that one that a test starts is checked as the test is.

/// Keeps every library loaded until the leak check. The OpenGL driver holds memory through its globals, which
/// would count as leaked once it is unloaded, and under no name that a suppression could match.
extern "C" __attribute__((visibility("default"))) int dlclose(void*)
{
    return 0;
}

/// Only for leaks that no call of ours can cause or prevent.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    // Lost when Qt's X11 platform looks for a session bus, and by the C library's newlocale(), which drops
    // its copy of the folders in LOCPATH.
    return "leak:libdbus-1.so\n"
           "leak:argz_add_sep\n";
}

/// Keeps the list of suppressed leaks out of the error output, which tests expect to be empty.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
