#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <Geomkit/Aos.h>

#include <QOpenGLWidget>

/// A strip, 16 pixels high, that shows a colour. One that is not opaque lies over a checkerboard.
/// It needs a display with OpenGL, and stays blank in a context without the fixed-function pipeline.
class KQGUI_EXPORT KQGLColorSample_c : public QOpenGLWidget
{
public:
    explicit KQGLColorSample_c(QWidget* parent = nullptr);

    /// Components outside 0..1 are drawn as the nearer of the two.
    void SetColor(const Geomkit::Aos::Vector4& colour);

    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    Geomkit::Aos::Vector4 m_colour;
    QSizeF m_size;
    GLuint m_checkerboard = 0;
};
