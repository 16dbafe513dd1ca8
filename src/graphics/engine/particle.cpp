// The particle system's pool: slot ranges, handles, creation, changes, deletion, pen traces,
// the fog tint and the object-kind tables of the hit tests.
#include "graphics/engine/particle.h"

#include "app/app.h"
#include "common/logger.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"

#include "math/const.h"
#include "math/func.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Textures of the ranges 1 to 4; range 0 holds fragments with textures of their own
const char* const RANGE_TEXTURES[PARTICLE_RANGE_COUNT] = { "", "effect00.png", "effect01.png", "effect02.png", "text.png" };
//! Range of the fragments and thrown parts, and of the rays
const int FRAGMENT_RANGE = 0;
const int RAY_RANGE = 3;
//! Pen traces are raised this much above the ground they lie on
const float WHEEL_TRACE_HEIGHT = 0.2f;
//! A handle's slot and stamp halves
const uint32_t HANDLE_SLOT_MASK = 0xFFFF;
// Slot 7 with stamp 3 makes the handle 3 * 65536 + 7 = 196615; CheckChannel splits it again with
// this shift and the mask.
const int HANDLE_STAMP_SHIFT = 16;

bool IsFog(int type)
{
    return type >= 107 && type <= 116;
}

//! The colour each fog kind tints the view with
Color FogTint(int type)
{
    // Parts may exceed 1, as in the 2.0 of kinds 109 and 110, because GetFogColor multiplies by a
    // weight of at most 0.3 and caps the sum. Kinds 115 and 116 pass IsFog but get no tint.
    switch (type)
    {
        case 107: case 108: return Color(0.0f, 0.5f, 1.0f, 0.0f);
        case 109: case 110: return Color(2.0f, 1.0f, 0.0f, 0.0f);
        case 111: case 112: return Color(1.0f, 1.0f, 1.0f, 0.0f);
        case 113: case 114: return Color(0.8f, 1.0f, 0.4f, 0.0f);
        default: return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

} // namespace

int GetParticleRange(ParticleType type)
{
    // The result is the pool range, or -1 for a kind CreateParticle must refuse. The listed
    // numbers are settled first, then the block 33 to 42, then the gaps; what is left between 1
    // and 124 goes to range 1. So 52 gives 2, 35 gives 4, 44 gives -1 and 50 gives 1.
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

// Object-kind tables ------------------------------------------------------------------------

std::string NameParticle(int range)
{
    // Range 0 also gives an empty name, since its fragments bring their own textures; an empty
    // result thus does not prove a bad range.
    if (range < 1 || range >= PARTICLE_RANGE_COUNT)
        return "";
    return RANGE_TEXTURES[range];
}

bool IsSoft(ObjectType type)
{
    // Kinds not listed count as not soft, and GetDecay then gives them 1.0 instead of 0.2.
    switch (type)
    {
        case OBJECT_DERRICK: case OBJECT_BOTFACTORY: case OBJECT_POWERSTATION: case OBJECT_CONVERTER:
        case OBJECT_REPAIRCENTER: case OBJECT_DEFENSETOWER: case OBJECT_RESEARCHCENTER: case OBJECT_RADARSTATION:
        case OBJECT_POWERPLANT: case OBJECT_AUTOLAB: case OBJECT_NUCLEARPLANT: case OBJECT_EXCHANGEPOST:
        case OBJECT_POWERCAPTOR: case OBJECT_DESTROYER:
        case OBJECT_TITANIUM: case OBJECT_POWERCELL: case OBJECT_NUCLEARCELL:
        case OBJECT_PRACTICEBOT: case OBJECT_TRACKEDPRACTICEBOT: case OBJECT_WINGEDPRACTICEBOT:
        case OBJECT_LEGGEDPRACTICEBOT:
        case OBJECT_WHEELEDGRABBER: case OBJECT_TRACKEDGRABBER: case OBJECT_WINGEDGRABBER: case OBJECT_LEGGEDGRABBER:
        case OBJECT_WHEELEDSHOOTER: case OBJECT_TRACKEDSHOOTER: case OBJECT_WINGEDSHOOTER: case OBJECT_LEGGEDSHOOTER:
        case OBJECT_WHEELEDORGASHOOTER: case OBJECT_TRACKEDORGASHOOTER: case OBJECT_WINGEDORGASHOOTER:
        case OBJECT_LEGGEDORGASHOOTER:
        case OBJECT_WHEELEDSNIFFER: case OBJECT_TRACKEDSNIFFER: case OBJECT_WINGEDSNIFFER: case OBJECT_LEGGEDSNIFFER:
        case OBJECT_THUMPER: case OBJECT_PHAZERSHOOTER: case OBJECT_RECYCLER: case OBJECT_SHIELDER:
        case OBJECT_SUBBER: case OBJECT_SCRIBBLER: case OBJECT_ME:
            return true;
        default:
            return false;
    }
}

bool IsAlien(ObjectType type)
{
    switch (type)
    {
        case OBJECT_ALIENNEST: case OBJECT_ORGAMATTER: case OBJECT_TARGETBOT: case OBJECT_ALIENQUEEN:
        case OBJECT_ALIENEGG: case OBJECT_ALIENANT: case OBJECT_ALIENSPIDER: case OBJECT_ALIENWASP:
        case OBJECT_ALIENWORM: case OBJECT_TEEN28: case OBJECT_TEEN31:
            return true;
        default:
            return false;
    }
}

float GetDecay(ObjectType type)
{
    return IsSoft(type) ? 0.2f : 1.0f;
}

float ProgressCylinder(float progress)
{
    // Maps progress 0 to 1 onto -1 to 1 and takes a parabola: 0 gives 0, 0.25 gives 0.75, 0.5
    // gives the peak of 1, and 1 gives 0 again.
    float a = progress * 2.0f - 1.0f;
    return 1.0f - a * a;
}

// Pool ---------------------------------------------------------------------------------------------

CParticle::CParticle(CEngine* engine) : m_engine(engine)
{
    // The first flush clears every slot and trail.
    for (int& taken : m_slotsTaken)
        taken = PARTICLE_RANGE_SIZE;
    m_tracksTaken = PARTICLE_TRACK_COUNT;
    FlushParticle();
}

CParticle::~CParticle() = default;

void CParticle::SetDevice(CDevice* device)
{
    m_device = device;
}

void CParticle::FetchServices()
{
    if (m_main == nullptr && CRobotMain::IsCreated())
        m_main = CRobotMain::GetInstancePointer();
    // The terrain is asked of the engine each time: the mission controller takes it away when it
    // goes, and no particle may reach a freed terrain.
    m_terrain = m_engine->GetTerrain();
    if (m_water == nullptr)
        m_water = m_engine->GetWater();
}

void CParticle::FlushParticle()
{
    // Clearing all 2500 slots took a tenth of a scene change; the others are still as cleared.
    for (int range = 0; range < PARTICLE_RANGE_COUNT; ++range)
    {
        // Ranges lie one after another in m_particles, so a slot's range is its rank divided by
        // the range size. m_slotsTaken is the highest slot taken since the last flush, counted
        // within the range, plus one; TakeSlot has not touched the slots beyond it.
        const int first = range * PARTICLE_RANGE_SIZE;
        for (int rank = first; rank < first + m_slotsTaken[range]; ++rank)
            m_particles[rank] = Particle();
        if (range == FRAGMENT_RANGE)
        {
            for (int rank = first; rank < first + m_slotsTaken[range]; ++rank)
                m_fragments[rank - first] = EngineTriangle();
        }
        m_slotsTaken[range] = 0;
    }
    for (int i = 0; i < m_tracksTaken; ++i)
        m_tracks[i] = ParticleTrack();
    m_tracksTaken = 0;
    for (auto& range : m_liveCount)
        for (int& count : range)
            count = 0;
    m_wheelTraceCount = 0;
    m_wheelTraceNext = 0;
    for (bool& update : m_frameUpdate)
        update = true;
    m_fogCount = 0;
    // m_stampCounter is left running, so a handle from before the flush is not mistaken for the
    // first new particle in the same slot.
    m_hitCounter = 0;
}

void CParticle::FlushParticle(int sheet)
{
    if (sheet < 0 || sheet >= PARTICLE_SHEET_COUNT)
        return;

    // A trail goes only with its own particle: trailed shots of another sheet fly on.
    for (int rank = 0; rank < PARTICLE_SLOT_COUNT; ++rank)
    {
        if (m_particles[rank].used && m_particles[rank].sheet == sheet)
            DeleteRank(rank);
    }
    for (auto& range : m_liveCount)
        range[sheet] = 0;

    if (sheet == PARTICLE_SHEET_WORLD)
    {
        m_wheelTraceCount = 0;
        m_wheelTraceNext = 0;
    }
}

// Only marks the slot free: type, position and stamp stay until TakeSlot resets them. rank must be
// a valid slot that is in use, or the live count of its sheet would drop for a particle that is
// not there.
void CParticle::DeleteRank(int rank)
{
    Particle& particle = m_particles[rank];
    int& live = m_liveCount[rank / PARTICLE_RANGE_SIZE][particle.sheet];
    if (live > 0)
        --live;
    if (particle.trackIndex >= 0 && particle.trackIndex < PARTICLE_TRACK_COUNT)
        m_tracks[particle.trackIndex].used = false;
    // Cut so that deleting the slot again cannot free a trail that meanwhile belongs to another
    // particle.
    particle.trackIndex = -1;
    particle.used = false;
}

int CParticle::Handle(int rank) const
{
    // Computed unsigned: a stamp of 0x8000 or more lands in the sign bit. The slot is at most
    // 2499, so no handle is ever -1.
    uint32_t handle = static_cast<uint32_t>(rank) |
                      (static_cast<uint32_t>(m_particles[rank].uniqueStamp) << HANDLE_STAMP_SHIFT);
    return static_cast<int>(handle);
}

int CParticle::TakeSlot(int range, Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type,
                        float duration, float mass, float windSensitivity, int sheet)
{
    if (sheet < 0 || sheet >= PARTICLE_SHEET_COUNT)
        return -1;

    // Slots are searched from the start of the range and the lowest free one is taken, so a freed
    // slot may soon be used again; the stamp is what tells the two particles apart. A full range
    // gives -1, and no running particle is thrown out for the new one.
    int first = range * PARTICLE_RANGE_SIZE;
    int rank = first;
    while (rank < first + PARTICLE_RANGE_SIZE && m_particles[rank].used)
        ++rank;
    if (rank == first + PARTICLE_RANGE_SIZE)
        return -1;

    m_slotsTaken[range] = std::max(m_slotsTaken[range], rank - first + 1);
    Particle& particle = m_particles[rank];
    // Drops everything the former particle left, such as its father object, ray flag, weight or
    // angle, which are not set below.
    particle = Particle();
    particle.used = true;
    // The counter advances with each slot taken, so a slot taken again gets a new stamp; only the
    // low 16 bits fit into a handle.
    particle.uniqueStamp = static_cast<uint16_t>(m_stampCounter & HANDLE_SLOT_MASK);
    ++m_stampCounter;
    particle.sheet = static_cast<int16_t>(sheet);
    particle.type = type;
    particle.phase = PARTI_PHASE_START;
    particle.mass = mass;
    particle.duration = duration;
    particle.pos = pos;
    particle.goal = pos;
    particle.speed = speed;
    particle.windSensitivity = windSensitivity;
    particle.dimension = dim;
    particle.zoom = 1.0f;
    particle.intensity = 1.0f;
    particle.trackIndex = -1;

    // Paired with the decrement in DeleteRank: a slot must be freed through it or by a flush, or
    // this count stays too high.
    ++m_liveCount[range][sheet];
    return rank;
}

int CParticle::CreateParticle(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type,
                              float duration, float mass, float windSensitivity, int sheet)
{
    FetchServices();

    int range = GetParticleRange(type);
    if (range == -1)
        return -1;
    int rank = TakeSlot(range, pos, speed, dim, type, duration, mass, windSensitivity, sheet);
    if (rank == -1)
        return -1;

    Particle& particle = m_particles[rank];
    if (type == PARTI_1 || type == PARTI_2)
        particle.angle = Math::Rand() * Math::PI * 2.0f;
    if (type == PARTI_18 || type == PARTI_21)
        particle.hitTestTime = 1.0f;  // the first hit test comes in the first frame

    // The list stores slots, not handles. When it is full the fog is still created, but
    // GetFogColor does not see it.
    if (IsFog(type) && m_fogCount < PARTICLE_FOG_LIST_SIZE)
        m_fogList[m_fogCount++] = rank;

    return Handle(rank);
}

int CParticle::CreateFrag(Math::Vector pos, Math::Vector speed, EngineTriangle* triangle, ParticleType type,
                          float duration, float mass, float windSensitivity, int sheet)
{
    FetchServices();
    if (triangle == nullptr)
        return -1;

    // The type is not checked against GetParticleRange: whatever it is, the fragment goes to range
    // 0, where the slot number is also the index into m_fragments. The dimension stays 0, as the
    // size is in the triangle.
    int rank = TakeSlot(FRAGMENT_RANGE, pos, speed, Math::Point(0.0f, 0.0f), type, duration, mass,
                        windSensitivity, sheet);
    if (rank == -1)
        return -1;

    // A flat right triangle centred on the particle, its sides from the shortest and the
    // longest edge of the original, keeping the original's texture coordinates.
    EngineTriangle& fragment = m_fragments[rank];
    fragment = *triangle;
    float l1 = Math::Distance(triangle->triangle[0].coord, triangle->triangle[1].coord);
    float l2 = Math::Distance(triangle->triangle[1].coord, triangle->triangle[2].coord);
    float l3 = Math::Distance(triangle->triangle[2].coord, triangle->triangle[0].coord);
    // For sides 3, 4 and 5, a is 1.5 and b is 2.5: the corners (-1.5, 2.5), (1.5, 2.5) and (-1.5,
    // -2.5) give legs of 3 and 5 with the right angle at the first corner.
    float a = std::min({ l1, l2, l3 }) / 2.0f;
    float b = std::max({ l1, l2, l3 }) / 2.0f;
    const Math::Vector corners[3] = { Math::Vector(-a, b, 0.0f), Math::Vector(a, b, 0.0f), Math::Vector(-a, -b, 0.0f) };
    for (int i = 0; i < 3; ++i)
    {
        fragment.triangle[i].coord = corners[i];
        fragment.triangle[i].normal = Math::Vector(0.0f, 0.0f, -1.0f);
    }

    if (type == PARTI_22)
        m_particles[rank].angle = Math::Rand() * Math::PI * 2.0f;
    return Handle(rank);
}

int CParticle::CreatePart(Math::Vector pos, Math::Vector speed, ParticleType type, float duration, float mass,
                          float weight, float windSensitivity, int sheet)
{
    FetchServices();
    int rank = TakeSlot(FRAGMENT_RANGE, pos, speed, Math::Point(0.0f, 0.0f), type, duration, mass,
                        windSensitivity, sheet);
    if (rank == -1)
        return -1;
    m_particles[rank].weight = weight;
    return Handle(rank);
}

int CParticle::CreateRay(Math::Vector pos, Math::Vector goal, ParticleType type, Math::Point dim, float duration,
                         int sheet)
{
    FetchServices();
    if (type < PARTI_43 || type > PARTI_46)
        return -1;
    // Speed, mass and wind are 0: a ray is given by its two ends, pos and goal.
    int rank = TakeSlot(RAY_RANGE, pos, Math::Vector(), dim, type, duration, 0.0f, 0.0f, sheet);
    if (rank == -1)
        return -1;
    m_particles[rank].ray = true;
    m_particles[rank].goal = goal;
    return Handle(rank);
}

int CParticle::CreateTrack(Math::Vector pos, Math::Vector speed, Math::Point dim, ParticleType type, float duration,
                           float mass, float length, float width)
{
    // Uses the world sheet and no wind. The result is a full handle, so the slot must be masked
    // out of it below before it can index the pool.
    int channel = CreateParticle(pos, speed, dim, type, duration, mass, 0.0f, PARTICLE_SHEET_WORLD);
    if (channel == -1)
        return -1;

    int trackIndex = 0;
    while (trackIndex < PARTICLE_TRACK_COUNT && m_tracks[trackIndex].used)
        ++trackIndex;
    if (trackIndex == PARTICLE_TRACK_COUNT)
        return channel;  // every trail is busy: the particle flies without one

    int rank = static_cast<int>(static_cast<uint32_t>(channel) & HANDLE_SLOT_MASK);
    m_particles[rank].trackIndex = static_cast<int16_t>(trackIndex);

    m_tracksTaken = std::max(m_tracksTaken, trackIndex + 1);
    ParticleTrack& track = m_tracks[trackIndex];
    track = ParticleTrack();
    track.used = true;
    track.drawHead = true;
    // A length of 0.5 over a duration of 2 gives 0.25, which is then divided among the
    // PARTICLE_TRACK_POINTS points. A duration of 0 would divide by zero and a negative one would
    // turn the sign, so both get 1 instead.
    track.step = duration > 0.0f ? length / duration / PARTICLE_TRACK_POINTS : 1.0f;
    track.lastProgress = 0.0f;
    track.intensity = 1.0f;
    track.width = width;
    track.pointCount = 1;
    track.head = 0;
    track.points[0] = pos;
    return channel;
}

void CParticle::CreateWheelTrace(const Math::Vector& p1, const Math::Vector& p2, const Math::Vector& p3,
                                 const Math::Vector& p4, ParticleType type)
{
    // The traces form a ring: the new one goes to m_wheelTraceNext, which wraps to 0 after the
    // last, so once all places are filled each new trace replaces the oldest.
    WheelTrace& trace = m_wheelTraces[m_wheelTraceNext];
    m_wheelTraceNext = (m_wheelTraceNext + 1) % PARTICLE_WHEEL_TRACE_COUNT;

    FetchServices();
    trace.type = type;
    trace.pos[0] = p1;
    trace.pos[1] = p2;
    trace.pos[2] = p3;
    trace.pos[3] = p4;
    for (Math::Vector& corner : trace.pos)
    {
        // The corner is changed in place and only then raised; the other way round the ground
        // height could wipe out the raise. Without a terrain the corner is raised from its own
        // height.
        if (m_terrain != nullptr)
            m_terrain->AdjustToFloor(corner, false, false);
        corner.y += WHEEL_TRACE_HEIGHT;
    }

    if (m_wheelTraceCount < PARTICLE_WHEEL_TRACE_COUNT)
        ++m_wheelTraceCount;
}

// Handles -------------------------------------------------------------------------------------

bool CParticle::CheckChannel(int& channel)
{
    // Unsigned, so that the shift brings no sign bits down into the stamp. For 196615 the stamp is
    // 3 and the slot 7; for -1 the slot is 65535, beyond the pool, and the function returns
    // without a message.
    uint32_t handle = static_cast<uint32_t>(channel);
    uint32_t stamp = (handle >> HANDLE_STAMP_SHIFT) & HANDLE_SLOT_MASK;
    int rank = static_cast<int>(handle & HANDLE_SLOT_MASK);
    // The parameter is turned from handle into slot even when the check fails. The setters pass
    // their own copy, so the caller's handle survives; code that passes its handle directly must
    // keep a copy. Only after true may the value index m_particles.
    channel = rank;

    if (rank >= PARTICLE_SLOT_COUNT)
        return false;  // no handle at all (-1 among them): silent
    if (!m_particles[rank].used)
    {
        GetLogger()->Error("CheckChannel used=false !\n");
        return false;
    }
    // The slot has been freed and taken by a newer particle; without this test an old handle would
    // change or delete that one.
    if (m_particles[rank].uniqueStamp != stamp)
    {
        GetLogger()->Error("CheckChannel uniqueStamp !\n");
        return false;
    }
    return true;
}

void CParticle::DeleteParticle(ParticleType type)
{
    for (int rank = 0; rank < PARTICLE_SLOT_COUNT; ++rank)
    {
        if (m_particles[rank].used && m_particles[rank].type == type)
            DeleteRank(rank);
    }
}

void CParticle::DeleteParticle(int channel)
{
    // CheckChannel has turned channel into the slot, which is what DeleteRank expects; the setters
    // below index the pool in the same way.
    if (CheckChannel(channel))
        DeleteRank(channel);
}

void CParticle::SetObjectFather(int channel, CObject* object)
{
    if (CheckChannel(channel))
        m_particles[channel].objectFather = object;
}

void CParticle::SetPosition(int channel, Math::Vector pos)
{
    if (CheckChannel(channel))
        m_particles[channel].pos = pos;
}

void CParticle::SetDimension(int channel, Math::Point dim)
{
    if (CheckChannel(channel))
        m_particles[channel].dimension = dim;
}

void CParticle::SetZoom(int channel, float zoom)
{
    if (CheckChannel(channel))
        m_particles[channel].zoom = zoom;
}

void CParticle::SetAngle(int channel, float angle)
{
    if (CheckChannel(channel))
        m_particles[channel].angle = angle;
}

void CParticle::SetIntensity(int channel, float intensity)
{
    if (CheckChannel(channel))
        m_particles[channel].intensity = intensity;
}

void CParticle::SetParam(int channel, Math::Vector pos, Math::Point dim, float zoom, float angle, float intensity)
{
    if (!CheckChannel(channel))
        return;
    Particle& particle = m_particles[channel];
    particle.pos = pos;
    particle.dimension = dim;
    particle.zoom = zoom;
    particle.angle = angle;
    particle.intensity = intensity;
}

void CParticle::SetPhase(int channel, ParticlePhase phase, float duration)
{
    if (!CheckChannel(channel))
        return;
    Particle& particle = m_particles[channel];
    particle.phase = phase;
    // A phase of no time (a scene's fog with delay 0) is over at once: the frame update takes
    // its life fraction as 1 instead of dividing by 0.
    particle.duration = std::max(duration, 0.0f);
    // The phase counts from the current age: set at age 3 with duration 2, it covers the ages 3 to
    // 5.
    particle.phaseStart = particle.age;
}

bool CParticle::GetPosition(int channel, Math::Vector& pos)
{
    if (!CheckChannel(channel))
        return false;
    pos = m_particles[channel].pos;
    return true;
}

// Other ----------------------------------------------------------------------------------------------

void CParticle::SetFrameUpdate(int sheet, bool update)
{
    if (sheet >= 0 && sheet < PARTICLE_SHEET_COUNT)
        m_frameUpdate[sheet] = update;
}

Color CParticle::GetFogColor(Math::Vector pos)
{
    Color result(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < m_fogCount; ++i)
    {
        // The slot is read whatever it holds now: a freed fog slot taken by another kind tints
        // nothing, since only the fog kinds have a colour.
        const Particle& particle = m_particles[m_fogList[i]];
        const Math::Vector& fog = particle.pos;
        if (pos.y >= fog.y + 10.0f || pos.y <= fog.y - 100.0f)
            continue;

        // A dimension of 20 gives a radius of 30. With a radius of 0 the test below skips the
        // particle, so the division by radius is never by 0.
        float radius = particle.dimension.x * 1.5f;
        float dist = Math::DistanceProjected(pos, fog);
        if (dist >= radius)
            continue;

        // Falls linearly from 1 at the fog's height to 0 at either limit: 5 above or 50 below
        // gives 0.5.
        float vertical = pos.y > fog.y ? 1.0f - (pos.y - fog.y) / 10.0f : 1.0f - (fog.y - pos.y) / 100.0f;
        float ratio = dist / radius;
        // The fourth power keeps the tint nearly full until close to the edge: ratio 0.5 gives
        // 0.9375, and with vertical 0.5 the weight is 0.9375 * 0.5 * 0.3 = 0.140625. A red part of
        // 2.0 then adds 0.28125.
        float weight = (1.0f - ratio * ratio * ratio * ratio) * vertical * 0.3f;

        Color tint = FogTint(static_cast<int>(particle.type));
        result.r += tint.r * weight;
        result.g += tint.g * weight;
        result.b += tint.b * weight;
    }
    // Overlapping fogs add up, so the cap is put on the sum of each channel, not on the single
    // fog.
    result.r = std::min(result.r, 0.6f);
    result.g = std::min(result.g, 0.6f);
    result.b = std::min(result.b, 0.6f);
    result.a = 0.0f;
    return result;
}

int CParticle::Play(Sound sound, Math::Vector pos, float amplitude)
{
    // Looked up on first use and kept. Until the application exists and has a sound the call gives
    // -1 and plays nothing, and the next call tries again.
    if (m_sound == nullptr && CApplication::IsCreated())
        m_sound = CApplication::GetInstancePointer()->GetSound();
    if (m_sound == nullptr)
        return -1;
    return m_sound->Play(sound, pos, amplitude, 1.0f, false);
}

bool CParticle::WriteWheelTrace(const char* /* filename */, int /* width */, int /* height */, Math::Vector /* dl */,
                                Math::Vector /* ur */)
{
    GetLogger()->Trace("CParticle::WriteWheelTrace(): stub!\n");
    return true;
}

} // namespace Gfx
