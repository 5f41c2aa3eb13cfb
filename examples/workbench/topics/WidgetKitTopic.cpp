/*
 * Shows the widgets of the kit in a scrolling MDI window and reports what the user does to them.
 * The panel's constructor lays out group boxes that the Create functions build, with the picker on
 * the left and the sliders and options on the right. Signals from the widgets lead to Report(),
 * which writes to one shared label. The option boxes also change the picker's flags, after which
 * FitPicker() adapts the room it claims.
 */
#include "WidgetKitTopic.h"

#include <KQCheckBox.h>
#include <KQColorPicker.h>
#include <KQExtendaSlider.h>
#include <KQGUIGroupBox.h>
#include <KQQSliderF.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

namespace {

constexpr QSize windowSize(800, 540);
constexpr QSize pickerSize(340, 360);

// The arguments go to the constructor by value, and the object name is set afterwards. Report()
// shows these names, so they are visible to the user too.
template <class Widget, class... Arguments>
Widget* CreateNamed(const char* objectName, Arguments... arguments)
{
    auto* widget = new Widget(arguments...);
    widget->setObjectName(objectName);
    return widget;
}

/// Every widget of the kit, above a line that tells what was last done to one.
class WidgetKitPanel_c : public QWidget
{
    // Supplies tr() with a context of its own, without the Q_OBJECT macro and the moc step that it
    // needs.
    Q_DECLARE_TR_FUNCTIONS(WidgetKitPanel_c)

public:
    WidgetKitPanel_c();

private:
    QWidget* CreateColourBox();
    QWidget* CreateHorizontalSliderBox();
    QWidget* CreateVerticalSliderBox();
    QWidget* CreateOptionBox();

    template <class Slider, class Value>
    Slider* CreateSlider(const char* name, Qt::Orientation orientation, Value maximum, Value value);
    KQQSliderF* CreateRealSlider(const char* name, Qt::Orientation orientation);
    void FitPicker();
    void Report(const QString& source, const QString& value);

