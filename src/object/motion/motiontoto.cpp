// The motion of the helper robot.
#include "object/motion/motiontoto.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "sound/sound.h"

#include <cmath>
#include <cstdlib>

using namespace MotionCreature;

namespace
{

//! The voice of each action, one per message kind
const int VOICES[CMotionToto::ACTION_COUNT] = {9, 14, 41, 52};

//! The selected objects that make the helper fly idle loops: the astronaut, the technician and
//! the robots (the mission controller's object and the buildings do not)
bool LoopsFor(ObjectType type)
{
    const int t = type;
    if (t == OBJECT_ME || t == OBJECT_TECH || t == 210 || t == 212)
        return true;
    if (t >= 100 && t <= 103)
        return true;
    // Covers 110 to 113, 120 to 123, 130 to 133 and 140 to 143; 122 matches through family 120,
    // while 114 falls between two families.
    for (int family = 110; family <= 140; family += 10)
    {
        if (t >= family && t <= family + 3)
            return true;
    }
    return t >= 200 && t <= 203;
}

//! Three sines of falling weight, the helper's restless wobble
float Wobble(float T, float f1, float f2, float f3, float a1, float a2, float a3)
{
    // The result never exceeds the sum of the three weights. EventFrame passes pi times the clock,
    // so a factor of 2.01 means about one swing a second.
    return a1 * std::sin(f1 * T) + a2 * std::sin(f2 * T) + a3 * std::sin(f3 * T);
}

} // namespace

CMotionToto::CMotionToto(CObject* object) : CMotion(object)
{
}

CMotionToto::~CMotionToto() = default;

void CMotionToto::DeleteObject(bool)
{
    // Without this the voice would play on after the helper is gone. Setting the channel to -1
    // makes a second call stop nothing.
    if (m_voiceChannel != -1 && m_sound != nullptr)
        m_sound->Stop(m_voiceChannel);
    m_voiceChannel = -1;
}

bool CMotionToto::HasAction(int action)
{
    return action >= 0 && action < ACTION_COUNT;
}

// No physics is set up: EventFrame works out the position itself and writes it directly.
bool CMotionToto::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_TOTO), pos, angle);
    Settle(m_object, m_engine);
    return true;
}

bool CMotionToto::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

Error CMotionToto::SetAction(int action, float time)
{
    CMotion::SetAction(action, time);
    // Tells EventFrame to choose a new glide speed from the distance at that moment.
    m_actionStarted = true;
    // The range test protects the VOICES index, as -1 may come in to end an action. Action 2 plays
    // sound 41.
    if (action >= 0 && action < ACTION_COUNT && m_sound != nullptr)
    {
        // A voice still playing goes on, no longer moved with the helper.
        m_voiceChannel = m_sound->Play(static_cast<Sound>(VOICES[action]), m_object->GetPosition(0), 1.0f, 1.0f, false);
    }
    return ERR_OK;
}

void CMotionToto::StartDisplayInfo()
{
}

void CMotionToto::StopDisplayInfo()
{
    // The next frame shown puts the helper straight at its place instead of letting it glide
    // there.
    m_placeAtOnce = true;
}

void CMotionToto::SetMousePos(Math::Point pos)
{
    m_mousePos = pos;
}

void CMotionToto::SetLinkType(ObjectType type)
{
    m_linkType = type;
}

// Gives the strength of the running action: 0 without one, rising to 1 over the first 15 percent,
// falling back over the last 15. Progress 0.075 gives 0.5. It also ends the action, so it belongs
// once in a frame, before the action is read.
float CMotionToto::Envelope()
{
    if (m_actionType == -1)
        return 0.0f;
    const float p = m_progress;
    float e = 1.0f;
    if (p < 0.15f)
        e = p / 0.15f;
    else if (p >= 0.85f)
        e = (1.0f - p) / 0.15f;
    if (p >= 1.0f)
    {
        // The action ends by itself; the idle loops start again with a new choice.
        m_actionType = -1;
        m_actionTime = 0.0f;
        m_progress = 0.0f;
        m_loopTime = 0.0f;
        // With time and period both zero, the next call of IdleLoop finds the period over and
        // chooses at once.
        m_loopPeriod = 0.0f;
    }
    return e;
}

