#pragma once

// The writer's second opinion on what it is about to write. Its own rules for nodes cannot foresee every
// parser, so a written text counts only once two parsers take it: Qt's stream parser, which keeps the older
// rules for names as many parsers do, and the package's own reader, which must hear what the document holds.

#include "KQXmlSerialiser.h"

#include <optional>

/// Why @p text does not read back as the document that it was made from, or nothing if it does.
std::optional<KQXmlRefusal_t> KQXmlCheckReadBack(const KQXmlText_t& text);
