// The anchors of the plants, mushrooms, quartz crystals and mega stalks: one-part objects (the largest stalk has two) with their spheres and shadows.
#pragma once

#include "object/models/fixed_model.h"

namespace Models
{

//! Where a crystal's two glints appear when it is made, and their mass
struct QuartzGlint
{
    ObjectType type = OBJECT_NULL;  //!< the crystal
    float height = 0.0f;            //!< above part 0's final position
    float mass = 0.0f;              //!< the particles' mass argument
};

//! The twenty greenery types (70 to 89), the six trees (90 to 95), the quartz crystals (700 to
//! 703), the mega stalks (710 to 715) and the two mushrooms (731, 732), in type order
const std::vector<FixedObjectModel>& NatureModels();
//! The glints of the four crystals, 700 to 703
const std::vector<QuartzGlint>& QuartzGlints();

} // namespace Models
