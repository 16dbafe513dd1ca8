// The pen task: the drawing robot's carousel raises its pen, turns to the pen of a colour and lowers it.
#pragma once

#include "graphics/engine/particle.h"
#include "math/vector.h"
#include "object/task/tasktimed.h"

/**
 * Only shows the pen state the caller has already set on the robot (down flag, colour): the
 * pen in use rises (1 s, when it was down), the carousel turns half a turn per second until
 * the pen of the colour stands in front, and that pen drops (0.7 s) when the pen is to be down.
 * The carousel (part 1) holds 8 pens, parts 10 to 17; pen k stands in front at the carousel
 * angle -k pi/4.
 */
class CTaskPen : public CTaskTimed
{
public:
    explicit CTaskPen(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! \a color a colour number 0 .. 17; ERR_FIRE_WRONG_BOT for a robot other than the scribbler
    Error Start(bool down, int color);

    //! The pens of the carousel
    static constexpr int PEN_COUNT = 8;
    //! The pen standing in front at a carousel angle, 0 .. 7: angles beyond the pens' own
    //! (a carousel turned past its first or last pen) count as the nearest end
    static int AngleToRank(float angle);
    //! The pen of a colour number; colours without a pen of their own use the black pen 0
    static int ColorToRank(int color);
    //! The carousel angle that brings the colour's pen in front, radians
    static float ColorToAngle(int color);

private:
    //! The height of the pen in front of the carousel (0 up, -3.2 down)
    void SetPenHeight(float y);
    //! The carousel's whirr for \a time seconds
    void SoundManip(float time, float amplitude, float frequency);
    //! One particle of kind \a type about the particle point, rising at up to \a rise
    void Puff(Gfx::ParticleType type, float size, float rise);

    // The phases: 1 raise, 2 turn, 3 lower; the progress comes from the duration, and the time
    // counts from the start of the phase
    float m_duration = 0.0f;      // s of the phase; 0 completes it at its first frame
    float m_lastParticle = 0.0f;  // m_time at the last particle
    Math::Vector m_particlePoint; // where the smoke rises, fixed at the start
    float m_raiseTime = 0.0f;     // 1 when the pen in use was down at the start, else 0
    float m_oldAngle = 0.0f;      // the carousel's angle at the start, radians
    float m_newAngle = 0.0f;      // the angle of the colour's pen
    float m_lowerTime = 0.0f;     // 0.7 when the pen is to be down, else 0
};
