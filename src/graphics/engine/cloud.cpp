// Clouds: the sheet's rows, its drift with the wind and its drawing bent toward the horizon.
#include "graphics/engine/cloud.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/sheet.h"
#include "graphics/engine/terrain.h"

#include "common/event.h"
#include "level/robotmain.h"

#include <cmath>

namespace Gfx
{

namespace
{

//! Room kept for the rows of the sheet: 40 for the usual terrain
const size_t LINES_RESERVED = 100;
//! The sheet is this many times as wide as the terrain
const int SHEET_TERRAIN_WIDTHS = 4;
//! Texture coordinates: one repeat of the texture per this many units, from an offset that
//! keeps them positive
const float TEXTURE_UNITS = 1280.0f;
const float TEXTURE_ORIGIN = 20000.0f;
//! The wind moves the texture by 1/100 of its speed in texture units per second
const float WIND_DRIFT = 100.0f;
//! At the view distance the sheet lies this many levels lower: it closes the horizon
const float HORIZON_BEND = 10.0f;
//! Linear fog over the sheet, as shares of its view distance
const float FOG_START = 0.15f;
const float FOG_END = 0.24f;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

CCloud::CCloud(CEngine* engine) : m_engine(engine)
{
    m_lines.reserve(LINES_RESERVED);
}

CCloud::~CCloud() = default;

void CCloud::Create(const std::string& fileName, const Color& diffuse, const Color& ambient, float level)
{
    m_diffuse = diffuse;
    m_ambient = ambient;
    m_level = level;
    m_fileName = fileName;
    m_time = 0.0f;

    if (m_terrain == nullptr)
        m_terrain = CRobotMain::GetInstancePointer()->GetTerrain();

    if (!m_fileName.empty())
        m_engine->LoadTexture(m_fileName);

    m_wind = m_terrain->GetWind();

    // Squares of 4 x m_subdiv bricks over a sheet SHEET_TERRAIN_WIDTHS times the terrain's width
    int bricks = m_terrain->GetBrickCount() * m_terrain->GetMosaicCount();
    m_lineCount = bricks * SHEET_TERRAIN_WIDTHS / (m_subdiv * SHEET_TERRAIN_WIDTHS);
    m_squareSize = m_subdiv * SHEET_TERRAIN_WIDTHS * m_terrain->GetBrickSize();

    // At level 0 the lines of an earlier set-up stay, undrawn.
    if (m_level == 0.0f)
        return;

    m_lines.clear();
    for (int y = 0; y < m_lineCount; ++y)
        CreateLine(0, y, m_lineCount);
}

void CCloud::CreateLine(int x, int y, int len)
{
    m_lines.push_back(MakeSheetLine<CloudLine>(x, y, len, m_squareSize, m_lineCount));
}

void CCloud::Flush()
{
    m_level = 0.0f;
}

void CCloud::SetLevel(float level)
{
    m_level = level;
    Create(m_fileName, m_diffuse, m_ambient, m_level);
}

float CCloud::GetLevel()
{
    return m_level;
}

void CCloud::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CCloud::GetEnabled()
{
    return m_enabled;
}

bool CCloud::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME && !m_engine->GetPause())
        m_time += event.rTime;
    return true;
}

void CCloud::AdjustLevel(Math::Vector& pos, const Math::Vector& eye, float deep, Math::Point& uv1, Math::Point& uv2)
{
    uv1.x = (pos.x + TEXTURE_ORIGIN) / TEXTURE_UNITS - m_time * m_wind.x / WIND_DRIFT;
    uv1.y = (pos.z + TEXTURE_ORIGIN) / TEXTURE_UNITS - m_time * m_wind.z / WIND_DRIFT;
    uv2 = Math::Point(0.0f, 0.0f);

    float distance = Math::DistanceProjected(pos, eye) / deep;
    pos.y -= distance * distance * m_level * HORIZON_BEND;
}

void CCloud::Draw()
{
    if (!m_enabled || m_level == 0.0f || m_lines.empty())
        return;

    CDevice* device = m_engine->GetDevice();
    float deep = m_lineCount * m_squareSize / 2.0f;
    float oldDeep = m_engine->GetDeepView(0);
    SetSheetDeepView(m_engine, deep);

    device->SetFogParams(FOG_MODE_LINEAR, m_engine->GetFogColor(m_engine->GetRankView()), FOG_START * deep,
                         FOG_END * deep, 1.0f);
    device->SetTransform(TRANSFORM_VIEW, m_engine->GetMatView());

    SetSheetMaterial(m_engine, m_diffuse, m_ambient, m_fileName);
    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_WRAP | ENGINE_STATE_FOG, WHITE);

    Math::Matrix identity;
    identity.LoadIdentity();
    device->SetTransform(TRANSFORM_WORLD, identity);

    float s = m_squareSize / 2.0f;
    Math::Vector eye = m_engine->GetEyePt();
    const Math::Vector normal(0.0f, -1.0f, 0.0f);
    std::vector<VertexTex2> strip;
    for (const CloudLine& line : m_lines)
    {
        strip.clear();
        for (int i = -1; i < line.len; ++i)
        {
            float x = i < 0 ? line.px - s : line.px + s + 2.0f * s * i;
            for (float z : { line.pz + s, line.pz - s })
            {
                VertexTex2 vertex;
                vertex.coord = Math::Vector(x, m_level, z);
                vertex.normal = normal;
                AdjustLevel(vertex.coord, eye, deep, vertex.texCoord, vertex.texCoord2);
                strip.push_back(vertex);
            }
        }
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, strip.data(), static_cast<int>(strip.size()), WHITE);
        m_engine->AddStatisticTriangle(2 * line.len);
    }

    SetSheetDeepView(m_engine, oldDeep);
}

} // namespace Gfx
