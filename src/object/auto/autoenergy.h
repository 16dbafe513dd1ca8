// The automation of the power plant that makes power cells.
#pragma once

#include "object/auto/auto.h"

//! The phases of the power plant's cycle; their numbers are saved
enum AutoEnergyPhase
{
    AENP_WAIT = 2,    //!< looks at its slot every 2 s
    AENP_BLITZ = 3,   //!< a short shower of sparks while it waits
    AENP_CREATE = 4,  //!< a cell is made from titanium, or scrap melts
    AENP_SMOKE = 5,   //!< cools down
};

/**
 * The plant charges from an energy deposit under it (its own energy level, full in 100 s); a
 * bar of titanium in its slot becomes a full power cell in 12 s for 0.4 of that energy, and
 * scrap melts into 0.25 of energy. The new cell stays in the slot until a robot takes it.
 */
class CAutoEnergy : public CAuto
{
public:
    explicit CAutoEnergy(CObject* object);
    ~CAutoEnergy() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    Error GetError() override;
    bool CreateInterface(bool select) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }

private:
    //! The raw material in the slot (titanium or scrap 1 to 3), or null
    CObject* SearchMetal();
    //! A robot, the astronaut or an alien stands within reach
    bool SearchVehicle();
    //! The cell being made: locked, above the slot; the message of a full object table otherwise
    void CreatePower();
    //! The locked cell standing where the plant is, or null
    CObject* SearchPower();
    using CAuto::UpdateInterface;
    //! The base's gauges, and the energy gauge at most ten times a second
    void UpdateInterface(float rTime);
    //! The plant stands on an energy deposit
    bool OnDeposit();

    //! The phase's frame on the plant's energy \a energy, changed in place
    void FrameWait(float& energy);
    void FrameCreate(float rTime, float& energy);
    //! A falling spark, \a spread wide
    void FallingSpark(float spread);

    Cycle m_cycle{ AENP_WAIT, 0.0f, 1.0f };  // phase, progress and speed
    float m_timeVirus = 0.0f;        // seconds to the next spark while infected
    float m_lastGaugeTime = 0.0f;    // time of the last energy gauge refresh
    float m_lastParticle = 0.0f;     // time of the last particles
    int m_partiSphere = -1;          // the glow over a cell being made; -1 none
};
