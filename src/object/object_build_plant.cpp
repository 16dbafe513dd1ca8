// The plant builder: the greenery, which mostly sways when brushed, and the trees, which are
// solid obstacles.
#include "object/object.h"

bool CObject::CreatePlant(Math::Vector pos, float angle, float height, ObjectType type)
{
    // The low bushes sit a little into the ground (their record's lift).
    return BuildStandingObject(pos, angle, height, type, "CreatePlant") != nullptr;
}
