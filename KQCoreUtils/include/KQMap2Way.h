#pragma once

#include <QMap>

/// Pairs that can be looked up from either side.
template <class K, class V>
class KQMap2Way_c
{
public:
    virtual ~KQMap2Way_c() = default;

    /// Each direction is overwritten on its own: a key's earlier value still leads back to the key.
    void Insert(const K& key, const V& value)
    {
        m_mapForward.insert(key, value);
        m_mapBackward.insert(value, key);
    }

    void Clear()
    {
        m_mapForward.clear();
        m_mapBackward.clear();
    }

    V GetValue(const K& key, const V& fallback) const { return m_mapForward.value(key, fallback); }
    K GetKey(const V& value, const K& fallback) const { return m_mapBackward.value(value, fallback); }

private:
    QMap<K, V> m_mapForward;
    QMap<V, K> m_mapBackward;
};
