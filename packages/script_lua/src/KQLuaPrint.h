#pragma once

// What scripts print, and where it goes. Texts are UTF-8.

#include <KQstr.h>

#include <string>

struct lua_State;

namespace KQLua {

/// The insert text, with a terminating zero, fits in this many bytes.
constexpr unsigned int insertTextCapacity = 64;

/// The `print` of scripts.
int Print(lua_State* state);

/// Adds to the collected output. Null, and a text for which there is no memory, are dropped.
void AppendOutput(const char* text);
/// Hands over the collected output, and leaves none.
std::string TakeOutput();
/// Puts output that was taken back in front of what has been collected since.
void RestoreOutput(std::string earlier);

/// A text that does not fit gives false, and leaves none.
bool SetInsertText(const KQstr& text);
void SetLineCallback(void (*callback)(const char*));

} // namespace KQLua
