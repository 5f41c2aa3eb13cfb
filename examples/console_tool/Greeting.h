#pragma once

/// Greets the user that the argument "user=NAME" names, and remembers the name for runs without it.
void GreetUser();
