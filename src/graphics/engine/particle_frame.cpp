// The particle system's frame update: motion, wind, gravity and the ground, trails, the life
// curves of every kind, the hits of shots and the particles that give birth to others.
#include "graphics/engine/particle.h"

#include "graphics/engine/pyro_kinds.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "object/object.h"
#include "level/robotmain.h"

#include "math/const.h"
#include "math/func.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Every texture rectangle is sampled half a texel of a 256-pixel texture inside its edges
const float TEXTURE_INSET = 1.0f / 512.0f;
//! Seconds between the smoke puffs of an emitter (kind 23)
const float SMOKE_EMIT_INTERVAL = 0.05f;
//! Ground bounces of a falling particle; after them it sinks
const int MAX_BOUNCES = 3;
//! A sinking particle goes this far below the floor, or at this age
const float SINK_DEPTH = 10.0f;
const float SINK_AGE = 20.0f;
//! A shot this far under the ground has hit it
const float SHOT_GROUND_DEPTH = 2.0f;
//! Seconds between two shield sounds, however many shots arrive
const float SHIELD_SOUND_INTERVAL = 0.2f;

//! The defence tower's ray hits what comes this near its line
const float RAY_REACH = 10.0f;

//! Sounds of the frame update
const Sound SOUND_BOUNCE = static_cast<Sound>(1);
const Sound SOUND_SHIELD_HIT = static_cast<Sound>(50);
const Sound SOUND_ALIEN_HIT = static_cast<Sound>(75);
const Sound SOUND_BURN_IMPACT = static_cast<Sound>(79);
const Sound SOUND_SHOT_IMPACT = static_cast<Sound>(80);

// Both ends belong to the range. UpdateLife asks this only in its default branch, so a fog kind
// given a case of its own there would lose the fog treatment.
bool IsFog(int type)
{
    return type >= 107 && type <= 116;
}

//! Shots and rays hit active objects, never the one that fired them nor the helper robot
bool CanBeShot(CObject* object, CObject* father)
{
    // A null father excludes nobody, since no object in the scan compares equal to it.
    return object->GetActif() && object != father && object->GetType() != OBJECT_TOTO;
}

//! The distance from the point to the line through a and b; to a itself when they coincide
float DistanceToLine(const Math::Vector& p, const Math::Vector& a, const Math::Vector& b)
{
    Math::Vector line = b - a;
    // Squared length of the line. It doubles as the divisor of the projection below, so no square
    // root is needed, and zero means that a and b are the same point.
    float length2 = Math::DotProduct(line, line);
    if (length2 == 0.0f)
        return Math::Distance(p, a);
    // The share along the line is not clamped to 0..1, so the nearest point may lie before a or
    // beyond b. Callers must reject what lies past the ends themselves, which both searches do
    // with a box around the path.
    Math::Vector nearest = a + line * (Math::DotProduct(p - a, line) / length2);
    return Math::Distance(p, nearest);
}

//! Grows in the first quarter of its life, then fades
void GrowFade(Particle& particle, float p)
{
    // Each half writes one value and leaves the other as it was: the zoom stays near 1 after the
    // first quarter, and the intensity is untouched until then. At p = 0.125 the zoom is 0.5; at p
    // = 0.625 the intensity is 1 - 0.375 / 0.75 = 0.5.
    if (p < 0.25f)
        particle.zoom = p * 4.0f;
    else
        particle.intensity = 1.0f - (p - 0.25f) / 0.75f;
}

//! Rises to 1 until the turn, then falls to 0 at the end
float RiseFall(float p, float turn)
{
    // The turn must lie strictly between 0 and 1, as either end would divide by zero. With a turn
    // of 0.15, both p = 0.075 and p = 0.575 give 0.5. Past p = 1 the result goes negative.
    return p < turn ? p / turn : 1.0f - (p - turn) / (1.0f - turn);
}

} // namespace

