// Water and lava: the level and what floats in it, the animated surface and the horizon wall,
// and the fire and steam bursts of lava.
#include "graphics/engine/water.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/sheet.h"
#include "graphics/engine/terrain.h"

#include "app/app.h"
#include "common/event.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include "math/func.h"

#include <cmath>

namespace Gfx
{

namespace
{

//! Room kept for the runs of water squares; a larger flood grows the list
const size_t LINES_RESERVED = 500;
//! Longest run of squares drawn as one strip: short strips are culled whole
const int MAX_LINE_LENGTH = 5;

//! How far below the surface people (astronaut, technician) and robots feel the water
const float PERSON_LEVEL_OFFSET = 3.0f;
const float ROBOT_LEVEL_OFFSET = 2.0f;
//! The camera keeps this far from the surface: its near plane would cut through it
const float EYE_MARGIN = 2.0f;

//! Interval between two lava bursts, seconds of animation
const float LAVA_INTERVAL = 0.1f;
//! Bursts rise up to this far ahead of the eye and half of it to each side
const float LAVA_AREA = 200.0f;
//! A look direction shorter than this is used as it is
const float MIN_LOOK_LENGTH = 1e-6f;
//! Shares of the bursts: most are short fire bursts, then smoke, the rest steam
const float LAVA_FIRE_SHARE = 0.8f;
const float LAVA_SMOKE_SHARE = 0.1f;
//! Emission interval of an emitter before the particle density scales it, seconds
const float VAPOR_EMIT_INTERVAL = 0.02f;

//! Bottom of the horizon wall: below every terrain
const float BACK_WALL_BOTTOM = -50.0f;

//! Sounds of the bursts: a fire burst roars, a steam burst hisses
const Sound SOUND_LAVA_FIRE = static_cast<Sound>(13);
const Sound SOUND_LAVA_STEAM = static_cast<Sound>(39);

//! The object kinds that feel the water lower: people, and robots of every drive and tool
struct LevelOffsetRange
{
    int first, last;  //!< ObjectType range, both included
    float offset;     //!< how far below the level they feel the water
};
const LevelOffsetRange LEVEL_OFFSETS[] = {
    { OBJECT_ME, OBJECT_ME, PERSON_LEVEL_OFFSET },
    { OBJECT_TECH, OBJECT_TECH, PERSON_LEVEL_OFFSET },
    { 100, 103, ROBOT_LEVEL_OFFSET },
    { 110, 113, ROBOT_LEVEL_OFFSET },
    { 120, 123, ROBOT_LEVEL_OFFSET },
    { 130, 133, ROBOT_LEVEL_OFFSET },
    { 140, 143, ROBOT_LEVEL_OFFSET },
    { 200, 203, ROBOT_LEVEL_OFFSET },
    { 210, 212, ROBOT_LEVEL_OFFSET },
};

//! The particles of one emission of an emitter kind: offsets and speeds are (constant + factor
//! x random) per axis, where x and z use r - 0.5 and y uses r
struct VaporEmission
{
    int count;                  //!< particles per emission
    float spreadXZ, offsetY;    //!< position: (spreadXZ rs, offsetY, spreadXZ rs)
    float speedXZ;              //!< speed in x and z: speedXZ rs
    float speedY, speedYRand;   //!< speed in y: speedY + speedYRand r
    float size, sizeRand;       //!< side of the square: size + sizeRand r
    ParticleType particle;      //!< kind of particle made
    float duration;             //!< seconds
    float mass;                 //!< downward acceleration
};
const VaporEmission FIRE_EMISSION = { 10, 2.0f, -1.0f, 6.0f, 8.0f, 5.0f, 1.5f, 1.5f, PARTI_53, 2.0f, 10.0f };
const VaporEmission SMOKE_EMISSION = { 1, 8.0f, -2.0f, 2.0f, 4.0f, 4.0f, 2.0f, 2.0f, PARTI_47, 1.0f, 0.0f };
const VaporEmission STEAM_EMISSION = { 1, 4.0f, -2.0f, 2.0f, 8.0f, 8.0f, 1.0f, 1.0f, PARTI_32, 1.0f, 0.0f };

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

CWater::CWater(CEngine* engine) : m_engine(engine)
{
    m_lines.reserve(LINES_RESERVED);
}

CWater::~CWater() = default;

// Set-up and queries -----------------------------------------------------------------------

void CWater::Create(WaterType typeAbove, WaterType typeBelow, const std::string& fileName, Color diffuse,
                    Color ambient, float level, float glint, Math::Vector eddy)
{
    m_type[0] = typeAbove;
    m_type[1] = typeBelow;
    m_fileName = fileName;
    m_diffuse = diffuse;
    m_ambient = ambient;
    m_level = level;
    m_glint = glint;
    m_eddy = eddy;
    m_time = 0.0f;
    m_lastLava = 0.0f;
    VaporFlush();

    if (m_terrain == nullptr)
        m_terrain = CRobotMain::GetInstancePointer()->GetTerrain();

    if (!m_fileName.empty())
        m_engine->LoadTexture(m_fileName);

    m_lineCount = m_terrain->GetBrickCount() * m_terrain->GetMosaicCount() / m_subdiv;
    m_squareSize = m_subdiv * m_terrain->GetBrickSize();

    // Without a surface the lines of an earlier set-up stay, undrawn.
    if (m_type[0] == WATER_NULL)
        return;

    m_lines.clear();
    for (int y = 0; y < m_lineCount; ++y)
    {
        int start = 0;
        int length = 0;
        for (int x = 0; x < m_lineCount; ++x)
        {
            if (GetWater(x, y))
            {
                if (length == 0)
                    start = x;
                if (++length == MAX_LINE_LENGTH)
                {
                    CreateLine(start, y, length);
                    length = 0;
                }
            }
            else if (length != 0)
            {
                CreateLine(start, y, length);
                length = 0;
            }
        }
        if (length != 0)
            CreateLine(start, y, length);
    }
}

bool CWater::GetWater(int x, int y)
{
    float brickSize = m_terrain->GetBrickSize();
    float half = brickSize * m_terrain->GetBrickCount() * m_terrain->GetMosaicCount() / 2.0f;
    for (int i = 0; i <= m_subdiv; ++i)
    {
        for (int j = 0; j <= m_subdiv; ++j)
        {
            Math::Vector point(brickSize * (x * m_subdiv + j) - half, 0.0f, brickSize * (y * m_subdiv + i) - half);
            if (m_terrain->GetFloorLevel(point, true, false) < m_level + m_eddy.y)
                return true;
        }
    }
    return false;
}

void CWater::Flush()
{
    m_type[0] = WATER_NULL;
    m_type[1] = WATER_NULL;
    m_level = 0.0f;
    m_lava = false;
}

void CWater::SetLevel(float level)
{
    Create(m_type[0], m_type[1], m_fileName, m_diffuse, m_ambient, level, m_glint, m_eddy);
}

float CWater::GetLevel()
{
    return m_level;
}

float CWater::GetLevel(CObject* object)
{
    int type = object->GetType();
    for (const LevelOffsetRange& range : LEVEL_OFFSETS)
    {
        if (type >= range.first && type <= range.last)
            return m_level - range.offset;
    }
    return m_level;
}

void CWater::SetLava(bool lava)
{
    m_lava = lava;
}

bool CWater::GetLava()
{
    return m_lava;
}

void CWater::AdjustEye(Math::Vector& eye)
{
    if (m_lava)
    {
        if (eye.y < m_level + EYE_MARGIN)
            eye.y = m_level + EYE_MARGIN;
    }
    else if (eye.y >= m_level - EYE_MARGIN && eye.y <= m_level + EYE_MARGIN)
    {
        eye.y = m_level + EYE_MARGIN;
    }
}

void CWater::CreateLine(int x, int y, int len)
{
    m_lines.push_back(MakeSheetLine<WaterLine>(x, y, len, m_squareSize, m_lineCount));
}

// Animation ----------------------------------------------------------------------------------

bool CWater::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME)
        return EventFrame(event);
    return true;
}

