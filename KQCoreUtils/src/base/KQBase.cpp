/*
 * Defines the base class's destructor out of line, with default behaviour.
 */
#include "KQBase.h"

KQBase_c::~KQBase_c() = default;