namespace
{

//! Where a kind lies on the sheet of its range: a cell of the 8 x 8 grid or a tile of the 4 x 4
//! grid, from the top left
struct TextureTile
{
    // Both ends are included, so one row can give neighbouring kinds the same picture, as 57 and
    // 58 have.
    int first, last;  // the kinds
    int grid;         // cells per side: 8 or 4
    int column, row;
};
// The rows hold no sheet, only a place on it, so kinds of different sheets may name the same cell:
// 5 and 4 both lie at column 0, row 0. Kinds whose place is computed or drawn at random are
// handled in GetParticleTexture before this table is searched.
const TextureTile TEXTURE_TILES[] = {
    // "effect00.png"
    { 3, 3, 8, 0, 6 }, { 6, 6, 8, 0, 6 }, { 5, 5, 8, 0, 0 }, { 7, 7, 8, 1, 0 }, { 9, 9, 8, 2, 0 },
    { 68, 68, 8, 3, 0 }, { 10, 10, 8, 4, 0 }, { 11, 11, 8, 5, 0 }, { 19, 19, 8, 6, 0 }, { 20, 20, 8, 7, 0 },
    { 21, 21, 8, 0, 1 }, { 23, 23, 8, 1, 1 }, { 24, 24, 8, 3, 1 }, { 25, 25, 8, 4, 1 }, { 32, 32, 8, 5, 1 },
    { 47, 47, 8, 6, 1 }, { 48, 48, 8, 7, 1 },
    { 50, 50, 8, 0, 4 }, { 51, 51, 8, 1, 4 }, { 53, 53, 8, 2, 4 }, { 54, 54, 8, 3, 4 }, { 57, 58, 8, 4, 4 },
    { 60, 60, 8, 5, 4 }, { 61, 62, 8, 6, 4 }, { 69, 69, 8, 7, 4 },
    { 70, 70, 8, 0, 5 }, { 71, 71, 8, 1, 5 }, { 72, 72, 8, 2, 5 }, { 73, 73, 8, 3, 5 }, { 78, 78, 8, 4, 5 },
    { 79, 79, 8, 5, 5 }, { 97, 97, 8, 6, 5 }, { 98, 98, 8, 7, 5 },
    { 100, 100, 8, 1, 6 }, { 101, 101, 8, 2, 6 }, { 106, 106, 8, 3, 6 }, { 117, 119, 8, 4, 6 },
    { 120, 120, 8, 5, 6 }, { 121, 121, 8, 0, 7 }, { 122, 122, 8, 1, 7 }, { 123, 123, 8, 2, 7 },
    { 124, 124, 8, 3, 7 },
    // "effect01.png"
    { 4, 4, 8, 0, 0 }, { 12, 12, 8, 1, 0 }, { 13, 13, 8, 2, 0 }, { 52, 52, 8, 3, 0 }, { 55, 55, 8, 4, 0 },
    { 66, 66, 8, 5, 0 }, { 88, 88, 8, 6, 0 }, { 89, 89, 8, 7, 0 }, { 94, 94, 8, 0, 1 }, { 95, 95, 8, 1, 1 },
    { 96, 96, 8, 2, 1 }, { 111, 112, 4, 0, 1 }, { 113, 114, 4, 1, 1 },
    // "effect02.png"
    { 43, 43, 4, 0, 0 }, { 44, 46, 4, 0, 1 }, { 18, 18, 4, 0, 2 }, { 49, 49, 4, 1, 2 }, { 56, 56, 4, 2, 2 },
    { 59, 59, 4, 3, 2 }, { 107, 108, 4, 1, 3 }, { 109, 110, 4, 2, 3 },
    // "text.png"
    { 31, 31, 8, 7, 7 },
};

} // namespace

// Returns false for a kind with no rectangle and then leaves min and max untouched. UpdateLife
// counts on that: the values of the particle before stay in force.
bool GetParticleTexture(ParticleType type, Math::Point& min, Math::Point& max)
{
    int t = static_cast<int>(type);
    float u1 = 0.0f, v1 = 0.0f, u2 = 0.0f, v2 = 0.0f;
    if (t == 1 || t == 2)
    {
        u1 = 0.75f + 0.125f * (t - 1), v1 = 0.75f, u2 = u1 + 0.125f, v2 = 0.875f;
    }
    else if ((t >= 74 && t <= 77) || (t >= 90 && t <= 93))
    {
        // The two families share the same four tiles, a quarter of the sheet wide each: kinds 75
        // and 91 both give k = 1 and u from 0.25 to 0.5.
        int k = t >= 90 ? t - 90 : t - 74;
        u1 = 0.25f * k, v1 = 0.25f, u2 = u1 + 0.25f, v2 = 0.5f;
    }
    else if (t >= 26 && t <= 28)
    {
        u1 = 0.5f + 0.125f * (t - 26), v1 = 0.75f, u2 = u1 + 0.125f, v2 = 0.875f;
    }
    else if (t == 30)
    {
        // The choice is made anew at each call, and UpdateLife calls once per frame, so a living
        // particle of this kind flickers between the two neighbouring cells.
        u1 = Math::Rand() < 0.5f ? 0.75f : 0.875f, v1 = 0.875f, u2 = u1 + 0.125f, v2 = 1.0f;
    }
    else if (t >= 33 && t <= 42)
    {
        // Glyphs of 10 x 11 texels side by side
        u1 = (t - 33) * 10.0f / 256.0f, v1 = 19.0f / 256.0f, u2 = u1 + 10.0f / 256.0f, v2 = 30.0f / 256.0f;
    }
    else
    {
        const TextureTile* found = nullptr;
        for (const TextureTile& tile : TEXTURE_TILES)
        {
            // The search runs to the end of the table, so if two rows covered one kind, the later
            // row would win.
            if (t >= tile.first && t <= tile.last)
                found = &tile;
        }
        if (found == nullptr)
            return false;
        float side = 1.0f / found->grid;
        // Kind 57 in column 4, row 4 of the 8-cell grid gives side = 0.125 and a rectangle from
        // (0.5, 0.5) to (0.625, 0.625).
        u1 = found->column * side, v1 = found->row * side, u2 = u1 + side, v2 = v1 + side;
    }
    min = Math::Point(u1, v1);
    max = Math::Point(u2, v2);
    return true;
}

