// The motion of the alien queen.
#include "object/motion/motionmother.h"

CMotionMother::CMotionMother(CObject* object) : CMotion(object)
{
}

CMotionMother::~CMotionMother() = default;

bool CMotionMother::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
