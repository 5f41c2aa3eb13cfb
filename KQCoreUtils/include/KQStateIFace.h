#pragma once

#include "KQstr.h"

/// A view whose state can be kept as a text and brought back from it.
class KQCORE_EXPORT KQStateIFace_c
{
public:
    KQStateIFace_c() = default;
    KQStateIFace_c(const KQStateIFace_c&) = default;
    KQStateIFace_c& operator=(const KQStateIFace_c&) = default;
    virtual ~KQStateIFace_c();

    /// The current state, valid until the next call. An override fills m_strState.
    virtual const KQstr& GetState();
    /// Applies a stored state. Here it does nothing, and succeeds.
    virtual bool SetState(const KQstr& state);

protected:
    /// Converts what an older state version stored. Here it returns its argument.
    virtual KQstr CheckState(const KQstr& state);

    /// The text, such as "(v1)", that the view writes in front of its state.
    const KQstr& GetStateVersion() const { return m_strStateVersion; }
    void SetStateVersion(const KQstr& version) { m_strStateVersion = version; }

    KQstr m_strState;

private:
    KQstr m_strStateVersion;
};
