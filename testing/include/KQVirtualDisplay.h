#pragma once

#include <QImage>
#include <QProcess>
#include <QWidget>

#include <gmock/gmock.h>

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

/// What the X server shows where @p widget is. Unlike QWidget::grab(), it sees whatever OpenGL drew.
/// The screen lags behind the widget, so wait for the picture that you expect.
QImage GrabFromScreen(const QWidget& widget);

/// Matches a QRgb or a QColor whose red, green and blue each lie within @p tolerance of those of @p colour.
MATCHER_P2(IsColour, colour, tolerance, "is near " + QColor(colour).name().toStdString())
{
    const QColor actual(arg);
    const QColor expected(colour);
    *result_listener << "it is " << actual.name().toStdString();
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace KQTest