// Trails ---------------------------------------------------------------------------------------

bool CParticle::TrackMove(int i, Math::Vector pos, float progress)
{
    // True tells FrameParticle to delete the particle. An index out of range or a trail no longer
    // in use gives the same answer, so a particle doesn't outlive its trail.
    if (i < 0 || i >= PARTICLE_TRACK_COUNT || !m_tracks[i].used)
        return true;

    ParticleTrack& track = m_tracks[i];
    if (progress >= 1.0f)
    {
        track.intensity = 0.0f;
        return true;
    }

    int previous;
    // The points form a ring. A new one is taken when progress has advanced by a full step, or
    // straight away while the trail has only its starting point, which must stay where it is. With
    // a step of 0.05 and the last point at 0.2, the next comes at about 0.25.
    if (track.pointCount == 1 || progress >= track.lastProgress + track.step)
    {
        track.lastProgress = progress;
        previous = track.head;
        track.head = (track.head + 1) % PARTICLE_TRACK_POINTS;
        // Once the ring is full the count stays at its limit and the new head overwrites the
        // oldest point.
        track.pointCount = std::min(track.pointCount + 1, PARTICLE_TRACK_POINTS);
    }
    else
    {
        // Between steps the head only slides along with the particle, so its segment is measured
        // from the point before it, which for slot 0 is the last slot of the ring.
        previous = track.head == 0 ? PARTICLE_TRACK_POINTS - 1 : track.head - 1;
    }

    track.points[track.head] = pos;
    // Each length belongs to the segment that ends at its point. It is measured again on every
    // call, since the head has moved.
    track.segmentLength[track.head] = Math::Distance(track.points[previous], pos);
    track.intensity = 1.0f - progress;
    return false;
}

// Spawning and impacts ------------------------------------------------------------------------

void CParticle::Burst(const Particle& burst)
{
    // The burst is read from its live slot. FrameParticle frees that slot only after UpdateLife
    // has returned, so the fragments and trails must be created here first.
    float density = m_engine->GetParticleDensity();
    float side = burst.dimension.x * 0.25f;

    // The fraction is cut off: a density of 1 gives ten fragments, and one below 0.1 gives none.
    int count = static_cast<int>(10.0f * density);
    for (int i = 0; i < count; ++i)
    {
        Math::Vector speed((Math::Rand() - 0.5f) * 20.0f, (Math::Rand() - 0.5f) * 20.0f, (Math::Rand() - 0.5f) * 20.0f);
        CreateParticle(burst.pos, speed, Math::Point(side, side), PARTI_25, burst.duration, burst.mass, 1.0f,
                       burst.sheet);
    }

    // Each trail lasts a random share more or less than the one before.
    float duration = burst.duration;
    count = static_cast<int>(5.0f * density);
    for (int i = 0; i < count; ++i)
    {
        Math::Vector speed((Math::Rand() - 0.5f) * 20.0f, (Math::Rand() - 0.5f) * 20.0f, (Math::Rand() - 0.5f) * 20.0f);
        // The factor runs from 0.8 to 1.8 and builds on the previous result, so later trails tend
        // to last longer. With a draw of 0.5 each time, a duration of 1 becomes 1.3, then 1.69.
        duration *= 0.8f + Math::Rand();
        CreateTrack(burst.pos, speed, Math::Point(side, side), PARTI_71, duration, burst.mass, duration * 0.2f,
                    burst.dimension.x * 0.5f);
    }
}

// The counter is shared by all shots, whatever their kind. Of four impacts in a row the first and
// third do nothing, the second shows, and the fourth shows and sounds, so a sound comes only with
// a visible impact.
void CParticle::ImpactEffect(ParticleType type, Math::Vector pos)
{
    // Every second impact shows, every fourth is heard: a burst of fire would drown the scene.
    ++m_hitCounter;
    if (m_hitCounter % 2 == 0)
    {
        if (type == PARTI_18)
        {
            float side = 6.0f + Math::Rand() * 6.0f;
            // Without mass the flash skips gravity and the floor test in FrameParticle and stays
            // at the point of impact.
            CreateParticle(pos, Math::Vector(), Math::Point(side, side), PARTI_122, 1.0f + Math::Rand(), 0.0f, 1.0f,
                           PARTICLE_SHEET_WORLD);
            Math::Vector sparks = pos;
            // FrameParticle holds a particle at three quarters of its height above the ground,
            // 0.75 for these sparks of size 1. Starting one unit up clears that; starting lower
            // would count as a bounce and turn the upward speed downward.
            sparks.y += 1.0f;
            int count = static_cast<int>(2.0f * m_engine->GetParticleDensity());
            for (int i = 0; i < count; ++i)
            {
                Math::Vector speed((Math::Rand() - 0.5f) * 20.0f, Math::Rand() * 20.0f, (Math::Rand() - 0.5f) * 20.0f);
                CreateParticle(sparks, speed, Math::Point(1.0f, 1.0f), PARTI_122, 1.0f + Math::Rand(),
                               15.0f + Math::Rand() * 10.0f, 1.0f, PARTICLE_SHEET_WORLD);
            }
        }
        else
        {
            float side = 2.0f + Math::Rand() * 4.0f;
            CreateParticle(pos, Math::Vector(), Math::Point(side, side), PARTI_123, 0.7f + Math::Rand() * 0.7f, 0.0f,
                           1.0f, PARTICLE_SHEET_WORLD);
        }
    }
    if (m_hitCounter % 4 == 0)
        Play(type == PARTI_18 ? SOUND_BURN_IMPACT : SOUND_SHOT_IMPACT, pos, 0.5f);
}

