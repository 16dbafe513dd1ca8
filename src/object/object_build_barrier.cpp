// The barrier builder: low fences that block robots and tilt with the ground under them.
#include "object/object.h"

bool CObject::CreateBarrier(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildStandingObject(pos, angle, height, type, "CreateBarrier") != nullptr;
}
