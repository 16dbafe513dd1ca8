// The automation of the research centre, whose programs add to the research done.
#pragma once

#include "object/auto/auto.h"

//! The phases of the research centre; their numbers are saved
enum AutoResearchPhase
{
    ARP_WAIT = 1,    //!< waits for a program to run
    ARP_SEARCH = 2,  //!< a program runs on the cell in the slot
};

/**
 * One research program at a time, started by a button or a program, drains the full power
 * cell in the slot and, at its end, adds its bit to the research done (9 s for tracked and
 * winged robots, 60 s for the nuclear plant, 30 s for everything else). Taking the cell out
 * abandons it.
 */
class CAutoResearch : public CAuto
{
public:
    explicit CAutoResearch(CObject* object);
    ~CAutoResearch() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    //! Starts the program of a research bit; ERR_GENERIC while one runs and for bits that are
    //! not the centre's (the autolab's and unknown ones)
    Error StartAction(int research) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }
    //! The research of the program under way, or of the last one asked for
    int GetResearch() const { return m_research; }

private:
    using CAuto::UpdateInterface;
    //! The base's state, then the buttons: dead unless the mission allows their research,
    //! marked once it is done, shown only while no program runs
    void UpdateInterface();
    //! The base's gauges, and the energy gauge at most ten times a second
    void UpdateInterface(float rTime);
    //! Why the cell in the slot cannot feed a program; ERR_OK when it can
    Error CellError();
    //! The roof's lights blink while a program runs (\a on), and go out otherwise
    void Lights(bool on);
    //! The program ends: its bit is done
    void Complete();

    Cycle m_cycle{ ARP_WAIT, 0.0f, 1.0f };  // phase, progress and speed
    float m_timeVirus = 0.0f;       // seconds to the next look while infected
    float m_lastGaugeTime = 0.0f;   // time of the last energy gauge refresh
    float m_lastParticle = 0.0f;    // time of the last particles
    int m_research = 0;             // the ResearchType bit of the program; saved
    static constexpr int LIGHTS = 6;
    int m_partiStop[LIGHTS] = { -1, -1, -1, -1, -1, -1 };  // the roof's lights; -1 off
    int m_channelSound = -1;        // the research hum; -1 none
};
