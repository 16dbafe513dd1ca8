// The motion of the astronaut and the technician: the figure with the player's face, its poses,
// walk, swim and flight cycles, the death sequences and the footstep and breathing sounds.
#pragma once

#include "object/motion/motion.h"

#include <cstdint>

/**
 * The figure's actions (what SetAction receives): 0 building, 1 ready to build, 2 to 4 taking
 * from the ground, a low slot or a high slot, 5 holding what it took, 6 the won mission, 7 the
 * lost one, 8 to 12 the death on land (8 waits for the ground, the others follow by
 * themselves), 13 the death in water, 14 planting a flag, 15 the movie's pose, which also
 * animates while the game is paused.
 */
class CMotionHuman : public CMotion
{
public:
    //! The actions, the action poses of the table
    static constexpr int ACTION_COUNT = 16;
    //! The pose sets, each of three keys
    enum PoseSet
    {
        POSE_WALK = 0,
        POSE_CARRY = 1,   //!< its arms also serve whenever the figure carries something
        POSE_TURN = 2,    //!< turning on the spot
        POSE_STAND = 3,
        POSE_FLY = 4,     //!< in the air
        POSE_SWIM = 5,
        POSE_SET_COUNT = 6,
    };

    explicit CMotionHuman(CObject* object);
    ~CMotionHuman() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;
    //! Starts the action; the clock of its tremors starts again
    Error SetAction(int action, float time = 0.2f) override;

    //! The appearance screen shows this figure: it turns with the screen's angle
    void StartDisplayPerso();
    void StopDisplayPerso();

protected:
    bool HasAction(int action) override;

    void CreatePhysics(ObjectType type);
    bool EventFrame(const Event& event);

    //! The limbs toward their keys; the legs follow the ground's slopes (radians beside the
    //! right and left leg and behind) when no action runs
    void AnimateLimbs(float rTime, int armSet, int legSet, const double cycle[4], const float slope[3], bool carrying,
                      bool swimming);
    //! How much the bent legs lower the body
    float BodyDrop();
    //! Body offsets and tilt of the action, or the sway of the walk; \a h the body drop
    void AnimateBody(float rTime, int legSet, double rightArm, float h, bool land, bool swimming, bool firstPerson);
    void AnimateHead(float rTime, float turnSpeed, bool firstPerson);
    //! Footsteps, swimming strokes and breathing
    void PlaySounds(float rTime, int legSet, double rightArm, double rightLeg, bool carrying);
    //! Dust where the falling body hits the ground
    void DustOfFall(int count, float spread, float size, float sizeRandom);

    //! 6 sets x 3 keys and 16 actions, each 3 segments x 3 columns (arm, leg, unused) x 3 axes
    static constexpr int SET_VALUES = 81;
    static constexpr int KEY_VALUES = 27;
    static constexpr int ACTION_BASE = POSE_SET_COUNT * SET_VALUES;
    static constexpr int POSE_TABLE_SIZE = ACTION_BASE + ACTION_COUNT * KEY_VALUES;

    float m_gaitPhase = 1000.0f;        // walking cycle; one unit is one full step cycle
    float m_clock = 1000.0f;            // seconds animated
    float m_sincePoseChange = 1000.0f;  // seconds since the pose set changed; 0 while an action runs
    float m_swimPhase = 1000.0f;        // swimming cycle
    int16_t m_poseAngles[POSE_TABLE_SIZE] = {};  // degrees
    int m_lastPose = -1;                // the pose set of the last frame
    float m_lastStepPhase = 0.0f;       // cycle value of the last footstep or stroke sound
    float m_breathDelay = 0.0f;         // seconds to the next breath
    float m_actionClock = 0.0f;         // seconds since the last SetAction
    float m_walkBlend = 0.0f;           // 0 to 1: how long it has been walking
    bool m_displayPerso = false;        // shown on the appearance screen
};
