#pragma once

#include "KQTraceMonBase.h"

#include <QFile>
#include <QMap>
#include <QWidget>

#include <vector>

class KQErrSite_c;

/// A writer that shows its lines, and can copy them to an output file. The trace monitor owns the displays
/// that are registered with it, and feeds the one that is active.
class KQTRACEMON_EXPORT KQTraceMonDisplayBase_c : public QWidget, public KQTraceMonBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// @p name becomes the object name.
    explicit KQTraceMonDisplayBase_c(QWidget* parent = nullptr, const char* name = nullptr);

    bool GetWriteToFile() const { return m_bWriteToFile; }
    /// Switching on opens the output file, and so empties it, unless it is open already; false if that fails.
    /// Switching off leaves it open, so that copying can go on later.
    bool SetWriteToFile(bool on);

    const KQstr& GetOutputFile() const { return m_strOutputFile; }
    /// A new name closes the file, and nothing is copied until the next SetWriteToFile().
    bool SetOutputFile(const KQstr& fileName);
    bool UnsetOutputFile();

    /// The captions of the display's filters, by filter id. The trace monitor offers a check box for each.
    const QMap<KQstr, KQstr>& GetSupportedFilters() const { return m_mapSupportedFilters; }
    /// Called on the active display when the user toggles a filter. Here it does nothing, and succeeds.
    virtual bool SetFilterState(const KQstr& id, bool on);

protected:
    /// Saves what is shown into a file that the user picks, and reports its own failures.
    virtual bool SaveToFile() = 0;

    /// Receives lines that arrived together, in their order: those that file readers posted within one frame.
    /// Here each goes to ProcessInput() in turn, and what one throws is reported; a display that can show
    /// many lines at once at less cost overrides this. Gives false if any line failed.
    virtual bool ProcessInputBlock(const std::vector<std::string>& lines);

    /// For ProcessInput(): writes @p line to the output file while copying is on. A failed write gives false.
    /// Only the first since copying was switched on is raised as an error, from @p site.
    bool CopyToOutputFile(const std::string& line, const KQErrSite_c& site);

    /// A derived display fills this before it is registered.
    QMap<KQstr, KQstr> m_mapSupportedFilters;

private:
    friend class KQTraceMonitor_c;

    bool m_bWriteToFile = false;
    bool m_bWriteFailed = false;
    KQstr m_strOutputFile;
    QFile m_outputFile;
};
