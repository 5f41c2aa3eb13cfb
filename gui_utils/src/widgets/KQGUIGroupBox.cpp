/*
 * Implements a group box whose title collapses and expands it by mouse or key, hiding and showing
 * its direct children. A press records the part that was hit, and Release() toggles the state,
 * which passes through SetCollapsed() to the title, the content margins and the children before
 * SignalClicked goes out. The style does the measuring and drawing, always from the option that
 * InitStyleOption() fills. The box also remembers which child last had the focus, to hand it back
 * on the title's shortcut or when the box itself gets the focus.
 */
#include "KQGUIGroupBox.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <utility>

// Create() resets the box by assigning a fresh object, so these initial values are the box's
// defaults.
struct KQGUIGroupBoxPrivate
{
    bool HidesChildren() const { return collapsible && collapsed; }

    // With the title "Options" for both states, a collapsible box shows "+ Options" when collapsed
    // and "- Options" when expanded; otherwise the expanded title stands without a sign.
    QString TitleToDisplay() const
    {
        if (!collapsible)
            return expandedTitle;
        return collapsed ? "+ " + collapsedTitle : "- " + expandedTitle;
    }

    KQstr collapsedTitle;
    KQstr expandedTitle;
    /// Stays empty, without a sign, until a title or a state is set.
    QString displayedTitle;
    bool collapsed = false;
    bool collapsible = true;
    bool flat = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int shortcutId = 0;
    // The part under the last press, kept until Release() clears it.
    QStyle::SubControl pressed = QStyle::SC_None;
    /// QWidget::focusWidget() forgets this as soon as the box itself is given the focus.
    QPointer<QWidget> lastFocused;
};

namespace {

bool IsTitle(QStyle::SubControl part)
{
    return part == QStyle::SC_GroupBoxLabel || part == QStyle::SC_GroupBoxCheckBox;
}

bool IsAvailableIn(const QWidget& box, const QWidget* widget)
{
    // isAncestorOf() comes first because it is false for null, which FocusChild() may pass.
    // isVisibleTo() asks about visibility within the box, whether or not the box itself is on
    // screen.
    return box.isAncestorOf(widget) && widget->isVisibleTo(&box) && widget->isEnabled();
}

/// The first checked radio button in the box or, without one, its first tab stop; null if it has neither.
QWidget* FirstFocusTarget(const QWidget& box)
{
    QWidget* firstStop = nullptr;
    // The focus chain is a ring through the whole window, so the loop ends on returning to the
    // box, and widgets outside it are skipped.
    for (QWidget* widget = box.nextInFocusChain(); widget != &box; widget = widget->nextInFocusChain()) {
        if (!IsAvailableIn(box, widget) || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // A checked radio button wins even over an earlier tab stop, so the focus lands on the
        // current choice of a radio group.
        if (const auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->isChecked())
            return widget;
        if (!firstStop)
            firstStop = widget;
    }
    return firstStop;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIGroupBox)

KQGUIGroupBox::KQGUIGroupBox(QWidget* parent)
    : QWidget(parent), m_pState(std::make_unique<KQGUIGroupBoxPrivate>())
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        // When the application loses the focus, focused is null and the remembered child stays.
        if (focused != this && isAncestorOf(focused))
            m_pState->lastFocused = focused;
    });
    Create();
}

KQGUIGroupBox::KQGUIGroupBox(const KQstr& collapsedTitle, const KQstr& expandedTitle, QWidget* parent)
    : KQGUIGroupBox(parent)
{
    SetTitle(collapsedTitle, expandedTitle);
}

KQGUIGroupBox::~KQGUIGroupBox()
{
    // The focus still moves while QWidget's destructor runs, when the private part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Puts the box back to its defaults, titles and shortcut included; the constructor uses it for the
// first setup.
bool KQGUIGroupBox::Create()
{
    // Must precede the reset, which forgets the id.
    releaseShortcut(m_pState->shortcutId);
    *m_pState = {};
    setSizePolicy({QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::GroupBox});
    RefreshChildren();
    RefreshFrame();
    return true;
}

bool KQGUIGroupBox::Destroy()
{
    return true;
}

// The shortcut comes from the expanded title alone, in either state: "&Colour" gives Alt+C.
bool KQGUIGroupBox::SetTitle(const KQstr& collapsedTitle, const KQstr& expandedTitle)
{
    m_pState->collapsedTitle = collapsedTitle;
    m_pState->expandedTitle = expandedTitle;
    // Each grab adds a shortcut, so the old one has to go first.
    releaseShortcut(m_pState->shortcutId);
    m_pState->shortcutId = grabShortcut(QKeySequence::mnemonic(expandedTitle));
    RefreshTitle();
    return true;
}

KQstr KQGUIGroupBox::GetTitle(bool collapsed) const
{
    return collapsed ? m_pState->collapsedTitle : m_pState->expandedTitle;
}

QSize KQGUIGroupBox::GetTitleSize() const
{
    const QStyleOptionGroupBox option = StyleOption();
    const QFontMetrics& font = option.fontMetrics;
    // The extra space leaves some room beside the text.
    const QSize text(font.horizontalAdvance(u' ') + font.horizontalAdvance(option.text), font.height());
    return style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, this);
}

