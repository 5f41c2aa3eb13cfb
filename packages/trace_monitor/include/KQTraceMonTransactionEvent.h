#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQstr.h>

#include <QEvent>

#include <string>

/// Carries one line from a reader to its target widget.
class KQTRACEMON_EXPORT KQTraceMonTransactionEvent_c : public QEvent
{
public:
    static constexpr Type m_eType = Type(1003);

    KQTraceMonTransactionEvent_c() : QEvent(m_eType) {}
    KQTraceMonTransactionEvent_c* clone() const override;

    /// The line's bytes as they were read or received, with the line end if there was one.
    const std::string& GetData() const { return m_data; }
    /// The id of the reader, as Latin-1.
    const std::string& GetSourceId() const { return m_sourceId; }

    /// These two ignore a null pointer.
    void SetData(const char* data);
    void SetSourceId(const char* id);

private:
    std::string m_data;
    std::string m_sourceId;
};

/// Tells a file reader's target widget that the reader's thread has ended.
class KQTRACEMON_EXPORT KQTraceMonTransactionEndEvent_c : public QEvent
{
public:
    static constexpr Type m_eType = Type(1004);

    KQTraceMonTransactionEndEvent_c() : QEvent(m_eType) {}
    KQTraceMonTransactionEndEvent_c* clone() const override;

    /// True when the reader was stopped, false when it failed.
    bool GetStatus() const { return m_bStatus; }
    void SetStatus(bool status) { m_bStatus = status; }

    KQstr GetLastError() const { return m_strLastError; }
    void SetLastError(const KQstr& error) { m_strLastError = error; }

private:
    bool m_bStatus = true;
    KQstr m_strLastError;
};
