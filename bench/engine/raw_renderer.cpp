// The benchmark's floor: plain OpenGL, one vertex buffer per model.
#include "raw_renderer.h"

#include "common/image.h"
#include "app/gamedata.h"

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <cstddef>

namespace Bench
{

using namespace Gfx;

namespace
{

//! The sky's lower colour, the clear colour of the engine's rows
const float CLEAR_COLOR[4] = { 0.8f, 0.85f, 0.9f, 0.0f };
//! Side of a glyph quad, in interface units, and its layout
const float GLYPH_SIDE = 0.012f;
const int GLYPHS_PER_LINE = 50;

void LoadModelview(const Math::Matrix& view, const Math::Vector& translation)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(1.0f, 1.0f, -1.0f);
    glMultMatrixf(view.Array());
    glTranslatef(translation.x, translation.y, translation.z);
}

} // namespace

CRawRenderer::CRawRenderer() = default;

CRawRenderer::~CRawRenderer()
{
    if (m_modelBuffer != 0)
        glDeleteBuffers(1, &m_modelBuffer);
    if (m_glyphBuffer != 0)
        glDeleteBuffers(1, &m_glyphBuffer);
    if (m_texture != 0)
        glDeleteTextures(1, &m_texture);
}

bool CRawRenderer::Create(const BenchModel& model, std::string& error)
{
    std::vector<VertexTex2> vertices;
    for (const BenchModel::Part& part : model.parts)
    {
        Range range;
        range.material = part.material;
        range.first = static_cast<int>(vertices.size());
        range.count = static_cast<int>(part.vertices.size());
        vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
        m_ranges.push_back(range);
    }
    glGenBuffers(1, &m_modelBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_modelBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(VertexTex2), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    CImage image;
    std::string name = model.parts.empty() ? std::string() : model.parts[0].tex1Name;
    if (name.empty() || !image.Load(GetGameData()->GetFilePath(DIR_TEXTURES, name)))
    {
        error = "cannot read the model's texture " + name;
        return false;
    }
    image.ConvertToRGBA();
    SDL_Surface* surface = image.GetData()->surface;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_BGRA, GL_UNSIGNED_BYTE, surface->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        error = "OpenGL refused the model's buffer or texture";
        return false;
    }
    return true;
}

void CRawRenderer::Build(const Row& row, const Math::Matrix& projection, const Math::Matrix& view)
{
    m_projection = projection;
    m_view = view;
    m_positions.clear();
    for (int i = 0; i < row.objects; ++i)
        m_positions.push_back(ObjectPosition(i, row.objects));
    m_lights = row.lights;

    if (m_glyphBuffer != 0)
        glDeleteBuffers(1, &m_glyphBuffer);
    m_glyphBuffer = 0;
    m_glyphVertices = 0;
    if (row.glyphs > 0)
    {
        std::vector<Vertex> quads;
        const Math::Vector normal(0.0f, 0.0f, -1.0f);
        for (int i = 0; i < row.glyphs; ++i)
        {
            float x = 0.02f + (i % GLYPHS_PER_LINE) * GLYPH_SIDE;
            float y = 0.97f - (i / GLYPHS_PER_LINE) * 0.024f;
            float u = (i % 26) / 26.0f;
            const float corners[6][2] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
            for (const auto& c : corners)
                quads.push_back({ Math::Vector(x + c[0] * GLYPH_SIDE, y + c[1] * 2.0f * GLYPH_SIDE, 0.0f), normal,
                                  Math::Point(u + c[0] / 26.0f, 1.0f - c[1]) });
        }
        glGenBuffers(1, &m_glyphBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_glyphBuffer);
        glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(Vertex), quads.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_glyphVertices = static_cast<int>(quads.size());
    }
}

void CRawRenderer::Frame()
{
    m_counts = FrameCounts();
    glClearColor(CLEAR_COLOR[0], CLEAR_COLOR[1], CLEAR_COLOR[2], CLEAR_COLOR[3]);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (m_glyphVertices > 0)
        DrawGlyphs();
    else
        DrawObjects();

    SDL_GL_SwapBuffers();
    glFinish();
}

void CRawRenderer::DrawObjects()
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projection.Array());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_FOG);
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // The lights are placed once under the view: the sun, then the row's point lights.
    LoadModelview(m_view, Math::Vector());
    const GLfloat sunDirection[4] = { -0.3f, 1.0f, -0.6f, 0.0f };
    const GLfloat sunDiffuse[4] = { 0.9f, 0.9f, 0.85f, 0.0f };
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, sunDirection);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sunDiffuse);
    int slots = 1;
    for (int i = 0; i < m_lights && slots < 8; ++i, ++slots)
    {
        Math::Vector pos = LightPosition(i, m_lights);
        const GLfloat position[4] = { pos.x, pos.y, pos.z, 1.0f };
        const GLfloat diffuse[4] = { 0.2f + 0.1f * (i % 3), 0.3f, 0.8f - 0.1f * (i % 4), 0.0f };
        glEnable(GL_LIGHT0 + slots);
        glLightfv(GL_LIGHT0 + slots, GL_POSITION, position);
        glLightfv(GL_LIGHT0 + slots, GL_DIFFUSE, diffuse);
        glLightf(GL_LIGHT0 + slots, GL_LINEAR_ATTENUATION, 0.02f);
    }
    for (; slots < 8; ++slots)
        glDisable(GL_LIGHT0 + slots);

    glBindBuffer(GL_ARRAY_BUFFER, m_modelBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, coord)));
    glNormalPointer(GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, normal)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(VertexTex2), reinterpret_cast<void*>(offsetof(VertexTex2, texCoord)));

    for (const Math::Vector& pos : m_positions)
    {
        LoadModelview(m_view, pos);
        for (const Range& range : m_ranges)
        {
            glMaterialfv(GL_FRONT, GL_AMBIENT, range.material.ambient.Array());
            glMaterialfv(GL_FRONT, GL_DIFFUSE, range.material.diffuse.Array());
            glMaterialfv(GL_FRONT, GL_SPECULAR, range.material.specular.Array());
            glDrawArrays(GL_TRIANGLES, range.first, range.count);
            m_counts.triangles += range.count / 3;
            ++m_counts.drawCalls;
        }
    }

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CRawRenderer::DrawGlyphs()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);

    glBindBuffer(GL_ARRAY_BUFFER, m_glyphBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, coord)));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, texCoord)));
    glDrawArrays(GL_TRIANGLES, 0, m_glyphVertices);
    m_counts.triangles += m_glyphVertices / 3;
    ++m_counts.drawCalls;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

} // namespace Bench
