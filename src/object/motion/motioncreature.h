// What the motions of the astronaut, the helper robot, the worm and the insects share: assembly
// from the anchor tables, speed tables, easing and the insects' gait.
#pragma once

#include "object/models/creature_models.h"
#include "physics/physics.h"

#include <cstdint>
#include <initializer_list>

class CMotion;
class CObject;

namespace Gfx
{
class CEngine;
class CParticle;
} // namespace Gfx

namespace MotionCreature
{

// Assembly ---------------------------------------------------------------------------------------

//! Part 0 of the record as an engine object of the root kind, drawing its model (none when the
//! record names none), placed at \a pos and turned by \a angle about Y
void CreateRoot(CObject* object, Gfx::CEngine* engine, const Models::ModelPart& part, Math::Vector pos, float angle);
//! One child part of the record: an engine object of the child kind hung from its parent,
//! drawing its model, at its position, angles and scale
void CreateChild(CObject* object, Gfx::CEngine* engine, const Models::ModelPart& part);
//! The record's crash sphere, bounding sphere and shadow, those it has
void CreateSpheresAndShadow(CObject* object, const Models::CreatureModel& model);
//! The whole record: part 0 at \a pos turned by \a angle, every other part, spheres and shadow
void Assemble(CObject* object, Gfx::CEngine* engine, const Models::CreatureModel& model, Math::Vector pos, float angle);
//! The last steps of every creature's creation, once its physics values are set: part 0 on the
//! ground (the physics landed), placed again so that the shadow follows, the textures loaded
void Settle(CObject* object, Gfx::CEngine* engine);
//! Copies the ground contacts into the object's Character record
void SetCharacter(CObject* object, const Models::CharacterValues& values);

// Speed tables -----------------------------------------------------------------------------------

//! Which component of which of the physics' two tables a value goes to
enum class SpeedAxis
{
    LINEAR_X,
    LINEAR_Y,
    LINEAR_Z,
    CIRCULAR_Y,
};

//! One value of a speed table; a kind lists only the values it changes
struct SpeedValue
{
    SpeedAxis axis;
    PhysicsMode mode;
    float value;  //!< world units or radians, per second or per second squared
};

//! Gives the physics the values; nothing without a physics
void SetSpeeds(CPhysics* physics, std::initializer_list<SpeedValue> values);

// Numbers ----------------------------------------------------------------------------------------

//! x less its whole part toward zero: a negative x has a fraction in (-1, 0]
float Frac(float x);
//! A triangle wave of period 1 (for x of 0 or more between -1 and 1): -1 at whole numbers, 1
//! half way
float Tri(float x);
//! The body's dip in a step, from the fraction of the gait phase less 0.1: down by 0.3 as a
//! step starts, back up over the first third, level in the middle third, going down in the last
float StepDip(float f);

// Parts' angles ---------------------------------------------------------------------------------

//! One rotation of a part, axis 0 X, 1 Y, 2 Z, radians
float GetPartAngle(CObject* object, int part, int axis);
void SetPartAngle(CObject* object, int part, int axis, float angle);
//! Moves one rotation of a part toward the target by \a factor, never past it (CMotion::Approach)
void EasePartAngle(CObject* object, int part, int axis, float target, float factor);

// The insects' gait ------------------------------------------------------------------------------

//! The two key poses a leg blends between and how far it has come, for a leg's phase in the
//! three-key cycle (boundaries at 0.33 and 0.67)
struct KeyBlend
{
    int from;  //!< key pose 0 to 2
    int to;
    float t;   //!< 0 at \a from, 1 at \a to
};
KeyBlend GaitKeys(float phase);

//! Where in an insect's pose table a leg's two poses start, and the blend: walking (action
//! -1), the keys of the set at \a setBase by the leg's phase; in another action, that action's
//! pose at both ends
KeyBlend LegPoses(int action, float phase, int setBase, int actionBase, int poseValues);

//! The angle (radians) between two pose values (whole degrees, truncated toward zero) at \a t
float BlendDegrees(float from, float to, float t);

//! Eases one leg's joints, from part \a firstPart outward, toward the blend at \a t of two poses
//! of a pose table (whole degrees; joint j's axis x at \a from[j * jointStride + x]). A mirrored
//! leg negates X and Y; \a jitter adds a fresh random 0 to \a jitter degrees to every value,
//! the same at both ends.
void EaseLeg(CObject* object, int firstPart, int joints, const int16_t* from, const int16_t* to, int jointStride,
             float t, bool mirrored, float jitter, float rate);

//! The gait phase of a standing insect creeps toward a slow saw of the clock, so that the legs
//! settle without stopping dead; \a rate is the creep per second
float CreepGait(float gaitPhase, float clock, float rate, float dt);

// The insects ---------------------------------------------------------------------------------

//! An insect is animated neither while the game is paused nor out of the view's distance; its
//! clocks stand still then
bool IsAnimated(Gfx::CEngine* engine, CObject* object);
//! Its speeds as its gait sees them: the commanded forward speed times \a forward, and the
//! commanded turn times \a turn, half as fast again when it turns on the spot
void GaitSpeeds(CPhysics* physics, float forward, float turn, float& s, float& a);

//! True when dust may rise again: the clock has gone on by the engine's particle interval for
//! 0.05 s since the last time, which it then becomes
bool DustDue(Gfx::CEngine* engine, float clock, float& lastDustTime);
//! Thrown onto its back (progress \a p): dust when \a dust, up and down again by 12 at the most,
//! half a turn about X; at the end it lies there as action \a lying for 55 to 65 s
void ThrowOver(CMotion& motion, Gfx::CParticle* particle, const Math::Vector& pos, float p, bool dust, int lying);
//! Rolls back onto its feet: a smaller hop, the half turn undone; at the end it walks again and
//! is no longer held
void RollBack(CMotion& motion, CObject* object, Gfx::CParticle* particle, float p, bool dust);
//! One puff of the dust its kicking raises around \a pos, \a spread wide, while it lies there
void KickDust(Gfx::CParticle* particle, const Math::Vector& pos, float spread);

} // namespace MotionCreature
