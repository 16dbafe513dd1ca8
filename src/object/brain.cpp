// The brain of a programmable object.
#include "object/brain.h"

#include "common/instancemanager.h"
#include "common/stringutils.h"
#include "object/object.h"
#include "script/cmdtoken.h"

namespace
{
//! Brains the registry lists at most
const int MAX_BRAINS = 100;
} // namespace

CBrain::CBrain(CObject* object) : m_object(object)
{
    CInstanceManager::GetInstancePointer()->AddInstance(CLASS_BRAIN, this, MAX_BRAINS);
}

CBrain::~CBrain()
{
    CInstanceManager::GetInstancePointer()->DeleteInstance(CLASS_BRAIN, this);
}

void CBrain::SetPhysics(CPhysics* physics)
{
    m_physics = physics;
}

void CBrain::SetMotion(CMotion* motion)
{
    m_motion = motion;
}

bool CBrain::DeleteObject(bool)
{
    // The alarm sound and the program editor, which this releases, come with the panel.
    return true;
}

bool CBrain::EventProcess(const Event&)
{
    return true;
}

void CBrain::CreateInterface(bool)
{
}

void CBrain::SetActivity(bool activity)
{
    m_activity = activity;
}

bool CBrain::GetActivity()
{
    return m_activity;
}

bool CBrain::IsProgram()
{
    return m_program != -1;
}

int CBrain::GetProgram()
{
    return m_program;
}

void CBrain::RunProgram(int)
{
    // Every slot is empty: nothing starts.
}

void CBrain::StopProgram()
{
    m_program = -1;
}

bool CBrain::ReadProgram(int, const char*)
{
    return false;  // no slot can hold a program yet
}

bool CBrain::WriteProgram(int, const char*)
{
    return false;
}

bool CBrain::IntroduceVirus()
{
    return false;  // no program to infect
}

void CBrain::SetActiveVirus(bool active)
{
    m_activeVirus = active;
    if (!active)
        m_object->SetVirusMode(false);
}

bool CBrain::GetActiveVirus()
{
    return m_activeVirus;
}

bool CBrain::Write(std::string& line)
{
    line += StrUtils::Format(" bVirusActive=%d", m_activeVirus ? 1 : 0);
    return true;
}

bool CBrain::Read(const char* line)
{
    m_activeVirus = OpInt(line, "bVirusActive", 0) != 0;
    return true;
}
