/*
 * Edits a colour of four float components through a triangle and sliders, with a swatch to show
 * the result. m_colour is the one true value: an input writes its change there first, then brings
 * the other parts up to date and reports it to the callback. The flags decide which parts are
 * built, so the triangle, swatch and indicator may be null, while the four sliders exist even when
 * one is hidden. SetFlags() takes the parts down and builds them again around the same colour. The
 * callback may do this too, or delete the picker, so reporting is the last step of handling an
 * input.
 */
#include "KQColorPicker.h"

#include "KQGLColorSample.h"
#include "KQQtColorTriangle.h"

#include <KQErrFamilies.h>
#include <KQErrSite.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QOpenGLContext>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <utility>

using Geomkit::Aos::Vector4;

namespace {

constexpr int gap = 5;

struct Component_t
{
    float Vector4::*value;
    void (QColor::*setInColor)(float);
    const char* label;
    const char* objectName;
};

/// A component's place here is the id of its slider.
constexpr std::array<Component_t, 4> components{{
    {&Vector4::x, &QColor::setRedF, "R", "red"},
    {&Vector4::y, &QColor::setGreenF, "G", "green"},
    {&Vector4::z, &QColor::setBlueF, "B", "blue"},
    {&Vector4::w, &QColor::setAlphaF, "A", "alpha"},
}};
// Loops over the colours alone run up to this id, so alpha must stay last in the table.
constexpr unsigned int alphaId = 3;

/// Brings @p value into the range 0 to 1; one that is not a number becomes 0.
float Displayable(float value)
{
    return value > 0 ? std::min(value, 1.0F) : 0;
}

// Alpha counts too. A component that is not a number fails both comparisons and so does not count.
bool IsColorInHDR(const Vector4& colour)
{
    return std::any_of(components.begin(), components.end(), [&](const Component_t& component) {
        return colour.*component.value < 0 || colour.*component.value > 1;
    });
}

} // namespace

KQColorPicker_c::KQColorPicker_c(int flags, QWidget* parent) : QWidget(parent), m_flags(flags)
{
    Init();
    WireConnections();
}

KQColorPicker_c::~KQColorPicker_c()
{
    // The sliders outlive this part of the picker, and one with unfinished text still has a value to report.
    for (KQExtendaSliderF_c* slider : m_sliders)
        slider->UnsetCallback();
}

bool KQColorPicker_c::SetFlags(int flags)
{
    UnWireConnections();
    m_flags = flags;

    // The old layout must go before Init(), as a widget takes no second one; deleting it leaves
    // the widgets alone.
    delete layout();
    // The indicator is a child of the triangle, so it goes first, before the triangle could take
    // it along and leave the pointer dangling.
    delete std::exchange(m_pHdrIndicator, nullptr);
    RemovePart(std::exchange(m_pTriangle, nullptr));
    delete std::exchange(m_pSwatch, nullptr);
    for (KQExtendaSliderF_c* slider : m_sliders) {
        slider->UnsetCallback();
        m_rangeGroup.RemoveSlider(slider);
        RemovePart(slider);
    }
    qDeleteAll(std::exchange(m_sliderLabels, {}));

    Init();
    return WireConnections();
}

/// Deletes a part that reports colours. While it reports, and so is still at work, it is only hidden, and is
/// deleted once control is back in the event loop.
void KQColorPicker_c::RemovePart(QWidget* part)
{
    if (!part || m_nReporting == 0) {
        delete part;
        return;
    }
    part->hide();
    // Without its name, the waiting part cannot be found in place of the new one that bears it.
    part->setObjectName({});
    part->deleteLater();
}

void KQColorPicker_c::Init()
{
    const bool sideBySide = Has(eFlag_SideBySide);
    auto* box = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins(gap, gap, gap, gap);
    box->setSpacing(gap);
    if (!Has(eFlag_NoTriangle) || !Has(eFlag_NoSwatch)) {
        box->addLayout(CreatePictureColumn(), Has(eFlag_StretchSliders) ? 0 : 1);
        box->addSpacing(gap);
    }
    box->addLayout(CreateSliderColumn(), sideBySide || Has(eFlag_StretchSliders) ? 1 : 0);

    // Needs all four sliders, so it comes after both columns. It shows the colour kept from before
    // a change of flags.
    SetColor(m_colour);
}

QBoxLayout* KQColorPicker_c::CreatePictureColumn()
{
    auto* column = new QVBoxLayout;
    if (!Has(eFlag_NoTriangle)) {
        m_pTriangle = new KQQtColorTriangle(this);
        m_pTriangle->setObjectName("triangle");
        column->addWidget(m_pTriangle);

        m_pHdrIndicator = new QLabel(tr("HDR"), m_pTriangle);
        m_pHdrIndicator->setObjectName("hdr");
        m_pHdrIndicator->move(1, -2);
    }
    // Qt 6.4 crashes when it shows an OpenGL widget for which it can get no context.
    if (!Has(eFlag_NoSwatch) && QOpenGLContext().create()) {
        // Without a context m_pSwatch stays null, and the code that uses it checks for that.
        m_pSwatch = new KQGLColorSample_c(this);
        m_pSwatch->setObjectName("swatch");
        column->addWidget(m_pSwatch);
    }
    return column;
}

