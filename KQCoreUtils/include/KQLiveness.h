#pragma once

#include <memory>

/// Tells code that has called out to the host whether the object it works for still exists, since the host
/// may have destroyed it meanwhile. A class holds one as a member; a QObject can use a QPointer instead.
/// @code
/// const KQLiveness_c::Watch_c alive = m_liveness.Watch();
/// m_pClient->Notify();
/// if (!alive)
///     return;
/// @endcode
/// A copy or an assignment of the object leaves it its own liveness.
class KQLiveness_c
{
public:
    /// Holds true until the KQLiveness_c that made it is destroyed. One made by default watches nothing, and
    /// holds false.
    class Watch_c
    {
    public:
        Watch_c() = default;
        explicit operator bool() const { return !m_token.expired(); }

    private:
        friend class KQLiveness_c;
        explicit Watch_c(const std::shared_ptr<const char>& token) : m_token(token) {}

        std::weak_ptr<const char> m_token;
    };

    KQLiveness_c() = default;
    KQLiveness_c(const KQLiveness_c&) : KQLiveness_c() {}
    KQLiveness_c& operator=(const KQLiveness_c&) { return *this; }
    ~KQLiveness_c() = default;

    Watch_c Watch() const { return Watch_c(m_token); }

private:
    std::shared_ptr<const char> m_token = std::make_shared<const char>();
};