// The flash appears for each shot stopped, and only the sound is limited. FrameParticle advances
// the timer, and not while the world is frozen.
void CParticle::ShieldEffect(Math::Vector pos)
{
    CreateParticle(pos, Math::Vector(), Math::Point(6.0f, 6.0f), PARTI_66, 2.0f, 0.0f, 1.0f, PARTICLE_SHEET_WORLD);
    if (m_shieldSoundTimer > SHIELD_SOUND_INTERVAL)
    {
        m_shieldSoundTimer = 0.0f;
        Play(SOUND_SHIELD_HIT, pos, 1.0f);
    }
}

// Shots ------------------------------------------------------------------------------------------

CObject* CParticle::SearchObjectGun(Math::Vector old, Math::Vector pos, ParticleType type, CObject* father)
{
    if (m_main != nullptr && m_main->GetMovieLock())
        return nullptr;  // shots of a movie hit nothing

    int t = static_cast<int>(type);
    if (t != 18 && t != 19 && t != 20 && t != 21 && t != 78)
        return nullptr;
    // Reach by kind: 2 for kind 19, 3 for kind 20, and 5 for 18, 21 and 78. It widens both the box
    // around the path and the distance tests below.
    float hit = t == 19 ? 2.0f : (t == 20 ? 3.0f : 5.0f);
    Math::Vector min(std::min(old.x, pos.x) - hit, std::min(old.y, pos.y) - hit, std::min(old.z, pos.z) - hit);
    Math::Vector max(std::max(old.x, pos.x) + hit, std::max(old.y, pos.y) + hit, std::max(old.z, pos.z) + hit);
    bool friendlyFire = m_main != nullptr && m_main->GetHimselfDamage();
    bool alienShot = t == 19 || t == 20;

    CObject* best = nullptr;
    bool shielded = false;
    // The scan doesn't stop at the first hit. A later object replaces an earlier one, so the
    // result is the last match in rank order, not the nearest one. Only a shield settles the
    // matter early.
    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        if (!CanBeShot(object, father))
            continue;
        ObjectType oType = object->GetType();
        // Shots 18 and 21 pass through this kind; of the shots that reach aliens, only 78 can
        // strike it.
        if ((t == 18 || t == 21) && oType == OBJECT_ALIENQUEEN)
            continue;
        // Kinds 19 and 20 strike what IsSoft accepts. The others strike aliens, and the soft kinds
        // too when the level has friendly fire turned on.
        bool target = alienShot ? IsSoft(oType) : (IsAlien(oType) || (friendlyFire && IsSoft(oType)));
        if (!target)
            continue;

        Math::Vector oPos = object->GetPosition(0);
        // Alien shots stop at the first shield around the point they reached.
        if (alienShot && object->GetShieldRadius() > 0.0f && Math::Distance(oPos, pos) <= object->GetShieldRadius())
        {
            // The shield's owner replaces any hit found so far, and the flag makes the loop pass
            // over the objects that follow, so none of them can take the shot from it.
            best = object;
            shielded = true;
            continue;
        }
        if (shielded)
            continue;

        // A quick test against the end of the path alone: within 9 units for a reach of 5, 6 for
        // kind 19 and 7 for kind 20. It also catches an object that has no crash spheres.
        if (Math::Distance(oPos, pos) < hit + 4.0f)
        {
            best = object;
            continue;
        }
        Math::Vector center;
        float radius = 0.0f;
        for (int j = 0; object->GetCrashSphere(j, center, radius); ++j)
        {
            // The box supplies the ends that DistanceToLine lacks. For a shot going from x = 0 to
            // x = 10 with a reach of 5, the box spans -5 to 15. A sphere of radius 2 at x = 30 may
            // lie right on the line, but 30 - 2 is beyond 15, so it is skipped.
            if (center.x + radius < min.x || center.x - radius > max.x || center.y + radius < min.y ||
                center.y - radius > max.y || center.z + radius < min.z || center.z - radius > max.z)
                continue;
            if (DistanceToLine(center, old, pos) < hit + radius)
            {
                best = object;
                break;
            }
        }
    }
    return best;
}

