/*
 * Shows a colour in a strip of fixed height, with a checkerboard behind it when the colour is
 * translucent. SetColor() only stores the colour and asks for a repaint; initializeGL() prepares
 * the checkerboard texture, resizeGL() maps one unit to one widget pixel, and paintGL() draws from
 * these. Without fixed-function OpenGL nothing is drawn.
 */
#include "KQGLColorSample.h"

#include <QImage>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

namespace {

constexpr int stripHeight = 16;
constexpr int squareSize = 8;
constexpr int tileSize = 2 * squareSize;
// The view looks along negative z, so the checkerboard lies behind the colour and passes the depth
// test first.
constexpr double checkerboardDepth = -1.5;
constexpr double colourDepth = -1.0;

/// Null if the current context has no fixed-function pipeline.
QOpenGLFunctions_1_1* FixedFunctions()
{
    return QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>();
}

QImage CheckerboardTile()
{
    // This format's byte order is the one that GL_RGBA with GL_UNSIGNED_BYTE reads.
    QImage tile(tileSize, tileSize, QImage::Format_RGBA8888);
    for (int y = 0; y < tileSize; ++y) {
        // Equal square numbers give grey: pixels (0, 0) and (8, 8) are grey, (8, 0) is white.
        for (int x = 0; x < tileSize; ++x)
            tile.setPixelColor(x, y, x / squareSize == y / squareSize ? Qt::lightGray : Qt::white);
    }
    return tile;
}

/// Covers the widget. A texture, if one is enabled, repeats from the top left corner on.
void DrawQuad(QOpenGLFunctions_1_1& gl, const QSizeF& size, double depth)
{
    // QRectF's right and bottom are the true edges, while QRect's would fall one pixel short.
    const QRectF area({}, size);
    gl.glBegin(GL_QUADS);
    for (const QPointF& corner : {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()}) {
        // A width of 40 pixels gives 40 / 16 = 2.5 repeats of the tile.
        gl.glTexCoord2d(corner.x() / tileSize, corner.y() / tileSize);
        // OpenGL's y grows upwards here, the widget's downwards.
        gl.glVertex3d(corner.x(), size.height() - corner.y(), depth);
    }
    gl.glEnd();
}

} // namespace

KQGLColorSample_c::KQGLColorSample_c(QWidget* parent) : QOpenGLWidget(parent)
{
    setFixedHeight(stripHeight);
}

void KQGLColorSample_c::SetColor(const Geomkit::Aos::Vector4& colour)
{
    m_colour = colour;
    update();
}

void KQGLColorSample_c::initializeGL()
{
    QOpenGLFunctions_1_1* gl = FixedFunctions();
    if (!gl)
        return;

    gl->glClearColor(0, 0, 0, 0);
    gl->glClearDepth(1);
    gl->glEnable(GL_DEPTH_TEST);

    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glGenTextures(1, &m_checkerboard);
    gl->glBindTexture(GL_TEXTURE_2D, m_checkerboard);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The default filter for shrinking needs mipmaps, and only level 0 is uploaded.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // OpenGL copies the pixels during the call, so the temporary image lives long enough.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tileSize, tileSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     CheckerboardTile().constBits());
}

void KQGLColorSample_c::resizeGL(int width, int height)
{
    // glOrtho() rejects a volume without width or height.
    m_size = QSize(width, height).expandedTo({1, 1});
    QOpenGLFunctions_1_1* gl = FixedFunctions();
    if (!gl)
        return;

    // QOpenGLWidget sets the viewport, in device pixels, before every paint.
    constexpr float nearPlane = 0.0001F;
    constexpr double farPlane = 1000;
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(0, m_size.width(), 0, m_size.height(), nearPlane, farPlane);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
}

void KQGLColorSample_c::paintGL()
{
    QOpenGLFunctions_1_1* gl = FixedFunctions();
    if (!gl)
        return;

    // QOpenGLWidget may change the blending and the bound texture between two paints.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The last frame's depths would otherwise reject quads drawn at the same depth.
    gl->glClear(GL_DEPTH_BUFFER_BIT);

    if (m_colour.w < 1) {
        gl->glBindTexture(GL_TEXTURE_2D, m_checkerboard);
        gl->glEnable(GL_TEXTURE_2D);
        DrawQuad(*gl, m_size, checkerboardDepth);
        // The texture must not colour the quad that follows.
        gl->glDisable(GL_TEXTURE_2D);
    }

    gl->glColor4f(m_colour.x, m_colour.y, m_colour.z, m_colour.w);
    DrawQuad(*gl, m_size, colourDepth);
    // The current colour would tint the next checkerboard.
    gl->glColor4f(1, 1, 1, 1);
}
