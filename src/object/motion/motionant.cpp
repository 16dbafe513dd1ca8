// The motion of the alien ant.
#include "object/motion/motionant.h"

CMotionAnt::CMotionAnt(CObject* object) : CMotion(object)
{
}

CMotionAnt::~CMotionAnt() = default;

bool CMotionAnt::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
