// How the tasks measure directions: an object's heading, the bearing of a point, and whether an
// angle lies within a sector about a direction.
#pragma once

#include "math/func.h"
#include "math/geometry.h"
#include "math/vector.h"
#include "object/object.h"
#include "physics/physics.h"

namespace TaskGeometry
{

//! The object's heading (part 0's Y angle) in 0..2pi
inline float Heading(CObject* object)
{
    return Math::NormAngle(object->GetAngleY(0));
}

//! The direction in which \a to lies seen from \a from, in 0..2pi, as a heading measures it
inline float Bearing(const Math::Vector& from, const Math::Vector& to)
{
    return Math::RotateAngle(to.x - from.x, from.z - to.z);
}

//! The angle lies within \a half of \a centre on either side
inline bool InSector(float angle, float centre, float half)
{
    return Math::TestAngle(angle, Math::NormAngle(centre - half), Math::NormAngle(centre + half));
}

//! The turn command that brings the object's heading to \a angle by the shorter way, \a gain
//! times the angle left, within the motor's -1 .. 1
inline float TurnCommand(CObject* object, float angle, float gain = 1.0f)
{
    return Math::Clamp(Math::Direction(Heading(object), angle) * gain, -1.0f, 1.0f);
}

//! A task faces its target when its heading is within this angle of the target's bearing
const float FACING = Math::PI / 100.0f;

//! The progress per second of a phase expected to last \a seconds; a phase that can last no
//! time (an object without speeds) is over at its first frame
inline float RateOf(float seconds)
{
    return seconds > 0.0f ? 1.0f / seconds : 1000.0f;
}

//! The progress per second of a move from \a dist to \a goal away from a target: one over the
//! time it takes driving forward (or back, when too near)
inline float ApproachRate(CPhysics* physics, float dist, float goal)
{
    if (dist > goal)
        return RateOf(physics->GetLinTimeLength(dist - goal, 1.0f));
    return RateOf(physics->GetLinTimeLength(goal - dist, -1.0f));
}

//! The advance command that brings an object from \a dist to \a goal away from a target
inline float ApproachCommand(float dist, float goal)
{
    return dist > goal ? 1.0f : dist < goal ? -1.0f : 0.0f;
}

} // namespace TaskGeometry
