/*
 * Drives clients with different periods from a single timer. Registration converts a client's
 * period to whole ticks and files the client under that count. Each timer event then advances the
 * shared counters in CountTick() and beats the due clients that are still registered and accept
 * it. The client map and the per-period lists must name the same clients, so both change together.
 */
#include "KQHeartbeat.h"

#include <algorithm>

KQ_DEFINE_CLASS_IDENTITY(KQHeartbeat_c)
KQ_DEFINE_PLAIN_SINGLETON(KQHeartbeat_c, eSingleton_CreatedByHost)

KQHeartbeat_c::KQHeartbeat_c()
{
    startTimer(m_frequency);
}

KQHeartbeat_c::~KQHeartbeat_c() = default;

void KQHeartbeat_c::RegisterIFace(KQHeartbeatIFace_c* client, unsigned int frequency)
{
    // The frequency is a length of time, so a larger value means rarer beats. Division rounds
    // down: within the limits, 250 with a timer interval of 100 gives 2 ticks.
    const unsigned int ticks = std::clamp(frequency, m_minFreq, m_maxFreq) / m_frequency;
    // A client that is already registered keeps its first period; to change it, unregister first.
    if (client && m_mapClients.try_emplace(client, ticks).second)
        m_periods[ticks].clients.push_back(client);
}

void KQHeartbeat_c::UnregisterIFace(KQHeartbeatIFace_c* client)
{
    const auto registration = m_mapClients.extract(client);
    if (!registration)
        return;
    std::vector<KQHeartbeatIFace_c*>& clients = m_periods[registration.mapped()].clients;
    clients.erase(std::find(clients.begin(), clients.end(), client));
}

void KQHeartbeat_c::timerEvent(QTimerEvent*)
{
    // A beat may unregister a client that is still due, or even destroy the heartbeat.
    const QPointer<KQHeartbeat_c> alive = this;
    for (KQHeartbeatIFace_c* client : CountTick()) {
        // The order of the tests matters: the map may be read only while the heartbeat lives, and
        // the client may be called only while it is registered.
        if (alive && m_mapClients.count(client) != 0 && client->GetAcceptBeat())
            client->Beat();
    }
}

/// Advances the counters, and returns the clients that are due in the order of their beats.
std::vector<KQHeartbeatIFace_c*> KQHeartbeat_c::CountTick()
{
    unsigned int longest = m_maxFreq / m_frequency;
    while (longest > 1 && m_periods[longest].clients.empty())
        --longest;

    std::vector<KQHeartbeatIFace_c*> due;
    const auto count = [&](unsigned int ticks) {
        Period_t& period = m_periods[ticks];
        // With 3 ticks the counter runs 1, 2, 0, and the clients are due at 0. They share it, so
        // one that joins midway gets its first beat early.
        period.ticksCounted = (period.ticksCounted + 1) % ticks;
        if (period.ticksCounted == 0)
            due.insert(due.end(), period.clients.begin(), period.clients.end());
    };
    for (unsigned int ticks = 2; ticks <= longest; ++ticks)
        count(ticks);
    // Clients of every tick come last, after the longer periods in ascending order.
    count(1);
    return due;
}

KQHeartbeatIFace_c::~KQHeartbeatIFace_c()
{
    // Otherwise the heartbeat would keep a pointer to a destroyed client.
    UnregisterForHeartbeat();
}

bool KQHeartbeatIFace_c::RegisterForHeartbeat(unsigned int frequency) const
{
    m_nFrequency = frequency;
    if (!m_pHeartbeat)
        return false;
    m_pHeartbeat->RegisterIFace(const_cast<KQHeartbeatIFace_c*>(this), frequency);
    return true;
}

bool KQHeartbeatIFace_c::UnregisterForHeartbeat() const
{
    if (!m_pHeartbeat)
        return false;
    m_pHeartbeat->UnregisterIFace(const_cast<KQHeartbeatIFace_c*>(this));
    return true;
}
