#pragma once

/// Plain float values that the colour picker, the parameter stacks and scripts exchange with the host.
/// They are aggregates (`Vector3{1, 2, 3}`), and every component that is not given is 0.
namespace Geomkit::Aos {

/// A direction in space.
struct Vector3
{
    float x = 0, y = 0, z = 0;
};

/// Four components; as a colour they are red, green, blue and alpha.
struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;
};

/// A position in space.
struct Point3
{
    float x = 0, y = 0, z = 0;
};

/// A quaternion whose scalar part is `w`.
struct Quat
{
    float x = 0, y = 0, z = 0, w = 0;
};

/// A 3 by 3 matrix, stored column after column.
struct Matrix3
{
    Vector3 col0, col1, col2;
};

/// A 4 by 4 matrix, stored column after column.
struct Matrix4
{
    Vector4 col0, col1, col2, col3;
};

} // namespace Geomkit::Aos