bool CWater::EventFrame(const Event& event)
{
    if (m_engine->GetPause())
        return true;
    m_time += event.rTime;
    if (m_type[0] != WATER_NULL && m_lava)
        LavaFrame(event.rTime);
    return true;
}

void CWater::LavaFrame(float rTime)
{
    if (m_particle == nullptr)
        m_particle = m_engine->GetParticle();

    for (int i = 0; i < VAPOR_COUNT; ++i)
        VaporFrame(i, rTime);

    if (m_time - m_lastLava < LAVA_INTERVAL)
        return;

    // A burst somewhere ahead of the eye, up to half the area to each side
    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector look = m_engine->GetLookatPt() - eye;
    float length = look.Length();
    if (length >= MIN_LOOK_LENGTH)
        look = look * (1.0f / length);
    float ahead = Math::Rand() * LAVA_AREA;
    float side = (Math::Rand() - 0.5f) * LAVA_AREA;
    Math::Vector pos(eye.x + ahead * look.x - side * look.z, 0.0f, eye.z + ahead * look.z + side * look.x);

    if (m_terrain->GetFloorLevel(pos, true, false) >= m_level)
        return;
    pos.y = m_level;

    float kind = Math::Rand();
    bool made;
    if (kind < LAVA_FIRE_SHARE)
        made = VaporCreate(PARTI_9, pos, 0.02f + 0.06f * Math::Rand());
    else if (kind < LAVA_FIRE_SHARE + LAVA_SMOKE_SHARE)
        made = VaporCreate(PARTI_47, pos, 0.5f + 3.0f * Math::Rand());
    else
        made = VaporCreate(PARTI_32, pos, 0.2f + 2.0f * Math::Rand());
    if (made)
        m_lastLava = m_time;
}

