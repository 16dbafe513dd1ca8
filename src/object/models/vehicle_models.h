// The anchors of the robots and vehicles (types 100 to 212 and the landing-relic jeep 901): parts by number, spheres, shadows, lights, cell and cargo places, ground contacts and the track belts' markers.
#pragma once

#include "object/models/moving_model.h"

#include "object/object_type.h"

#include <vector>

namespace Models
{

//! When a vehicle's part is made: every time, or only with a flag the object is created with
enum class PartCondition
{
    ALWAYS,       //!< whatever the flags
    TRAINER,      //!< only with the trainer flag (the practice chassis of the wheeled grabber)
    NOT_TRAINER,  //!< only without it
    TOY,          //!< only with the toy flag (the spinning toy on top)
};

//! A part of a vehicle and when it is made
struct VehiclePart
{
    ModelPart part;                                  //!< number, model, parent and rest transform
    PartCondition condition = PartCondition::ALWAYS; //!< which creations have it
};

/**
 * What the vehicle motion builds for one object type, as numbers: part 0 (an engine object of
 * type `ENGINE_OBJECT_ROOT`, the others `ENGINE_OBJECT_CHILD`) and the other parts in the order
 * they are made, the spheres, the shadow and lights, and the values of its Character record.
 * The part numbers are a contract with the animation and the tasks: wheels are 6 to 9 (6 and 8
 * on -Z, 6 and 7 at the rear), belts 6 (-Z) and 7 (+Z), reactors 6 to 8, legs 6 to 23 (6 + 3k
 * to 8 + 3k the -Z leg k from the rear, 15 + 3k to 17 + 3k its mirror image), tools 1 to 5.
 * The motion, the tasks and the data-set generator read these records, and the tests check the
 * generated models against them.
 */
struct VehicleModel
{
    ObjectType type = OBJECT_NULL;          //!< the object type the record describes
    std::vector<VehiclePart> parts;         //!< part 0 first, then in creation order
    CrashSphere crashSphere;                //!< the one collision sphere
    std::optional<Sphere> globalSphere;     //!< the bounding sphere; none for the jeep
    ShadowCircle shadow;                    //!< the round ground shadow
    std::optional<FollowingLight> shadowLight;  //!< a light above that tints the ground (winged robots)
    //! The Character record's values; none for the tracked and legged practice bots, which
    //! keep the record's defaults
    std::optional<CharacterValues> character;
    bool carriesCell = true;                //!< made with a power cell when created with power
    std::optional<CarryPoint> cargo;        //!< where the cargo of its arm or gripper hangs
};

//! Every vehicle type the vehicle motion builds, in type order (the mission controller's
//! invisible object, the astronaut, the technician and the helper robot are not among them)
const std::vector<VehicleModel>& VehicleModels();
//! The record of the type, or nullptr when the vehicle motion does not build it
const VehicleModel* FindVehicleModel(ObjectType type);
//! The parts a creation with these flags makes, in creation order
std::vector<ModelPart> VehicleParts(const VehicleModel& model, bool trainer, bool toy);

// The power cell a vehicle is created with ----------------------------------------------------

//! Its model when the power given at creation is at most 1 (a private copy: its gauge is redrawn)
extern const char* const CARRIED_CELL_MODEL;
//! Its model when the power is above 1, and its energy is the power divided by 100
extern const char* const CARRIED_NUCLEAR_CELL_MODEL;
//! The cell's collision sphere (relative to the cell), bounding sphere and shadow
extern const CrashSphere CARRIED_CELL_CRASH_SPHERE;
extern const Sphere CARRIED_CELL_GLOBAL_SPHERE;
extern const ShadowCircle CARRIED_CELL_SHADOW;
//! The carrier's light, made switched off, that the cell's exchanges flash
extern const FollowingLight CARRIED_CELL_EFFECT_LIGHT;

// Track belts ----------------------------------------------------------------------------------

//! The engine finds a belt's triangles by the material RemappedMaterial(), the marker of its side
//! and the belt texture, and scrolls their texture along the belt. The markers of the -Z belt
//! (part 6) and of the +Z belt (part 7):
extern const int TRACK_MARK_NEG_Z;
extern const int TRACK_MARK_POS_Z;
//! The belts' texture: the drawing robot's own, and every other belt's
extern const char* const DRAWER_TRACK_TEXTURE;
extern const char* const TRACK_TEXTURE;
//! The strip of the belt texture the tread is drawn in: its first texel column, its width and
//! the texture's side, in texels; one width of the strip covers one unit of belt
const int TRACK_STRIP_START = 192;
const int TRACK_STRIP_WIDTH = 8;
const int TRACK_TEXTURE_SIDE = 256;

} // namespace Models
