// Effect sequences after their start: the frame step with its emitters and what it does to the
// object, the end test, burning, falling, and the deletion of the object.
#include "graphics/engine/pyro.h"

#include "common/logger.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro_kinds.h"
#include "graphics/engine/terrain.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include "math/func.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! A random number in [0, 1)
float R()
{
    // The result stays below 1 even when the generator returns exactly 1, so a product such as R()
    // * 20 does not reach 20.
    return RandomUnder1();
}

//! The point moved by up to half the spread on x and z
Math::Vector Around(Math::Vector pos, float spread)
{
    // The spread is the full width of a square and not a radius: with 20 each axis moves from -10
    // up to just under 10. The height is left alone, so callers add their own lift or put the
    // point on the floor afterwards.
    pos.x += (R() - 0.5f) * spread;
    pos.z += (R() - 0.5f) * spread;
    return pos;
}

//! The wobble of a flag or a squashed item: turns about x and z, and y by the spin
Math::Vector Wobble(float p, float spin, float fade)
{
    // Angles are in radians. The two tilts run at slightly different rates, 49 and 47, so they
    // drift apart and the tipping does not look like a plain swing. With a spin of 20 the object
    // turns by 20 radians, a little over three turns, while p goes from 0 to 1. A fade of 1 - p
    // lets the tilt die out by the end.
    return Math::Vector(std::sin(p * 49.0f) * 0.3f * fade, p * spin, std::sin(p * 47.0f) * 0.2f * fade);
}

} // namespace

// Frame step ------------------------------------------------------------------------------------

void CPyro::PutOnFloor(Math::Vector& pos)
{
    // Without a terrain the point keeps the height it came with.
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(pos, false, false);
}

// Here size is a factor on the object's or sphere's own size, except for PARTI_5, where it is the
// side of the particle itself.
void CPyro::EmitShotSpark(ParticleType type, float size, float duration, float wind)
{
    // Sparks on a random crash sphere of the object, or around the centre without spheres.
    Math::Vector pos, speed;
    float dim;
    if (m_crashSphereUsed == 0)
    {
        // This branch scales with m_size: for 20 and a size factor of 1, the side lies between 2
        // and 4.
        pos = Around(m_pos, m_size * 0.3f);
        speed = Math::Vector((R() - 0.5f) * m_size * 0.1f, R() * m_size * 0.2f, (R() - 0.5f) * m_size * 0.1f);
        dim = m_size / 10.0f * size + R() * m_size / 10.0f;
    }
    else
    {
        // RandomIndex stays within 0 to m_crashSphereUsed - 1, so only the filled entries of the
        // two sphere tables are read. The count must not be 0 here, which the branch above
        // ensures.
        int i = RandomIndex(m_crashSphereUsed);
        float radius = m_crashSphereRadius[i];
        // Twice the radius as spread gives one radius to each side, so the spark starts above,
        // below or beside the centre on x and z, at the sphere's own height.
        pos = Around(m_crashSpherePos[i], radius * 2.0f);
        speed = Math::Vector((R() - 0.5f) * radius * 0.5f, R() * radius, (R() - 0.5f) * radius * 0.5f);
        // For a radius of 4 and a size factor of 1 the side lies between 3 and 5.
        dim = 0.75f * size * radius + 0.5f * R() * radius;
    }
    if (type == PARTI_5)
        dim = size;  // splashes in water keep the size given
    m_particle->CreateParticle(pos, speed, Math::Point(dim, dim), type, duration, 0.0f, wind, PARTICLE_SHEET_WORLD);
}

