// The brain of a programmable object: its programs, control panel and manual driving.
#pragma once

#include "common/event.h"

#include <string>

class CMotion;
class CObject;
class CPhysics;

/**
 * What exists so far is what the object asks of its brain: the links, the activity flag, the
 * virus flag, program-start and stop requests and the saved keys. The ten program slots, the
 * control panel, manual driving and the pen recorder are still to come; until
 * then the brain holds no program, so no program runs, starts or can be infected.
 */
class CBrain
{
public:
    explicit CBrain(CObject* object);
    ~CBrain();

    CBrain(const CBrain&) = delete;
    CBrain& operator=(const CBrain&) = delete;

    void SetPhysics(CPhysics* physics);
    void SetMotion(CMotion* motion);
    //! Releases what the brain holds outside the object before it goes
    bool DeleteObject(bool all = false);

    bool EventProcess(const Event& event);
    //! Builds or removes the control panel of the selected object
    void CreateInterface(bool select);

    void SetActivity(bool activity);
    bool GetActivity();
    //! A program runs
    bool IsProgram();
    //! The running slot, -1 none
    int GetProgram();
    //! Starts the program of a slot; a negative or empty slot is ignored
    void RunProgram(int rank);
    void StopProgram();
    bool ReadProgram(int rank, const char* filename);
    bool WriteProgram(int rank, const char* filename);

    //! Infects one of the programs; false when none could be
    bool IntroduceVirus();
    //! Clearing the flag also ends the owner's virus mode
    void SetActiveVirus(bool active);
    bool GetActiveVirus();

    bool Write(std::string& line);
    bool Read(const char* line);

private:
    CObject* m_object;
    CPhysics* m_physics = nullptr;
    CMotion* m_motion = nullptr;
    int m_program = -1;          // running slot, -1 none
    bool m_activity = true;      // an inactive brain runs no program step
    bool m_activeVirus = false;  // a program of this brain is infected
};