void CMotionToto::IdleLoop(float rTime, float& ahead, float& aside)
{
    m_loopTime += rTime;
    if (m_loopTime >= m_loopPeriod)
    {
        // One choice in five is a circle, with a radius of 2 to 12 and a period of 1.5 to 2.5
        // seconds. The others are rests of 2 to 4 seconds with radius 0. The period is never zero
        // after this, which the division below needs.
        if (std::rand() % 10 < 2)
        {
            m_loopRadius = 2.0f + 10.0f * Math::Rand();
            m_loopPeriod = 1.5f + Math::Rand();
        }
        else
        {
            m_loopRadius = 0.0f;
            m_loopPeriod = 2.0f + 2.0f * Math::Rand();
        }
        if (m_object->GetPosition(0).y < m_water->GetLevel())
        {
            m_loopRadius /= 1.5f;  // smaller and slower under water
            m_loopPeriod *= 2.0f;
        }
        m_loopTime = 0.0f;
    }
    // The circle begins and ends at offset zero, so loops and rests join without a jump. With
    // radius 10, a quarter of the way round takes 10 off both values, and halfway takes 20 off
    // aside alone.
    const float alpha = 2.0f * Math::PI * m_loopTime / m_loopPeriod;
    ahead -= m_loopRadius * std::sin(alpha);
    aside -= m_loopRadius * (1.0f - std::cos(alpha));
}