// Unlike the search for shots, this one returns the first match in rank order and tests the
// object's position alone, without its crash spheres. Neither the nearest target nor its size
// counts.
CObject* CParticle::SearchObjectRay(Math::Vector pos, Math::Vector goal, ParticleType type, CObject* father)
{
    if (m_main != nullptr && m_main->GetMovieLock())
        return nullptr;
    if (type != PARTI_43)
        return nullptr;

    Math::Vector min(std::min(pos.x, goal.x) - RAY_REACH, std::min(pos.y, goal.y) - RAY_REACH,
                     std::min(pos.z, goal.z) - RAY_REACH);
    Math::Vector max(std::max(pos.x, goal.x) + RAY_REACH, std::max(pos.y, goal.y) + RAY_REACH,
                     std::max(pos.z, goal.z) + RAY_REACH);
    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        if (!CanBeShot(object, father))
            continue;
        // The defence tower's ray harms the aliens, not their eggs or organic matter.
        ObjectType oType = object->GetType();
        // Each pair is a first and a last kind, so a single kind is written twice.
        if (!IsKindIn(oType, { { OBJECT_ALIENNEST, OBJECT_ALIENNEST }, { OBJECT_TARGETBOT, OBJECT_TARGETBOT },
                               { OBJECT_ALIENQUEEN, OBJECT_ALIENQUEEN }, { OBJECT_ALIENANT, OBJECT_ALIENWORM },
                               { OBJECT_TEEN28, OBJECT_TEEN28 }, { OBJECT_TEEN31, OBJECT_TEEN31 } }))
            continue;
        Math::Vector oPos = object->GetPosition(0);
        // As with shots, the box keeps out objects that lie near the endless line but beyond
        // either end of the ray by more than its reach.
        if (oPos.x < min.x || oPos.x > max.x || oPos.y < min.y || oPos.y > max.y || oPos.z < min.z || oPos.z > max.z)
            continue;
        if (DistanceToLine(oPos, pos, goal) < RAY_REACH)
            return object;
    }
    return nullptr;
}

// Tells the caller whether the shot lives on: false means that it is spent and its particle must
// be deleted. Hitting nothing lets it fly on.
bool CParticle::HitObject(Particle& shot, CObject* object)
{
    if (object == nullptr)
        return true;

    // The kind and the shield are read before any damage is dealt. Nothing here touches the object
    // after ExploObject, so the code holds even if that call does away with it.
    ObjectType oType = object->GetType();
    bool shield = object->GetShieldRadius() > 0.0f;
    switch (shot.type)
    {
        case PARTI_18:
            object->ExploObject(EXPLO_BURN, 0.0f, GetDecay(oType));
            ImpactEffect(PARTI_18, shot.pos);
            return false;
        case PARTI_21:
            object->ExploObject(EXPLO_BANG, 0.0f, GetDecay(oType));
            ImpactEffect(PARTI_21, shot.pos);
            return false;
        case PARTI_19:
        case PARTI_20:
            // Only these two kinds heed a shield: it swallows the shot and the object takes no
            // damage. Shots 18 and 21 go through to the damage in their own cases above.
            if (shield)
            {
                ShieldEffect(shot.pos);
                return false;
            }
            if (shot.type == PARTI_19)
            {
                if (oType != OBJECT_ME)
                    Play(SOUND_ALIEN_HIT, shot.pos, 1.0f);
                object->ExploObject(EXPLO_BANG, 0.0f, 1.0f);
            }
            else
            {
                object->ExploObject(EXPLO_BURN, 1.0f, 1.0f);
            }
            return true;  // alien shots fly on
        case PARTI_78:
            if (oType == OBJECT_ALIENQUEEN)
                object->ExploObject(EXPLO_BANG, 0.1f, 1.0f);
            else
                object->ExploObject(EXPLO_BANG, 0.0f, GetDecay(oType));
            return true;
        default:  // the ray stays
            object->ExploObject(EXPLO_BANG, 0.0f, 1.0f);
            return true;
    }
}

