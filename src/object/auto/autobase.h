// The automation of the space ship: its arrival (landing, gliding in, or a flight through space
// and a landing), the cargo in its hold, and the take-off that wins the mission.
#pragma once

#include "common/color.h"
#include "object/auto/auto.h"

#include <string>

class CAutoBase : public CAuto
{
public:
    explicit CAutoBase(CObject* object);
    ~CAutoBase() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    //! Chooses the arrival at the next event: 0 landed at once, 1 landing, 2 gliding in, 3 landed
    //! at once without camera or music, 11 to 13 a flight through space and a landing
    void Start(int param) override;
    bool EventProcess(const Event& event) override;
    //! Ends the running sequence at once (the player skips the movie)
    bool Abort() override;
    bool CreateInterface(bool select) override;

    //! The player's take-off order: refused while something blocks the doors or the mission is
    //! not over; accepted only while the ship waits (another order answers ERR_OK and does nothing)
    Error TakeOff(bool displayError);

    //! Every object standing in the hold is marked as cargo (and its physics frozen), or freed
    void FreezeCargo(bool freeze);
    //! The cargo follows the ship's move since the last call
    void MoveCargo();
    //! ERR_OK, or why the doors cannot close: something in the door ring (340), the astronaut
    //! outside (341)
    Error CheckCloseDoor();

    int GetPhase() const { return m_phase; }
    int GetParam() const { return m_param; }
    //! The eight doors' angle about Z, radians (part 1)
    float GetDoorAngle();

    //! The hold's radius and the door ring's outer radius around the home position
    static constexpr float HOLD_RADIUS = 32.0f;
    static constexpr float DOOR_RING_RADIUS = 72.0f;

private:
    //! The phase begins with progress 0 at \a speed
    void NextPhase(int phase, float speed);
    //! The eight doors at that angle about Z
    void SetDoors(float angle);
    //! The doors and panels open, or closed
    void OpenDoors();
    void ClosePanels();
    //! The door panels at a fraction \a open (0 closed, 1 open)
    void SetPanels(float open);
    //! The scene's starting object is selected and followed by the camera
    void SelectStartObject();
    //! The camera circling the ship at angle \a a, rising with the progress; the fog clears
    void CircleCamera(float a);
    //! The camera's eye at home less \a back in x, on the ground plus 10, looking 50 above the ship
    Math::Vector GroundEye(float back);
    //! The circular vibration of the descent (\a slow true) or of the engines, scaled
    void Vibrate(float scale, bool slow);
    //! An event for the mission controller (the interface's rebuild, the won mission)
    void PostEvent(EventType type);
    void BeginTransit();
    void EndTransit();
    //! The phase's sequence begins at the first event after Start
    void BeginSequence();
    //! One frame of the phase; false when the frame must be processed again (after a transit)
    bool FramePhase(const Event& event);

    // The effects of the sequences (autobase_effects.cpp)
    //! \a count particles (times the density) on a ring of \a radius at \a height above home
    void Ring(int count, float radius, float height, float size, float duration, bool doorSectors);
    //! The timed dust, smoke and exhaust of the phase
    void PhaseParticles();
    //! The engine exhaust while the motor is on; \a before is the hull's position before this
    //! frame's move
    void MotorParticles(const Event& event, const Math::Vector& before);
    void CreateGlow();

    int m_phase = 1;                  // 1 to 17
    float m_progress = 0.0f;          // 0 to 1 in the phase
    float m_speed = 0.5f;             // progress per second
    float m_lastParticle = 0.0f;      // time of the last dust and smoke
    float m_lastMotorParticle = 0.0f; // time of the last engine exhaust
    float m_fogStart = 0.0f;          // the engine's, taken at construction
    float m_deepView = 0.0f;          // the engine's, taken at construction
    Math::Vector m_pos;               // home: where landings end and the hold is measured
    Math::Vector m_posSound;          // where the sequence sounds play
    Math::Vector m_finalPos;          // before a gliding arrival; in space during a transit
    Math::Vector m_lastPos;           // the ship at the last cargo move
    int m_param = 0;                  // the value given to Start
    int m_channel = -1;               // the looping sequence sound, -1 when none
    int m_glow[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };  // engine glow during a transit
    std::string m_bgBack;             // the transit picture
    std::string m_bgName;             // the background saved during a transit
    Gfx::Color m_bgUp, m_bgDown, m_bgCloudUp, m_bgCloudDown;
    bool m_bgFull = false;
};
