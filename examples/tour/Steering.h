#pragma once

// What the tour does to the workbench is what a user can do: click, type and look. These functions find the
// widgets by their object names or their texts, and never reach into the example's code.

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;

namespace Tour {

/// The workbench's size at a first start, on the tour's screen.
constexpr QSize firstWindowSize(1240, 880);

/// Prints the result of one check. The tour fails if any check fails.
bool Check(bool held, const QString& what);
/// Scans the output of another tour process for its checks, and prints it.
void TakeChecksFrom(const QByteArray& output);
/// Whether every check so far, those taken from other processes included, has held.
bool AllHeld();

/// Pictures go into @p folder, named @p prefix, a number and a name.
void SetPictures(const QString& folder, const QString& prefix);
/// Saves what the screen shows in @p area.
void Shot(const QString& name, const QRect& area);
/// Saves what the screen shows of this application's windows, menus and dialogs.
void Shot(const QString& name);

/// Calls @p use with the next modal window, from inside its event loop. @p use closes the window, unless the
/// program does. A dialog that does not show fails the check "@p what shows".
void OnNextDialog(const QString& what, std::function<void(QWidget& dialog)> use);

/// The visible widget of that object name in any window; null if there is none.
QWidget* Find(const QString& name);
template <class Widget>
Widget* Find(const QString& name)
{
    return qobject_cast<Widget*>(Find(name));
}
/// The visible child of @p parent whose text, without its mnemonic, is @p text.
QWidget* FindByText(const QWidget& parent, const QString& text);

/// Opens the menus along @p path by mouse, from the main window's menu bar, and gives the last one.
QMenu* OpenMenu(const QStringList& path);
/// Clicks the entry at the end of @p path, and returns when the work that it starts is done.
bool Choose(const QStringList& path);
/// Closes the open menus with Escape.
void CloseMenus();
/// The check mark of the entry at the end of @p path, as the menu shows it once opened.
bool IsTicked(const QStringList& path);

void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint position = {});
void Drag(QWidget* widget, QPoint from, QPoint to);
/// Replaces the text of the focused field of @p widget, as by Ctrl+A and typing.
void Type(QWidget* widget, const QString& text);

} // namespace Tour
