#include "KQTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

KQ_DEFINE_CLASS_IDENTITY(KQTextEdit_c)

KQTextEdit_c::KQTextEdit_c(QWidget* parent, const char* name) : QTextEdit(parent)
{
    setObjectName(QLatin1String(name));

    // The end also moves after an append has returned: Qt lays out lazily, and not at all while hidden.
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        if (m_bFollowsEnd)
            bar->setValue(bar->maximum());
    });
    connect(bar, &QScrollBar::valueChanged, this,
            [this, bar] { m_bFollowsEnd &= bar->value() == bar->maximum(); });
}

KQTextEdit_c::KQTextEdit_c(const KQstr& text, const KQstr&, QWidget* parent, const char* name)
    : KQTextEdit_c(parent, name)
{
    setText(text);
}

void KQTextEdit_c::AppendPlainText(const QString& text)
{
    QTextCursor cursor = BeginParagraph();
    cursor.insertText(text, QTextCharFormat());
    cursor.endEditBlock();
}

void KQTextEdit_c::AppendHtml(const QString& html)
{
    QTextCursor cursor = BeginParagraph();
    cursor.insertHtml(html);
    cursor.endEditBlock();
}

/// A cursor in an empty last paragraph, with an edit block begun so that the document is laid out only once.
QTextCursor KQTextEdit_c::BeginParagraph()
{
    m_bFollowsEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    return cursor;
}

void KQTextEdit_c::keyPressEvent(QKeyEvent* event)
{
    QTextEdit::keyPressEvent(event);
    if (event->isAccepted())
        return;

    if (event->key() == Qt::Key_A)
        selectAll();
    else if (event->key() == Qt::Key_L)
        clear();
    else
        return;
    event->accept();
}

void KQTextEdit_c::contextMenuEvent(QContextMenuEvent* event)
{
    const QPointer<QMenu> menu = createStandardContextMenu();
    menu->addAction(tr("Clear"), Qt::CTRL | Qt::Key_L, this, &KQTextEdit_c::SlotClear);
    menu->exec(event->globalPos());
    // The menu is a child: if it has gone during its event loop, so has this text edit.
    if (!menu)
        return;
    delete menu;

    // The keys work at once, yet a key typed into another window reaches that window: focus, not a grab.
    // The window is activated again only if the closing menu has left none active, not if the user has
    // closed it by going to another window.
    if (!QApplication::activeWindow())
        activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void KQTextEdit_c::SlotClear()
{
    clear();
}
