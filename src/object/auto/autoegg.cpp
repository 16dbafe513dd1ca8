// The automation of the alien egg.
#include "object/auto/autoegg.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "object/auto/autowalk.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "level/sceneline.h"
#include "level/scenenames.h"

#include <cmath>

namespace
{

enum Phase
{
    PHASE_NONE = 0,
    PHASE_DELAY = 1,
    PHASE_INCUBATE = 3,
    PHASE_GROW = 4,
    PHASE_BREAK = 5,
};

//! Room for a saved program name before it is cut to the program's own room
const std::size_t PROGRAM_READ_ROOM = 1024;
//! An alien farther than this, horizontally, is not in the egg
const float EGG_RADIUS = 8.0f;
//! A failed hatching is tried again after this many seconds
const float RETRY_DELAY = 2.0f;
//! The alien lies small in the egg, then grows, each for five seconds
const float GROW_SPEED = 0.2f;
//! How small the alien lies in the egg; the long worm is made smaller still
const float SMALL_ZOOM = 0.2f;
const float SMALL_WORM_ZOOM = 0.01f;

bool IsHatching(ObjectType type)
{
    return ObjectFamily::InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM);
}

} // namespace

CAutoEgg::CAutoEgg(CObject* object) : CAuto(object)
{
    Init();
}

CAutoEgg::~CAutoEgg() = default;

void CAutoEgg::DeleteObject(bool all)
{
    if (all)
        return;
    CObject* alien = SearchAlien();
    if (alien == nullptr)
        return;
    if (alien->GetZoomY(0) == 1.0f)
    {
        alien->SetLock(false);
        alien->SetActivity(true);
    }
    else
    {
        CObjectManager::GetInstancePointer()->DeleteObject(alien);
    }
}

void CAutoEgg::Init()
{
    CObject* alien = SearchAlien();
    m_progress = 0.0f;
    m_speed = GROW_SPEED;
    m_time = 0.0f;
    if (alien == nullptr)
    {
        m_phase = PHASE_NONE;
        return;
    }
    m_phase = PHASE_INCUBATE;
    m_alienType = alien->GetType();
    alien->SetZoom(0, m_alienType == OBJECT_ALIENWORM ? SMALL_WORM_ZOOM : SMALL_ZOOM);
    alien->SetLock(true);
    alien->SetActivity(false);
}

void CAutoEgg::Start(int)
{
    // A delay that is not a positive number never hatches, as one of 0.
    if (m_alienType == OBJECT_NULL || !(m_delay > 0.0f) || !std::isfinite(m_delay))
        return;
    m_phase = PHASE_DELAY;
    m_progress = 0.0f;
    m_speed = 1.0f / m_delay;
}

bool CAutoEgg::SetType(ObjectType type)
{
    if (!IsHatching(type))
    {
        m_alienType = OBJECT_NULL;
        return false;
    }
    m_alienType = type;
    return true;
}

bool CAutoEgg::SetValue(int rank, float value)
{
    if (rank != 0)
        return false;
    m_delay = value;
    return true;
}

bool CAutoEgg::SetString(char* string)
{
    std::string program = string != nullptr ? string : "";
    m_program = StrUtils::Utf8Truncate(program, PROGRAM_MAX);
    if (m_program.size() < program.size())
        GetLogger()->Warn("Alien egg: the program name \"%.99s...\" is longer than %d bytes; cut\n", m_program.c_str(),
                          static_cast<int>(PROGRAM_MAX));
    return true;
}

CObject* CAutoEgg::SearchAlien()
{
    Math::Vector pos = m_object->GetPosition(0);
    CObject* best = nullptr;
    float bestDist = 0.0f;
    AutoWalk::ForEach([&](CObject* object) {
        if (!IsHatching(object->GetType()) || object->GetTruck() != nullptr)
            return;
        float dist = Math::DistanceProjected(object->GetPosition(0), pos);
        if (dist < EGG_RADIUS && (best == nullptr || dist < bestDist))
        {
            best = object;
            bestDist = dist;
        }
    });
    return best;
}

