#pragma once

#include "KQSingleton.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <unordered_map>
#include <vector>

class KQHeartbeatIFace_c;

/// One timer of 100 ms that gives any number of clients a periodic call. The host creates it with
/// CreateInstance() once there is an application, and before it constructs the clients; GetInstance() is null
/// before that.
///
/// Clients of one period beat on the same ticks, in the order of their registration. Within a tick the
/// shorter periods come first, except for 100 ms, which comes last.
class KQCORE_EXPORT KQHeartbeat_c : public QObject, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_PLAIN_SINGLETON(KQHeartbeat_c)

public:
    /// @p frequency is the client's period in milliseconds. It is brought within the limits, and rounded down
    /// to whole ticks. A client that is registered already keeps its period. The client is not owned.
    void RegisterIFace(KQHeartbeatIFace_c* client, unsigned int frequency);
    void UnregisterIFace(KQHeartbeatIFace_c* client);

    /// The shortest and the longest period, in milliseconds.
    unsigned int GetMinFrequency() const { return m_minFreq; }
    unsigned int GetMaxFrequency() const { return m_maxFreq; }

protected:
    ~KQHeartbeat_c() override;

private:
    static constexpr unsigned int m_frequency = 100;
    static constexpr unsigned int m_minFreq = 100;
    static constexpr unsigned int m_maxFreq = 1000;

    struct Period_t
    {
        unsigned int ticksCounted = 0;
        std::vector<KQHeartbeatIFace_c*> clients;
    };

    KQHeartbeat_c();

    void timerEvent(QTimerEvent* event) override;
    std::vector<KQHeartbeatIFace_c*> CountTick();

    /// Indexed by their length in ticks.
    std::array<Period_t, m_maxFreq / m_frequency + 1> m_periods;
    /// Each client's period in ticks. It tells in constant time whether a client is still registered.
    std::unordered_map<KQHeartbeatIFace_c*, unsigned int> m_mapClients;
};

/// A client of the heartbeat that exists when the client is constructed.
class KQCORE_EXPORT KQHeartbeatIFace_c
{
public:
    KQHeartbeatIFace_c() = default;
    /// A copy is not registered.
    KQHeartbeatIFace_c(const KQHeartbeatIFace_c&) = default;
    KQHeartbeatIFace_c& operator=(const KQHeartbeatIFace_c&) = default;
    /// Unregisters the client.
    virtual ~KQHeartbeatIFace_c();

    /// The periodic call. It may register and unregister any client.
    virtual void Beat() = 0;

    /// These two give false if the client has no heartbeat, or that has been destroyed.
    bool RegisterForHeartbeat(unsigned int frequency) const;
    bool UnregisterForHeartbeat() const;

    /// The period last asked for, as it was given.
    unsigned int GetFrequency() const { return m_nFrequency; }
    bool GetAcceptBeat() const { return m_bAcceptBeat; }

protected:
    /// While this is off the client stays registered, but misses its beats.
    void SetAcceptBeat(bool accept) { m_bAcceptBeat = accept; }

private:
    mutable unsigned int m_nFrequency = 0;
    bool m_bAcceptBeat = true;
    QPointer<KQHeartbeat_c> m_pHeartbeat = KQHeartbeat_c::GetInstance();
};
