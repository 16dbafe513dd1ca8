// The motion of the alien wasp.
#include "object/motion/motionbee.h"

CMotionBee::CMotionBee(CObject* object) : CMotion(object)
{
}

CMotionBee::~CMotionBee() = default;

bool CMotionBee::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