// Runs once per frame, after the progress has been advanced. Emit decides whether a burst is due
// and keeps its state in the member passed to it, so effects with two streams use m_lastParticle
// for one and m_lastParticleSmoke for the other. Kinds without a case here create nothing in this
// method.
void CPyro::Emitters(float squashLift)
{
    const float p = m_progress;
    // Used by PT_SHOTM alone: a density of 1 gives 10 particles a burst, 0.26 gives 3, and 0 gives
    // none.
    const int n = static_cast<int>(std::lround(m_engine->GetParticleDensity() * 10.0f));
    // A shorthand for square particles on the world sheet. Mind the argument order: the duration
    // comes before the mass, and the wind is last.
    auto create = [this](const Math::Vector& pos, const Math::Vector& speed, float side, ParticleType type,
                         float duration, float mass, float wind) {
        m_particle->CreateParticle(pos, speed, Math::Point(side, side), type, duration, mass, wind,
                                   PARTICLE_SHEET_WORLD);
    };

    switch (m_type)
    {
        case PT_SHOTT:
            if (Emit(m_lastParticle, 0.05f))
                EmitShotSpark(PARTI_26, m_force, 3.0f, 1.0f);
            break;
        case PT_SHOTH:
            if (Emit(m_lastParticle, 0.05f))
            {
                // Ten particles a burst, whatever the density setting. They start within a tenth
                // of m_size of the centre on x and z and within a quarter of it in height.
                for (int i = 0; i < 10; ++i)
                {
                    Math::Vector pos = Around(m_pos, m_size * 0.2f);
                    pos.y += (R() - 0.5f) * m_size * 0.5f;
                    create(pos, Math::Vector((R() - 0.5f) * 5.0f, R(), (R() - 0.5f) * 5.0f), 1.0f, PARTI_30,
                           3.0f + R() * 3.0f, 15.0f + R() * 10.0f, 0.5f);
                }
            }
            break;
        case PT_SHOTM:
            if (Emit(m_lastParticle, 0.05f))
            {
                for (int i = 0; i < n; ++i)
                {
                    Math::Vector pos = Around(m_pos, 20.0f) + Math::Vector(0.0f, 8.0f, 0.0f);
                    create(pos, Math::Vector((R() - 0.5f) * 40.0f, R() * 40.0f, (R() - 0.5f) * 40.0f),
                           8.0f * m_force + R() * 8.0f, PARTI_31, 2.0f, 50.0f, 0.0f);
                }
            }
            break;
        case PT_SHOTW:
            if (Emit(m_lastParticle, 0.05f))
                EmitShotSpark(PARTI_5, m_force, 0.5f, 0.0f);
            // The second stream has its own timer, so its slower pace does not hold back the first
            // one.
            if (Emit(m_lastParticleSmoke, 0.1f))
                create(Around(m_pos, 4.0f) - Math::Vector(0.0f, 2.0f, 0.0f), Math::Vector(0.0f, 10.0f + R() * 10.0f, 0.0f),
                       2.0f * m_force + R() * 2.5f, PARTI_6, 4.0f, 0.0f, 1.0f);
            break;
        case PT_FRAGT:
        case PT_EXPLOT:
            // The limit on p keeps this to the first twentieth of the effect. It is tested first,
            // so Emit is not even called once that time is over.
            if (p < 0.05f && Emit(m_lastParticle, 0.05f))
                create(m_pos, Math::Vector((R() - 0.5f) * m_size, R() * m_size / 2.0f, (R() - 0.5f) * m_size),
                       (1.0f + R()) * m_size / 5.0f, PARTI_1, 1.0f, 0.0f, 1.0f);
            if (p < 0.1f && Emit(m_lastParticleSmoke, 0.1f))
            {
                // Smoke rising from the ground around the blast.
                Math::Vector pos = Around(m_pos, m_size / 2.0f);
                // The floor height has to be taken before the lift below is added; the other way
                // round the lift would be lost.
                PutOnFloor(pos);
                // The side lies between one and two thirds of m_size, and the same value sets the
                // lift and the speed, so larger puffs sit higher.
                float d = (1.0f + R()) * m_size / 3.0f;
                pos.y += d / 2.0f;
                create(pos, Math::Vector(0.0f, -d / 8.0f, 0.0f), d, R() < 0.5f ? PARTI_26 : PARTI_27, 6.0f, 0.0f,
                       1.0f);
            }
            break;
        case PT_FRAGO:
        case PT_EXPLOO:
            if (p < 0.03f && Emit(m_lastParticle, 0.1f))
                create(m_pos, Math::Vector((R() - 0.5f) * 2.0f * m_size, R() * m_size, (R() - 0.5f) * 2.0f * m_size),
                       (1.0f + R()) * m_size / 2.0f, PARTI_2, 1.0f, 0.0f, 1.0f);
            break;
        case PT_FRAGW:
        case PT_EXPLOW:
            if (p < 0.05f && Emit(m_lastParticle, 0.05f))
                create(m_pos, Math::Vector((R() - 0.5f) * m_size, R() * m_size / 2.0f, (R() - 0.5f) * m_size), 1.0f,
                       PARTI_5, 0.5f, 0.0f, 0.0f);
            // The smoke goes on for a quarter of the effect, five times as long as the splashes
            // above.
            if (p < 0.25f && Emit(m_lastParticleSmoke, 0.05f))
                create(Around(m_pos, 4.0f) - Math::Vector(0.0f, 2.0f, 0.0f), Math::Vector(0.0f, 4.0f + R() * 4.0f, 0.0f),
                       2.0f + R() * 2.5f, PARTI_6, 4.0f, 0.0f, 1.0f);
            break;
        case PT_SQUASH:
            // The particles follow the object up, since squashLift is the same height EventProcess
            // gives the object. They stop at 0.85, where the object starts to shrink.
            if (p < 0.85f && Emit(m_lastParticle, 0.1f))
                create(Around(m_pos, 3.0f) + Math::Vector(0.0f, squashLift, 0.0f),
                       Math::Vector(0.0f, 5.0f + R() * 5.0f, 0.0f), 1.5f + R() * 1.5f, PARTI_4, 2.0f, 0.0f, 1.0f);
            break;
        case PT_FLAG_CREATE:
        case PT_FLAG_DELETE:
            if (Emit(m_lastParticle, 0.05f))
            {
                Math::Vector pos = Around(m_pos, 1.0f);
                PutOnFloor(pos);
                // The particles grow with the progress: the side is 0.2 to 0.4 at the start and 1
                // to 2 at the end. Creating and deleting a flag differ only in the wind.
                create(pos, Math::Vector((R() - 0.5f) * 2.0f, 2.0f + R() * 2.0f, (R() - 0.5f) * 2.0f),
                       (0.2f + 0.8f * p) * (1.0f + R()), PARTI_4, 2.0f, 0.0f, m_type == PT_FLAG_CREATE ? 0.0f : 0.5f);
            }
            break;
        case PT_RESET:
            if (Emit(m_lastParticle, 0.05f))
            {
                create(Around(m_pos, 5.0f), Math::Vector(0.0f, 5.0f + R() * 5.0f, 0.0f), 2.0f + R() * 2.0f, PARTI_88,
                       2.0f, 0.0f, 1.0f);
                // A factor from 0.5 at the start to 1 at the end, applied to the speed and to the
                // duration of the track, so later tracks fly faster and last longer.
                float k = 0.5f + 0.5f * p;
                Math::Vector speed = Math::Vector((R() - 0.5f) * 20.0f, R() * 10.0f, (R() - 0.5f) * 20.0f) * k;
                m_particle->CreateTrack(m_pos + Math::Vector(0.0f, 0.6f, 0.0f), speed, Math::Point(0.6f, 0.6f),
                                        PARTI_73, k, 0.0f, k * 0.9f, 0.7f);
            }
            break;
        case PT_FOUND:
            if (m_object != nullptr && Emit(m_lastParticle, 0.05f))
            {
                // With an m_size of 100 the spread is 30, or 39 for a vault. With 120 a vault
                // would reach 46.8 and is held at 40.
                float spread = m_size * 0.3f;
                if (m_object->GetType() == OBJECT_VAULT)
                    spread *= 1.3f;
                spread = std::min(spread, 40.0f);
                Math::Vector pos = Around(m_pos, spread);
                PutOnFloor(pos);
                // The dust thins out: its side is 3 to 6 at the start and a tenth of that at the
                // end.
                create(pos, Math::Vector((R() - 0.5f) * 2.0f, 4.0f + R() * 4.0f, (R() - 0.5f) * 2.0f),
                       (1.0f - 0.9f * p) * (3.0f + R() * 3.0f), PARTI_4, 2.0f, 0.0f, 0.5f);
            }
            break;
        case PT_BURNT:
        case PT_BURNO:
            if (m_object != nullptr && Emit(m_lastParticle, 0.05f))
            {
                // Flames at the foot of the object, a second one rising above them, and smoke.
                float k = m_size / 25.0f;
                // The object's position lies groundHeight above its foot, hence the subtraction.
                // Every length below is multiplied by k, which is 1 for an m_size of 25, so the
                // fire fits the object.
                Math::Vector pos = m_object->GetPosition(0);
                pos.y -= m_object->GetCharacter()->groundHeight;
                Math::Vector flame = pos;
                // The fire spreads as it burns: the width of the area grows from 4 to 12 times k.
                flame.x += (4.0f + 8.0f * p) * k * (R() - 0.5f);
                flame.z += (4.0f + 8.0f * p) * k * (R() - 0.5f);
                create(flame, Math::Vector(), (1.0f + R() * 2.5f) * k, PARTI_47, 2.0f, 0.0f, 0.2f);
                // This offset is added to the first one, so the rising flame starts near the first
                // flame and the smoke in turn near the rising one. Changing the order would pull
                // the three apart.
                flame.x += (2.0f + 4.0f * p) * k * (R() - 0.5f);
                flame.z += (2.0f + 4.0f * p) * k * (R() - 0.5f);
                create(flame, Math::Vector(0.0f, (3.0f + 5.0f * R() * p) * k, 0.0f), (1.0f + R() * 2.0f) * k, PARTI_47,
                       2.0f, 0.0f, 0.2f);
                Math::Vector smoke = Around(flame, 5.0f * k) - Math::Vector(0.0f, 2.0f, 0.0f);
                create(smoke, Math::Vector(0.0f, (6.0f + 6.0f * p + 6.0f * R()) * k, 0.0f),
                       (1.0f + 3.0f * p + 1.5f * R()) * k, PARTI_28, 4.0f, 0.0f, 1.0f);
            }
            break;
        case PT_WIN:
            if (Emit(m_lastParticle, 0.05f))
            {
                // The object may be gone or never set, and then the effect's own position serves.
                Math::Vector pos = (m_object != nullptr ? m_object->GetPosition(0) : m_pos) + Math::Vector(0.0f, 1.5f, 0.0f);
                Math::Vector speed((R() - 0.5f) * 10.0f, 8.0f + R() * 8.0f, (R() - 0.5f) * 10.0f);
                float side = 0.2f + R() * 0.2f;
                // A firework of one of the four colours; never one past them (78 is a shot).
                ParticleType type = static_cast<ParticleType>(PARTI_74 + RandomIndex(4));
                m_particle->CreateTrack(pos, speed, Math::Point(side, side), type, 3.0f, 20.0f, 1.0f, 0.4f);
            }
            break;
        case PT_LOST:
            if (Emit(m_lastParticle, 0.1f))
            {
                Math::Vector pos = Around(m_object != nullptr ? m_object->GetPosition(0) : m_pos, 10.0f);
                pos.y -= 2.0f;
                create(pos, Math::Vector(0.0f, 1.0f + R(), 0.0f), 1.0f + R(), PARTI_26, 8.0f, 0.0f, 0.0f);
            }
            break;
        default: break;
    }
}

