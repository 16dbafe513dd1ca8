// The vertex records the device draws: plain, two-texture and coloured vertices.
#pragma once

#include "common/color.h"

#include "math/point.h"
#include "math/vector.h"

#include <cstddef>
#include <string>

namespace Gfx
{

//! A vertex with one set of texture coordinates (interface shapes, particles, effects, text)
struct Vertex
{
    Math::Vector coord;     //!< position
    Math::Vector normal;    //!< normal, for lighting
    Math::Point texCoord;   //!< texture coordinates of stage 0
};

//! A vertex with two sets of texture coordinates (models and terrain)
struct VertexTex2
{
    Math::Vector coord;     //!< position
    Math::Vector normal;    //!< normal, for lighting
    Math::Point texCoord;   //!< texture coordinates of stage 0
    Math::Point texCoord2;  //!< texture coordinates of stage 1

    VertexTex2() = default;
    //! The same vertex with second coordinates (0, 0)
    explicit VertexTex2(const Vertex& v) : coord(v.coord), normal(v.normal), texCoord(v.texCoord) {}

    //! "(c: [x, y, z], n: [x, y, z], tc: [u, v], tc2: [u, v])", 3 significant digits
    std::string ToString() const;
};

//! A vertex with its own colour (untextured shapes)
struct VertexCol
{
    Math::Vector coord;  //!< position
    Color color;         //!< colour of this vertex
};

// The device uploads arrays of these records as they lie in memory, with these strides and offsets.
static_assert(sizeof(Vertex) == 32, "Vertex is 8 floats");
static_assert(sizeof(VertexTex2) == 40, "VertexTex2 is 10 floats");
static_assert(sizeof(VertexCol) == 28, "VertexCol is 7 floats");
static_assert(offsetof(Vertex, normal) == 12 && offsetof(Vertex, texCoord) == 24, "Vertex layout");
static_assert(offsetof(VertexTex2, normal) == 12 && offsetof(VertexTex2, texCoord) == 24 &&
              offsetof(VertexTex2, texCoord2) == 32, "VertexTex2 layout");
static_assert(offsetof(VertexCol, color) == 12, "VertexCol layout");

} // namespace Gfx
