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
    return CreateBody(pos, angle, type);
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
