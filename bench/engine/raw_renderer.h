// The benchmark's floor: the triangles of an engine frame drawn again with plain OpenGL, one
// vertex buffer per model and no engine, so that the engine's own cost shows as the ratio of the
// two.
#pragma once

#include "counting_device.h"

#include "graphics/core/light.h"

#include <map>
#include <vector>

namespace Bench
{

//! What the raw renderer draws: the drawings of one captured engine frame and the scene's state
struct RawScene
{
    std::vector<CapturedDraw> draws;                   //!< in the engine's order
    std::map<unsigned int, CapturedBuffer> buffers;    //!< the models' vertices, by the engine's buffer id
    std::vector<Gfx::Light> lights;                    //!< the device's enabled lights
    Gfx::Color clearColor;                             //!< the sky's lower colour
    Gfx::FogMode fogMode = Gfx::FOG_MODE_LINEAR;       //!< the scene's fog
    Gfx::Color fogColor;
    float fogStart = 0.0f, fogEnd = 0.0f, fogDensity = 0.0f;
};

class CRawRenderer
{
public:
    CRawRenderer();
    ~CRawRenderer();

    //! Uploads each model drawn once into a vertex buffer of its own, and the vertices given
    //! with drawings into one more
    void Build(const RawScene& scene);
    //! One frame, waited for until the picture is done
    void Frame();

    //! What one frame draws
    const FrameCounts& GetCounts() const { return m_counts; }

private:
    //! Where a drawing's vertices lie
    struct Source
    {
        unsigned int buffer = 0;   // vertex buffer
        int first = 0;             // first vertex
        int count = 0;             // vertices
        Gfx::PrimitiveType type = Gfx::PRIMITIVE_TRIANGLES;
    };

    void FreeBuffers();
    //! The render states of a drawing that differ from the last one's
    void ApplyStates(const CapturedDraw& draw, const CapturedDraw* last);
    //! The lights under a view, as the device places them
    void PlaceLights(const Math::Matrix& view);

    RawScene m_scene;                        // what is drawn
    std::vector<Source> m_sources;           // one per drawing
    std::map<unsigned int, unsigned int> m_modelBuffers;  // the engine's buffer id -> our vertex buffer
    unsigned int m_givenBuffer = 0;          // the vertices given with drawings
    FrameCounts m_counts;                    // of one frame
};

} // namespace Bench
