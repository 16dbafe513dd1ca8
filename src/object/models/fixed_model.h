// The anchor record of a fixed object (building, item, plant, flag, ruin, relic or decoration): its parts, spheres, shadow and ground values.
#pragma once

#include "object/models/model_part.h"

#include "object/object_type.h"

#include <optional>
#include <vector>

namespace Models
{

//! A flattened terrain zone around the object's position (`CTerrain::AddBuildingLevel`)
struct FlatZone
{
    float min = 0.0f;     //!< radius inside which the ground is flat
    float max = 0.0f;     //!< radius beyond which the ground is untouched
    float height = 0.0f;  //!< raise of the flat ground
    float factor = 0.0f;  //!< how strongly the zone flattens, 0 .. 1
};

/**
 * What the builder of a fixed object gives one object type, as numbers: the parts in the order
 * the builder creates them, the spheres in the order it makes them, the shadow and the ground
 * values. The builders read these records instead of repeating the numbers, the data-set
 * generator builds the models around the same anchors, and the tests check one against the
 * other.
 */
struct FixedObjectModel
{
    ObjectType type = OBJECT_NULL;  //!< the object type the record describes
    //! Engine object type of part 0; every other part is `ENGINE_OBJECT_CHILD`
    Gfx::EngineObjectType engineType = Gfx::ENGINE_OBJECT_FIXED;
    std::vector<ModelPart> parts;           //!< part 0 first, then in creation order
    std::vector<CrashSphere> crashSpheres;  //!< in the order they are made
    std::optional<Sphere> globalSphere;     //!< the bounding sphere of the camera's collision tests
    std::optional<Sphere> jostleSphere;     //!< plants and flags sway when a moving object touches it
    ShadowCircle shadow;                    //!< intensity 0 when there is none
    std::optional<FlatZone> zone;           //!< flattened ground under the object
    std::optional<Math::Vector> cellPosition;  //!< where the object's power cell sits, relative to it
    float showLimit = 0.0f;                 //!< radius of the action-range circle; 0 for none
    float lift = 0.0f;                      //!< added to the height by which the finished object is raised
    bool floorTilt = false;                 //!< part 0 tilts to the slope of the ground under it
    //! Added to part 0's X and Z angles (radians) after the final raise: the ruins that lie askew
    Math::Vector tilt;
    //! Part 0's scale is set after the crash and global spheres, whose radii it then leaves unscaled
    bool zoomAfterSpheres = false;
};

//! The record of a type whose part 0 draws the model, with nothing else yet
inline FixedObjectModel FixedObject(ObjectType type, const std::string& model)
{
    FixedObjectModel object;
    object.type = type;
    object.parts.push_back(Part(0, model, -1));
    return object;
}

//! Crash spheres sharing one sound and hardness, from (centre, radius) pairs
std::vector<CrashSphere> CrashSpheres(int sound, float hardness,
                                      const std::vector<std::pair<Math::Vector, float>>& spheres);

//! Every fixed object of the buildings, items, plants and scenery families, in type order
const std::vector<FixedObjectModel>& FixedObjectModels();
//! The record of the type, or nullptr when no fixed-object family builds it
const FixedObjectModel* FindFixedObjectModel(ObjectType type);

} // namespace Models
