// The particle system: the pool and its handles, the frame update of every live particle and
// the drawing of the three sheets.
#include "graphics/engine/particle.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"

#include "math/const.h"
#include "math/func.h"

#include <cmath>

namespace Gfx
{

namespace
{

//! Textures of the ranges 1 to 4; range 0 holds fragments with textures of their own
const char* const RANGE_TEXTURES[PARTICLE_RANGE_COUNT] = { "", "effect00.png", "effect01.png", "effect02.png", "text.png" };
//! Range of the glyph-like particles of "text.png", drawn white-clear
const int TEXT_RANGE = 4;
//! Every texture rectangle is sampled half a texel of a 256-pixel texture inside its edges
const float TEXTURE_INSET = 1.0f / 512.0f;
//! Seconds between the smoke puffs of an emitter (kind 23)
const float SMOKE_EMIT_INTERVAL = 0.05f;

//! The slot range of a kind, -1 for the kinds this creator refuses
int ParticleRange(ParticleType type)
{
    int t = static_cast<int>(type);
    switch (t)
    {
        case 4: case 12: case 13: case 52: case 55: case 66: case 88: case 89:
        case 94: case 95: case 96: case 111: case 112: case 113: case 114:
            return 2;
        case 18: case 49: case 56: case 59: case 107: case 108: case 109: case 110:
            return 3;
        case 26: case 27: case 28: case 30: case 31:
            return 4;
        case 8: case 14: case 15: case 16: case 17: case 22: case 29: case 67: case 99: case 115: case 116:
            return -1;
        default:
            break;
    }
    if (t >= 33 && t <= 42)
        return 4;
    if (t < 1 || t > 124 || (t >= 43 && t <= 46) || (t >= 63 && t <= 65) || (t >= 80 && t <= 87) ||
        (t >= 102 && t <= 105))
        return -1;
    return 1;
}

bool IsFog(int type)
{
    return type >= 107 && type <= 116;
}

//! Grows in the first quarter of its life, then fades
void GrowFade(Particle& particle, float p)
{
    if (p < 0.25f)
        particle.zoom = p * 4.0f;
    else
        particle.intensity = 1.0f - (p - 0.25f) / 0.75f;
}

//! Half width and height as drawn; false for a particle that shows nothing
bool DrawnSize(const Particle& particle, float& w, float& h)
{
    if (particle.zoom == 0.0f || particle.intensity == 0.0f)
        return false;
    w = particle.dimension.x * particle.zoom;
    h = particle.dimension.y * particle.zoom;
    return true;
}

//! Rises to 1 until the turn, then falls to 0 at the end
float RiseFall(float p, float turn)
{
    return p < turn ? p / turn : 1.0f - (p - turn) / (1.0f - turn);
}

} // namespace

// Pool ---------------------------------------------------------------------------------------------

CParticle::CParticle(CEngine* engine) : m_engine(engine)
{
    FlushParticle();
}

CParticle::~CParticle() = default;

void CParticle::SetDevice(CDevice* device)
{
    m_device = device;
}

void CParticle::FlushParticle()
{
    for (Particle& particle : m_particles)
        particle = Particle();
    for (auto& range : m_liveCount)
        for (int& count : range)
            count = 0;
    for (bool& update : m_frameUpdate)
        update = true;
    m_fogCount = 0;
}

void CParticle::DeleteRank(int rank)
{
    Particle& particle = m_particles[rank];
    int& live = m_liveCount[rank / PARTICLE_RANGE_SIZE][particle.sheet];
    if (live > 0)
        --live;
    particle.used = false;
}

int CParticle::CreateParticle(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type,
                              float duration, float mass, float windSensitivity, int sheet)
{
    int range = ParticleRange(type);
    if (range == -1 || sheet < 0 || sheet >= PARTICLE_SHEET_COUNT)
        return -1;

    int first = range * PARTICLE_RANGE_SIZE;
    int rank = first;
    while (rank < first + PARTICLE_RANGE_SIZE && m_particles[rank].used)
        ++rank;
    if (rank == first + PARTICLE_RANGE_SIZE)
        return -1;

    Particle& particle = m_particles[rank];
    particle = Particle();
    particle.used = true;
    particle.uniqueStamp = static_cast<uint16_t>(m_stampCounter & 0xFFFF);
    ++m_stampCounter;
    particle.sheet = static_cast<int16_t>(sheet);
    particle.type = type;
    particle.mass = mass;
    particle.duration = duration;
    particle.pos = pos;
    particle.goal = pos;
    particle.speed = speed;
    particle.windSensitivity = windSensitivity;
    particle.dimension = dim;
    particle.zoom = 1.0f;
    particle.intensity = 1.0f;

    if (type == PARTI_1 || type == PARTI_2)
        particle.angle = Math::Rand() * Math::PI * 2.0f;
    if (type == PARTI_18 || type == PARTI_21)
        particle.hitTestTime = 1.0f;  // the first hit test comes in the first frame

    ++m_liveCount[range][sheet];

    if (IsFog(type) && m_fogCount < PARTICLE_FOG_LIST_SIZE)
        m_fogList[m_fogCount++] = rank;

    return rank | (static_cast<int>(particle.uniqueStamp) << 16);
}

// Frame update ------------------------------------------------------------------------------------

bool CParticle::UpdateLife(int rank, float p, float rTime)
{
    Particle& particle = m_particles[rank];
    int t = static_cast<int>(particle.type);
    bool ends = true;  // the kind ends when its life fraction reaches 1

    switch (t)
    {
        case 1: case 2: particle.zoom = 1.0f - p * 0.5f; particle.intensity = 1.0f - p; break;
        case 3: particle.zoom = 1.0f - p; particle.intensity = 1.0f - p; break;
        case 4: case 88: case 89:
            if (p > 0.5f)
                particle.zoom = 1.0f - (p - 0.5f) * 2.0f;
            particle.angle = particle.age * Math::PI;
            break;
        case 5: particle.zoom = 1.0f - p; particle.angle = Math::Rand() * Math::PI * 2.0f; break;
        case 6: case 26: case 27: case 28: case 98: case 100: GrowFade(particle, p); break;
        case 7: case 9: case 11: case 51: particle.zoom = 1.0f - p; break;
        case 10: particle.zoom = p; break;
        case 12: case 13: ends = false; break;
        case 79: particle.zoom = 1.0f; ends = false; break;
        case 18:
            particle.zoom = 1.0f - p;
            particle.angle -= rTime * Math::PI * 8.0f;
            break;
        case 19: case 21: particle.zoom = 1.0f - p; particle.angle = Math::Rand() * Math::PI * 2.0f; break;
        case 20: break;
        case 23:
            // A smoke emitter lives until its user deletes it.
            ends = false;
            if (particle.hitTestTime >= SMOKE_EMIT_INTERVAL)
            {
                particle.hitTestTime = 0.0f;
                float side = 0.6f + Math::Rand() * 0.8f;
                CreateParticle(particle.pos, Math::Vector(), Math::Point(side, side), PARTI_7, 0.5f, 0.0f, 1.0f,
                               PARTICLE_SHEET_WORLD);
            }
            break;
        case 24: particle.zoom = particle.age - particle.duration; break;
        case 25: particle.zoom = 1.0f - (particle.age - particle.duration); break;
        case 30: case 31: case 121: case 122: case 123: particle.intensity = 1.0f - p; break;
        case 32: particle.zoom = 1.0f + p * 3.0f; particle.intensity = 1.0f - p; break;
        case 47: particle.zoom = 1.0f - p * 0.5f; particle.intensity = p < 0.5f ? p * 2.0f : 2.0f - p * 2.0f; break;
        case 48: particle.zoom = 1.0f - p * 0.5f; particle.intensity = 1.0f - p; break;
        case 49: case 96: particle.zoom = 0.1f + p; particle.intensity = 1.0f - p; break;
        case 50: particle.zoom = 1.0f + p * p * 5.0f; particle.intensity = 1.0f - p; break;
        case 52: particle.zoom = 1.0f - p; particle.intensity = 0.5f * RiseFall(p, 0.15f); break;
        case 53: case 54: case 101: particle.zoom = p; particle.intensity = 1.0f - p; break;
        case 55:
            // Crystal glitter cycles for ever about the centre kept in its speed.
            ends = false;
            if (p < 0.2f)
            {
                particle.zoom = p / 0.2f;
                particle.intensity = 1.0f;
            }
            else
            {
                particle.zoom = 1.0f;
                particle.intensity = 1.0f - (p - 0.2f) / 0.8f;
            }
            if (p >= 1.0f)
            {
                particle.age = 0.0f;
                particle.phaseStart = 0.0f;
                particle.duration = 0.5f + Math::Rand() * 2.0f;
                particle.pos = particle.speed + Math::Vector((Math::Rand() - 0.5f) * particle.mass,
                                                             (Math::Rand() - 0.5f) * particle.mass,
                                                             (Math::Rand() - 0.5f) * particle.mass);
                float side = 0.5f + Math::Rand() * 1.5f;
                particle.dimension = Math::Point(side, side);
                particle.zoom = 0.0f;
                particle.intensity = 1.0f;
            }
            break;
        case 56: case 60: particle.zoom = particle.dimension.x * p; particle.intensity = 0.5f * RiseFall(p, 0.65f); break;
        case 57:
            particle.zoom = particle.dimension.x * p;
            particle.intensity = RiseFall(p, 0.3f);
            particle.angle = particle.age * Math::PI * 2.0f;
            break;
        case 58:
            particle.zoom = particle.dimension.x * p;
            particle.intensity = p < 0.2f ? 1.0f : 1.0f - (p - 0.2f) / 0.8f;
            particle.angle = particle.age * Math::PI * 2.0f;
            break;
        case 59:
            particle.zoom = particle.dimension.x;
            particle.angle = particle.age * Math::PI * 0.2f;
            if (particle.phase == PARTI_PHASE_START)
            {
                particle.intensity = std::min(p, 1.0f);
                ends = false;
            }
            else
            {
                particle.intensity = 1.0f - p;
            }
            break;
        case 61:
            particle.zoom = particle.dimension.x * (1.0f + std::sin(p * 0.7f) * 0.01f);
            particle.intensity = 0.7f + std::sin(p) * 0.3f;
            particle.angle = particle.age * Math::PI * 0.2f;
            ends = false;
            break;
        case 62: particle.zoom = particle.dimension.x * (1.0f - p); particle.intensity = p * 0.5f; break;
        case 66:
            if (p > 0.5f)
                particle.zoom = 1.0f - (particle.age - particle.duration * 0.5f);
            particle.angle = particle.age * Math::PI;
            break;
        case 68: case 69: case 70: case 71: case 72: case 74: case 75: case 76: case 77: case 78:
            particle.zoom = 1.0f - (particle.age - particle.duration);
            break;
        case 90: case 91: case 92: case 93:
            if (p < 0.5f)
                particle.zoom = p * 2.0f;
            else
                particle.intensity = 1.0f - (p - 0.5f) * 2.0f;
            break;
        case 94:
            particle.zoom = p < 0.3f ? p / 0.3f : 1.0f;
            if (p >= 0.3f)
                particle.intensity = 1.0f - (p - 0.3f) / 0.7f;
            break;
        case 95:
            particle.zoom = 1.0f - p * 0.8f;
            particle.intensity = p < 0.5f ? p * 2.0f : 2.0f - p * 2.0f;
            particle.angle -= rTime * Math::PI * 0.5f;
            break;
        case 97:
            particle.zoom = 0.1f + p;
            particle.intensity = 1.0f - p;
            particle.angle -= rTime * Math::PI * 2.0f;
            break;
        case 106: particle.zoom = 1.0f - p; particle.intensity = 1.0f - p; break;
        case 117: case 118: case 119: particle.zoom = 1.0f; particle.intensity = 1.0f; break;
        case 120: ends = false; break;
        case 124: particle.zoom = 1.0f + p * 7.0f; particle.intensity = std::pow(1.0f - p, 3.0f); break;
        default:
            if (t >= 33 && t <= 42)
            {
                GrowFade(particle, p);
                particle.angle += rTime * Math::PI;
            }
            else if (IsFog(t))
            {
                ends = false;
                particle.zoom = p;
                float base = t <= 108 ? 0.3f : (t <= 110 ? 0.6f : 0.5f);
                float amplitude = t <= 110 ? 0.15f : 0.2f;
                if (t <= 114)
                {
                    particle.intensity = base + amplitude * std::sin(p);
                    particle.angle += rTime * (t % 2 != 0 ? 0.05f : -0.07f);
                }
                // A fog sheet fades out as the eye passes through it.
                float eye = m_engine->GetEyePt().y;
                if (particle.pos.y >= eye && particle.pos.y < eye + 10.0f)
                    particle.intensity *= (particle.pos.y - eye) / 10.0f;
                else if (particle.pos.y < eye && particle.pos.y > eye - 10.0f)
                    particle.intensity *= (eye - particle.pos.y) / 10.0f;
            }
            break;
    }

    // Bubbles burst at the water's surface; spray and vapour end when they fall back into it.
    CWater* water = m_engine->GetWater();
    if (water != nullptr)
    {
        if (t == 48 && particle.pos.y >= water->GetLevel())
            return false;
        if ((t == 106 || t == 121) && particle.pos.y < water->GetLevel())
            return false;
    }

    // The texture rectangles of the kinds that have one of their own; the others keep the
    // previous particle's.
    if (t == 3 || t == 6)
        m_texMin = Math::Point(0.0f, 0.75f), m_texMax = Math::Point(0.125f, 0.875f);
    else if (t == 1 || t == 2)
        m_texMin = Math::Point(0.75f + 0.125f * (t - 1), 0.75f), m_texMax = Math::Point(0.875f + 0.125f * (t - 1), 0.875f);
    else if (t == 68)
        m_texMin = Math::Point(0.375f, 0.0f), m_texMax = Math::Point(0.5f, 0.125f);
    else if (t >= 74 && t <= 77)
        m_texMin = Math::Point(0.25f * (t - 74), 0.25f), m_texMax = Math::Point(0.25f * (t - 73), 0.5f);
    else if (t >= 90 && t <= 93)
        m_texMin = Math::Point(0.25f * (t - 90), 0.25f), m_texMax = Math::Point(0.25f * (t - 89), 0.5f);
    else if (t >= 26 && t <= 28)
        m_texMin = Math::Point(0.5f + 0.125f * (t - 26), 0.75f), m_texMax = Math::Point(0.625f + 0.125f * (t - 26), 0.875f);
    else if (t == 30)
    {
        float u = Math::Rand() < 0.5f ? 0.75f : 0.875f;
        m_texMin = Math::Point(u, 0.875f), m_texMax = Math::Point(u + 0.125f, 1.0f);
    }
    else if (t == 33)
        m_texMin = Math::Point(0.0f, 19.0f / 256.0f), m_texMax = Math::Point(10.0f / 256.0f, 30.0f / 256.0f);
    else if (t == 107 || t == 108)
        m_texMin = Math::Point(0.25f, 0.75f), m_texMax = Math::Point(0.5f, 1.0f);
    else if (t == 111 || t == 112)
        m_texMin = Math::Point(0.0f, 0.25f), m_texMax = Math::Point(0.25f, 0.5f);

    return !(ends && p >= 1.0f);
}

void CParticle::FrameParticle(float rTime)
{
    // Paused: the world stands still, the interface and the pause glow go on.
    bool frozen = m_engine->GetPause();
    m_texMin = m_texMax = Math::Point(0.0f, 0.0f);

    // The ground and its wind belong to the mission controller's terrain, asked for each frame:
    // none before the controller exists or after it is gone.
    CTerrain* terrain = m_engine->GetTerrain();
    const Math::Vector wind = terrain != nullptr ? terrain->GetWind() : Math::Vector();

    for (int rank = 0; rank < PARTICLE_SLOT_COUNT; ++rank)
    {
        Particle& particle = m_particles[rank];
        if (!particle.used || !m_frameUpdate[particle.sheet])
            continue;
        if (frozen && particle.sheet != PARTICLE_SHEET_INTERFACE && particle.type != PARTI_95)
            continue;

        if (particle.type != PARTI_55)
            particle.pos += particle.speed * rTime;
        if (particle.sheet == PARTICLE_SHEET_WORLD)
            particle.pos += wind * (2.0f * Math::Rand() * rTime * particle.windSensitivity);

        float p = particle.duration != 0.0f ? (particle.age - particle.phaseStart) / particle.duration : 1.0f;

        if (particle.mass != 0.0f && particle.type != PARTI_55)
        {
            particle.speed.y -= particle.mass * rTime;
            // The raw ground, water not counted; the interface's floor is the bottom of the screen.
            const bool grounded = particle.sheet == PARTICLE_SHEET_INTERFACE || terrain != nullptr;
            if (grounded)
            {
                float floor = particle.sheet == PARTICLE_SHEET_INTERFACE ? 0.0f
                                                                          : terrain->GetFloorLevel(particle.pos, true, false);
                floor += particle.dimension.y * 0.75f;
                if (particle.pos.y < floor)
                {
                    if (particle.bounceCount < 3)
                    {
                        particle.pos.y = floor;
                        ++particle.bounceCount;
                        particle.speed.y *= -0.4f;
                        particle.speed.x *= 0.4f;
                        particle.speed.z *= 0.4f;
                    }
                    else if (particle.pos.y < floor - 10.0f || particle.age >= 20.0f)
                    {
                        DeleteRank(rank);
                        continue;
                    }
                }
            }
        }

        // Hits of shots, bursts and the water-bound kinds come with the game objects and the water.
        if (!UpdateLife(rank, p, rTime))
        {
            DeleteRank(rank);
            continue;
        }

        particle.texMin = Math::Point(m_texMin.x + TEXTURE_INSET, m_texMin.y + TEXTURE_INSET);
        particle.texMax = Math::Point(m_texMax.x - TEXTURE_INSET, m_texMax.y - TEXTURE_INSET);
        particle.age += rTime;
        particle.hitTestTime += rTime;
    }
}

// Drawing -----------------------------------------------------------------------------------------

void CParticle::DrawQuad(const Particle& particle, const Math::Vector& right, const Math::Vector& up,
                         const Math::Vector& normal, const Math::Vector& center, float width, float height)
{
    float c = std::cos(particle.angle), s = std::sin(particle.angle);
    const float corners[4][2] = { { -width, height }, { width, height }, { -width, -height }, { width, -height } };
    const Math::Point uv[4] = {
        Math::Point(particle.texMin.x, particle.texMin.y), Math::Point(particle.texMax.x, particle.texMin.y),
        Math::Point(particle.texMin.x, particle.texMax.y), Math::Point(particle.texMax.x, particle.texMax.y),
    };
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
    {
        float x = corners[i][0] * c - corners[i][1] * s;
        float y = corners[i][0] * s + corners[i][1] * c;
        quad[i].coord = center + right * x + up * y;
        quad[i].normal = normal;
        quad[i].texCoord = uv[i];
    }
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, Color(1.0f, 1.0f, 1.0f, 1.0f));
    m_engine->AddStatisticTriangle(2);
}

