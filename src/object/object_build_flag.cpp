// The flag builder: a pole on the ground with a cloth of four segments, each hanging from the
// one before, which the flag's automation waves.
#include "object/object.h"

#include "graphics/engine/engine.h"
#include "object/models/fixed_model.h"

bool CObject::CreateFlag(Math::Vector pos, float angle, ObjectType type)
{
    const Models::FixedObjectModel* model = StartFixedObject(type, "CreateFlag");
    if (model == nullptr)
        return false;

    CreatePartZero(*model, pos, angle);
    CreateChildParts(*model);
    // Robots pass through a flag: it has a jostle sphere alone, and sways.
    CreateFixedSpheres(*model);
    CreateFixedShadow(*model);

    SetFloorHeight(0.0f);
    CreateOtherObject(type);
    // A flag planted during play is drawn with its textures at once.
    m_engine->LoadAllTextures();
    FloorAdjust();
    ReplacePartZero();
    return true;
}
