// The motion of the helper robot that floats beside the astronaut.
#include "object/motion/motiontoto.h"

CMotionToto::CMotionToto(CObject* object) : CMotion(object)
{
}

CMotionToto::~CMotionToto() = default;

bool CMotionToto::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    return CreateBody(pos, angle, type);
}
