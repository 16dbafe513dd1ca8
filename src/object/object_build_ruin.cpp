// The builder of robot wrecks and ruined buildings, most of which end lying askew.
#include "object/object.h"

#include "object/models/fixed_model.h"

bool CObject::CreateRuin(Math::Vector pos, float angle, float height, ObjectType type)
{
    // Sunk or raised by the record's lift with the height, then tilted on top of the slope; the
    // spheres follow part 0.
    const Models::FixedObjectModel* model = BuildStandingObject(pos, angle, height, type, "CreateRuin");
    if (model == nullptr)
        return false;
    if (model->tilt.x != 0.0f)
        SetAngleX(0, GetAngleX(0) + model->tilt.x);
    if (model->tilt.z != 0.0f)
        SetAngleZ(0, GetAngleZ(0) + model->tilt.z);
    return true;
}
