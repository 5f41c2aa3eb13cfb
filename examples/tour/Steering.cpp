/*
 * Acts on the widgets of its own process with simulated mouse and keyboard input, and records
 * checks and pictures. Menus are opened level by level by OpenMenu(), on which Choose() and
 * IsTicked() build, while OnNextDialog() polls from a timer because the code that opened a modal
 * dialog is blocked meanwhile. The counters and the picture settings are global to the process;
 * results of other processes join them through TakeChecksFrom().
 */
#include "Steering.h"

#include <KQGUIApp.h>
#include <KQGUIMainWin.h>
#include <KQTest.h>

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int timeoutMs = 30'000;
// Check() prints these marks and TakeChecksFrom() counts them in another process's output, so both
// ends must use the same text.
constexpr const char* heldMark = "[ ok ] ";
constexpr const char* failedMark = "[FAIL] ";

int numChecks = 0;
int numFailures = 0;

QString pictureFolder;
QString picturePrefix;
// Goes on counting when SetPictures() changes the prefix.
int numPictures = 0;

QString WithoutMnemonic(QString text)
{
    // Drops an ampersand unless another follows: "&File" becomes "File", and "A && B" becomes "A &
    // B", as both are displayed.
    return text.remove(QRegularExpression("&(?!&)"));
}

QAction* FindEntry(const QWidget& container, const QString& text)
{
    for (QAction* action : container.actions()) {
        if (action->isVisible() && WithoutMnemonic(action->text()) == text)
            return action;
    }
    return nullptr;
}

QPoint Centre(QWidget& container, QAction& entry)
{
    if (auto* bar = qobject_cast<QMenuBar*>(&container))
        return bar->actionGeometry(&entry).center();
    // The two classes share no base that has actionGeometry(), so a container that is not a menu
    // bar must be a menu.
    return static_cast<QMenu&>(container).actionGeometry(&entry).center();
}

/// Lets what was changed reach the screen. This display keeps no contents of covered windows, and what a
/// closed window uncovers may stay blank until it is painted again, so every window is.
void Settle()
{
    constexpr int paintMs = 100;
    // update() only queues the painting; the wait below runs the event loop that carries it out.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->update();
    }
    QTest::qWait(paintMs);
}

/// A dialog that is still open a while after it has been used fails its step, with a picture, and is closed:
/// the step that waits for it would otherwise hold up the whole tour.
void FailIfStillOpen(const QPointer<QWidget>& dialog, const QString& what)
{
    if (!dialog)
        return;
    // With the dialog as context, the timer is dropped if the dialog is deleted first. The lambda
    // copies its values because this function has long returned when it runs.
    QTimer::singleShot(timeoutMs, dialog, [dialog, what] {
        if (!dialog->isVisible())
            return;
        Tour::Check(false, what + " closes in time");
        Tour::Shot(QString(what).replace(' ', '-').remove('\'') + "-still-open");
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
        else
            dialog->close();
    });
}

} // namespace

bool Tour::Check(bool held, const QString& what)
{
    ++numChecks;
    numFailures += held ? 0 : 1;
    std::printf("%s%s\n", held ? heldMark : failedMark, qPrintable(what));
    // Standard output may be a pipe, which is buffered, and lines still in the buffer would be
    // lost if the process were killed.
    std::fflush(stdout);
    return held;
}

void Tour::TakeChecksFrom(const QByteArray& output)
{
    // Two lines marked ok and one marked FAIL add three checks and one failure.
    numChecks += output.count(heldMark) + output.count(failedMark);
    numFailures += output.count(failedMark);
    std::fwrite(output.constData(), 1, output.size(), stdout);
    std::fflush(stdout);
}

bool Tour::AllHeld()
{
    return numFailures == 0;
}

void Tour::SetPictures(const QString& folder, const QString& prefix)
{
    pictureFolder = folder;
    picturePrefix = prefix;
}

void Tour::Shot(const QString& name, const QRect& area)
{
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QRect shown = area.intersected(screen.geometry());
    // The number is padded to two digits, so the third picture of the run 2-tour is named
    // 2-tour-03-, then its name.
    const QString file =
        QString("%1-%2-%3.png").arg(picturePrefix).arg(++numPictures, 2, 10, QChar('0')).arg(name);
    const QPixmap picture = screen.grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height());
    Check(picture.save(QDir(pictureFolder).filePath(file)), "picture " + file);
}

