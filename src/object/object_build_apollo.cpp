// The builders of the remains of a moon landing (module, flag, relic module and antenna) and of
// the house.
#include "object/object.h"

#include "object/models/fixed_model.h"

bool CObject::CreateApollo(Math::Vector pos, float angle, ObjectType type)
{
    const Models::FixedObjectModel* model = BuildGroundedObject(pos, angle, type, "CreateApollo");
    if (model == nullptr)
        return false;

    // Only the relic module lies along the slope; the others stand upright.
    if (model->floorTilt)
        FloorAdjust();
    CreateOtherObject(type);
    ReplacePartZero();
    return true;
}

bool CObject::CreateHome(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildStandingObject(pos, angle, height, type, "CreateHome") != nullptr;
}
