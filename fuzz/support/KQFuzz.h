#pragma once

// What the fuzzing programs share: a process set up once, as a host would set it up, and the input as text.

#include <KQstr.h>

#include <cstddef>
#include <cstdint>

class KQGUIMainWin_c;

namespace KQFuzz {

/// Starts, on the first call, a harness with a running application, in temporary folders and on the offscreen
/// platform. Errors show no dialog, and the log goes to no file, so that a long run fills no disk.
void StartHarness();
/// StartHarness() with a GUI application and its initialised main window, which is shown.
KQGUIMainWin_c& StartMainWindow();
/// Replaces the main window by a new one, so that an input finds no trace of those before.
KQGUIMainWin_c& NewMainWindow();
/// Destroys the main window, and delivers what its windows left in the event queues. An input that ends with
/// this frees what it allocated: libFuzzer runs one that does not again, and looks for a leak after it, which
/// costs many times what the input does. Until NewMainWindow(), there is no main window.
void DestroyMainWindow();

/// The input as UTF-8. An invalid sequence becomes a replacement character.
KQstr Text(const uint8_t* data, size_t size);

/// The file as UTF-8 text; empty if it cannot be read.
QString ReadFile(const QString& path);
/// Replaces the file's content. Gives false if it cannot.
bool WriteFile(const QString& path, const QByteArray& content);

/// Ends the process with a report on @p what, for libFuzzer to keep the input that caused it.
[[noreturn]] void Fail(const char* what, const QString& details);

} // namespace KQFuzz
