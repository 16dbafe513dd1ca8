// The engine's render-state bits: how every drawing names its blending, texturing, fog,
// culling and lighting; model files store them per triangle.
#pragma once

namespace Gfx
{

enum EngineRenderState
{
    ENGINE_STATE_DEFAULT = 0,                 //!< opaque textured surface, lit, fogged, depth written
    ENGINE_STATE_TEX_BLACK_CLEAR = 0x1,       //!< textured, black is transparent
    ENGINE_STATE_TEX_WHITE_CLEAR = 0x2,       //!< textured, white is transparent
    ENGINE_STATE_TEX_ALPHA_DEST = 0x4,        //!< textured, source alpha over destination alpha
    ENGINE_STATE_WRAP = 0x8,                  //!< texture coordinates of stages 0 and 1 repeat
    ENGINE_STATE_CLAMP = 0x10,                //!< passed by some callers; clamping is the default
    ENGINE_STATE_FULL_LIGHT = 0x20,           //!< white global ambient light
    ENGINE_STATE_SECOND_MODULATE = 0x40,      //!< the second texture multiplies the result (dark dirt)
    ENGINE_STATE_SECOND_ADD = 0x80,           //!< the second texture adds to the result (light dirt)
    ENGINE_STATE_MARK1 = 0x100,               //!< marker on model triangles (left track)
    ENGINE_STATE_MARK2 = 0x200,               //!< marker (right track)
    ENGINE_STATE_MARK3 = 0x400,               //!< marker (energy gauge)
    ENGINE_STATE_TWO_SIDED = 0x1000,          //!< no face culling
    ENGINE_STATE_ALPHA_TEST = 0x2000,         //!< opaque with holes where texture alpha is not above 0.5
    ENGINE_STATE_SECOND_SPOT = 0x4000,        //!< the second texture is a ground-spot texture
    ENGINE_STATE_FOG = 0x8000,                //!< fog on whatever the mode says
    ENGINE_STATE_COLOR_BLACK_CLEAR = 0x10000, //!< untextured colour, black transparent
    ENGINE_STATE_COLOR_WHITE_CLEAR = 0x20000, //!< untextured colour, white transparent
    ENGINE_STATE_TEX_ALPHA = 0x40000,         //!< textured with the texture's own alpha
    ENGINE_STATE_OPAQUE_TEX = 0x80000,        //!< textured, no blending, no fog, depth not written
    ENGINE_STATE_OPAQUE_COLOR = 0x100000,     //!< untextured colour, no blending, no fog, depth not written
};

} // namespace Gfx