void Tour::Shot(const QString& name)
{
    Settle();
    // Starts empty and grows to enclose the visible windows with their frames; open menus and
    // dialogs count as windows too.
    QRect area;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            area |= window->frameGeometry();
    }
    Shot(name, area);
}

void Tour::OnNextDialog(const QString& what, std::function<void(QWidget&)> use)
{
    // One that is on show already is not the next.
    const QPointer<QWidget> current = QApplication::activeModalWidget();
    const QDeadlineTimer deadline(timeoutMs);
    auto* poll = new QTimer(qApp);
    // Captures by value, as the call returns at once and the timer fires later.
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == current) {
            if (deadline.hasExpired()) {
                Check(false, what + " shows");
                poll->deleteLater();
            }
            return;
        }
        // Stopped before anything else, since the wait and the handler can both run the event
        // loop, where the timer would fire again for the same dialog.
        poll->stop();
        poll->deleteLater();
        Check(KQTest::WaitFor([&] { return !dialog || dialog->windowHandle()->isExposed(); }),
              what + " is drawn");
        use(*dialog);
        FailIfStillOpen(dialog, what);
    });
    poll->start(10);
}

QWidget* Tour::Find(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (window->objectName() == name)
            return window;
        // Hidden widgets of that name are passed over, so the search goes on to a visible one.
        for (QWidget* widget : window->findChildren<QWidget*>(name)) {
            if (widget->isVisible())
                return widget;
        }
    }
    return nullptr;
}

QWidget* Tour::FindByText(const QWidget& parent, const QString& text)
{
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && WithoutMnemonic(button->text()) == text)
            return button;
    }
    return nullptr;
}

QMenu* Tour::OpenMenu(const QStringList& path)
{
    // Starts at the menu bar and steps into each menu that opens. For View, Tool Bars it clicks
    // View in the bar, then Tool Bars in that menu, and returns the latter's menu.
    QWidget* container = g_GetGUIMainWin()->menuBar();
    QMenu* menu = nullptr;
    for (const QString& text : path) {
        QAction* entry = FindEntry(*container, text);
        if (!entry || !entry->menu()) {
            Check(false, "there is a menu " + path.join(" > "));
            return nullptr;
        }
        // Clicking the entry of a menu that is already open could close it again.
        if (!entry->menu()->isVisible())
            Click(container, Qt::LeftButton, Centre(*container, *entry));
        if (!KQTest::WaitFor([&] { return entry->menu()->isVisible(); })) {
            Check(false, "the menu " + path.join(" > ") + " opens");
            return nullptr;
        }
        container = menu = entry->menu();
    }
    return menu;
}

bool Tour::Choose(const QStringList& path)
{
    // The path needs a menu and an entry at least: with one text alone no menu is opened, and the
    // check fails.
    const QString last = path.back();
    QMenu* menu = OpenMenu(path.mid(0, path.size() - 1));
    QAction* entry = menu ? FindEntry(*menu, last) : nullptr;
    if (!entry || !entry->isEnabled())
        return Check(false, "the entry " + path.join(" > ") + " can be chosen");
    // An entry that opens a modal dialog keeps this call waiting until the dialog closes, so its
    // handler must be set up before.
    Click(menu, Qt::LeftButton, Centre(*menu, *entry));
    return true;
}

void Tour::CloseMenus()
{
    constexpr int deepest = 5;
    // One Escape closes one level, so nested menus take several; the limit stops the loop if a
    // menu will not close.
    for (int open = 0; open < deepest && QApplication::activePopupWidget(); ++open)
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    Check(!QApplication::activePopupWidget(), "Escape closes the menus");
}

bool Tour::IsTicked(const QStringList& path)
{
    const QMenu* menu = OpenMenu(path.mid(0, path.size() - 1));
    const QAction* entry = menu ? FindEntry(*menu, path.back()) : nullptr;
    // Read while the menu is open, as programs may update their entries when it is about to show.
    const bool ticked = entry && entry->isChecked();
    CloseMenus();
    return ticked;
}

void Tour::Click(QWidget* widget, Qt::MouseButton button, QPoint position)
{
    // A null position stands for the centre, which means that the point (0, 0) cannot be asked
    // for.
    QTest::mouseClick(widget, button, {}, position.isNull() ? widget->rect().center() : position);
}

void Tour::Drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // Passes through the midpoint, so the widget sees a movement under way and not just a jump to
    // the end.
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

void Tour::Type(QWidget* widget, const QString& text)
{
    Click(widget);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}