// Returns false when the shot is spent, which UpdateLife passes on to FrameParticle for deletion.
// For flying shots the goal field holds the position at the last hit test; for the ray it is the
// far end.
bool CParticle::UpdateShot(int rank, float p, float rTime)
{
    Particle& shot = m_particles[rank];
    int t = static_cast<int>(shot.type);

    // Seconds between hit tests: 0.1 for shots 18 and 21, every frame for 78, and 0.2 for the
    // rest. For an object that stays in the way, this is also the pace at which damage repeats.
    float interval = (t == 18 || t == 21) ? 0.1f : (t == 78 ? 0.0f : 0.2f);
    if (shot.hitTestTime >= interval)
    {
        shot.hitTestTime = 0.0f;

        if (t == 18 || t == 21)
        {
            if (m_terrain != nullptr && m_terrain->GetHeightToFloor(shot.pos, true, false) < -SHOT_GROUND_DEPTH)
            {
                // Into the ground: the impact shows where the shot was at its last test.
                Math::Vector impact = shot.goal;
                m_terrain->AdjustToFloor(impact, true, false);
                ImpactEffect(shot.type, impact);
                return false;
            }
        }

        if (t == 43)
        {
            // The result is dropped on purpose, as the ray outlives its hits. Its goal must not be
            // overwritten as a shot's is, since it marks the end of the line.
            HitObject(shot, SearchObjectRay(shot.pos, shot.goal, shot.type, shot.objectFather));
        }
        else
        {
            CObject* object = SearchObjectGun(shot.goal, shot.pos, shot.type, shot.objectFather);
            // The next test starts where this one ended, so the tested stretches join without gaps
            // however far the shot flies between two tests. The search above must run first, as it
            // still needs the old value.
            shot.goal = shot.pos;
            if (!HitObject(shot, object))
                return false;
        }
    }

    // Four full turns per second.
    if (t == 18)
        shot.angle -= rTime * Math::PI * 8.0f;
    // A new random angle every frame makes these shots flicker rather than spin.
    if (t == 19 || t == 21)
        shot.angle = Math::Rand() * Math::PI * 2.0f;
    if (t == 18 || t == 19 || t == 21)
        shot.zoom = 1.0f - p;
    if (t == 78)
        shot.zoom = 1.0f - (shot.age - shot.duration);
    return true;
}

// Frame update -----------------------------------------------------------------------------------