void CParticle::DrawParticleNorm(int i)
{
    const Particle& particle = m_particles[i];
    float w, h;
    if (!DrawnSize(particle, w, h))
        return;

    if (particle.sheet == PARTICLE_SHEET_INTERFACE)
    {
        Particle flat = particle;
        flat.angle = 0.0f;  // interface particles are not turned
        DrawQuad(flat, Math::Vector(1.0f, 0.0f, 0.0f), Math::Vector(0.0f, 1.0f, 0.0f),
                 Math::Vector(0.0f, 0.0f, -1.0f), Math::Vector(particle.pos.x, particle.pos.y, 0.0f), w, h);
        return;
    }

    // The quad faces the eye: its plane is square to the line from the eye.
    Math::Vector forward = particle.pos - m_engine->GetEyePt();
    forward.Normalize();
    Math::Vector right = Math::CrossProduct(Math::Vector(0.0f, 1.0f, 0.0f), forward);
    if (right.Length() < Math::TOLERANCE)
        right = Math::Vector(1.0f, 0.0f, 0.0f);
    right.Normalize();
    Math::Vector up = Math::CrossProduct(forward, right);
    DrawQuad(particle, right, up, -forward, particle.pos, w, h);
}

void CParticle::DrawParticleFlat(int i)
{
    const Particle& particle = m_particles[i];
    float w, h;
    if (DrawnSize(particle, w, h))
        DrawHorizontalQuad(particle, w, h);
}