QBoxLayout* KQColorPicker_c::CreateSliderColumn()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(gap);
    for (unsigned int id = 0; id < components.size(); ++id) {
        m_sliders[id] = CreateSlider(id);
        if (id == alphaId && Has(eFlag_NoAlpha)) {
            // Stays out of the grid but still exists, so loops over the sliders need no null
            // check.
            m_sliders[id]->hide();
            continue;
        }
        const int row = static_cast<int>(id);
        m_sliderLabels.append(new QLabel(components[id].label, this));
        grid->addWidget(m_sliderLabels.last(), row, 0);
        grid->addWidget(m_sliders[id], row, 1);
    }

    auto* column = new QVBoxLayout;
    column->addLayout(grid);
    if (Has(eFlag_SideBySide))
        column->addStretch();
    return column;
}

KQExtendaSliderF_c* KQColorPicker_c::CreateSlider(unsigned int id)
{
    auto* slider = new KQExtendaSliderF_c(Qt::Horizontal, this);
    slider->setObjectName(components[id].objectName);
    slider->SetRange(0, 1);
    slider->SetShowLabels(false);
    slider->SetCallback(id, *this);
    if (id == alphaId || Has(eFlag_FixedRange))
        slider->SetExtendFlags(KQExtendaSliderF_c::eExtend_None);
    // Only red, green and blue share a range group; alpha keeps its range of 0 to 1.
    if (id != alphaId)
        m_rangeGroup.AddSlider(slider);
    return slider;
}

bool KQColorPicker_c::WireConnections()
{
    // Without a triangle there is nothing to connect, which counts as success.
    if (!m_pTriangle
        || connect(m_pTriangle, &KQQtColorTriangle::colorChanged, this,
                   &KQColorPicker_c::SlotTriangleChanged))
        return true;
    KQ_RAISE_BECAUSE(g_errCmn_QtSignalSlotConnectFailure,
                     "Unable to connect to color triangle colorChanged() SIGNAL.");
    return false;
}

bool KQColorPicker_c::UnWireConnections()
{
    if (!m_pTriangle
        || disconnect(m_pTriangle, &KQQtColorTriangle::colorChanged, this,
                      &KQColorPicker_c::SlotTriangleChanged))
        return true;
    KQ_RAISE_BECAUSE(g_errCmn_QtSignalSlotDisconnectFailure,
                     "Unable to disconnect from color triangle colorChanged() SIGNAL.");
    return false;
}

void KQColorPicker_c::SetColor(const Vector4& colour)
{
    // Set before the sliders, because each echo is compared with it. An unchanged echo reports
    // nothing, but if a slider brings 1.5 down to 1, that 1 is stored and reported.
    m_colour = colour;
    for (unsigned int id = 0; id < components.size(); ++id)
        ShowOnSlider(id);
    ShowOnSwatchAndIndicator();
    if (m_pTriangle) {
        m_pTriangle->UpdateColor(QColor::fromRgbF(Displayable(m_colour.x), Displayable(m_colour.y),
                                                  Displayable(m_colour.z), Displayable(m_colour.w)));
    }
}

void KQColorPicker_c::SetCallback(unsigned int id, KQColorPickerCallbackIFace_c& callback)
{
    m_callbackId = id;
    m_pCallback = &callback;
}

void KQColorPicker_c::ColorUpdate(unsigned int, const Vector4& colour)
{
    emit SignalColorChanged(colour);
}

void KQColorPicker_c::SliderUpdateF(unsigned int id, double value)
{
    if (id >= components.size())
        return;
    float& component = m_colour.*components[id].value;
    if (value == component)
        return;

    constexpr double largest = std::numeric_limits<float>::max();
    // Converting a double beyond the range of float is undefined, so 1e300 is first held to the
    // largest float.
    component = static_cast<float>(std::clamp(value, -largest, largest));
    ShowOnSwatchAndIndicator();
    if (m_pTriangle) {
        // Only the changed component is replaced, so the triangle keeps the others.
        QColor shown = m_pTriangle->color();
        (shown.*components[id].setInColor)(Displayable(component));
        m_pTriangle->UpdateColor(shown);
    }
    ReportColour();
}

void KQColorPicker_c::SlotTriangleChanged(const QColor& vColor)
{
    // Alpha is not asked for, so m_colour.w keeps its value.
    vColor.getRgbF(&m_colour.x, &m_colour.y, &m_colour.z);
    for (unsigned int id = 0; id < alphaId; ++id)
        ShowOnSlider(id);
    ShowOnSwatchAndIndicator();
    ReportColour();
}

void KQColorPicker_c::ReportColour()
{
    // The callback may change the flags, or even delete the picker.
    const QPointer<KQColorPicker_c> alive = this;
    // A count, not a flag: a callback that sets a colour may report again, and the inner report
    // must not end the outer one.
    ++m_nReporting;
    const auto reported = qScopeGuard([&] {
        if (alive)
            --m_nReporting;
    });
    m_pCallback->ColorUpdate(m_callbackId, m_colour);
}

/// The slider echoes the value, which SliderUpdateF() ignores unless the slider has had to change it. One
/// that already stood where it brings the value gives no echo, and so is asked.
void KQColorPicker_c::ShowOnSlider(unsigned int id)
{
    KQExtendaSliderF_c& slider = *m_sliders[id];
    slider.SetValue(m_colour.*components[id].value);
    SliderUpdateF(id, slider.GetValue());
}

void KQColorPicker_c::ShowOnSwatchAndIndicator()
{
    if (m_pSwatch)
        m_pSwatch->SetColor(m_colour);
    if (m_pHdrIndicator)
        m_pHdrIndicator->setVisible(IsColorInHDR(m_colour));
}
