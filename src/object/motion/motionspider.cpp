// The motion of the alien spider.
#include "object/motion/motionspider.h"

CMotionSpider::CMotionSpider(CObject* object) : CMotion(object)
{
}

CMotionSpider::~CMotionSpider() = default;

bool CMotionSpider::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
