#pragma once

#include "KQAppComponent.h"
#include "KQSingleton.h"

/// The core library's own component. The host creates it once there is an application, and registers it.
class KQCORE_EXPORT KQCoreUtils_c : public KQAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQCoreUtils_c)

    KQCoreUtils_c();
    ~KQCoreUtils_c() override;
};

/// The singleton's operations as free functions.
KQCORE_EXPORT KQCoreUtils_c* g_CreateKQCoreUtils();
KQCORE_EXPORT KQCoreUtils_c& g_GetKQCoreUtils();
KQCORE_EXPORT bool g_DestroyKQCoreUtils();
/// The name under which the application knows the component. It needs no instance.
KQCORE_EXPORT const KQstr& g_GetNameKQCoreUtils();
