// The motion of the astronaut and the technician.
#include "object/motion/motionhuman.h"

CMotionHuman::CMotionHuman(CObject* object) : CMotion(object)
{
}

CMotionHuman::~CMotionHuman() = default;

bool CMotionHuman::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
