// The anchors of the astronaut and the technician (with the player's face and glasses), the helper robot, the worm and the four insects: parts by number, spheres, shadows, ground contacts and cargo places.
#pragma once

#include "object/models/moving_model.h"

#include "object/object_type.h"

#include <vector>

namespace Models
{

/**
 * What a creature's motion builds, as numbers: part 0 (an engine object of type
 * `ENGINE_OBJECT_ROOT`, with or without a model; the others `ENGINE_OBJECT_CHILD`) and the other
 * parts in the order they are made, the spheres, the shadow and the values of its Character
 * record. The motions animate the parts by these numbers; the data-set generator builds the
 * models around the same anchors, so that a part turned about its origin bends at its joint.
 */
struct CreatureModel
{
    ObjectType type = OBJECT_NULL;              //!< the object type the record describes
    std::vector<ModelPart> parts;               //!< part 0 first, then in creation order
    std::optional<CrashSphere> crashSphere;     //!< the one collision sphere, if any
    std::optional<Sphere> globalSphere;         //!< the bounding sphere, if any
    ShadowCircle shadow;                        //!< intensity 0 when there is none
    std::optional<CharacterValues> character;   //!< none for the helper robot, which has no physics
    std::optional<CarryPoint> cargo;            //!< where a carried object hangs
};

//! The helper robot (301), the queen (500), the ant (502), the spider (503), the wasp (504) and
//! the worm (505), in type order; the astronaut and the technician come from HumanModel
const std::vector<CreatureModel>& CreatureModels();
//! The record of the type, or nullptr when it is not among them
const CreatureModel* FindCreatureModel(ObjectType type);

// The astronaut (300) and the technician (302) ------------------------------------------------

//! The faces the player chooses from (0 to 3) and the highest glasses number (0 is none)
const int HUMAN_FACE_COUNT = 4;
const int HUMAN_GLASSES_MAX = 9;
//! The options with a body model: 0 the suit with its helmet, 1 the suit without, 2 the suit
//! without helmet and tool
const int HUMAN_OPTION_COUNT = 3;

//! The tool, part 14, where the building task puts it while the figure builds: in the right hand
//! (part 4), upright; and back where it hangs at the right hip, as the figure is made
ModelPart HumanToolInHand();
ModelPart HumanToolAtHip();

//! The figure of the type (300 or 302) created with the option, the player's face number and
//! his glasses number (0 for none; only the astronaut wears glasses). An option without a body
//! model gives parts 0 and 1 no model but every limb.
CreatureModel HumanModel(ObjectType type, int option, int face, int glasses);
//! The head alone that the appearance screen shows: the head as part 0, the glasses as part 1
CreatureModel HumanHeadOnlyModel(ObjectType type, int face, int glasses);

} // namespace Models
