// The automation of the autolab, which analyses organic matter for research.
#pragma once

#include "object/auto/auto.h"

//! The phases of the autolab's sequence; their numbers are saved
enum AutoLaboPhase
{
    ALAP_WAIT = 1,       //!< waits for an order
    ALAP_OPEN1 = 2,      //!< the arms lower
    ALAP_OPEN2 = 3,      //!< the lid rises
    ALAP_OPEN3 = 4,      //!< the lid tilts shut over the matter
    ALAP_ANALYSE = 5,    //!< the rotor turns and the rays scan the matter
    ALAP_CLOSE1 = 6,     //!< the lid tilts open
    ALAP_CLOSE2 = 7,     //!< the lid sinks
    ALAP_CLOSE3 = 8,     //!< the arms rise
};

/**
 * Organic matter a robot put into the slot is analysed in 28 s, started by a button or a
 * program; at the end the matter is gone and its research (legged robots or organic-matter
 * shooters) is done.
 */
class CAutoLabo : public CAuto
{
public:
    explicit CAutoLabo(CObject* object);
    ~CAutoLabo() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    //! Starts the analysis for a research bit; ERR_GENERIC during a sequence and for bits that
    //! are not the autolab's
    Error StartAction(int research) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_cycle.phase; }

private:
    using CAuto::UpdateInterface;
    //! The base's state, then the buttons: dead unless the mission allows their research,
    //! marked once it is done, shown only while no sequence runs
    void UpdateInterface();
    //! The lid's whirr of \a time seconds
    void SoundManip(float time, float amplitude, float frequency);
    //! The three arms' tilt, degrees
    void SetArms(float degrees);
    //! The lid's height above the building
    void SetLidHeight(float height);
    //! The start of the analysis: the rays, the glow and the hum
    void StartAnalysis();
    //! One frame of the analysis
    void FrameAnalysis(float rTime);
    //! The end of the analysis: the research is done, the matter gone
    void Result();

    Cycle m_cycle{ ALAP_WAIT, 0.0f, 0.5f };  // phase, progress and speed
    float m_timeVirus = 0.0f;       // seconds to the next look while infected
    float m_lastParticle = 0.0f;    // time of the last particles
    int m_research = 0;             // the ResearchType bit of the analysis; saved
    static constexpr int RAYS = 3;
    int m_partiRank[RAYS] = { -1, -1, -1 };  // the analysis rays; -1 none
    int m_partiGlow = -1;           // the glow over the matter; -1 none
    int m_soundChannel = -1;        // the analysis hum; -1 none
};
