// The glyphs of drawn text as the recording device saw them: one quad per glyph, whatever
// number of glyphs each drawing call carried.
#pragma once

#include "graphics/core/recording_device.h"

#include <vector>

//! One drawn glyph: its quad in strip order (left bottom, left top, right bottom, right top),
//! its page texture, the corner of its box in the page, and its colour
struct DrawnGlyph
{
    std::vector<Gfx::Vertex> vertices;
    unsigned int texture = 0;
    Gfx::Color color;

    //! The same glyph: the same box of the same page
    bool SameGlyph(const DrawnGlyph& other) const
    {
        return texture == other.texture && vertices[1].texCoord.x == other.vertices[1].texCoord.x &&
               vertices[1].texCoord.y == other.vertices[1].texCoord.y;
    }
};

//! Every glyph of the textured triangle lists drawn (six vertices a glyph), in drawing order
inline std::vector<DrawnGlyph> GlyphQuads(const std::vector<Gfx::CRecordingDevice::DrawnPrimitive>& drawn)
{
    std::vector<DrawnGlyph> glyphs;
    for (const Gfx::CRecordingDevice::DrawnPrimitive& d : drawn)
    {
        if (d.type != Gfx::PRIMITIVE_TRIANGLES || d.vertices.empty() || d.vertices.size() % 6 != 0)
            continue;
        for (size_t first = 0; first < d.vertices.size(); first += 6)
        {
            // The two triangles are (0, 1, 2) and (2, 1, 3) of the strip's corners.
            DrawnGlyph glyph;
            glyph.vertices = { d.vertices[first], d.vertices[first + 1], d.vertices[first + 2], d.vertices[first + 5] };
            glyph.texture = d.texture;
            glyph.color = d.color;
            glyphs.push_back(glyph);
        }
    }
    return glyphs;
}