void CWater::VaporFlush()
{
    for (WaterVapor& vapor : m_vapors)
        vapor.used = false;
}

bool CWater::VaporCreate(ParticleType type, Math::Vector pos, float delay)
{
    for (WaterVapor& vapor : m_vapors)
    {
        if (vapor.used)
            continue;
        vapor.used = true;
        vapor.type = type;
        vapor.pos = pos;
        vapor.delay = delay;
        vapor.time = 0.0f;
        vapor.last = 0.0f;

        if (m_sound == nullptr)
            m_sound = CApplication::GetInstancePointer()->GetSound();
        if (m_sound != nullptr)
        {
            if (type == PARTI_9)
                m_sound->Play(SOUND_LAVA_FIRE, pos, 1.0f, 1.0f - 0.5f * Math::Rand(), false);
            else if (type == PARTI_32)
                m_sound->Play(SOUND_LAVA_STEAM, pos, 0.3f, 2.0f, false);
        }
        return true;
    }
    return false;
}

void CWater::VaporFrame(int slot, float rTime)
{
    WaterVapor& vapor = m_vapors[slot];
    if (!vapor.used)
        return;

    vapor.time += rTime;
    if (vapor.time > vapor.delay)
    {
        vapor.used = false;
        return;
    }
    if (m_time - vapor.last < m_engine->ParticleAdapt(VAPOR_EMIT_INTERVAL))
        return;
    vapor.last = m_time;

    const VaporEmission& emission =
        vapor.type == PARTI_9 ? FIRE_EMISSION : (vapor.type == PARTI_47 ? SMOKE_EMISSION : STEAM_EMISSION);
    for (int i = 0; i < emission.count; ++i)
    {
        Math::Vector pos = vapor.pos;
        pos.x += emission.spreadXZ * (Math::Rand() - 0.5f);
        pos.y += emission.offsetY;
        pos.z += emission.spreadXZ * (Math::Rand() - 0.5f);
        Math::Vector speed;
        speed.x = emission.speedXZ * (Math::Rand() - 0.5f);
        speed.y = emission.speedY + emission.speedYRand * Math::Rand();
        speed.z = emission.speedXZ * (Math::Rand() - 0.5f);
        float side = emission.size + emission.sizeRand * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(side, side), emission.particle, emission.duration,
                                   emission.mass, 1.0f, PARTICLE_SHEET_WORLD);
    }
}

// Drawing ---------------------------------------------------------------------------------------

void CWater::AdjustLevel(Math::Vector& pos, Math::Vector& normal, Math::Point& uv1, Math::Point& uv2)
{
    float t = m_time;
    pos.y += m_eddy.y * std::sin(1.5f * t + 0.02f * pos.x * pos.z);

    uv1.x = (pos.x + 10000.0f) / 40.0f + std::sin(1.5f * t) * m_eddy.x * 0.02f;
    uv1.y = (pos.z + 10000.0f) / 40.0f - std::cos(1.5f * t) * m_eddy.z * 0.02f;
    uv2.x = (pos.x + 10010.0f) / 20.0f + std::cos(1.5f * t) * m_eddy.x * 0.02f;
    uv2.y = (pos.z + 10010.0f) / 20.0f + std::sin(1.5f * t) * m_eddy.z * 0.02f;

    normal = Math::Vector(m_glint * std::sin(0.5f * t + 2.1f * pos.x + 1.1f * pos.z), 1.0f,
                          m_glint * std::sin(0.75f * t + 2.0f * pos.x + pos.z));
}

