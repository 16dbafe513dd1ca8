// The builder of resources and items: ores, metal, cells, scrap, ground marks, the mine, the
// firework, the visit marker, the bag, the waypoint, the keys and the alien egg.
#include "object/object.h"

#include "graphics/engine/engine.h"
#include "object/models/fixed_model.h"

#include <algorithm>

bool CObject::CreateResource(Math::Vector pos, float angle, ObjectType type, float power)
{
    const Models::FixedObjectModel* model = StartFixedObject(type, "CreateResource");
    if (model == nullptr)
        return false;

    // Stored for every type; only the cells give it back.
    SetEnergy(std::clamp(power, 0.0f, 1.0f));
    CreatePartZero(*model, pos, angle);

    // The visit marker floats where it is put, with nothing to collide with.
    if (type == OBJECT_SHOW)
        return true;

    CreateFixedSpheres(*model);
    // The bag's radii stay those of its record; only its model and shadow are scaled.
    SetZoom(0, model->parts.front().zoom);
    CreateFixedShadow(*model);
    SetFloorHeight(0.0f);
    CreateOtherObject(type);
    // An item produced during play is drawn with its textures at once.
    m_engine->LoadAllTextures();
    FloorAdjust();
    RaisePartZero(model->lift);
    return true;
}
