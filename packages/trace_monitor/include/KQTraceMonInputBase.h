#pragma once

#include "KQTraceMonLifetime.h"
#include "KQTraceMonTransactionEvent.h"

#include <KQBase.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <mutex>

/// The base of readers. A reader produces lines of trace text, and hands each to its target widget as a
/// KQTraceMonTransactionEvent_c. What this class stores may be used from any thread.
class KQTRACEMON_EXPORT KQTraceMonInputBase_c : public KQBase_c
{
public:
    KQTraceMonInputBase_c() = default;
    KQTraceMonInputBase_c(const KQTraceMonInputBase_c& other);
    KQTraceMonInputBase_c& operator=(const KQTraceMonInputBase_c& other);
    ~KQTraceMonInputBase_c() override;

    /// Here these two only set and clear GetIsReading().
    virtual bool Start();
    virtual bool Stop();

    virtual bool OpenSource(const KQstr& source) = 0;
    virtual bool CloseSource() = 0;
    /// Here empty.
    virtual KQstr GetSource() const;

    /// The trace monitor sets the id and the target when the reader is registered. The target is not owned.
    KQstr GetId() const;
    bool SetId(const KQstr& id);
    bool SetTargetWidget(QWidget* target);

    /// Whether lines are handed on. A new reader does so.
    bool GetIsReading() const;

protected:
    /// Hands one line to the target. Gives false for an empty text, and when there is no target.
    virtual bool SendEvent(const char* text) = 0;
    /// The event that carries @p text from this reader.
    std::unique_ptr<KQTraceMonTransactionEvent_c> CreateEvent(const char* text) const;
    /// Null when there is none, or no longer.
    QWidget* GetTargetWidget() const;

    KQstr GetLastError() const;
    bool SetLastError(const KQstr& error);

private:
    friend class KQTraceMonitor_c;

    struct State_t
    {
        KQstr id;
        QPointer<QWidget> target;
        bool reading = true;
        KQstr lastError;
    };

    template <class Field, class Value>
    bool Store(Field State_t::*field, const Value& value);
    State_t Load() const;

    mutable std::mutex m_stateMutex;
    State_t m_state;
    KQTraceMonLifetime_c m_lifetime;
};
