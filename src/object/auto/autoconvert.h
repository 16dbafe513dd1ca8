// The automation of the converter that makes titanium from ore.
#pragma once

#include "object/auto/auto.h"

//! The phases of the converter's cycle; their numbers are saved
enum AutoConvertPhase
{
    ACP_STOP = 1,    //!< built, not yet started
    ACP_WAIT = 2,    //!< looks for ore every 2 s
    ACP_CLOSE = 3,   //!< the covers close over the ore
    ACP_ROTATE = 4,  //!< the rotor spins: the ore becomes titanium
    ACP_OPEN = 5,    //!< the covers open on the titanium
};

/**
 * Titanium ore laid on the converter is locked, the covers close, the rotor spins and the
 * covers open on a bar of titanium: 14.5 s a piece. Nothing starts while a robot, the
 * astronaut, an alien or a loose resource stands within reach.
 */
class CAutoConvert : public CAuto
{
public:
    explicit CAutoConvert(CObject* object);
    ~CAutoConvert() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    Error GetError() override;
    bool Abort() override;
    bool CreateInterface(bool select) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }

private:
    //! The first piece of the type nobody carries within 5 of the converter; null when none
    CObject* SearchStone(ObjectType type);
    //! Something that must not be within reach stands there
    bool SearchVehicle();
    //! The titanium of a conversion, with the message the player sees
    void CreateMetal();
    //! Both covers at \a angle (0 closed)
    void SetCovers(float angle);
    //! The rotor and its covers turned by \a angle
    void SetRotor(float angle);

    Cycle m_cycle{ ACP_STOP, 0.0f, 1.0f };  // phase, progress and speed
    float m_timeVirus = 0.0f;      // seconds to the next twitch while infected
    float m_lastParticle = 0.0f;   // time of the last particles
    bool m_resetDelete = false;    // the ore could be reset: its titanium goes with a reset
    bool m_soundPlayed = false;    // the closing clack of the covers was heard
    int m_soundChannel = -1;       // the spinning hum; -1 none
};
