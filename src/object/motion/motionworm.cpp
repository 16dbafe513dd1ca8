// The motion of the alien worm.
#include "object/motion/motionworm.h"

CMotionWorm::CMotionWorm(CObject* object) : CMotion(object)
{
}

CMotionWorm::~CMotionWorm() = default;

bool CMotionWorm::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
