// The motion of the helper robot: it floats in the view beside the camera, speaks with the
// messages, blinks and leaves exhaust puffs or bubbles.
#pragma once

#include "math/matrix.h"
#include "math/point.h"
#include "object/motion/motion.h"

/**
 * The helper has neither physics nor brain: this motion places it every frame, also while the
 * game is paused with the help browser open. Its actions 0 to 3 are the four kinds of message
 * the message display shows; each comes closer, speaks and gestures, and ends by itself.
 */
class CMotionToto : public CMotion
{
public:
    //! The actions, one per message kind
    static constexpr int ACTION_COUNT = 4;

    explicit CMotionToto(CObject* object);
    ~CMotionToto() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;
    //! Starts the action and its voice; the voice follows the helper until it ends
    Error SetAction(int action, float time = 0.2f) override;

    //! The help browser opened: the helper goes on as before
    void StartDisplayInfo();
    //! The help browser closed: the next frame puts the helper on its place at once
    void StopDisplayInfo();
    //! Where the mouse is over the help browser, interface coordinates
    void SetMousePos(Math::Point pos);
    //! The type of the object the player selected: robots and the astronaut make it loop
    void SetLinkType(ObjectType type);

protected:
    bool HasAction(int action) override;

    bool EventFrame(const Event& event);
    //! The action's envelope: rises over its first 15 %, falls over its last 15 %; 0 without one
    float Envelope();
    //! Idle loops and pauses while a robot or the astronaut is selected: the helper's offsets
    //! ahead and aside of its place
    void IdleLoop(float rTime, float& ahead, float& aside);
    //! The sound-follows, the exhaust, the bubbles and the sparkles
    void EmitParticles(const Math::Matrix& world, float bob, float m);

    float m_clock = 0.0f;             // seconds animated
    float m_lastParticleTime = 0.0f;  // m_clock at the last exhaust particle
    bool m_placeAtOnce = false;       // the next frame puts it on its target without gliding
    bool m_actionStarted = false;     // an action just started: the next frame fixes the glide
    float m_glideSpeed = 20.0f;       // glide rate while an action runs
    float m_loopRadius = 0.0f;        // of the current idle loop; 0 for a pause
    float m_loopPeriod = 0.0f;        // seconds of the current loop or pause
    float m_loopTime = 0.0f;          // seconds into it
    float m_blinkDelay = 0.0f;        // seconds until the next blink
    float m_blinkProgress = -1.0f;    // 0 to 1 through a blink; -1 while the eyes are open
    int m_voiceChannel = -1;          // the voice now playing; -1 none
    ObjectType m_linkType = OBJECT_NULL;  // the type of the selected object
    Math::Point m_mousePos;           // last mouse position over the help browser
};