// Keeps the box wide enough for its title, even if its contents need less.
QSize KQGUIGroupBox::minimumSizeHint() const
{
    return GetTitleSize().expandedTo(QWidget::minimumSizeHint());
}

bool KQGUIGroupBox::SetAlignment(int alignment)
{
    m_pState->alignment = Qt::Alignment::fromInt(alignment);
    Invalidate();
    return true;
}

Qt::Alignment KQGUIGroupBox::GetAlignment() const
{
    return m_pState->alignment;
}

bool KQGUIGroupBox::SetFlat(bool flat)
{
    // std::exchange() returns the old setting, so only a real change leads to a new layout.
    if (std::exchange(m_pState->flat, flat) != flat)
        Invalidate();
    return true;
}

bool KQGUIGroupBox::IsFlat() const
{
    return m_pState->flat;
}

bool KQGUIGroupBox::SetCollapsable(bool collapsable)
{
    if (std::exchange(m_pState->collapsible, collapsable) != collapsable)
        RefreshTitle();
    return true;
}

bool KQGUIGroupBox::IsCollapsable() const
{
    return m_pState->collapsible;
}

bool KQGUIGroupBox::SetCollapsed(bool collapsed)
{
    // A box that isn't collapsible refuses to collapse but can still be expanded.
    collapsed = collapsed && IsCollapsable();
    if (std::exchange(m_pState->collapsed, collapsed) != collapsed) {
        RefreshTitle();
        RefreshChildren();
    }
    return true;
}

bool KQGUIGroupBox::SlotSetCollapsed(bool vbYes)
{
    return SetCollapsed(vbYes);
}

bool KQGUIGroupBox::IsCollapsed() const
{
    return m_pState->collapsed;
}

bool KQGUIGroupBox::InitStyleOption(QStyleOptionGroupBox* option) const
{
    if (!option)
        return true;

    option->initFrom(this);
    option->text = m_pState->displayedTitle;
    option->textAlignment = GetAlignment();
    option->lineWidth = 1;
    option->midLineWidth = 0;
    option->features.setFlag(QStyleOptionFrame::Flat, IsFlat());
    option->subControls = QStyle::SC_GroupBoxFrame;
    // The check box part is left out, since the sign in the title shows the state. Without a text
    // there is no label either.
    option->subControls.setFlag(QStyle::SC_GroupBoxLabel, !option->text.isEmpty());
    option->activeSubControls |= m_pState->pressed;
    // The box has no hover look; event() drops the hover events for the same effect.
    option->state.setFlag(QStyle::State_MouseOver, false);
    option->state.setFlag(m_pState->HidesChildren() ? QStyle::State_On : QStyle::State_Off);
    // The style's own title colour applies only while no palette has been set on the box.
    if (!testAttribute(Qt::WA_SetPalette))
        option->textColor =
            static_cast<QRgb>(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, option, this));
    return true;
}

QStyleOptionGroupBox KQGUIGroupBox::StyleOption() const
{
    QStyleOptionGroupBox option;
    InitStyleOption(&option);
    return option;
}

void KQGUIGroupBox::RefreshTitle()
{
    const QString title = m_pState->TitleToDisplay();
    if (std::exchange(m_pState->displayedTitle, title) == title)
        return;

    // The title's size affects the room left for the contents, so the margins must be worked out
    // again.
    RefreshFrame();
    QAccessibleEvent change(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&change);
}

// Turns the contents area that the style reports into margins, which keeps a layout inside the
// frame. In a box of 200 by 100, contents from (10, 20) to (189, 89) give margins of 10, 20, 10
// and 10.
void KQGUIGroupBox::RefreshFrame()
{
    const QStyleOptionGroupBox option = StyleOption();
    const QRect inside =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    const QPoint before = inside.topLeft() - option.rect.topLeft();
    const QPoint after = option.rect.bottomRight() - inside.bottomRight();
    setContentsMargins(before.x(), before.y(), after.x(), after.y());
    Invalidate();
}

