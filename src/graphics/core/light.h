// The device's light record.
#pragma once

#include "common/color.h"

#include "math/const.h"
#include "math/vector.h"

namespace Gfx
{

enum LightType
{
    LIGHT_POINT = 0,
    LIGHT_SPOT = 1,
    LIGHT_DIRECTIONAL = 2,
};

//! One light slot of the device; the default value is what every slot holds after Create
struct Light
{
    LightType type = LIGHT_POINT;                          //!< kind of light
    Color ambient = Color(0.4f, 0.4f, 0.4f, 0.0f);         //!< ambient colour added to lit surfaces
    Color diffuse = Color(0.8f, 0.8f, 0.8f, 0.0f);         //!< diffuse colour
    Color specular = Color(1.0f, 1.0f, 1.0f, 0.0f);        //!< specular colour
    Math::Vector position = Math::Vector(0.0f, 0.0f, 0.0f);   //!< world position (point and spot)
    Math::Vector direction = Math::Vector(0.0f, 0.0f, 1.0f);  //!< world direction the light shines in
    float attenuation0 = 1.0f;                             //!< constant attenuation
    float attenuation1 = 0.0f;                             //!< linear attenuation
    float attenuation2 = 0.0f;                             //!< quadratic attenuation
    float spotAngle = Math::PI / 2.0f;                     //!< cone half-angle in radians
    float spotIntensity = 0.0f;                            //!< spot exponent
};

} // namespace Gfx
