// The benchmark's floor: the same triangles drawn with plain OpenGL, one buffer per model and
// no engine, so that the engine's own cost shows as the ratio of the two.
#pragma once

#include "bench_scene.h"

#include "math/matrix.h"

#include <string>
#include <vector>

namespace Bench
{

class CRawRenderer
{
public:
    CRawRenderer();
    ~CRawRenderer();

    //! Uploads the model into one vertex buffer and its texture; false (with the reason) on failure
    bool Create(const BenchModel& model, std::string& error);
    //! The row's objects, lights and glyph quads, seen through the engine's projection and view
    void Build(const Row& row, const Math::Matrix& projection, const Math::Matrix& view);
    //! One frame, waited for until the picture is done
    void Frame();

    //! What one frame draws
    const FrameCounts& GetCounts() const { return m_counts; }

private:
    //! One material's range of the model's buffer
    struct Range
    {
        Gfx::Material material;  // its colours
        int first = 0;           // first vertex
        int count = 0;           // vertices
    };

    void DrawObjects();
    void DrawGlyphs();

    unsigned int m_modelBuffer = 0;          // every triangle of the model
    unsigned int m_glyphBuffer = 0;          // the quads of the glyph row, as separate triangles
    int m_glyphVertices = 0;                 // vertices in it
    unsigned int m_texture = 0;              // the model's texture, also under the glyphs
    std::vector<Range> m_ranges;             // one per material
    Math::Matrix m_projection;               // the engine's projection of the row
    Math::Matrix m_view;                     // and its view
    std::vector<Math::Vector> m_positions;   // one object per position
    int m_lights = 0;                        // point lights besides the sun
    FrameCounts m_counts;                    // of one frame
};

} // namespace Bench
