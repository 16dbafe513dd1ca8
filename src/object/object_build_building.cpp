// The building builder: the buildings robots erect and those that only missions place, with
// the parts their automations move by number.
#include "object/object.h"

#include "graphics/engine/engine.h"
#include "object/models/fixed_model.h"

bool CObject::CreateBuilding(Math::Vector pos, float angle, float height, ObjectType type, float power)
{
    const Models::FixedObjectModel* model = BuildGroundedObject(pos, angle, type, "CreateBuilding");
    if (model == nullptr)
        return false;

    if (model->cellPosition)
        m_character.cellPosition = *model->cellPosition;
    if (type == OBJECT_POWERSTATION || type == OBJECT_POWERPLANT)
        m_energy = power;  // as given: a charge above 1 is kept
    m_showLimitRadius = model->showLimit;
    // Around the position asked, which the building's own placement does not change
    FlattenGround(*model, pos);

    RaisePartZero(height + model->lift);
    CreateOtherObject(type);
    // A building erected during play is drawn with its textures at once.
    m_engine->LoadAllTextures();
    return true;
}
