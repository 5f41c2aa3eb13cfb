#pragma once

class KQstr;

/// Runs a Lua file, which may call `sum(number, ...)`. Logs its output or its failure, and tells which it
/// was.
bool RunScriptFile(const KQstr& file);