bool CParticle::UpdateLife(int rank, float p, float rTime)
{
    // Works out zoom, intensity and angle from the life fraction p, and returns false when
    // FrameParticle should delete the particle. Values a case doesn't write keep what they had.
    Particle& particle = m_particles[rank];
    int t = static_cast<int>(particle.type);
    bool ends = true;  // the kind ends when its life fraction reaches 1

    switch (t)
    {
        case 1: case 2: particle.zoom = 1.0f - p * 0.5f; particle.intensity = 1.0f - p; break;
        case 3: particle.zoom = 1.0f - p; particle.intensity = 1.0f - p; break;
        case 4: case 88: case 89:
            // Full size until half of the life, then a straight shrink to nothing: at p = 0.75 the
            // zoom is 0.5. The angle makes half a turn per second.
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
        case 18: case 19: case 20: case 21: case 43: case 78:
            if (!UpdateShot(rank, p, rTime))
                return false;
            // Shot 78 is removed when TrackMove reports the end of its trail. The ray has no such
            // end here and lasts until something else deletes it.
            ends = t != 43 && t != 78;  // the ray stays; shot 78 ends with its trail
            break;
        case 44: case 45: break;
        case 46: ends = false; break;
        case 23:
            // A smoke emitter lives until its user deletes it.
            ends = false;
            // The hit test clock serves as the puff clock, since an emitter makes no hit tests. At
            // most one puff leaves per frame, so frames longer than the interval give fewer puffs.
            // At 20 a second and half a second of life each, about ten puffs exist at once.
            if (particle.hitTestTime >= SMOKE_EMIT_INTERVAL)
            {
                particle.hitTestTime = 0.0f;
                float side = 0.6f + Math::Rand() * 0.8f;
                CreateParticle(particle.pos, Math::Vector(), Math::Point(side, side), PARTI_7, 0.5f, 0.0f, 1.0f,
                               PARTICLE_SHEET_WORLD);
            }
            break;
        case 24:
            particle.zoom = particle.age - particle.duration;
            if (p >= 1.0f)
            {
                // The fragments and trails are born in the same frame in which their parent
                // disappears.
                Burst(particle);
                return false;
            }
            break;
        case 25: particle.zoom = 1.0f - (particle.age - particle.duration); break;
        case 30: case 31: case 121: case 122: case 123: particle.intensity = 1.0f - p; break;
        case 32: particle.zoom = 1.0f + p * 3.0f; particle.intensity = 1.0f - p; break;
        case 47: particle.zoom = 1.0f - p * 0.5f; particle.intensity = p < 0.5f ? p * 2.0f : 2.0f - p * 2.0f; break;
        case 48: particle.zoom = 1.0f - p * 0.5f; particle.intensity = 1.0f - p; break;
        case 49: case 96: particle.zoom = 0.1f + p; particle.intensity = 1.0f - p; break;
        // The growth speeds up with age: 2.25 times the size at half of the life, 6 times at the
        // end.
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
            // Age and phase start go back to zero together, so p starts again from 0 on the next
            // frame. The new cycle lasts 0.5 to 2.5 seconds and opens at zoom 0, which hides the
            // jump to the new place.
            if (p >= 1.0f)
            {
                particle.age = 0.0f;
                particle.phaseStart = 0.0f;
                particle.duration = 0.5f + Math::Rand() * 2.0f;
                // For this kind mass is the width of the cloud, not a weight: a mass of 4 scatters
                // the glitter up to 2 units from the centre on each axis. FrameParticle therefore
                // exempts the kind from both motion and gravity.
                particle.pos = particle.speed + Math::Vector((Math::Rand() - 0.5f) * particle.mass,
                                                             (Math::Rand() - 0.5f) * particle.mass,
                                                             (Math::Rand() - 0.5f) * particle.mass);
                float side = 0.5f + Math::Rand() * 1.5f;
                particle.dimension = Math::Point(side, side);
                particle.zoom = 0.0f;
                particle.intensity = 1.0f;
            }
            break;
        // From here to kind 62 the zoom carries the real size, dimension included, instead of a
        // factor around 1.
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
            // In its first phase the particle fades in and then holds at full intensity for as
            // long as the phase lasts. In a later phase p counts from that phase's start, and the
            // particle fades out and ends.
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
            // As p keeps growing past 1, the sines never settle: the size sways by one percent and
            // the intensity between 0.4 and 1, until something else deletes the particle.
            particle.zoom = particle.dimension.x * (1.0f + std::sin(p * 0.7f) * 0.01f);
            particle.intensity = 0.7f + std::sin(p) * 0.3f;
            particle.angle = particle.age * Math::PI * 0.2f;
            ends = false;
            break;
        case 62: particle.zoom = particle.dimension.x * (1.0f - p); particle.intensity = p * 0.5f; break;
        case 66:
            // Here the zoom drops by one per second, not by a share of the life. For the 2 seconds
            // that ShieldEffect gives, it is 0.5 at age 1.5 and reaches 0 just at the end; another
            // duration would break that match.
            if (p > 0.5f)
                particle.zoom = 1.0f - (particle.age - particle.duration * 0.5f);
            particle.angle = particle.age * Math::PI;
            break;
        case 68: case 69: case 70: case 71: case 72: case 74: case 75: case 76: case 77:
            particle.zoom = 1.0f - (particle.age - particle.duration);
            // TrackMove has already had these particles deleted once p reaches 1, so the end needs
            // no second test here.
            ends = false;  // with its trail
            break;
        case 73: ends = false; break;
        case 67: ends = false; break;
        case 22: particle.angle += rTime * Math::PI * 0.5f; ends = false; break;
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
        // The cube makes it fade early while it is still growing: at p = 0.5 the zoom is 4.5 but
        // only an eighth of the intensity is left.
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
                // With the amplitude below, the intensity sways between 0.15 and 0.45 for kinds
                // 107 and 108, 0.45 and 0.75 for 109 and 110, and 0.3 and 0.7 for 111 to 114.
                float base = t <= 108 ? 0.3f : (t <= 110 ? 0.6f : 0.5f);
                float amplitude = t <= 110 ? 0.15f : 0.2f;
                if (t <= 114)
                {
                    particle.intensity = base + amplitude * std::sin(p);
                    // Odd and even kinds turn in opposite directions and at different speeds, so
                    // sheets of both sorts lying over each other keep shifting.
                    particle.angle += rTime * (t % 2 != 0 ? 0.05f : -0.07f);
                }
                // A fog sheet fades out as the eye passes through it.
                float eye = m_eye.y;
                // Within 10 units of the eye's height the intensity falls in proportion to the
                // distance: 4 units above leaves 0.4 of it, and at eye level nothing is left.
                if (particle.pos.y >= eye && particle.pos.y < eye + 10.0f)
                    particle.intensity *= (particle.pos.y - eye) / 10.0f;
                else if (particle.pos.y < eye && particle.pos.y > eye - 10.0f)
                    particle.intensity *= (eye - particle.pos.y) / 10.0f;
            }
            break;
    }

    // Bubbles burst at the water's surface; spray and vapour end when they fall back into it.
    if (m_water != nullptr)
    {
        if (t == 48 && particle.pos.y >= m_water->GetLevel())
            return false;
        if ((t == 106 || t == 121) && particle.pos.y < m_water->GetLevel())
            return false;
    }

    // A kind without a rectangle of its own keeps the previous particle's.
    GetParticleTexture(particle.type, m_texMin, m_texMax);
    // The curves above may be run once with p slightly over 1 and give negative values. For kinds
    // that end, the particle is deleted in that same frame, so such values don't last.
    return !(ends && p >= 1.0f);
}

