// The builders of the giant mushrooms, which sway when touched, and of the quartz crystals,
// which glint once when they appear.
#include "object/object.h"

#include "graphics/engine/particle.h"
#include "math/func.h"
#include "object/models/nature_models.h"

namespace
{

//! Glints a crystal shows when it appears, one after the other
const int QUARTZ_GLINTS = 2;
//! A glint's first show lasts this long, and up to as long again
const float GLINT_DURATION = 0.7f;

} // namespace

bool CObject::CreateMushroom(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildStandingObject(pos, angle, height, type, "CreateMushroom") != nullptr;
}

bool CObject::CreateQuartz(Math::Vector pos, float angle, float height, ObjectType type)
{
    if (BuildStandingObject(pos, angle, height, type, "CreateQuartz") == nullptr)
        return false;
    StartQuartzGlints(type);
    return true;
}

void CObject::StartQuartzGlints(ObjectType type)
{
    for (const Models::QuartzGlint& glint : Models::QuartzGlints())
    {
        if (glint.type != type)
            continue;
        Math::Vector point = GetPosition(0);
        point.y += glint.height;
        for (int i = 0; i < QUARTZ_GLINTS; ++i)
        {
            // The glitter never moves by its speed: it is the centre it shows again about, at
            // random places as far apart as its mass, once its first life is over.
            m_particle->CreateParticle(point, point, Math::Point(2.0f, 2.0f), Gfx::PARTI_55,
                                       GLINT_DURATION + GLINT_DURATION * Math::Rand(), glint.mass, 0.0f, 0);
        }
    }
}
