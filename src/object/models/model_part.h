// The records of an object's model anchors: which model file each part draws and where it sits, and the spheres and shadow that stand for the object.
#pragma once

#include "graphics/engine/engine.h"

#include "math/const.h"
#include "math/matrix.h"
#include "math/vector.h"

#include "sound/sound.h"

#include <string>

namespace Models
{

//! Degrees as the radians the part setters take: the tables write angles as the designs give them
inline float Deg(float degrees)
{
    return degrees * Math::PI / 180.0f;
}

//! Three rotations given in degrees, as radians
inline Math::Vector Degrees(float x, float y, float z)
{
    return Math::Vector(Deg(x), Deg(y), Deg(z));
}

/**
 * One part of an object: the engine object that draws one model file, placed relative to its
 * parent. Automations and motions move parts by their number, so the numbers and parents are a
 * contract with them.
 */
struct ModelPart
{
    int part = 0;                          //!< part number, 0 .. 39; part 0 stands for the whole object
    std::string model;                     //!< model file in the models folder; empty for a part without one
    int parent = -1;                       //!< parent part; -1 for part 0
    Math::Vector position;                 //!< relative to the parent; part 0 stands at the object's position
    Math::Vector angle;                    //!< rotations about x, y and z in radians (X applies first, then Z, then Y)
    Math::Vector zoom{1.0f, 1.0f, 1.0f};   //!< scale along x, y and z
    bool mirrored = false;                 //!< the model reflected in z (a mirror image of another part)
    bool copy = false;                     //!< a private copy of the model, whose texture mapping the object changes
};

//! A part of the model, relative to its parent, with angles in radians
inline ModelPart Part(int part, const std::string& model, int parent, const Math::Vector& position = Math::Vector(),
                      const Math::Vector& angle = Math::Vector(), const Math::Vector& zoom = Math::Vector(1, 1, 1))
{
    ModelPart p;
    p.part = part;
    p.model = model;
    p.parent = parent;
    p.position = position;
    p.angle = angle;
    p.zoom = zoom;
    return p;
}

//! The same scale along every axis
inline Math::Vector Zoom(float scale)
{
    return Math::Vector(scale, scale, scale);
}

//! A collision sphere of the object, centred relative to part 0
struct CrashSphere
{
    Math::Vector centre;    //!< relative to the object, not scaled
    float radius = 0.0f;    //!< before scaling by part 0's X scale at the moment it is made
    Sound sound{};          //!< played on a collision
    float hardness = 0.0f;  //!< 0 soft .. 1 hard
};

//! A sphere without a sound: the global sphere the camera avoids, the jostle sphere of plants
struct Sphere
{
    Math::Vector centre;  //!< relative to the object
    float radius = 0.0f;  //!< the global sphere's is scaled by part 0's X scale, the jostle sphere's is not
};

//! The round shadow on the ground under part 0
struct ShadowCircle
{
    float radius = 0.0f;     //!< before scaling by part 0's X scale; 0 with no shadow
    float intensity = 0.0f;  //!< darkness 0 .. 1; 0 means no shadow at all
    Gfx::EngineShadowType type = Gfx::ENGINE_SHADOW_ROUND;  //!< round, or turned with the object
};

//! The material by which the engine finds the triangles whose texture it lays out again as the
//! object changes (the belts that scroll, the energy gauges that fill): white, half ambient, no
//! specular
Gfx::Material RemappedMaterial();

//! The transform of a part relative to its parent, as the object composes it: translation,
//! then the rotations (X first, then Z, then Y), then the scale
Math::Matrix PartTransform(const ModelPart& part);

} // namespace Models
