// The records of an object's model anchors: the transform a part's record stands for.
#include "object/models/model_part.h"

#include "math/geometry.h"

namespace Models
{

Gfx::Material RemappedMaterial()
{
    Gfx::Material material;
    material.diffuse = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f);
    material.specular = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
    return material;
}

Math::Matrix PartTransform(const ModelPart& part)
{
    Math::Matrix translation, rx, ry, rz, scale;
    Math::LoadTranslationMatrix(translation, part.position);
    Math::LoadRotationXMatrix(rx, part.angle.x);
    Math::LoadRotationYMatrix(ry, part.angle.y);
    Math::LoadRotationZMatrix(rz, part.angle.z);
    Math::LoadScaleMatrix(scale, part.zoom);
    return translation * ry * rz * rx * scale;
}

} // namespace Models