// Advances the effect by one frame: first the time, then the sound and light that follow the
// object, the emitters, the change of the object and the light's own course. Whether the effect is
// over is not decided here but in IsEnded, so m_progress can go past 1.
bool CPyro::EventProcess(const Event& event)
{
    // During a pause neither m_time nor m_progress moves, so the effect resumes where it stopped.
    if (event.type != EVENT_FRAME || m_engine->GetPause())
        return true;

    m_time += event.rTime;
    // m_speed is the share of the effect done per second: 0.5 makes it last two seconds.
    m_progress += event.rTime * m_speed;
    const float p = m_progress;

    if (m_soundChannel != -1 && m_object != nullptr)
    {
        Math::Vector pos = m_object->GetPosition(0);
        if (m_sound == nullptr || !m_sound->Position(m_soundChannel, pos))
            m_soundChannel = -1;  // the burning has died away
        if (m_lightRank != -1)
            m_lightMan->SetLightPos(m_lightRank, pos + Math::Vector(0.0f, m_lightHeight, 0.0f));
    }

    // The lift is 0 for the first quarter, then grows with the square: 7.5 at p = 0.625 and 30 at
    // p = 1. It is worked out before the emitters so that particles and object use one height.
    float squashLift = p < 0.25f ? 0.0f : std::pow((p - 0.25f) / 0.75f, 2.0f) * 30.0f;
    Emitters(squashLift);

    if (m_object != nullptr)
    {
        switch (m_type)
        {
            case PT_SQUASH:
                // It spins up and shrinks away.
                m_object->SetPosition(0, m_pos + Math::Vector(0.0f, squashLift, 0.0f));
                m_object->SetAngle(0, Wobble(p, 20.0f, 1.0f));
                // The zoom runs from 1 at 0.85 to 0 at 1, passing 0.5 at 0.925. The lower bound
                // matters for a last frame that overshoots 1 and would otherwise give a negative
                // zoom.
                if (p > 0.85f)
                    m_object->SetZoom(0, std::max(1.0f - (p - 0.85f) / 0.15f, 0.0f));
                break;
            case PT_FLAG_CREATE:
            {
                // Only x and z are set, so the flag keeps the direction it was placed in. The fade
                // brings both tilts to 0 at p = 1, the values IsEnded then sets exactly.
                Math::Vector wobble = Wobble(p, 0.0f, 1.0f - p);
                m_object->SetAngleX(0, wobble.x);
                m_object->SetAngleZ(0, wobble.z);
                m_object->SetZoom(0, std::min(p, 1.0f));
                break;
            }
            case PT_FLAG_DELETE:
                m_object->SetAngle(0, Wobble(p, 20.0f, 1.0f));
                m_object->SetZoom(0, std::max(1.0f - p, 0.0f));
                break;
            case PT_RESET:
            {
                // The object unwinds toward its reset angle and slows as it gets there: it is 25
                // radians short at p = 0, 6.25 at p = 0.5 and 0 at p = 1.
                float spin = (1.0f - p) * 5.0f;
                m_object->SetAngleY(0, m_object->GetResetAngle().y - spin * spin);
                m_object->SetZoom(0, std::min(p, 1.0f));
                break;
            }
            case PT_BURNT: BurnProgress(); break;
            case PT_BURNO:
            {
                // It shakes, and in its last fifth sinks and shrinks.
                float t = p > 0.8f ? std::min((p - 0.8f) / 0.2f, 1.0f) : 0.0f;
                // The shaking widens with p, up to half a unit to each side. At p = 0.9, t is 0.5,
                // so the object has sunk by 3 and its zoom is 0.75.
                Math::Vector vibration((R() - 0.5f) * p, -6.0f * t, (R() - 0.5f) * p);
                m_object->SetLinVibration(vibration);
                // The motion eases the body toward its own target each frame: it gets the same.
                CMotion* motion = m_object->GetMotion();
                if (motion != nullptr)
                    motion->SetLinVibration(vibration);
                if (p > 0.8f)
                    m_object->SetZoom(0, 1.0f - 0.5f * t);
                break;
            }
            // This call may delete the object and clear m_object, so code placed after the switch
            // must not count on the object still being there.
            case PT_FALL: FallProgress(event.rTime); break;
            default: break;
        }
    }

    if (m_lightRank != -1)
        LightOperFrame(p);
    return true;
}