void CWater::DrawBack()
{
    if (m_type[0] == WATER_NULL || m_lines.empty())
        return;

    CDevice* device = m_engine->GetDevice();
    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector lookat = m_engine->GetLookatPt();

    SetSheetMaterial(m_engine, m_diffuse, m_ambient, m_fileName);
    m_engine->SetState(ENGINE_STATE_OPAQUE_COLOR, WHITE);

    float deep = m_engine->GetDeepView(0);
    SetSheetDeepView(m_engine, deep * 2.0f);

    Math::Matrix identity;
    identity.LoadIdentity();
    device->SetTransform(TRANSFORM_WORLD, identity);

    // A vertical wall across the far end of the view hides the void under the horizon.
    float kx = lookat.x - eye.x;
    float kz = lookat.z - eye.z;
    float length = std::sqrt(kx * kx + kz * kz);
    if (length > 0.0f)
    {
        kx /= length;
        kz /= length;
    }
    float px = eye.x + deep * kx;
    float pz = eye.z + deep * kz;
    float qx = 2.0f * deep * kz;
    float qz = -2.0f * deep * kx;

    const Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    VertexCol wall[4] = {
        { Math::Vector(px + qx, m_level, pz + qz), clear },
        { Math::Vector(px + qx, BACK_WALL_BOTTOM, pz + qz), clear },
        { Math::Vector(px - qx, m_level, pz - qz), clear },
        { Math::Vector(px - qx, BACK_WALL_BOTTOM, pz - qz), clear },
    };
    device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, wall, 4);
    m_engine->AddStatisticTriangle(2);

    SetSheetDeepView(m_engine, deep);
}

void CWater::DrawSurf()
{
    if (m_type[0] == WATER_NULL || m_lines.empty())
        return;

    CDevice* device = m_engine->GetDevice();
    Math::Vector eye = m_engine->GetEyePt();
    int rankView = m_engine->GetRankView();
    bool under = rankView == 1;

    Math::Matrix identity;
    identity.LoadIdentity();
    device->SetTransform(TRANSFORM_WORLD, identity);
    SetSheetMaterial(m_engine, m_diffuse, m_ambient, m_fileName);

    switch (m_type[under ? 1 : 0])
    {
        case WATER_TT:
            m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_WRAP | ENGINE_STATE_SECOND_ADD, m_color);
            break;
        case WATER_TO:
            m_engine->SetState(ENGINE_STATE_WRAP | ENGINE_STATE_SECOND_ADD, WHITE);
            break;
        case WATER_CT:
            m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
            break;
        case WATER_CO:
        case WATER_NULL:
            m_engine->SetState(ENGINE_STATE_DEFAULT, WHITE);
            break;
    }
    device->SetRenderState(RENDER_STATE_FOG, true);

    float s = m_squareSize / 2.0f;
    // Below the surface the strips run the other way round, so they face the viewer.
    float d = under ? -s : s;
    float farDistance = 1.5f * m_engine->GetDeepView(0);

    std::vector<VertexTex2> strip;
    strip.reserve(2 * MAX_LINE_LENGTH + 2);
    for (const WaterLine& line : m_lines)
    {
        Math::Vector center(line.px + (line.len - 1) * s, m_level, line.pz);
        float radius = std::sqrt((line.len * s) * (line.len * s) + s * s);
        if (Math::Distance(eye, center) > farDistance + radius)
            continue;
        if (device->ComputeSphereVisibility(center, radius) != FRUSTUM_SIDE_ALL)
            continue;

        strip.clear();
        for (int i = -1; i < line.len; ++i)
        {
            float x = i < 0 ? line.px - s : line.px + s + 2.0f * s * i;
            for (float z : { line.pz - d, line.pz + d })
            {
                VertexTex2 vertex;
                vertex.coord = Math::Vector(x, m_level, z);
                AdjustLevel(vertex.coord, vertex.normal, vertex.texCoord, vertex.texCoord2);
                if (under)
                    vertex.normal.y = -vertex.normal.y;
                strip.push_back(vertex);
            }
        }
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, strip.data(), static_cast<int>(strip.size()), WHITE);
        m_engine->AddStatisticTriangle(2 * line.len);
    }
}

} // namespace Gfx
