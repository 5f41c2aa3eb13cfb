#pragma once

/// The kinds of value on a parameter stack, numbered alike by every stack: this interface's and the
/// framework's KQParamStackVariantType_c.
struct BRedoUndoParamStackVariantType
{
    enum PType : int
    {
        eType_None = 0,
        eType_Bool = 1,
        eType_Float = 2,
        eType_Int = 3,
        eType_UnsignedInt = 4,
        eType_String = 5,
        eType_Vector3 = 6,
        eType_Vector4 = 7,
        eType_Point3 = 8,
        eType_Quat = 9,
        eType_Matrix3 = 10,
        eType_Matrix4 = 11,
        eType_Callback = 12
    };
};