// End ------------------------------------------------------------------------------------------

Error CPyro::IsEnded()
{
    // This test has side effects. Deleting clears m_object, so it happens once; an object that is
    // merely hidden keeps its pointer and is hidden again at each call, with the same result.
    if (IsFragmentType() && m_object != nullptr)
        DeleteObject(true, true);  // the object is gone at once; its fragments play on

    // A fall lasts as long as the height demands, so its end does not depend on m_progress.
    if (m_type == PT_FALL)
        return FallIsEnded();

    // Winning and losing effects never report an end here, whatever their progress; they go on
    // until something else removes them.
    if (m_type == PT_WIN || m_type == PT_LOST || m_progress < 1.0f)
        return ERR_CONTINUE;

    // The last frame rarely lands on a progress of exactly 1, so objects that stay are put into
    // their exact final state here.
    switch (m_type)
    {
        case PT_EXPLOT:
        case PT_EXPLOO:
        case PT_EXPLOW: ExploTerminate(); break;
        case PT_BURNT:
        case PT_BURNO: BurnTerminate(); break;
        case PT_FLAG_DELETE:
        case PT_SQUASH: DeleteObject(true, true); break;
        case PT_FLAG_CREATE:
            if (m_object != nullptr)
            {
                // The angle about y is not touched, as the effect did not change it.
                m_object->SetAngleX(0, 0.0f);
                m_object->SetAngleZ(0, 0.0f);
                m_object->SetZoom(0, 1.0f);
            }
            break;
        case PT_RESET:
            if (m_object != nullptr)
            {
                m_object->SetPosition(0, m_object->GetResetPosition());
                m_object->SetAngle(0, m_object->GetResetAngle());
                m_object->SetZoom(0, 1.0f);
            }
            break;
        default: break;
    }

    if (m_lightRank != -1)
    {
        m_lightMan->DeleteLight(m_lightRank);
        // Without the reset to -1 a later frame would go on driving a light that is no longer this
        // effect's.
        m_lightRank = -1;
    }
    return ERR_STOP;
}

