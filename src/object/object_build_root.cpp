// The mega stalk builder: large root-like growths drawn at twice their model's size; the
// largest carries a further part on top.
#include "object/object.h"

bool CObject::CreateRoot(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildStandingObject(pos, angle, height, type, "CreateRoot") != nullptr;
}
