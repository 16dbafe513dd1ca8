// The surface material of the device: the colours lit surfaces reflect.
#pragma once

#include "common/color.h"

namespace Gfx
{

//! Applied to front faces only
struct Material
{
    Color diffuse;   //!< reflected diffuse light
    Color ambient;   //!< reflected ambient light
    Color specular;  //!< reflected specular light

    bool operator==(const Material& m) const
    {
        return diffuse == m.diffuse && ambient == m.ambient && specular == m.specular;
    }
    bool operator!=(const Material& m) const { return !(*this == m); }
};

} // namespace Gfx
