// The automation of the nuclear plant that makes nuclear cells from uranium ore.
#pragma once

#include "math/vector.h"
#include "object/auto/auto.h"

//! The phases of the nuclear plant's cycle; their numbers are saved
enum AutoNuclearPhase
{
    ANUP_WAIT = 2,     //!< looks at its slot every 2 s
    ANUP_CLOSE = 3,    //!< the lid closes
    ANUP_GENERATE = 4, //!< the ore becomes a nuclear cell
    ANUP_OPEN = 5,     //!< the lid opens on the cell
};

/**
 * Uranium ore in the slot, with nothing standing at the exit, is locked, the lid closes, and
 * 30 s later a full nuclear cell sits in the slot. It works without orders; the cell waits in
 * the slot until a robot takes it.
 */
class CAutoNuclear : public CAuto
{
public:
    explicit CAutoNuclear(CObject* object);
    ~CAutoNuclear() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    Error GetError() override;
    bool CreateInterface(bool select) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }

private:
    //! The uranium ore in the slot, or null
    CObject* SearchUranium();
    //! A robot, the astronaut or an alien stands at the exit
    bool SearchVehicle();
    //! The nuclear cell, in the slot; the message of a full object table otherwise
    void CreatePower();
    //! The lid's tilt: 0 closed, 3/4 of a half-turn open
    void SetLid(float angle);

    //! A phase's frame; true when the next phase runs in the same frame
    bool FrameWait();
    bool FrameClose();
    bool FrameGenerate();
    bool FrameOpen();

    Cycle m_cycle{ ANUP_WAIT, 0.0f, 0.5f };  // phase, progress and speed
    float m_timeVirus = 0.0f;       // seconds to the next look while infected
    float m_lastParticle = 0.0f;    // time of the last particles
    Math::Vector m_pos;             // the exit, where the cell comes out and nothing may stand
    int m_soundChannel = -1;        // the conversion's hum; -1 none
};