bool CPyro::IsFragmentType() const
{
    // EndAtOnce lists the same five kinds in its own switch, so a new fragment kind has to be
    // added in both places.
    return m_type == PT_FRAGT || m_type == PT_FRAGO || m_type == PT_FRAGW || m_type == PT_EGG ||
           m_type == PT_SPIDER;
}

// Brings the object to the state it would have when the effect is over, without playing the rest.
// For PT_FALL and PT_RESET m_object must be set; the kinds that delete accept null, since
// DeleteObject tests it.
void CPyro::EndAtOnce()
{
    switch (m_type)
    {
        case PT_FRAGT: case PT_FRAGO: case PT_FRAGW: case PT_EGG: case PT_SPIDER:
        case PT_EXPLOT: case PT_EXPLOO: case PT_EXPLOW: case PT_BURNO:
        case PT_FLAG_DELETE: case PT_SQUASH:
            DeleteObject(true, true);
            break;
        case PT_FALL:
        {
            // It lands where it is.
            Math::Vector pos = m_object->GetPosition(0);
            // The ground below is taken from the terrain, not from m_fallFloor.
            PutOnFloor(pos);
            m_object->SetPosition(0, pos);
            break;
        }
        case PT_RESET:
            m_object->SetPosition(0, m_object->GetResetPosition());
            m_object->SetAngle(0, m_object->GetResetAngle());
            m_object->SetZoom(0, 1.0f);
            break;
        default:
            break;  // hits, deaths, burning down to a wreck, flags that grow: the object stays
    }
}

