#pragma once

#include <KQTest.h>
#include <KQTraceMonStreamBase.h>

#include <QFileDialog>
#include <QTextEdit>

namespace KQTest {

/// A stream that keeps its lines.
struct RecordingStream_c : KQTraceMonStreamBase_c
{
    explicit RecordingStream_c(const KQstr& id = "Recorder") { SetId(id); }

    bool ProcessInput(const KQstr&) override { return false; }
    bool ProcessInput(const std::string& line) override
    {
        lines.push_back(line);
        return true;
    }

    std::vector<std::string> lines;
};

/// The text of the plain-text display that @p widget is or contains.
inline QString ShownText(const QWidget& widget)
{
    return widget.findChild<QTextEdit*>("displayTVNK-textedit")->toPlainText();
}

/// Answers the next file dialog with @p path.
inline void WhenAskedForFile(const QString& path)
{
    WhenModalShows([path](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        // A file dialog opens where the last one of the process was left, which may be another test's folder.
        dialog.setDirectory(QDir::currentPath());
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.findChild<QWidget*>("fileNameEdit")->setProperty("text", path);
        static_cast<QDialog&>(dialog).accept();
    });
}

inline void AppendToFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::Append));
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace KQTest
