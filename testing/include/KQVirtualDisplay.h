#pragma once

#include <QProcess>

namespace KQTest {

/// An X server of the test's own, for tests that need OpenGL or real focus. Applications that are created
/// while it lives use it, so a fixture lists it as its first base class.
class VirtualDisplay_c
{
public:
    VirtualDisplay_c();
    ~VirtualDisplay_c();

private:
    QProcess m_server;
};

} // namespace KQTest
