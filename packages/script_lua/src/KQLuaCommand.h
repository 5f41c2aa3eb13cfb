#pragma once

namespace KQLua {

/// Makes the global function @p name call the command with @p id, and tells whether that worked.
bool SetCommandGlobal(const char* name, int id);

} // namespace KQLua
