// The automation base class: the state machine of a building, nest, egg, plant, flag or
// decoration, driven by its object's events.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "object/object_type.h"

#include <string>

class CObject;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{
class CEngine;
class CParticle;
class CTerrain;
class CWater;
} // namespace Gfx

/**
 * The base keeps what every kind shares: the owner, its type, the busy and motor flags, the
 * running time and the progress of the current order, and the common saved keys. Kinds override
 * the virtual operations they need. The standard control window comes with the interface's
 * panels; until then CreateInterface builds nothing.
 */
class CAuto
{
public:
    explicit CAuto(CObject* object);
    virtual ~CAuto();

    CAuto(const CAuto&) = delete;
    CAuto& operator=(const CAuto&) = delete;

    virtual void DeleteObject(bool all = false);
    virtual void Init();
    virtual void Start(int param);
    virtual bool EventProcess(const Event& event);
    //! ERR_CONTINUE while the automation goes on; anything else ends it
    virtual Error IsEnded();
    virtual bool Abort();
    virtual Error StartAction(int param);
    virtual bool SetType(ObjectType type);
    virtual bool SetValue(int rank, float value);
    virtual bool SetString(char* string);
    virtual bool CreateInterface(bool select);
    virtual Error GetError();
    virtual bool GetBusy();
    virtual void SetBusy(bool busy);
    virtual void InitProgressTotal(float total);
    virtual void EventProgress(float rTime);
    virtual bool GetMotor();
    virtual void SetMotor(bool motor);
    virtual bool Write(std::string& line);
    virtual bool Read(const char* line);

protected:
    Gfx::CEngine* m_engine;
    Gfx::CParticle* m_particle;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    CRobotMain* m_main;
    CObject* m_object;                // the owner (not owned)
    CSoundInterface* m_sound;

    ObjectType m_type;                // the owner's type when made; saved as aType
    bool m_busy = false;              // working on an order
    bool m_motor = false;             // kind-specific
    float m_time = 0.0f;              // seconds of unpaused game time
    float m_lastUpdateTime = 0.0f;    // time of the last gauge refresh
    float m_progressTime = 0.0f;      // 0 to 1 of the current order
    float m_progressTotal = 1.0f;     // seconds of the current order
};
