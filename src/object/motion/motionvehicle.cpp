// The motion of robots and vehicles.
#include "object/motion/motionvehicle.h"

#include "graphics/engine/engine.h"
#include "object/object.h"

CMotionVehicle::CMotionVehicle(CObject* object) : CMotion(object)
{
}

CMotionVehicle::~CMotionVehicle() = default;

bool CMotionVehicle::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);

    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_ROOT);
    m_object->SetObjectRank(0, rank);
    m_object->SetPosition(0, pos);
    m_object->SetAngleY(0, angle);
    return true;
}

bool CMotionVehicle::GetTraceDown()
{
    return m_traceDown;
}

void CMotionVehicle::SetTraceDown(bool down)
{
    m_traceDown = down;
}

int CMotionVehicle::GetTraceColor()
{
    return m_traceColor;
}

void CMotionVehicle::SetTraceColor(int color)
{
    m_traceColor = color;
}

void CMotionVehicle::SetTraceWidth(float width)
{
    m_traceWidth = width;
}

float CMotionVehicle::GetTraceWidth()
{
    return m_traceWidth;
}