// primary removes the object itself, secondary the power cell and cargo it holds. A burnt-out
// wreck uses secondary alone, an explosion primary alone. After a primary deletion m_object is
// null, so further calls do nothing.
void CPyro::DeleteObject(bool primary, bool secondary)
{
    if (m_object == nullptr)
        return;

    // An object that comes back with a reset is only hidden.
    if (m_object->GetResetCap() == RESET_MOVE)
    {
        // Neither flag counts in this case: the object, its power and its cargo all remain, and
        // m_object keeps pointing to it.
        m_object->SetEnable(false);
        Math::Vector pos = m_object->GetPosition(0);
        pos.y = -100.0f;
        m_object->SetPosition(0, pos);
        return;
    }

    CObjectManager* objects = CObjectManager::GetInstancePointer();
    ObjectType type = m_object->GetType();
    // For these three kinds, what GetPower and GetFret return is left alone.
    if (secondary && type != OBJECT_BOTFACTORY && type != OBJECT_POWERPLANT && type != OBJECT_NUCLEARPLANT)
    {
        CObject* power = m_object->GetPower();
        if (power != nullptr)
        {
            // The link is cut before the deletion, so the holder is never left with a pointer to a
            // deleted object. The cargo below is treated the same way.
            m_object->SetPower(nullptr);
            objects->DeleteObject(power);
        }
        CObject* cargo = m_object->GetFret();
        if (cargo != nullptr)
        {
            m_object->SetFret(nullptr);
            objects->DeleteObject(cargo);
        }
    }

    if (primary)
    {
        // When the object is being carried, its carrier has it either as power or as cargo. That
        // slot must be emptied first, or the carrier would keep a dangling pointer.
        CObject* truck = m_object->GetTruck();
        if (truck != nullptr)
        {
            if (truck->GetPower() == m_object)
                truck->SetPower(nullptr);
            if (truck->GetFret() == m_object)
                truck->SetFret(nullptr);
        }
        CObject* object = m_object;
        // The member is cleared before the manager is called, so code reached through the deletion
        // finds no object here instead of a half-deleted one.
        m_object = nullptr;
        objects->DeleteObject(object);
    }
}

