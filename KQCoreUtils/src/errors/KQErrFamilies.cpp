/*
 * Defines one constant prototype object for each entry of KQ_SHARED_ERRORS.
 */
#include "KQErrFamilies.h"

#define KQ_DEFINE_PROTOTYPE(Family, Condition, ...) \
    const KQErr##Family##_##Condition##_c g_err##Family##_##Condition;

KQ_SHARED_ERRORS(KQ_DEFINE_PROTOTYPE)
