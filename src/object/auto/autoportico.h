// The automation of the gantry: the opening cut scene in which the crane rolls to the space ship,
// lowers its lift and rolls back with its arms opening.
#pragma once

#include "object/auto/auto.h"

class CAutoPortico : public CAuto
{
public:
    explicit CAutoPortico(CObject* object);
    ~CAutoPortico() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    //! Places the gantry at the start of the sequence; parameter 2 plays it from the next event
    void Start(int param) override;
    bool EventProcess(const Event& event) override;
    //! Puts a started gantry at once into its final state; an idle one is left as it is
    bool Abort() override;

    int GetPhase() const { return m_phase; }

private:
    //! The lift at its height, the six arms at their start (0) or final (1) angles
    void SetParts(float lift, float arms);
    //! The caterpillar tracks' texture scrolls to the track offset
    void UpdateTrackMapping();
    //! The astronaut gets the control and the camera back
    void HandOver();

    int m_phase = 1;               // 1 idle, 2 placed, 3 rolling, 4 pause, 5 lift lowers, 6 pause, 7 rolling back
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 0.5f;          // progress per second
    float m_cameraProgress = 0.0f; // 0 to 1 over the camera's flight
    float m_cameraSpeed = 1.0f / 14.0f;
    Math::Vector m_finalPos;       // where the sequence leaves the gantry
    Math::Vector m_startPos;       // where the sequence began
    float m_posTrack = 0.0f;       // scroll of the track textures
    int m_param = 0;               // the value given to Start
    int m_channel = -1;            // the current looping sound, -1 when none
};
