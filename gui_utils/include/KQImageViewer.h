#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QSlider>

/// Shows one image through an OpenGL viewport, and zooms it with the wheel. A zoom of 1 is the actual size.
/// Drags pass on to the widgets around it.
class KQGUI_EXPORT KQGraphicsView_c : public QGraphicsView
{
    Q_OBJECT

public:
    /// The step and the limits are those of the wheel. With @p fit, each new image is fitted into the view.
    KQGraphicsView_c(QWidget* parent, float zoomStep, float zoomMax, float zoomMin, bool fit);

    /// Shows @p image without its transparency. A null image empties the view.
    void SetImage(const QImage& image);
    /// Null while the view is empty.
    QImage GetImage() const;

    float GetZoom() const { return m_fZoom; }
    /// Takes any positive factor, and emits nothing.
    void SetZoom(float zoom);
    /// If the view was made to fit: shrinks a large image until all of it shows, and shows any other at its
    /// actual size.
    void FitIntoViewport();
    /// Limits scrolling to the image.
    void UpdateSceneRect();

signals:
    /// After each step of the wheel.
    void SignalZoomHasChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    QSizeF GetImageSize() const;

    /// Belongs to the scene.
    QGraphicsPixmapItem* m_pPixmapItem = nullptr;
    const bool m_bFit;
    float m_fZoom = 1;
    const float m_fZoomStep;
    const float m_fZoomMax;
    const float m_fZoomMin;
};

/// A slider for the zoom in tenths, optionally with a scale of labels from "x1/10" to "x16" above it.
class KQGUI_EXPORT KQImageZoomSlider_c : public QSlider
{
public:
    /// The labels are siblings of the slider, and go with it.
    KQImageZoomSlider_c(Qt::Orientation orientation, QWidget* parent, bool labels);
    ~KQImageZoomSlider_c() override;

    /// Also places the labels, for the slider's present geometry.
    virtual void ShowWithLabels();
    virtual void HideWithLabels();
    virtual void SetEnabledWithLabels(bool enabled);

private:
    QList<QPointer<QLabel>> m_listLabels;
};

/// A spin box that holds tenths and shows them as a decimal: 125 is "12.5". The value -1 is "Auto".
class KQGUI_EXPORT KQImageSpinBox_c : public QDoubleSpinBox
{
public:
    KQImageSpinBox_c(int minimum, int maximum, int step, QWidget* parent);

    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;
};

/// An image in a view that zooms from 0.1 to 16, above a slider and a spin box for the zoom.
class KQGUI_EXPORT KQImageViewer_c : public QWidget, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// With @p fit, each new image is fitted into the view; without, it keeps the zoom of the one before.
    KQImageViewer_c(QWidget* parent, bool fit);

    void SetImage(const QImage& image);
    /// Empties the view, and leaves the zoom controls as they are.
    void Erase();
    /// The image as it is shown, without transparency. Null while the view is empty.
    QImage GetImage() const;

    /// The slider and the spin box are disabled at first. The wheel always works.
    void SetEnableZoomCtrls(bool enable);
    bool GetEnableZoomCtrls() const;

    /// The first time in the process that this resizes a visible viewer, the image is fitted anew.
    virtual void resize(const QSize& size);
    void resize(int width, int height) { resize(QSize(width, height)); }

private slots:
    void SlotZoomHasChangedByWheel();
    void SlotZoomHasChangedBySlider(int vValue);
    void SlotZoomHasChangedBySpinbox(double vValue);

private:
    void CreateWidgets(bool fit);

    KQImageZoomSlider_c* m_pZoomSlider = nullptr;
    KQImageSpinBox_c* m_pZoomSpinBox = nullptr;
    KQGraphicsView_c* m_pView = nullptr;
};
