// The decoration builder: scenery objects placed with the scene's scale and height, whose
// shadow fades with the height, a few with a light and glow, a flattened ground, a variant
// chosen by the option or an automation that animates them.
#include "object/object.h"

#include "common/logger.h"
#include "graphics/engine/particle.h"
#include "math/matrix.h"
#include "object/models/fixed_model.h"
#include "object/models/scenery_models.h"
#include "level/robotmain.h"

#include <algorithm>
#include <cmath>

namespace
{

//! Above this height a decoration's shadow has faded out
const float SHADOW_FADE_HEIGHT = 10.0f;

const Models::DecorationGlow* FindGlow(ObjectType type)
{
    for (const Models::DecorationGlow& glow : Models::DecorationGlows())
        if (glow.type == type)
            return &glow;
    return nullptr;
}

} // namespace

void CObject::CreateDecorationGlow(ObjectType type)
{
    const Models::DecorationGlow* glow = FindGlow(type);
    if (glow == nullptr)
        return;
    // Points of part 0's own frame: they turn and scale with the decoration.
    const Math::Matrix& world = *GetWorldMatrix(0);
    m_particle->CreateParticle(Math::Transform(world, glow->glow), Math::Vector(), Math::Point(glow->size, glow->size),
                               Gfx::PARTI_12, 1.0f, 0.0f, 0.0f, 0);
    // Without dynamic lights there is no light, and the decoration does without.
    m_main->CreateSpot(Math::Transform(world, glow->light), glow->colour);
}

bool CObject::CreateTeen(Math::Vector pos, float angle, float zoom, float height, ObjectType type)
{
    const Models::FixedObjectModel* model = StartFixedObject(type, "CreateTeen");
    if (model == nullptr)
        return false;
    // A scale of 0 or less would give spheres and a shadow of no or negative size.
    if (!(zoom > 0.0f) || !std::isfinite(zoom))
    {
        GetLogger()->Error("CreateTeen: the scale %g of a decoration of type %d is not positive\n", zoom,
                           static_cast<int>(type));
        return false;
    }

    const float fade = std::clamp(1.0f - height / SHADOW_FADE_HEIGHT, 0.0f, 1.0f);
    CreatePartZero(*model, pos, angle);
    SetZoom(0, zoom);

    // The flattened ground, the glow and the light are laid out from part 0 on the ground.
    const bool glows = FindGlow(type) != nullptr;
    if (model->zone || glows)
        SetFloorHeight(0.0f);
    CreateChildParts(*model);
    FlattenGround(*model, pos);
    if (glows)
        CreateDecorationGlow(type);

    for (const Models::DecorationOptionSpheres& variant : Models::DecorationOptions())
    {
        if (variant.type != type || variant.option != GetOption())
            continue;
        for (const Models::CrashSphere& sphere : variant.spheres)
            CreateCrashSphere(sphere.centre, sphere.radius, sphere.sound, sphere.hardness);
    }
    CreateFixedSpheres(*model);
    CreateFixedShadow(*model, type == Models::CONSTANT_SHADOW_DECORATION ? 1.0f : fade);

    ReplacePartZero();
    if (model->floorTilt)
    {
        SetFloorHeight(0.0f);
        FloorAdjust();
    }
    CreateOtherObject(type);
    RaisePartZero(height);
    return true;
}