void CPyro::ExploTerminate()
{
    // With secondary false, the power and cargo are not deleted by this call.
    DeleteObject(true, false);
}

// Burning ---------------------------------------------------------------------------------------------

void CPyro::BurnProgress()
{
    if (m_object == nullptr)
        return;
    const float p = m_progress;

    if (m_burnType == OBJECT_TEEN31)
        m_object->SetZoomY(0, 1.0f - p * 0.5f);

    // Each listed part moves in a straight line from its initial to its final place and angle.
    // Both are computed from the stored start and not from the last frame, so errors do not add
    // up.
    for (int i = 0; i < m_burnPartTotal; ++i)
    {
        const PyroBurnPart& burn = m_burnPart[i];
        Math::Vector pos = burn.initialPos + (burn.finalPos - burn.initialPos) * p;
        // The body falls to the ground when it burnt in the air.
        if (i == 0 && m_burnFall > 0.0f)
            pos.y -= std::min(m_burnFall, p * p * 1000.0f);
        m_object->SetPosition(burn.part, pos);
        m_object->SetAngle(burn.part, burn.initialAngle + (burn.finalAngle - burn.initialAngle) * p);
    }

    // The power cell flattens to nothing by the end, when BurnTerminate deletes it.
    CObject* power = m_object->GetPower();
    if (power != nullptr)
        power->SetZoomY(0, std::max(1.0f - p, 0.0f));
}

bool CPyro::BurnIsKeepPart(int part)
{
    // The list ends at the first -1, or at the end of the array when it is full. Entries after a
    // -1 are not seen.
    for (int kept : m_burnKeepPart)
    {
        if (kept == -1)
            return false;
        if (kept == part)
            return true;
    }
    return false;
}

void CPyro::BurnTerminate()
{
    if (m_type == PT_BURNO)
    {
        DeleteObject(true, true);
        return;
    }
    if (m_object == nullptr)
        return;

    // The loop starts at 1, so part 0 always stays as the body of the wreck.
    for (int part = 1; part < OBJECT_MAX_PARTS; ++part)
    {
        if (m_object->GetObjectRank(part) != -1 && !BurnIsKeepPart(part))
            m_object->DeletePart(part);
    }
    // This has to come before the change of type, because DeleteObject looks at the type to decide
    // whether power and cargo go too.
    DeleteObject(false, true);

    // What is left is a wreck of the kind.
    m_object->SetType(IsBuildingKind(m_burnType) ? OBJECT_RUINBOTFACTORY : OBJECT_WRECKBOTW1);
    m_object->SetLock(false);
    m_object->SetBurn(false);
}

// Falling ---------------------------------------------------------------------------------------------