bool CMotionToto::EventFrame(const Event& event)
{
    const float rTime = event.rTime;

    // While the help browser is open it keeps animating, also in a paused game.
    if (m_engine->GetPause() && !m_main->GetInfoLock())
        return true;

    // Parked under its place while it is not to be seen
    if (m_main->GetMovieLock() || (!m_engine->GetTotoMode() && !m_main->GetEditLock()))
    {
        Math::Vector pos = m_object->GetPosition(0);
        // Starting from the floor each time keeps the depth at 100; subtracting from the last
        // position would sink it further every frame. The clock, the envelope and the blinking
        // stand still meanwhile.
        m_terrain->AdjustToFloor(pos, true, false);
        pos.y -= 100.0f;
        m_object->SetPosition(0, pos);
        return true;
    }

    m_clock += rTime;
    m_blinkDelay -= rTime;
    const float e = Envelope();  // may end the action: what follows sees none
    const int action = m_actionType;
    const float p = m_progress;
    const float t = m_clock;
    const float T = Math::PI * t;

    // Its place in the view: ahead, aside and up, closer while it speaks
    const float focus = m_engine->GetFocus();
    const Math::Vector eye = m_engine->GetEyePt();
    const Math::Vector lookat = m_engine->GetLookatPt();
    // At full strength the helper comes from 30 ahead, 18 aside and 10 up to 12, 7 and 2.
    float ahead = 30.0f - 18.0f * e;
    float aside = 18.0f - 11.0f * e;
    float up = 10.0f - 8.0f * e;
    if (m_actionType == -1 && LoopsFor(m_linkType))
    {
        IdleLoop(rTime, ahead, aside);
        // With aside at 8, ten inward of its usual 18, it rises by 2.
        up += 0.2f * (18.0f - aside);  // it rises as it swings inward
    }
    Math::Vector dir = lookat - eye;
    const float length = dir.Length();
    // If eye and look-at point coincide there is no direction, and dividing by the length would
    // spoil the target.
    if (length >= 1e-6f)
        dir = dir * (1.0f / length);
    // The focus scales the distance ahead and the height, but not the one aside. With the eye at
    // the origin looking along X at focus 1, the idle place is 30, 10, 18.
    const Math::Vector target = eye + dir * (ahead / focus) + Math::Vector(-dir.z, dir.y, dir.x) * aside +
                                Math::Vector(0.0f, up / focus, 0.0f);

    // Glide; a frame without time moves nothing (a speed over no time would be NaN)
    const Math::Vector from = m_object->GetPosition(0);
    Math::Vector pos = from;
    float vx = 0.0f, vz = 0.0f, speed = 0.0f, m = 0.0f;
    if (m_placeAtOnce)
    {
        pos = target;
        m_placeAtOnce = false;
    }
    else
    {
        float rate = 4.0f;
        if (m_actionType != -1)
        {
            if (m_actionStarted)
            {
                m_actionStarted = false;
                // Fixed once per action, so the approach keeps one rate: 600 away gives 40, and
                // anything up to 300 gives the minimum of 20.
                m_glideSpeed = Math::Max(Math::Distance(target, from) / 15.0f, 20.0f);
            }
            rate = m_glideSpeed;
        }
        if (rTime > 0.0f)
        {
            // The cap keeps the share of the remaining way at 1 or less, so a long frame lands on
            // the target and does not overshoot. Rate 20 covers 0.4 of the way in 0.02 seconds and
            // all of it in 0.1.
            pos = from + (target - from) * (rTime * Math::Min(rate, 1.0f / rTime));
            vx = (pos.x - from.x) / rTime;
            vz = (pos.z - from.z) / rTime;
            speed = std::sqrt(vx * vx + vz * vz);
            pos.y -= (1.0f - e) * 0.015f * speed;  // it dips when it flies fast
            m = 0.1f * speed;
        }
    }

    // It faces the camera, turned a little, and its flight while it flies fast
    const float cam = Math::NormAngle(Math::RotateAngle(eye.x - lookat.x, lookat.z - eye.z) - 0.9f);
    float heading = cam;
    if (speed != 0.0f && m_actionType == -1)
        heading = Math::NormAngle(Math::RotateAngle(vx, -vz));
    // From a speed of 10 it faces its flight fully; at 5 the two headings count half each. During
    // an action the heading is the camera's, so speed makes no difference.
    const float w = Math::Min(m, 1.0f);
    const float aim = w * heading + (1.0f - w) * cam;
    float c = Math::NormAngle(m_object->GetAngleY(0));
    float delta = 0.0f;
    // Picks the shorter way round. From 0.5 to 6 the direct way is 5.5, so c becomes 6.78 and the
    // turn -0.78. From 6 to 0.5 it turns 0.78 forward, past the full circle, and the next frame
    // normalizes the angle.
    if (c <= aim)
    {
        delta = aim - c;
        if ((c + 2.0f * Math::PI) - aim < delta)
        {
            c += 2.0f * Math::PI;
            delta = aim - c;
        }
    }
    else
    {
        delta = aim + 2.0f * Math::PI - c;
        if (c - aim <= delta)
            delta = aim - c;
    }
    const float angle = Approach(c, c + delta, 4.0f * rTime);  // a long frame lands on the aim

    // It leans into the turn and spreads its antennas
    float r = rTime > 0.0f ? Math::Clamp((c - angle) / rTime * 0.3f * (1.0f - e), -0.7f, 0.7f) : 0.0f;
    float roll = 1.5f * r;
    float spread = 0.8f * std::fabs(r) + Math::PI / 6.0f;

    // Speed tilts it and sweeps the antennas back, at most by 0.5 and 1. The envelope fades this
    // out, so the gestures below start from a calm pose.
    const float m2 = Math::Min(m * (1.0f - e), 1.0f);
    float pitch = -0.5f * m2;
    float sweep = -m2;

    const float bob = (0.5f * std::sin(2.0f * t) + 0.2f * std::sin(2.11f * t)) * (1.0f - e);
    pitch += Wobble(T, 2.01f, 2.51f, 19.01f, Math::PI / 75.0f, Math::PI / 100.0f, Math::PI / 200.0f);
    roll += Wobble(T, 2.03f, 2.52f, 19.53f, Math::PI / 75.0f, Math::PI / 100.0f, Math::PI / 200.0f);
    float yaw = (1.0f - e) * Wobble(T, 1.07f, 1.19f, 1.57f, Math::PI / 10.0f, Math::PI / 17.0f, Math::PI / 31.0f);

    // Every gesture is scaled by e and so grows and dies with the envelope. The waves run on
    // progress and not on the clock: action 0 makes 5.5 swings however long it lasts.
    switch (action)
    {
    case 0:
        yaw += e * std::sin(11.0f * Math::PI * p);
        pitch -= 0.5f * e;
        spread -= 0.4f * e;
        sweep += e;
        break;
    case 1:
    {
        const float s = 0.5f * e * std::sin(17.0f * Math::PI * p);
        roll += s;
        spread += s;
        sweep += 0.5f * e * std::cos(17.0f * Math::PI * p);
        break;
    }
    case 2:
        spread -= 0.2f * e;
        sweep -= 0.9f * e * std::cos(19.0f * Math::PI * p);
        pitch += 0.7f * e * std::sin(19.0f * Math::PI * p);
        break;
    case 3:
        roll += 0.3f * e * std::sin(15.0f * Math::PI * p);
        spread -= 0.4f * e;
        sweep -= 0.8f * e * std::cos(19.0f * Math::PI * p);
        pitch += 0.3f * e * std::cos(15.0f * Math::PI * p);
        break;
    default: break;
    }

    // The bobbing helper stays at least 2 above the ground
    const float ground = m_terrain->GetFloorLevel(pos, false, false);
    // The bob is added later as a vibration, so it is counted in for the test and taken out again.
    // With ground 10, height 12 and bob -0.5 the stored height becomes 12.5, and the helper
    // appears at 12.
    pos.y = Math::Max(pos.y + bob, ground + 2.0f) - bob;

    m_object->SetPosition(0, pos);
    m_object->SetAngleY(0, angle);
    SetLinVibration(Math::Vector(0.0f, bob, 0.0f));
    SetCirVibration(Math::Vector(roll, yaw, pitch));

    // The antennas, all three segments of each alike
    const Math::Vector right(Wobble(T, 2.07f, 2.59f, 2.67f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f) + 0.4f * spread,
                             Wobble(T, 2.22f, 2.36f, 3.01f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f),
                             Wobble(T, 2.11f, 2.83f, 3.09f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f) + 0.4f * sweep);
    const Math::Vector left(Wobble(T, 2.33f, 2.19f, 2.07f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f) - 0.4f * spread,
                            Wobble(T, 2.44f, 2.77f, 3.22f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f),
                            Wobble(T, 2.05f, 2.38f, 2.79f, Math::PI / 50.0f, Math::PI / 70.0f, Math::PI / 90.0f) + 0.4f * sweep);
    // The spread enters with opposite signs left and right, the sweep with the same sign, so the
    // antennas part sideways but swing back together. At rest the spread of 30 degrees gives each
    // segment 12.
    for (int part = 4; part <= 6; ++part)
        m_object->SetAngle(part, right);
    for (int part = 7; part <= 9; ++part)
        m_object->SetAngle(part, left);

    // The mouth speaks
    float mouthX = 0.0f, mouthZ = 0.0f, mouthScaleY = 1.0f, mouthScaleZ = 1.0f;
    switch (action)
    {
    case 0:
        mouthZ = 0.2f + 0.2f * std::sin(10.0f * t);
        mouthScaleY = 2.0f + std::sin(10.0f * t);
        break;
    case 1: mouthX = 15.0f * Math::DEG_TO_RAD; break;
    case 2: mouthScaleZ = 0.7f + 0.3f * std::sin(10.0f * t); break;
    case 3: mouthScaleZ = 0.8f + 0.2f * std::sin(7.0f * t); break;
    default: break;
    }
    // Written every frame from neutral starting values, so the mouth closes by itself once the
    // action is over.
    m_object->SetAngleX(1, mouthX);
    m_object->SetAngleZ(1, mouthZ);
    m_object->SetZoomY(1, mouthScaleY);
    m_object->SetZoomZ(1, mouthScaleZ);

    // The eyes blink and look
    if (m_blinkProgress < 0.0f && m_blinkDelay <= 0.0f)
        m_blinkProgress = 0.0f;
    // A negative progress means no blink. A blink lasts about 0.31 seconds and narrows the eyes to
    // a tenth at its middle; the last step writes 1, so they end fully open. The next follows
    // after 0.1 to 4.1 seconds.
    if (m_blinkProgress >= 0.0f)
    {
        m_blinkProgress += 3.2f * rTime;
        float open = 1.0f;
        if (m_blinkProgress >= 1.0f)
        {
            m_blinkProgress = -1.0f;
            m_blinkDelay = 0.1f + 4.0f * Math::Rand();
        }
        else
        {
            const float q = m_blinkProgress < 0.5f ? 2.0f * m_blinkProgress : 2.0f - 2.0f * m_blinkProgress;
            open = 1.0f - 0.9f * q;
        }
        m_object->SetZoomY(2, open);
        m_object->SetZoomY(3, open);
    }
    const float look[ACTION_COUNT] = {-30.0f, -15.0f, 40.0f, 20.0f};
    // The range test comes first because action is -1 when the helper is silent, which would index
    // before the table.
    const float eyeX = action >= 0 && action < ACTION_COUNT ? look[action] * Math::DEG_TO_RAD : 0.0f;
    m_object->SetAngleX(2, eyeX);
    m_object->SetAngleX(3, -eyeX);

    EmitParticles(*m_object->GetWorldMatrix(0), bob, m);

    if (m_voiceChannel != -1 && m_sound != nullptr && !m_sound->Position(m_voiceChannel, pos))
        m_voiceChannel = -1;  // the voice has ended
    return true;
}

