#pragma once

/// The base of whatever a host's script commands update. The scripting package only hands it to each command,
/// which casts it to the host's own class.
class BBaseCmdUpdateView
{
public:
    virtual ~BBaseCmdUpdateView() = default;
};
