#pragma once

#include "KQTraceMonDisplayBase.h"

class KQTextEdit_c;

/// The trace monitor's own display. It shows each line as it is, also one that looks like markup.
class KQTRACEMON_EXPORT KQTraceMonDisplayPlainText_c : public KQTraceMonDisplayBase_c
{
public:
    explicit KQTraceMonDisplayPlainText_c(QWidget* parent = nullptr, const char* name = nullptr);

    /// Builds the text edit. The constructor has done so, and a further call changes nothing.
    bool Init();

    /// Does nothing, and succeeds.
    bool ProcessInput(const KQstr& line) override;
    /// Shows the line, read as UTF-8, and copies it to the output file. Gives false if copying fails.
    bool ProcessInput(const std::string& line) override;
    /// The same for each line, with one append to the text and one write to the file.
    bool ProcessInputBlock(const std::vector<std::string>& lines) override;

    /// Saves the text as UTF-8. Gives false if the user cancels or the file cannot be written, which leaves
    /// an existing file as it was.
    bool SaveToFile() override;

private:
    KQTextEdit_c* m_pTextEdit = nullptr;
};
