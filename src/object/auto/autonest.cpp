// The automation of the alien nest.
#include "object/auto/autonest.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "math/vector.h"
#include "object/auto/autowalk.h"
#include "object/object.h"
#include "object/objectmanager.h"

namespace
{

enum Phase
{
    PHASE_WAIT = 1,
    PHASE_GROW = 2,
};

//! A check of the spot every four seconds
const float WAIT_SPEED = 0.25f;
//! The matter grows in five seconds, and the spot is checked again five seconds later
const float GROW_SPEED = 0.2f;
//! What stands closer to the spot than its sphere's radius and this keeps the matter from growing
const float FREE_MARGIN = 2.0f;

} // namespace

CAutoNest::CAutoNest(CObject* object) : CAuto(object)
{
    Init();
}

CAutoNest::~CAutoNest() = default;

void CAutoNest::DeleteObject(bool all)
{
    if (all)
        return;
    CObject* cargo = SearchCargo();
    if (cargo != nullptr)
        CObjectManager::GetInstancePointer()->DeleteObject(cargo);
}

void CAutoNest::Init()
{
    m_progress = 0.0f;
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_phase = PHASE_WAIT;
    m_speed = WAIT_SPEED;

    m_cargoPos = m_object->GetPosition(0);
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(m_cargoPos);
}

bool CAutoNest::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;

    if (m_phase == PHASE_WAIT)
    {
        if (m_progress < 1.0f)
            return true;
        m_progress = 0.0f;
        if (!SearchFree())
        {
            m_speed = WAIT_SPEED;
            return true;
        }
        CObject* cargo = new CObject();
        if (!cargo->CreateResource(m_cargoPos, 0.0f, OBJECT_ORGAMATTER, 1.0f))
        {
            // The object table is full: the next check tries again.
            cargo->DeleteObject(false);
            delete cargo;
            m_speed = WAIT_SPEED;
            return true;
        }
        cargo->SetLock(true);
        cargo->SetZoom(0, 0.0f);
        m_phase = PHASE_GROW;
        m_speed = GROW_SPEED;
        return true;
    }

    if (m_phase == PHASE_GROW)
    {
        CObject* cargo = SearchCargo();
        if (m_progress < 1.0f)
        {
            if (cargo != nullptr)
                cargo->SetZoom(0, m_progress);
            return true;
        }
        if (cargo != nullptr)
        {
            cargo->SetZoom(0, 1.0f);
            cargo->SetLock(false);  // robots can take it now
        }
        m_phase = PHASE_WAIT;
        m_progress = 0.0f;
        m_speed = GROW_SPEED;
    }
    return true;
}

bool CAutoNest::SearchFree()
{
    CObject* blocking = AutoSearch::FindObject([this](CObject* object) {
        // A carried object's position is its carrier's, not the world's.
        if (object->GetType() == OBJECT_ALIENNEST || object->GetTruck() != nullptr)
            return false;
        Math::Vector center;
        float radius = 0.0f;
        for (int i = 0; object->GetCrashSphere(i, center, radius); ++i)
        {
            if (Math::Distance(center, m_cargoPos) < radius + FREE_MARGIN)
                return true;
        }
        return false;
    });
    return blocking == nullptr;
}

CObject* CAutoNest::SearchCargo()
{
    return AutoSearch::FindObject([this](CObject* object) {
        if (object->GetType() != OBJECT_ORGAMATTER || !object->GetLock())
            return false;
        Math::Vector pos = object->GetPosition(0);
        return pos.x == m_cargoPos.x && pos.z == m_cargoPos.z;
    });
}

bool CAutoNest::Write(std::string& line)
{
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoNest::Read(const char* line)
{
    if (!ReadPhaseFrame(line, { { PHASE_WAIT, 4.0f }, { PHASE_GROW, 5.0f } }, PHASE_WAIT, m_phase, m_progress, m_speed))
        return false;
    m_lastParticle = 0.0f;
    return true;
}