void CPyro::FallProgress(float rTime)
{
    if (m_object == nullptr)
        return;

    // The speed is raised before it is used. With frames of 0.1 s the first step falls 0.5 and the
    // second 1.0.
    m_fallSpeed += rTime * 50.0f;
    Math::Vector pos = m_object->GetPosition(0);
    pos.y -= m_fallSpeed * rTime;
    // A long frame can carry the object below the floor. Setting it exactly on m_fallFloor also
    // lets FallIsEnded recognise the landing with a plain comparison.
    bool landed = pos.y <= m_fallFloor;
    if (landed)
        pos.y = m_fallFloor;
    // The new place must be stored before the search below, which reads it back from the object.
    m_object->SetPosition(0, pos);

    // Only the wasp's bomb hurts what it falls on.
    if (m_object->GetType() != OBJECT_ORGAMATTER)
        return;

    m_fallBulletTime += rTime;
    // The search walks all registered objects, so in the air it runs only about five times a
    // second. Landing forces one, so that the impact itself is not missed.
    bool search = landed || m_fallBulletTime > 0.2f;
    if (!search)
        return;
    m_fallBulletTime = 0.0f;

    CObject* hit = FallSearchBeeExplo();
    if (hit == nullptr)
    {
        // With nothing hit, the bomb goes off by itself on the ground; in the air it falls on
        // until the next search.
        if (landed)
        {
            ExplodeFallingObject();
            m_fallEnding = true;
        }
        return;
    }

    if (hit->GetShieldRadius() > 0.0f)
    {
        // A shield stops the bomb with a flash.
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(6.0f, 6.0f), PARTI_66, 2.0f, 0.0f, 0.0f,
                                   PARTICLE_SHEET_WORLD);
        if (m_sound != nullptr)
            m_sound->Play(static_cast<Sound>(50));
        DeleteObject(true, true);
    }
    else if (hit->ExploObject(EXPLO_BANG, 1.0f, 1.0f))
    {
        DeleteObject(true, true);
    }
    else
    {
        ExplodeFallingObject();
    }
    // Tells FallIsEnded to stop the effect, whichever branch was taken and whether or not m_object
    // still exists.
    m_fallEnding = true;
}

void CPyro::ExplodeFallingObject()
{
    // Marked burning while it fell, so that nobody took it; an object being destroyed is not
    // destroyed again, so the mark goes first.
    m_object->SetBurn(false);
    m_object->ExploObject(EXPLO_BANG, 0.0f, 1.0f);
}

// Returns the first match in registry order, which need not be the nearest one, or null when
// nothing is close enough.
CObject* CPyro::FallSearchBeeExplo()
{
    // The object's position and a radius of 0 are set first because the result of GetCrashSphere
    // is not tested.
    Math::Vector center = m_object->GetPosition(0);
    float radius = 0.0f;
    m_object->GetCrashSphere(0, center, radius);

    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        ObjectType type = object->GetType();
        bool target = IsStrikeBuildingKind(type) || type == OBJECT_TITANIUM || type == OBJECT_POWERCELL ||
                      type == OBJECT_NUCLEARCELL || IsRobotKind(type) || type == OBJECT_ME;
        // Locked, half-built or already exploding objects are not hit, as by shots and lightning.
        if (!target || object->GetTruck() != nullptr || !object->GetActif())
            continue;

        Math::Vector pos = object->GetPosition(0);
        float dist = Math::Distance(pos, center);
        // The shield is tested before the other distances, so a shielded object is found as soon
        // as the bomb is within its radius. A radius of 0 means no shield.
        float shield = object->GetShieldRadius();
        if (shield > 0.0f && dist <= shield)
            return object;
        // The ship is hit from farther away than the 9 units that serve the other targets. Both
        // distances are measured to the object's position, not to its spheres.
        if (type == OBJECT_SPACESHIP && dist < 25.0f)
            return object;
        if (dist < 9.0f)
            return object;

        Math::Vector sphere;
        float sphereRadius = 0.0f;
        // Large objects may be touched far from their position, so their spheres are tried too.
        // Two spheres meet when their centres are no farther apart than the sum of the radii: 2
        // and 5 touch at 7.
        for (int j = 0; object->GetCrashSphere(j, sphere, sphereRadius); ++j)
        {
            if (Math::Distance(sphere, center) <= radius + sphereRadius)
                return object;
        }
    }
    return nullptr;
}

Error CPyro::FallIsEnded()
{
    // The flag and the null test come first, since the bomb may already have been deleted by
    // FallProgress.
    if (m_fallEnding || m_object == nullptr)
        return ERR_STOP;

    Math::Vector pos = m_object->GetPosition(0);
    if (pos.y > m_fallFloor)
        return ERR_CONTINUE;

    // Reached by objects that simply landed; a bomb has already ended above.
    if (m_sound != nullptr)
        m_sound->Play(static_cast<Sound>(1), pos, 1.0f, 1.0f, false);
    m_object->SetBurn(false);  // others may take it again
    return ERR_STOP;
}

} // namespace Gfx
