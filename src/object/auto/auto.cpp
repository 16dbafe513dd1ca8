// The automation base class.
#include "object/auto/auto.h"

#include "app/app.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "level/sceneline.h"
#include "object/object.h"
#include "level/robotmain.h"

CAuto::CAuto(CObject* object)
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_particle(m_engine->GetParticle()),
      m_terrain(CRobotMain::GetInstancePointer()->GetTerrain()),
      m_water(m_engine->GetWater()),
      m_main(CRobotMain::GetInstancePointer()),
      m_object(object),
      m_sound(CApplication::GetInstancePointer()->GetSound()),
      m_type(object->GetType())
{
}

CAuto::~CAuto() = default;

void CAuto::DeleteObject(bool)
{
}

void CAuto::Init()
{
    m_busy = false;
}

void CAuto::Start(int)
{
}

bool CAuto::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME && !m_engine->GetPause())
        m_time += event.rTime;
    return true;
}

Error CAuto::IsEnded()
{
    return ERR_CONTINUE;
}

bool CAuto::Abort()
{
    return false;
}

Error CAuto::StartAction(int)
{
    return ERR_GENERIC;
}

bool CAuto::SetType(ObjectType)
{
    return false;
}

bool CAuto::SetValue(int, float)
{
    return false;
}

bool CAuto::SetString(char*)
{
    return false;
}

bool CAuto::CreateInterface(bool)
{
    return true;
}

Error CAuto::GetError()
{
    return ERR_OK;
}

bool CAuto::GetBusy()
{
    return m_busy;
}

void CAuto::SetBusy(bool busy)
{
    m_busy = busy;
}

void CAuto::InitProgressTotal(float total)
{
    m_progressTime = 0.0f;
    m_progressTotal = total;
}

void CAuto::EventProgress(float rTime)
{
    m_progressTime += rTime / m_progressTotal;
}

bool CAuto::GetMotor()
{
    return m_motor;
}

void CAuto::SetMotor(bool motor)
{
    m_motor = motor;
}

bool CAuto::Write(std::string& line)
{
    line += StrUtils::Format(" aType=%d", static_cast<int>(m_type));
    line += StrUtils::Format(" aBusy=%d", m_busy ? 1 : 0);
    line += StrUtils::Format(" aTime=%.2f", m_time);
    line += StrUtils::Format(" aProgressTime=%.2f", m_progressTime);
    line += StrUtils::Format(" aProgressTotal=%.2f", m_progressTotal);
    return false;
}

bool CAuto::Read(const char* line)
{
    m_type = static_cast<ObjectType>(OpInt(line, "aType", 0));
    m_busy = OpInt(line, "aBusy", 0) != 0;
    m_time = OpFloat(line, "aTime", 0.0f);
    m_progressTime = OpFloat(line, "aProgressTime", 0.0f);
    m_progressTotal = OpFloat(line, "aProgressTotal", 0.0f);
    return false;
}
