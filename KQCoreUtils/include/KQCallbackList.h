#pragma once

#include "KQLiveness.h"

#include <algorithm>
#include <list>

/// Registered callbacks, each once, in the order of their registration. The list owns none of them.
template <class Callback>
class KQCallbackList_c : public std::list<Callback*>
{
public:
    bool Contains(const Callback* callback) const
    {
        return std::find(this->begin(), this->end(), callback) != this->end();
    }

    /// Returns false, and changes nothing, for null and for a callback that is already registered.
    bool Add(Callback* callback)
    {
        if (!callback || Contains(callback))
            return false;
        this->push_back(callback);
        return true;
    }

    /// Returns false for a callback that is not registered.
    bool Remove(Callback* callback)
    {
        const bool registered = Contains(callback);
        this->remove(callback);
        return registered;
    }

    /// Calls @p call with a reference to each callback. A callback may change the list meanwhile: one that
    /// leaves is not called any more, and one that joins waits for the next round. One that destroys the list
    /// ends the round.
    template <class Call>
    void ForEach(Call call) const
    {
        const KQLiveness_c::Watch_c alive = m_liveness.Watch();
        const std::list<Callback*> snapshot = *this;
        for (Callback* callback : snapshot) {
            if (!alive)
                return;
            if (callback && Contains(callback))
                call(*callback);
        }
    }

private:
    KQLiveness_c m_liveness;
};