void CParticle::DrawHorizontalQuad(const Particle& particle, float width, float height)
{
    // Laid horizontal, facing up or down toward the eye; a little lower seen from under water.
    bool eyeBelow = m_engine->GetEyePt().y < particle.pos.y;
    Math::Vector right(1.0f, 0.0f, 0.0f);
    Math::Vector up(0.0f, 0.0f, eyeBelow ? -1.0f : 1.0f);
    Math::Vector normal(0.0f, eyeBelow ? -1.0f : 1.0f, 0.0f);
    Math::Vector center = particle.pos;
    if (m_engine->GetRankView() == 1)
        center.y -= 1.0f;
    DrawQuad(particle, right, up, normal, center, width, height);
}

void CParticle::DrawParticleFog(int i)
{
    const Particle& particle = m_particles[i];
    if (!m_engine->GetFog() || particle.intensity == 0.0f)
        return;

    // The sheet breathes with its zoom.
    int t = static_cast<int>(particle.type);
    float z = particle.zoom;
    float w = 0.0f, h = 0.0f;
    if (t == 107 || t == 109 || t == 111 || t == 113)
    {
        w = particle.dimension.x * (1.0f + std::sin(z * 2.0f) / 6.0f);
        h = particle.dimension.y * (1.0f + std::cos(z * 2.7f) / 6.0f);
    }
    else if (t == 108 || t == 110 || t == 112 || t == 114)
    {
        w = particle.dimension.x * (1.0f + std::sin(z * 3.0f) / 6.0f);
        h = particle.dimension.y * (1.0f + std::cos(z * 3.7f) / 6.0f);
    }

    DrawHorizontalQuad(particle, w, h);
}