// Each particle goes through fixed steps: move, fall and bounce, extend the trail, run the life
// curve, then age. The trail comes after the bounce so that it records the corrected position, and
// a deletion at any step skips the rest for that slot.
void CParticle::FrameParticle(float rTime)
{
    FetchServices();

    // Paused, the world stands still; the interface and the pause glow go on, and so does
    // everything while the help browser is open.
    bool frozen = m_engine->GetPause() && !(m_main != nullptr && m_main->GetInfoLock());
    // These two are carried from one particle to the next within a frame, so they are cleared once
    // here and not inside the loop.
    m_texMin = m_texMax = Math::Point(0.0f, 0.0f);
    if (!frozen)
        m_shieldSoundTimer += rTime;

    const Math::Vector wind = m_terrain != nullptr ? m_terrain->GetWind() : Math::Vector();
    m_eye = m_engine->GetEyePt();

    // Shots, emitters and bursts may create particles while this loop runs. One that lands in a
    // later slot takes its first step in this same frame, one in an earlier slot in the next.
    for (int rank = 0; rank < PARTICLE_SLOT_COUNT; ++rank)
    {
        Particle& particle = m_particles[rank];
        if (!particle.used || !m_frameUpdate[particle.sheet])
            continue;
        // A skipped particle doesn't age either, so after the pause its curve goes on from where
        // it stopped.
        if (frozen && particle.sheet != PARTICLE_SHEET_INTERFACE && particle.type != PARTI_95)
            continue;

        if (particle.type != PARTI_55)
            particle.pos += particle.speed * rTime;
        // The random factor runs from 0 to 2 and averages 1, so particles drift with the wind
        // overall but are shaken apart on the way.
        if (particle.sheet == PARTICLE_SHEET_WORLD)
            particle.pos += wind * (2.0f * Math::Rand() * rTime * particle.windSensitivity);

        // A phase of no time is over at once.
        float p = particle.duration > 0.0f ? (particle.age - particle.phaseStart) / particle.duration : 1.0f;

        // Mass is the downward acceleration. A particle without it neither falls nor meets the
        // floor, and so can pass below the ground unhindered.
        if (particle.mass != 0.0f && particle.type != PARTI_55)
        {
            particle.speed.y -= particle.mass * rTime;
            // The raw ground, water not counted; the interface's floor is the bottom of the screen.
            const bool grounded = particle.sheet == PARTICLE_SHEET_INTERFACE || m_terrain != nullptr;
            if (grounded)
            {
                float floor = particle.sheet == PARTICLE_SHEET_INTERFACE
                                  ? 0.0f
                                  : m_terrain->GetFloorLevel(particle.pos, true, false);
                // The particle rests with its centre three quarters of its height above the
                // ground: one 4 units high stops at 3.
                floor += particle.dimension.y * 0.75f;
                if (particle.pos.y < floor)
                {
                    if (particle.type == PARTI_67 && particle.weight > 3.0f && particle.bounceCount < MAX_BOUNCES)
                    {
                        // The count is read before this bounce is added. A weight of 5 sounds at
                        // 0.5, then 0.35, then 0.2, and a heavy piece is capped at 1.
                        float amplitude = std::min((1.0f - 0.3f * particle.bounceCount) * particle.weight * 0.1f, 1.0f);
                        if (amplitude > 0.0f)
                            Play(SOUND_BOUNCE, particle.pos, amplitude);
                    }
                    if (particle.bounceCount < MAX_BOUNCES)
                    {
                        // Back on the floor first, or the next frame could find the particle still
                        // below it and use up another bounce. Each bounce keeps 40 percent of the
                        // speed: a fall at 10 units per second rebounds at 4.
                        particle.pos.y = floor;
                        ++particle.bounceCount;
                        particle.speed.y *= -0.4f;
                        particle.speed.x *= 0.4f;
                        particle.speed.z *= 0.4f;
                    }
                    else if (particle.pos.y < floor - SINK_DEPTH || particle.age >= SINK_AGE)
                    {
                        // After the last bounce nothing holds the particle up and it sinks through
                        // the ground. The age limit also applies only here, below the floor, so it
                        // doesn't cut short a particle still in the air.
                        DeleteRank(rank);
                        continue;
                    }
                }
            }
        }

        if (particle.trackIndex != -1)
        {
            // This is where particles with a trail reach their end, whatever UpdateLife would have
            // said of their kind.
            if (TrackMove(particle.trackIndex, particle.pos, p))
            {
                DeleteRank(rank);
                continue;
            }
            m_tracks[particle.trackIndex].drawHead = p < 1.0f;
        }

        if (!UpdateLife(rank, p, rTime))
        {
            DeleteRank(rank);
            continue;
        }

        // The cell from 0.5 to 0.625 is sampled from about 0.502 to 0.623, so that filtering at
        // the edges doesn't pull in the neighbouring cell.
        particle.texMin = Math::Point(m_texMin.x + TEXTURE_INSET, m_texMin.y + TEXTURE_INSET);
        particle.texMax = Math::Point(m_texMax.x - TEXTURE_INSET, m_texMax.y - TEXTURE_INSET);
        // Time advances last, so a new particle gets its first frame with the age it was created
        // with.
        particle.age += rTime;
        // This clock runs for every kind, but only shots and the smoke emitter read it and set it
        // back.
        particle.hitTestTime += rTime;
    }
}

} // namespace Gfx
