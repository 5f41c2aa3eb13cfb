#pragma once

#include "KQExtendaSliderF.h"

#include <Geomkit/Aos.h>

#include <array>

class KQGLColorSample_c;
class KQQtColorTriangle;
class QBoxLayout;

/// Takes the colours of pickers in place of their signal.
class KQGUI_EXPORT KQColorPickerCallbackIFace_c
{
public:
    virtual ~KQColorPickerCallbackIFace_c() = default;
    virtual void ColorUpdate(unsigned int id, const Geomkit::Aos::Vector4& colour) = 0;
};

/// Edits a colour with a colour triangle, a swatch, and a slider each for red, green, blue and alpha.
/// Components may leave the range 0 to 1; "HDR" then shows over the triangle. It starts with opaque black.
class KQGUI_EXPORT KQColorPicker_c : public QWidget,
                                     public KQColorPickerCallbackIFace_c,
                                     public KQExtendaSliderFCallbackIFace_c
{
    Q_OBJECT

public:
    enum KQColorPickerFlags_e
    {
        eFlag_SideBySide = 1,     ///< The sliders stand beside the triangle and the swatch, not below them.
        eFlag_StretchSliders = 2, ///< Spare room goes to the sliders, not to the triangle.
        eFlag_NoTriangle = 4,
        eFlag_NoAlpha = 8,
        eFlag_NoSwatch = 16,   ///< A display without OpenGL gets no swatch either.
        eFlag_FixedRange = 32, ///< Red, green and blue stay within 0 to 1, as the alpha slider always does.
    };

    /// @p flags is a combination of KQColorPickerFlags_e.
    explicit KQColorPicker_c(int flags = 0, QWidget* parent = nullptr);
    ~KQColorPicker_c() override;

    int GetFlags() const { return m_flags; }
    /// Replaces all the child widgets, also while one of them reports a colour: the old ones are then hidden
    /// at once and deleted once control is back in the event loop. The colour and the callback stay. Returns
    /// false, after raising an error, if the new triangle can't be connected.
    bool SetFlags(int flags);

    const Geomkit::Aos::Vector4& GetColor() const { return m_colour; }
    /// Reports nothing, unless a slider with a fixed range has to correct its component.
    void SetColor(const Geomkit::Aos::Vector4& colour);

    /// Reports colours to @p callback, under @p id, and no longer by the signal. The callback is not owned.
    void SetCallback(unsigned int id, KQColorPickerCallbackIFace_c& callback);
    /// The picker is its own callback at first: this emits SignalColorChanged().
    void ColorUpdate(unsigned int id, const Geomkit::Aos::Vector4& colour) override;
    /// Takes @p value for red (@p id 0), green, blue or alpha (3), and reports the colour if it is new.
    void SliderUpdateF(unsigned int id, double value) override;

signals:
    void SignalColorChanged(const Geomkit::Aos::Vector4& vColor);

protected slots:
    /// Takes red, green and blue from @p vColor, and reports the colour.
    void SlotTriangleChanged(const QColor& vColor);

private:
    bool Has(KQColorPickerFlags_e flag) const { return m_flags & flag; }
    void Init();
    QBoxLayout* CreatePictureColumn();
    QBoxLayout* CreateSliderColumn();
    KQExtendaSliderF_c* CreateSlider(unsigned int id);
    /// Both raise an error if Qt refuses, and then return false.
    bool WireConnections();
    bool UnWireConnections();
    void RemovePart(QWidget* part);
    void ReportColour();
    void ShowOnSlider(unsigned int id);
    void ShowOnSwatchAndIndicator();

    int m_flags;
    Geomkit::Aos::Vector4 m_colour{0, 0, 0, 1};
    unsigned int m_callbackId = 0;
    KQColorPickerCallbackIFace_c* m_pCallback = this;

    /// Each of these three is null while it is left out.
    KQQtColorTriangle* m_pTriangle = nullptr;
    QLabel* m_pHdrIndicator = nullptr;
    KQGLColorSample_c* m_pSwatch = nullptr;
    std::array<KQExtendaSliderF_c*, 4> m_sliders{};
    QList<QLabel*> m_sliderLabels;
    KQExtendaSliderFRangeGroup_c m_rangeGroup;
    /// Above 0 while a colour is reported.
    int m_nReporting = 0;
};
