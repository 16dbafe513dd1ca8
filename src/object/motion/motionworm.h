// The motion of the alien worm: nine segments that crawl, dive into the ground and come up again.
#pragma once

#include "object/motion/motion.h"

/**
 * The worm's dive cycle runs with its crawl: the segments dive one after another, stay under
 * ground, rise and stay above ground. Its two durations are the scene's parameters 0 (under
 * ground) and 1 (above), in units of the undulation phase, one a second at full speed. A scene
 * line without them gives NaN, and such a worm never digs in.
 */
class CMotionWorm : public CMotion
{
public:
    //! The durations of a worm until its scene gives its own
    static constexpr float DEFAULT_TIME = 18.0f;

    explicit CMotionWorm(CObject* object);
    ~CMotionWorm() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;
    bool SetParam(int rank, float value) override;
    float GetParam(int rank) override;
    //! The action keys, and the two durations when they are not the default
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

protected:
    void CreatePhysics();
    bool EventFrame(const Event& event);
    //! How far segment \a i (0 the head) is under ground this frame: 0 to -3
    float SegmentDepth(int i);

    float m_timeUp = DEFAULT_TIME;    // time above ground (parameter 1), phase units
    float m_timeDown = DEFAULT_TIME;  // time under ground (parameter 0), phase units
    float m_clock = 1000.0f;          // seconds animated
    float m_phase = 1000.0f;          // undulation phase; advances with the worm's speed
    float m_speed = 0.0f;             // smoothed drive, -1 to 1
    float m_turn = 0.0f;              // smoothed turn, -1 to 1
    float m_lastDust = 0.0f;          // phase at the last dust puff
};
