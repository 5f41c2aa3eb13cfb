#define KQ_SOURCE_NAME "KQTraceMonDisplay"

#include "KQTraceMonDisplayPlainText.h"

#include <KQErrSite.h>
#include <KQTextEdit.h>

#include <QFileDialog>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

/// The line without its line end. The text edit would take a carriage return for one more line.
QString ShownText(const std::string& line)
{
    QString text = QString::fromStdString(line);
    if (!text.endsWith(u'\n'))
        return text;
    text.chop(text.endsWith(u"\r\n") ? 2 : 1);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

KQTraceMonDisplayPlainText_c::KQTraceMonDisplayPlainText_c(QWidget* parent, const char* name)
    : KQTraceMonDisplayBase_c(parent, name)
{
    Init();
}

bool KQTraceMonDisplayPlainText_c::Init()
{
    if (m_pTextEdit)
        return true;

    m_pTextEdit = new KQTextEdit_c(this, "displayTVNK-textedit");
    m_pTextEdit->setReadOnly(true);
    m_pTextEdit->setUndoRedoEnabled(false);
    m_pTextEdit->setWordWrapMode(QTextOption::ManualWrap);
    m_pTextEdit->setLineWrapColumnOrWidth(10000);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_pTextEdit, 1);
    return true;
}

bool KQTraceMonDisplayPlainText_c::ProcessInput(const KQstr&)
{
    return true;
}

bool KQTraceMonDisplayPlainText_c::ProcessInput(const std::string& line)
{
    m_pTextEdit->AppendPlainText(ShownText(line));
    return CopyToOutputFile(line, KQ_SITE);
}

bool KQTraceMonDisplayPlainText_c::ProcessInputBlock(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return true;
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    std::string bytes;
    for (const std::string& line : lines) {
        shown += ShownText(line);
        bytes += line;
    }
    // A line break between them makes each its own paragraph, as one append each would.
    m_pTextEdit->AppendPlainText(shown.join(u'\n'));
    return CopyToOutputFile(bytes, KQ_SITE);
}

bool KQTraceMonDisplayPlainText_c::SaveToFile()
{
    const QString fileName = QFileDialog::getSaveFileName();
    if (fileName.isEmpty())
        return false;

    QSaveFile file(fileName);
    if (!file.open(QFile::WriteOnly)) {
        KQ_RAISE(g_errCmn_FileCannotWrite, KQErrBase_c::eOutcome_Report,
                 tr("Unable to open file for writing."));
        return false;
    }
    // commit() overlooks a failure of its own flush, and would put a cut file in place of the old one.
    const QByteArray text = m_pTextEdit->toPlainText().toUtf8();
    if (file.write(text) == text.size() && file.flush() && file.commit())
        return true;

    KQ_RAISE(g_errCmn_FileCannotWrite, KQErrBase_c::eOutcome_Report,
             tr("Unable to write to file '%1': %2").arg(fileName, file.errorString()));
    return false;
}