    // Both widgets are made by member initialisers, so they exist before the constructor's body
    // calls the functions that use them. They have no parent until a layout takes them in.
    QLabel* m_pReport =
        CreateNamed<QLabel>("kitReport", tr("Drag a slider past its end, or right-click it."));
    KQColorPicker_c* m_pPicker = CreateNamed<KQColorPicker_c>("colourPicker");
    KQExtendaSliderRangeGroup_c m_sizeRanges;
};

WidgetKitPanel_c::WidgetKitPanel_c()
{
    setObjectName("widgetKit");

    auto* sliders = new QVBoxLayout;
    sliders->addWidget(CreateHorizontalSliderBox());
    sliders->addWidget(CreateVerticalSliderBox());
    sliders->addWidget(CreateOptionBox());
    sliders->addStretch();

    auto* colour = new QVBoxLayout;
    colour->addWidget(CreateColourBox());
    colour->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addLayout(colour, 0, 0);
    grid->addLayout(sliders, 0, 1);
    // The report line spans both columns, below the picker and the sliders.
    grid->addWidget(m_pReport, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

QWidget* WidgetKitPanel_c::CreateColourBox()
{
    // Set before the signal is connected, so the starting colour is not reported and the hint
    // stays in the label.
    m_pPicker->SetColor({0.2F, 0.5F, 0.9F, 0.5F});
    FitPicker();
    connect(m_pPicker, &KQColorPicker_c::SignalColorChanged, this,
            [this](const Geomkit::Aos::Vector4& colour) {
                // Two decimals for each component: the starting colour would read "colourPicker:
                // 0.20, 0.50, 0.90, 0.50".
                Report(m_pPicker->objectName(),
                       QString::asprintf("%.2f, %.2f, %.2f, %.2f", colour.x, colour.y, colour.z, colour.w));
            });

    auto* box = CreateNamed<KQGUIGroupBox>("colourBox", tr("Colour"), tr("&Colour"));
    (new QVBoxLayout(box))->addWidget(m_pPicker);
    return box;
}

// docs: "sliders" begins
QWidget* WidgetKitPanel_c::CreateHorizontalSliderBox()
{
    auto* width = CreateSlider<KQExtendaSlider_c>("widthSlider", Qt::Horizontal, 100, 64);
    auto* height = CreateSlider<KQExtendaSlider_c>("heightSlider", Qt::Horizontal, 100, 48);
    // Width and height share one range group. The other sliders stay out of it and keep ranges of
    // their own.
    m_sizeRanges.AddSlider(width);
    m_sizeRanges.AddSlider(height);

    auto* box =
        CreateNamed<KQGUIGroupBox>("horizontalBox", tr("Horizontal sliders"), tr("H&orizontal sliders"));
    auto* form = new QFormLayout(box);
    form->addRow(tr("Width"), width);
    form->addRow(tr("Height"), height);
    // The literals choose the value type: 2.0 and 0.75 make it double, where 100 and 64 above make
    // it int. Mixing the two, as in 2 and 0.75, would not compile, because both parameters must
    // deduce the same type.
    form->addRow(tr("Scale"), CreateSlider<KQExtendaSliderF_c>("scaleSlider", Qt::Horizontal, 2.0, 0.75));
    form->addRow(tr("Volume"), CreateRealSlider("volumeSlider", Qt::Horizontal));
    return box;
}
// docs: "sliders" ends

QWidget* WidgetKitPanel_c::CreateVerticalSliderBox()
{
    auto* box = CreateNamed<KQGUIGroupBox>("verticalBox", tr("Vertical sliders"), tr("Ve&rtical sliders"));
    auto* row = new QHBoxLayout(box);
    row->addWidget(CreateSlider<KQExtendaSlider_c>("countSlider", Qt::Vertical, 10, 3));
    row->addWidget(CreateSlider<KQExtendaSliderF_c>("gainSlider", Qt::Vertical, 1.0, 0.5));
    row->addWidget(CreateRealSlider("levelSlider", Qt::Vertical), 0, Qt::AlignHCenter);
    return box;
}

// docs: "options" begins
QWidget* WidgetKitPanel_c::CreateOptionBox()
{
    const struct
    {
        const char* id;
        QString text;
        int flag;
    } options[] = {
        {"noTriangle", tr("Hide the triangle"), KQColorPicker_c::eFlag_NoTriangle},
        {"noAlpha", tr("Hide the alpha slider"), KQColorPicker_c::eFlag_NoAlpha},
        {"fixedRange", tr("Keep the colour within 0 to 1"), KQColorPicker_c::eFlag_FixedRange},
    };

    auto* box = CreateNamed<KQGUIGroupBox>("optionBox", tr("Picker options"), tr("&Picker options"));
    auto* column = new QVBoxLayout(box);
    for (const auto& option : options) {
        auto* check = new KQCheckBox_c(option.id, option.text, box, option.id);
        column->addWidget(check);
        // The signal is overloaded, so the signature has to be spelled out to pick the one that
        // carries the id.
        connect(check, qOverload<const KQstr&, bool>(&KQCheckBox_c::SignalToggled), this,
                [this, flag = option.flag](const KQstr& id, bool on) {
                    // The flag is flipped rather than set from the new state, so check box and
                    // flag must start out alike. One click sets the bit, the next clears it and
                    // leaves the other options' bits as they were.
                    m_pPicker->SetFlags(m_pPicker->GetFlags() ^ flag);
                    // The flag may have hidden or restored the triangle, which decides the height
                    // the picker needs.
                    FitPicker();
                    Report(id, on ? tr("on") : tr("off"));
                });
    }
    box->SetCollapsed(true);
    return box;
}
// docs: "options" ends

template <class Slider, class Value>
Slider* WidgetKitPanel_c::CreateSlider(const char* name, Qt::Orientation orientation, Value maximum,
                                       Value value)
{
    auto* slider = CreateNamed<Slider>(name, orientation);
    // Range first, so that the value is set within its final limits. The connection comes last,
    // which keeps the set-up from being reported.
    slider->SetRange(0, maximum);
    slider->SetValue(value);
    // The lambda copies the pointer and not the characters, so the name must outlive the slider.
    // The callers pass string literals, which do.
    connect(slider, &Slider::SignalValueChanged, this,
            [=](Value moved) { Report(name, QString::number(moved)); });
    return slider;
}

KQQSliderF* WidgetKitPanel_c::CreateRealSlider(const char* name, Qt::Orientation orientation)
{
    auto* slider = CreateNamed<KQQSliderF>(name, orientation);
    slider->setSingleStep(0.1);
    slider->setPageStep(0.25);
    slider->setTickPosition(KQQSliderF::TicksBelow);
    // No range is set here, so the widget's default one applies.
    slider->setValue(0.3);
    connect(slider, &KQQSliderF::valueChanged, this,
            [=](double moved) { Report(name, QString::number(moved)); });
    return slider;
}

/// The triangle takes what room it is given, and needs a good deal; the sliders would only spread out.
void WidgetKitPanel_c::FitPicker()
{
    const bool hasTriangle = !(m_pPicker->GetFlags() & KQColorPicker_c::eFlag_NoTriangle);
    // With the triangle the minimum is 340 by 360. Without it the width stays at 340 and the
    // height is left to the layout, so the column does not change its minimum width as the option
    // is toggled.
    m_pPicker->setMinimumSize(hasTriangle ? pickerSize : QSize(pickerSize.width(), 0));
}

void WidgetKitPanel_c::Report(const QString& source, const QString& value)
{
    // Replaces the previous report: moving the width slider to 70 shows "widthSlider: 70".
    m_pReport->setText(source + ": " + value);
}

} // namespace

WidgetKitTopic_c::WidgetKitTopic_c()
{
    AddMenuEntry(Id::toolsMenu, "WidgetKit", tr("&Widget Kit"), [] {
        // The kit needs more room than the MDI area may have, and scrolls rather than reach beyond it.
        auto* scroller = new QScrollArea;
        // Lets the panel grow with the window; scroll bars appear once the area is smaller than
        // the panel's minimum size.
        scroller->setWidgetResizable(true);
        // The scroll area takes ownership of the panel, whose constructor has already set its
        // layout, as setWidget() requires.
        scroller->setWidget(new WidgetKitPanel_c);
        OpenWindow(scroller, tr("Widget Kit"), windowSize);
    });
}