void CMotionToto::EmitParticles(const Math::Matrix& world, float bob, float m)
{
    const float t = m_clock;
    // Limits the particles by time and not by frames, so a higher frame rate does not produce more
    // of them.
    if (t - m_lastParticleTime < m_engine->ParticleAdapt(0.05f))
        return;
    m_lastParticleTime = t;

    if (m_object->GetPosition(0).y >= m_water->GetLevel())
    {
        const Math::Vector start(0.0f, -0.5f, (Math::Rand() - 0.5f) * 0.5f);
        // The jet points down in the helper's own axes, and lengthens as it bobs up. Transforming
        // both ends and subtracting gives a direction that turns with the helper.
        const Math::Vector end = start + Math::Vector(2.0f * (Math::Rand() - 0.5f), -(1.5f + 1.5f * Math::Rand() + bob),
                                                      2.0f * (Math::Rand() - 0.5f));
        const Math::Vector pos = Math::Transform(world, start);
        // Faster flight makes larger particles: speed 20 gives m = 2 and three times the size, and
        // the factor stops at 6 from speed 50.
        const float size = (0.4f + 0.4f * Math::Rand()) * Math::Min(m + 1.0f, 6.0f);
        m_particle->CreateParticle(pos, Math::Transform(world, end) - pos, Math::Point(size, size), Gfx::PARTI_52,
                                   1.0f + Math::Rand(), 0.0f, 1.0f, Gfx::PARTICLE_SHEET_WORLD);
    }
    else
    {
        const float cycle = std::fmod(t, 3.5f);
        // Bubbles come in bursts: in each 3.5 seconds a short one from 1.2 to 1.4 and a long one
        // from 2.2 to the end.
        if (cycle >= 2.2f || (cycle >= 1.2f && cycle <= 1.4f))
        {
            const Math::Vector start(1.0f, 0.2f, (Math::Rand() - 0.5f) * 0.5f);
            const Math::Vector end(1.0f + 2.0f * Math::Rand(), 5.2f + 5.0f * Math::Rand(), start.z + 2.0f * (Math::Rand() - 0.5f));
            const Math::Vector pos = Math::Transform(world, start);
            m_particle->CreateParticle(pos, Math::Transform(world, end) - pos, Math::Point(0.12f, 0.12f), Gfx::PARTI_48, 3.0f,
                                       0.0f, 0.0f, Gfx::PARTICLE_SHEET_WORLD);
        }
    }

    // Sparkles above its head and on the screen while it speaks
    if (m_actionType != -1 && m_progress <= 0.85f)
    {
        const Gfx::ParticleType type = m_actionType == 0 ? Gfx::PARTI_53 : Gfx::PARTI_54;
        const Math::Vector above(Math::Rand() - 0.5f, 3.5f + (Math::Rand() - 0.5f), Math::Rand() - 0.5f);
        float size = 0.3f + 0.3f * Math::Rand();
        m_particle->CreateParticle(Math::Transform(world, above), Math::Vector(), Math::Point(size, size), type,
                                   0.5f + 0.5f * Math::Rand(), 0.0f, 1.0f, Gfx::PARTICLE_SHEET_WORLD);
        // Scattered over a band from 0.1 to 0.9 across and 0.82 to 0.90 in height.
        const Math::Vector screen(0.5f + 0.8f * (Math::Rand() - 0.5f), 0.86f + 0.08f * (Math::Rand() - 0.5f), 0.0f);
        size = 0.04f + 0.04f * Math::Rand();
        m_particle->CreateParticle(screen, Math::Vector(), Math::Point(size, size / 0.75f), type, 0.5f + 0.5f * Math::Rand(),
                                   0.0f, 1.0f, Gfx::PARTICLE_SHEET_INTERFACE);
    }
}
