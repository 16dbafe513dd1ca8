// The automation of the bot factory that builds robots from titanium.
#pragma once

#include "math/vector.h"
#include "object/auto/auto.h"

#include <string>

//! The phases of the factory's cycle; their numbers are saved
enum AutoFactoryPhase
{
    AFP_WAIT = 1,       //!< waits for an order
    AFP_CLOSE_S = 2,    //!< the walls rise
    AFP_CLOSE_T = 3,    //!< the walls close
    AFP_BUILD = 4,      //!< the titanium becomes the robot
    AFP_OPEN_T = 5,     //!< the walls open
    AFP_OPEN_S = 6,     //!< the walls sink
};

/**
 * One robot at a time is ordered, by a button of the window or by a program: the factory takes
 * the titanium lying on its floor, closes its walls, makes the robot of it in 15 s and lets it
 * out, 25 s in all. The robot gets the mission's programs for new robots and, when a program
 * handed one over, that program's text, which it runs.
 */
class CAutoFactory : public CAuto
{
public:
    explicit CAutoFactory(CObject* object);
    ~CAutoFactory() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    //! Orders a robot of \a type; ERR_GENERIC for a type the factory does not build (0 for
    //! every event that is no order), ERR_OK also while a robot is under way
    Error StartAction(int type) override;
    bool CreateInterface(bool select) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The program text the robots made from now on receive and run; an empty one gives none
    void SetProgram(const char* text);
    //! The research a robot of \a type needs is done (g_researchDone); false for a type no
    //! factory builds. Programs' orders are checked so, as the window's buttons are.
    static bool IsResearched(ObjectType type);

    int GetPhase() const { return m_cycle.phase; }
    //! The robot type of the current or the last order
    ObjectType GetOrder() const { return m_type; }

private:
    using CAuto::UpdateInterface;
    //! The base's state, then the robot buttons: enabled while not busy, dead without their research
    void UpdateInterface();

    //! The titanium nobody carries within reach of the floor, or null
    CObject* SearchCargo();
    //! The locked robot of the order being made on the floor, or null
    CObject* SearchVehicle();
    //! A robot, the astronaut or an alien stands in the factory
    bool NearestVehicle();
    //! The robot of the order, with its programs; false when the object table is full
    bool CreateVehicle();
    //! The walls' height (0.3 lying down to 1 standing) for the progress of their rise
    void SetWallHeight(float progress);
    //! The walls' tilt, from open (1) to closed (0)
    void SetWallOpening(float open);
    //! Sparks around the floor while the walls open and sink
    void FloorSparks();

    //! A phase's frame; true when the next phase runs in the same frame
    bool FrameRise();
    bool FrameClose();
    bool FrameBuild();
    bool FrameOpen();
    bool FrameSink();

    Cycle m_cycle{ AFP_WAIT, 0.0f, 0.5f };  // phase, progress and speed
    float m_lastParticle = 0.0f;    // time of the last particles
    Math::Vector m_cargoPos;        // the factory's floor, where titanium and robot are searched
    int m_channelSound = -1;        // the production sound; -1 none
    int m_vehicleId = -1;           // the robot finished in this cycle; -1 none (kept by id: it may be gone)
    std::string m_program;          // the text robots made from now on receive; empty none
};