bool CAutoEgg::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME || m_phase == PHASE_NONE)
        return true;

    if (m_phase == PHASE_DELAY)
    {
        m_progress += event.rTime * m_speed;
        if (m_progress < 1.0f)
            return true;

        CObject* alien = new CObject();
        if (!alien->CreateInsect(m_object->GetPosition(0), m_object->GetAngleY(0), m_alienType))
        {
            // The object table is full: another try two seconds later.
            alien->DeleteObject(false);
            delete alien;
            m_progress = 0.0f;
            m_speed = 1.0f / RETRY_DELAY;
            return true;
        }
        alien->SetActivity(false);
        alien->ReadProgram(0, m_program.c_str());
        alien->RunProgram(0);
        Init();
    }

    CObject* alien = SearchAlien();
    if (alien == nullptr)
        return true;
    alien->SetActivity(false);
    m_progress += event.rTime * m_speed;
    if (m_phase == PHASE_GROW && m_alienType != OBJECT_ALIENWORM)
        alien->SetZoom(0, SMALL_ZOOM + (1.0f - SMALL_ZOOM) * m_progress);
    return true;
}

Error CAutoEgg::IsEnded()
{
    if (m_phase == PHASE_DELAY)
        return ERR_CONTINUE;

    CObject* alien = SearchAlien();
    if (alien == nullptr)
        return ERR_STOP;

    if (m_phase == PHASE_INCUBATE)
    {
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_GROW;
            m_progress = 0.0f;
            m_speed = GROW_SPEED;
        }
        return ERR_CONTINUE;
    }
    if (m_phase == PHASE_GROW)
    {
        if (m_progress >= 1.0f)
        {
            Gfx::StartPyro(Gfx::PT_EGG, m_object, 1.0f);
            alien->SetZoom(0, 1.0f);
            m_phase = PHASE_BREAK;
            m_progress = 0.0f;
            m_speed = 1.0f / 3.0f;
        }
        return ERR_CONTINUE;
    }
    if (m_phase == PHASE_BREAK)
    {
        if (m_progress < 1.0f)
            return ERR_CONTINUE;
        alien->SetLock(false);
        alien->SetActivity(true);
        return ERR_STOP;
    }
    return ERR_STOP;
}

bool CAutoEgg::Write(std::string& line)
{
    if (m_phase == PHASE_NONE)
        return false;
    WritePhaseFrame(line, m_phase, m_progress, m_speed);
    const char* type = m_alienType != OBJECT_NULL ? GetTypeObject(m_alienType) : nullptr;
    if (type != nullptr)
        line += StrUtils::Format(" aParamType=%s", type);
    line += StrUtils::Format(" aParamValue1=%.9g", m_delay);
    line += " aParamString=" + QuoteSceneString(m_program);
    return true;
}

bool CAutoEgg::Read(const char* line)
{
    // The countdown's duration is the saved delay; the egg's settings change only with a line
    // that holds them, so a refused line leaves the egg as the scene set it up.
    const float saved = OpFiniteFloat(line, "aParamValue1", 0.0f);
    const float delay = saved > 0.0f ? saved : RETRY_DELAY;
    if (!ReadPhaseFrame(
            line, { { PHASE_DELAY, delay }, { PHASE_INCUBATE, 5.0f }, { PHASE_GROW, 5.0f }, { PHASE_BREAK, 3.0f } },
            PHASE_NONE, m_phase, m_progress, m_speed))
        return false;
    SetType(OpTypeObject(line, "aParamType", OBJECT_NULL));
    m_delay = saved;
    char program[PROGRAM_READ_ROOM];
    OpString(line, "aParamString", program, sizeof(program));
    SetString(program);
    // A countdown without an alien to hatch never ends.
    if (m_phase == PHASE_DELAY && m_alienType == OBJECT_NULL)
        m_phase = PHASE_NONE;
    return true;
}