// Brings the direct children into line with the collapsed state; deeper ones follow their parents.
// Expanding shows every child that wasn't disabled by its own setEnabled(false), so a child that
// the host wants to stay hidden has to be disabled as well.
void KQGUIGroupBox::RefreshChildren()
{
    // Prevents a repaint for each child. Updates that the caller had already switched off stay
    // off.
    const bool painting = updatesEnabled();
    if (painting)
        setUpdatesEnabled(false);

    const bool hide = m_pState->HidesChildren();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Dialogs and other windows owned by the box aren't part of its contents.
        if (child->isWindow())
            continue;
        if (hide && child->isVisibleTo(this)) {
            child->hide();
            // Otherwise a disabled child would not come back.
            child->setAttribute(Qt::WA_ForceDisabled, false);
        } else if (!hide && !child->testAttribute(Qt::WA_ForceDisabled)) {
            child->show();
        }
    }

    if (painting)
        setUpdatesEnabled(true);
    Invalidate();
}

void KQGUIGroupBox::RepaintTitle()
{
    const QStyleOptionGroupBox option = StyleOption();
    update(style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this));
}

void KQGUIGroupBox::Invalidate()
{
    updateGeometry();
    update();
}

bool KQGUIGroupBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key that doesn't toggle the box gets QWidget's usual handling.
        return HandleToggleKey(*static_cast<QKeyEvent*>(event)) || QWidget::event(event);
    case QEvent::Shortcut:
        if (static_cast<QShortcutEvent*>(event)->shortcutId() != m_pState->shortcutId)
            break;
        FocusChild(Qt::ShortcutFocusReason);
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

/// Returns false for a key that doesn't toggle the box.
bool KQGUIGroupBox::HandleToggleKey(const QKeyEvent& event)
{
    // Holding the key down sends repeated presses and releases, which would toggle the box again
    // and again.
    if (!IsCollapsable() || event.isAutoRepeat()
        || (event.key() != Qt::Key_Space && event.key() != Qt::Key_Select))
        return false;

    if (event.type() == QEvent::KeyPress) {
        m_pState->pressed = QStyle::SC_GroupBoxLabel;
        RepaintTitle();
    } else {
        Release();
    }
    return true;
}

/// Ends a press of a mouse button or a key. The box may be gone afterwards.
void KQGUIGroupBox::Release()
{
    // The press is cleared before anything else, so it can't count twice, even if the box has
    // stopped being collapsible since.
    if (!IsTitle(std::exchange(m_pState->pressed, QStyle::SC_None)) || !IsCollapsable())
        return;
    SetCollapsed(!IsCollapsed());
    // Goes out last, with the new state, because a handler may delete the box.
    emit SignalClicked(IsCollapsed());
}

void KQGUIGroupBox::FocusChild(Qt::FocusReason reason)
{
    QWidget* last = m_pState->lastFocused;
    // Falls back to the first target if the remembered child is gone, hidden or disabled. If there
    // is no target, the focus stays where it is.
    if (QWidget* target = IsAvailableIn(*this, last) ? last : FirstFocusTarget(*this))
        target->setFocus(reason);
}

void KQGUIGroupBox::changeEvent(QEvent* event)
{
    // Children may have been left hidden while they were disabled, so enabling the box checks them
    // again.
    if (event->type() == QEvent::EnabledChange && isEnabled())
        RefreshChildren();
    else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        RefreshFrame();
    Invalidate();
    QWidget::changeEvent(event);
}

void KQGUIGroupBox::focusInEvent(QFocusEvent* event)
{
    // A box that can't take the focus by policy passes it to a child; any other shows it in its
    // title.
    if (focusPolicy() == Qt::NoFocus)
        FocusChild(event->reason());
    else
        RepaintTitle();
}

void KQGUIGroupBox::mouseMoveEvent(QMouseEvent* event)
{
    // An accepted move isn't passed on to the parent widget.
    event->accept();
}

void KQGUIGroupBox::mousePressEvent(QMouseEvent* event)
{
    const QStyleOptionGroupBox option = StyleOption();
    // Recorded even for a part other than the title; Release() sorts those out.
    m_pState->pressed =
        style()->hitTestComplexControl(QStyle::CC_GroupBox, &option, event->position().toPoint(), this);
    if (IsCollapsable() && IsTitle(m_pState->pressed))
        RepaintTitle();
}

void KQGUIGroupBox::mouseReleaseEvent(QMouseEvent*)
{
    Release();
}

void KQGUIGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter(this).drawComplexControl(QStyle::CC_GroupBox, StyleOption());
}

void KQGUIGroupBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
}

void KQGUIGroupBox::showEvent(QShowEvent*)
{
    // Children added since the last change of state are hidden or shown here to match it.
    RefreshChildren();
}