void CParticle::DrawParticle(int sheet)
{
    if (sheet < 0 || sheet >= PARTICLE_SHEET_COUNT)
        return;

    // Fragments (range 0) and pen traces come with the effects that make them.

    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Color(0.5f, 0.5f, 0.5f, 0.0f);
    m_engine->SetMaterial(material);
    m_device->SetTransform(TRANSFORM_WORLD, Math::Matrix());

    for (int range = PARTICLE_RANGE_COUNT - 1; range >= 1; --range)
    {
        if (m_liveCount[range][sheet] == 0)
            continue;
        int baseState = range == TEXT_RANGE ? ENGINE_STATE_TEX_WHITE_CLEAR : ENGINE_STATE_TEX_BLACK_CLEAR;
        m_engine->SetState(baseState, Color(1.0f, 1.0f, 1.0f, 1.0f));

        bool textureBound = false;
        for (int i = range * PARTICLE_RANGE_SIZE; i < (range + 1) * PARTICLE_RANGE_SIZE; ++i)
        {
            const Particle& particle = m_particles[i];
            if (!particle.used || particle.sheet != sheet)
                continue;
            if (!textureBound)
            {
                m_engine->SetTexture(RANGE_TEXTURES[range], 0);
                textureBound = true;
            }
            float intensity = Math::Clamp(particle.intensity, 0.0f, 1.0f);
            m_engine->SetState(baseState, Color(intensity, intensity, intensity, intensity));

            int t = static_cast<int>(particle.type);
            if (t == 49 || t == 95 || t == 96 || t == 97)
                DrawParticleFlat(i);
            else if (IsFog(t))
                DrawParticleFog(i);
            else if ((t >= 56 && t <= 65) || (t >= 101 && t <= 105))
                continue;  // spheres and cylinders are drawn once their meshes exist
            else
                DrawParticleNorm(i);
        }
    }
}

} // namespace Gfx
