#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <QTextEdit>

/// A text edit whose context menu offers "Clear". When it is read-only, the key A selects all and L clears.
/// When its context menu has closed it has the keyboard focus, so that those keys work at once.
class KQGUI_EXPORT KQTextEdit_c : public QTextEdit, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQTextEdit_c(QWidget* parent = nullptr, const char* name = nullptr);
    /// Shows @p text. @p extraText has no effect.
    KQTextEdit_c(const KQstr& text, const KQstr& extraText, QWidget* parent, const char* name);

    /// These two add a paragraph that inherits no format from the one before; unlike append(), they do not
    /// guess whether the text is markup. The view follows the end until the user scrolls away from it.
    void AppendPlainText(const QString& text);
    void AppendHtml(const QString& html);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    void SlotClear();

private:
    QTextCursor BeginParagraph();

    bool m_bFollowsEnd = false;
};
