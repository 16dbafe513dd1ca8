// The benchmark's floor: plain OpenGL, one vertex buffer per model, the engine's drawings replayed.
#include "raw_renderer.h"

#include "graphics/opengl/gltranslate.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <cstddef>
#include <cstring>

namespace Bench
{

using namespace Gfx;

namespace
{

//! The device's alpha test: opaque where the texture's alpha is above one half
const float ALPHA_REFERENCE = 0.5f;
//! Light slots of fixed-function OpenGL, every one of which the engine may fill
const int LIGHT_SLOTS = 8;

// The pointers are byte offsets into whichever buffer is bound to GL_ARRAY_BUFFER at the time of
// the call, so the buffer must be bound first, and this must run again after another one is bound.
void SetVertexPointers()
{
    glVertexPointer(3, GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, coord)));
    glNormalPointer(GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, normal)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, texCoord)));
}

void Enable(GLenum capability, bool enabled)
{
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// Compares bit for bit, with no tolerance: 0.0 and -0.0 count as different, which costs no more
// than a repeated state change.
bool SameMatrix(const Math::Matrix& a, const Math::Matrix& b)
{
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

// Returns a new buffer name that the caller owns and FreeBuffers() later deletes; no array buffer
// stays bound afterwards.
unsigned int Upload(const std::vector<VertexTex2>& vertices)
{
    unsigned int buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(VertexTex2), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

} // namespace

CRawRenderer::CRawRenderer() = default;

// If anything has been built, the GL context must still be current here.
CRawRenderer::~CRawRenderer()
{
    FreeBuffers();
}

// Leaves the map empty and the name at 0, so a second call deletes nothing twice and Build() can
// start from it.
void CRawRenderer::FreeBuffers()
{
    for (const auto& model : m_modelBuffers)
        glDeleteBuffers(1, &model.second);
    m_modelBuffers.clear();
    if (m_givenBuffer != 0)
        glDeleteBuffers(1, &m_givenBuffer);
    m_givenBuffer = 0;
}

// Keeps m_sources parallel to m_scene.draws, which Frame() relies on when it indexes both with one
// counter. Drawings that bring their own vertices are joined into one array: with 6 and then 4
// vertices, the first gets first 0, count 6 and the second first 6, count 4.
void CRawRenderer::Build(const RawScene& scene)
{
    FreeBuffers();
    m_scene = scene;
    m_sources.clear();

    std::vector<VertexTex2> given;
    for (const CapturedDraw& draw : m_scene.draws)
    {
        Source source;
        if (draw.bufferId != 0)
        {
            // at() throws if a drawing names a buffer that the scene does not hold.
            const CapturedBuffer& model = m_scene.buffers.at(draw.bufferId);
            auto uploaded = m_modelBuffers.find(draw.bufferId);
            if (uploaded == m_modelBuffers.end())
                uploaded = m_modelBuffers.emplace(draw.bufferId, Upload(model.vertices)).first;
            source.buffer = uploaded->second;
            source.count = static_cast<int>(model.vertices.size());
            source.type = model.type;
        }
        else
        {
            // Taken before the insertion below, while the size is still the index of this
            // drawing's first vertex.
            source.first = static_cast<int>(given.size());
            source.count = static_cast<int>(draw.vertices.size());
            source.type = draw.type;
            given.insert(given.end(), draw.vertices.begin(), draw.vertices.end());
        }
        m_sources.push_back(source);
    }
    if (!given.empty())
        m_givenBuffer = Upload(given);
    // The shared buffer has no name until all given vertices are collected, so its drawings are
    // filled in by this second pass.
    for (size_t i = 0; i < m_sources.size(); ++i)
    {
        if (m_scene.draws[i].bufferId == 0)
            m_sources[i].buffer = m_givenBuffer;
    }
}

// OpenGL transforms a light's position by the modelview matrix current when it is set, so the
// matrix is loaded before each GL_POSITION. That overwrites the modelview matrix, and the caller
// has to load its own afterwards.
void CRawRenderer::PlaceLights(const Math::Matrix& view)
{
    glMatrixMode(GL_MODELVIEW);
    for (int index = 0; index < LIGHT_SLOTS; ++index)
    {
        GLenum slot = GL_LIGHT0 + index;
        if (index >= static_cast<int>(m_scene.lights.size()))
        {
            // Light slots keep their state between calls, so one left on by an earlier scene would
            // still shine.
            glDisable(slot);
            continue;
        }
        const Light& light = m_scene.lights[index];
        glEnable(slot);
        glLightfv(slot, GL_AMBIENT, light.ambient.Array());
        glLightfv(slot, GL_DIFFUSE, light.diffuse.Array());
        glLightfv(slot, GL_SPECULAR, light.specular.Array());
        glLightf(slot, GL_CONSTANT_ATTENUATION, light.attenuation0);
        glLightf(slot, GL_LINEAR_ATTENUATION, light.attenuation1);
        glLightf(slot, GL_QUADRATIC_ATTENUATION, light.attenuation2);
        glLoadIdentity();
        // The same z flip as in Frame(); without it the lights would be mirrored against the
        // geometry.
        glScalef(1.0f, 1.0f, -1.0f);
        if (light.type == LIGHT_DIRECTIONAL)
        {
            Math::Matrix rotation = view;
            rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
            glMultMatrixf(rotation.Array());
            // With w = 0 OpenGL expects the direction towards the light, hence the signs: a light
            // shining down, (0, -1, 0), is passed as (0, 1, 0, 0).
            GLfloat position[4] = { -light.direction.x, -light.direction.y, -light.direction.z, 0.0f };
            glLightfv(slot, GL_POSITION, position);
        }
        else
        {
            glMultMatrixf(view.Array());
            GLfloat position[4] = { light.position.x, light.position.y, light.position.z, 1.0f };
            glLightfv(slot, GL_POSITION, position);
        }
    }
}

// A null last sets the states regardless of what was there before; after that only differences are
// sent, so nothing else may change these states between two drawings of a frame.
void CRawRenderer::ApplyStates(const CapturedDraw& draw, const CapturedDraw* last)
{
    if (last == nullptr || last->lighting != draw.lighting)
        Enable(GL_LIGHTING, draw.lighting);
    if (last == nullptr || last->blending != draw.blending || last->srcBlend != draw.srcBlend ||
        last->dstBlend != draw.dstBlend)
    {
        Enable(GL_BLEND, draw.blending);
        glBlendFunc(TranslateGfxBlendFunc(draw.srcBlend), TranslateGfxBlendFunc(draw.dstBlend));
    }
    if (last == nullptr || last->fog != draw.fog)
        Enable(GL_FOG, draw.fog);
    if (last == nullptr || last->depthTest != draw.depthTest)
        Enable(GL_DEPTH_TEST, draw.depthTest);
    if (last == nullptr || last->depthWrite != draw.depthWrite)
        glDepthMask(draw.depthWrite ? GL_TRUE : GL_FALSE);
    if (last == nullptr || last->alphaTest != draw.alphaTest)
        Enable(GL_ALPHA_TEST, draw.alphaTest);
    if (last == nullptr || last->culling != draw.culling || last->cullMode != draw.cullMode)
    {
        Enable(GL_CULL_FACE, draw.culling);
        // The cull mode selects which winding counts as front, not which face is culled.
        glFrontFace(TranslateGfxCullMode(draw.cullMode));
    }
    if (last == nullptr || last->texture != draw.texture)
    {
        // Texture 0 means untextured: texturing is switched off and the old binding stays.
        Enable(GL_TEXTURE_2D, draw.texture != 0);
        if (draw.texture != 0)
            glBindTexture(GL_TEXTURE_2D, draw.texture);
    }
    if (draw.lighting && (last == nullptr || !(last->material == draw.material)))
    {
        glMaterialfv(GL_FRONT, GL_AMBIENT, draw.material.ambient.Array());
        glMaterialfv(GL_FRONT, GL_DIFFUSE, draw.material.diffuse.Array());
        glMaterialfv(GL_FRONT, GL_SPECULAR, draw.material.specular.Array());
    }
    if (last == nullptr || !(last->color == draw.color))
        glColor4fv(draw.color.Array());
}

void CRawRenderer::Frame()
{
    m_counts = FrameCounts();
    const Color& clear = m_scene.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear obeys the depth mask, and the previous frame's last drawing may have left it off;
    // the depth buffer would then keep its old contents.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glFogi(GL_FOG_MODE, TranslateGfxFogMode(m_scene.fogMode));
    glFogfv(GL_FOG_COLOR, m_scene.fogColor.Array());
    glFogf(GL_FOG_START, m_scene.fogStart);
    glFogf(GL_FOG_END, m_scene.fogEnd);
    glFogf(GL_FOG_DENSITY, m_scene.fogDensity);
    // The comparison is strict: an alpha of exactly 0.5 is rejected. ApplyStates() switches the
    // test itself on and off.
    glAlphaFunc(GL_GREATER, ALPHA_REFERENCE);
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    // Unit 0 must be active again, because ApplyStates() enables and binds textures on the active
    // unit.
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    const CapturedDraw* last = nullptr;
    // Generated buffer names are never 0, so the first uploaded buffer always gets bound and its
    // pointers set.
    unsigned int boundBuffer = 0;
    for (size_t i = 0; i < m_scene.draws.size(); ++i)
    {
        const CapturedDraw& draw = m_scene.draws[i];
        const Source& source = m_sources[i];
        ApplyStates(draw, last);

        if (last == nullptr || !SameMatrix(last->projection, draw.projection))
        {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(draw.projection.Array());
        }
        // OpenGL stores light positions in eye space, so they go stale when the view changes. This
        // has to come before the drawing's modelview matrix is loaded, since PlaceLights()
        // overwrites it.
        if (draw.lighting && (last == nullptr || !last->lighting || !SameMatrix(last->view, draw.view)))
            PlaceLights(draw.view);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScalef(1.0f, 1.0f, -1.0f);
        glMultMatrixf(draw.view.Array());
        glMultMatrixf(draw.world.Array());

        if (source.buffer != boundBuffer)
        {
            glBindBuffer(GL_ARRAY_BUFFER, source.buffer);
            SetVertexPointers();
            boundBuffer = source.buffer;
        }
        glDrawArrays(TranslateGfxPrimitive(source.type), source.first, source.count);
        m_counts.triangles += TriangleCount(source.type, source.count);
        ++m_counts.drawCalls;
        // Points into m_scene.draws, which does not change during the frame.
        last = &draw;
    }

    // With a buffer still bound, later vertex pointers into client memory would be read as offsets
    // into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    SDL_GL_SwapBuffers();
    // Blocks until the drawing is done, so that the time measured around Frame() includes it and
    // not just the queuing of commands.
    glFinish();
}

} // namespace Bench
