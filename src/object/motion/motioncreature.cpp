// What the motions of the astronaut, the helper robot, the worm and the insects share.
#include "object/motion/motioncreature.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "object/motion/motion.h"
#include "object/object.h"

#include <cmath>

namespace MotionCreature
{

namespace
{

//! Makes the engine object draw the part's model. The program makes the model manager before
//! any scene; without one (tests of other subsystems) the part stays without geometry, as it
//! does when its file cannot be loaded, and the creature is whole otherwise.
void LoadModel(const Models::ModelPart& part, int rank)
{
    if (part.model.empty() || !Gfx::CModelManager::IsCreated())
        return;
    Gfx::CModelManager::GetInstancePointer()->AddModelReference(part.model, part.mirrored, rank);
}

} // namespace

// Assembly ---------------------------------------------------------------------------------------

void CreateRoot(CObject* object, Gfx::CEngine* engine, const Models::ModelPart& part, Math::Vector pos, float angle)
{
    int rank = engine->CreateObject();
    engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_ROOT);
    object->SetObjectRank(0, rank);
    LoadModel(part, rank);
    object->SetPosition(0, pos);
    object->SetAngleY(0, angle);
}

// Two numberings meet here: rank is the engine's number for the new object, while part.part and
// part.parent are the creature's own part numbers, which the motions use to set angles.
void CreateChild(CObject* object, Gfx::CEngine* engine, const Models::ModelPart& part)
{
    int rank = engine->CreateObject();
    engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_CHILD);
    object->SetObjectRank(part.part, rank);
    object->SetObjectParent(part.part, part.parent);
    LoadModel(part, rank);
    object->SetPosition(part.part, part.position);
    object->SetAngle(part.part, part.angle);
    if (part.zoom.x != 1.0f || part.zoom.y != 1.0f || part.zoom.z != 1.0f)
        object->SetZoom(part.part, part.zoom);
}

// The crash and bounding spheres are optional in the record, but the shadow is made for every
// creature.
void CreateSpheresAndShadow(CObject* object, const Models::CreatureModel& model)
{
    if (model.crashSphere)
        object->CreateCrashSphere(model.crashSphere->centre, model.crashSphere->radius, model.crashSphere->sound,
                                  model.crashSphere->hardness);
    if (model.globalSphere)
        object->SetGlobalSphere(model.globalSphere->centre, model.globalSphere->radius);
    object->CreateShadowCircle(model.shadow.radius, model.shadow.intensity, model.shadow.type);
}

// The record needs at least one part, since the first is taken unchecked. That first entry becomes
// part 0 whatever number it carries; the others go under their own numbers.
void Assemble(CObject* object, Gfx::CEngine* engine, const Models::CreatureModel& model, Math::Vector pos, float angle)
{
    CreateRoot(object, engine, model.parts.front(), pos, angle);
    if (model.parts.front().zoom.x != 1.0f)
        object->SetZoom(0, model.parts.front().zoom);  // before the spheres and shadow, which grow with it
    for (size_t i = 1; i < model.parts.size(); ++i)
        CreateChild(object, engine, model.parts[i]);
    CreateSpheresAndShadow(object, model);
}

void Settle(CObject* object, Gfx::CEngine* engine)
{
    object->SetFloorHeight(0.0f);
    object->SetPosition(0, object->GetPosition(0));
    engine->LoadAllTextures();  // a texture that cannot be loaded leaves its part plain
}

// The fields are copied one by one, so a new field in CharacterValues needs its own line here.
void SetCharacter(CObject* object, const Models::CharacterValues& values)
{
    Character* character = object->GetCharacter();
    character->frontDistance = values.frontDistance;
    character->rearDistance = values.rearDistance;
    character->leftDistance = values.leftDistance;
    character->rightDistance = values.rightDistance;
    character->groundHeight = values.groundHeight;
    character->cellPosition = values.cellPosition;
}

// Speed tables -----------------------------------------------------------------------------------

void SetSpeeds(CPhysics* physics, std::initializer_list<SpeedValue> values)
{
    if (physics == nullptr)
        return;
    for (const SpeedValue& v : values)
    {
        switch (v.axis)
        {
        case SpeedAxis::LINEAR_X: physics->SetLinMotionX(v.mode, v.value); break;
        case SpeedAxis::LINEAR_Y: physics->SetLinMotionY(v.mode, v.value); break;
        case SpeedAxis::LINEAR_Z: physics->SetLinMotionZ(v.mode, v.value); break;
        case SpeedAxis::CIRCULAR_Y: physics->SetCirMotionY(v.mode, v.value); break;
        }
    }
}

// Numbers ----------------------------------------------------------------------------------------

float Frac(float x)
{
    return x - std::trunc(x);
}

// 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
float Tri(float x)
{
    float f = Frac(x);
    return f < 0.5f ? 4.0f * f - 1.0f : 3.0f - 4.0f * f;
}

float StepDip(float f)
{
    if (f < 0.33f)
        return -0.3f * (1.0f - f / 0.33f);
    if (f >= 0.67f)
        return -0.3f * (f - 0.67f) / 0.33f;
    return 0.0f;
}

// Parts' angles ---------------------------------------------------------------------------------

float GetPartAngle(CObject* object, int part, int axis)
{
    switch (axis)
    {
    case 0: return object->GetAngleX(part);
    case 1: return object->GetAngleY(part);
    default: return object->GetAngleZ(part);
    }
}

void SetPartAngle(CObject* object, int part, int axis, float angle)
{
    switch (axis)
    {
    case 0: object->SetAngleX(part, angle); break;
    case 1: object->SetAngleY(part, angle); break;
    default: object->SetAngleZ(part, angle); break;
    }
}

// The current angle is read back from the object, so the easing keeps no state of its own and
// starts from whatever was last set there.
void EasePartAngle(CObject* object, int part, int axis, float target, float factor)
{
    SetPartAngle(object, part, axis, CMotion::Approach(GetPartAngle(object, part, axis), target, factor));
}

// The insects' gait ------------------------------------------------------------------------------

KeyBlend GaitKeys(float phase)
{
    if (phase < 0.33f)
        return {0, 1, phase / 0.33f};
    if (phase < 0.67f)
        return {1, 2, (phase - 0.33f) / 0.33f};
    return {2, 0, (phase - 0.67f) / 0.33f};
}

// The results are offsets into the value table, not pose ranks. With 27 values a pose and actions
// starting at 81, action 1 gives 108 at both ends; walking at phase 0.5 from set 0 gives 27 and
// 54.
KeyBlend LegPoses(int action, float phase, int setBase, int actionBase, int poseValues)
{
    if (action != -1)
    {
        const int pose = actionBase + action * poseValues;
        return {pose, pose, 0.0f};
    }
    const KeyBlend keys = GaitKeys(phase);
    return {setBase + keys.from * poseValues, setBase + keys.to * poseValues, keys.t};
}

// Truncation comes before blending, so the ends are whole degrees but the result need not be: 10
// and 20 at 0.5 give 15 degrees, about 0.26 radians. The blend is linear and takes no shorter way
// round: 170 to -170 passes through 0.
float BlendDegrees(float from, float to, float t)
{
    const float a = std::trunc(from) * Math::PI / 180.0f;
    const float b = std::trunc(to) * Math::PI / 180.0f;
    return a + (b - a) * t;
}

// The rate goes straight to the easing as this call's factor, so the caller must already have
// worked the frame time into it.
void EaseLeg(CObject* object, int firstPart, int joints, const int16_t* from, const int16_t* to, int jointStride,
             float t, bool mirrored, float jitter, float rate)
{
    for (int joint = 0; joint < joints; ++joint)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            float va = from[joint * jointStride + axis];
            float vb = to[joint * jointStride + axis];
            if (jitter != 0.0f)
            {
                // One draw serves both ends, which shifts the whole blend without changing its
                // span. It comes before the mirroring, so a mirrored leg's jitter on X and Y is
                // negated too.
                const float add = Math::Rand() * jitter;
                va += add;
                vb += add;
            }
            if (mirrored && axis < 2)
            {
                va = -va;
                vb = -vb;
            }
            EasePartAngle(object, firstPart + joint, axis, BlendDegrees(va, vb, t), rate);
        }
    }
}

// The saw climbs from 0 to 0.2 in two seconds and drops back. With rate 2, dt 0.05, a fraction of
// 0.7 and the saw at 0.1, the phase moves by -0.06. Only the fraction is compared, so whole cycles
// already walked are not unwound.
float CreepGait(float gaitPhase, float clock, float rate, float dt)
{
    const float saw = std::fmod(clock, 2.0f) / 10.0f;
    return gaitPhase + rate * dt * (saw - Frac(gaitPhase));
}

// The insects ---------------------------------------------------------------------------------

namespace
{

//! Up over the first half of the progress, down over the second
float Hop(float p)
{
    return p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
}

//! One puff of the dust it throws up from \a pos as it goes over and comes back
void ThrowDust(Gfx::CParticle* particle, const Math::Vector& pos)
{
    const Math::Vector speed((Math::Rand() - 0.5f) * 10.0f, 5.0f * Math::Rand(), (Math::Rand() - 0.5f) * 10.0f);
    const float size = 2.0f + 3.0f * Math::Rand();
    particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f, 1.0f, Gfx::PARTICLE_SHEET_WORLD);
}

} // namespace

bool IsAnimated(Gfx::CEngine* engine, CObject* object)
{
    return !engine->GetPause() && engine->IsVisiblePoint(object->GetPosition(0));
}

// The commanded speeds keep the legs moving when the insect is blocked. s keeps its sign, while a
// is never negative, so turning either way drives the gait forward. A turn of pi with factor 2
// gives 6.28, or 9.42 on the spot. Without a physics both are 0, which reads as standing.
void GaitSpeeds(CPhysics* physics, float forward, float turn, float& s, float& a)
{
    s = 0.0f;
    a = 0.0f;
    if (physics == nullptr)
        return;
    s = physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED) * forward;
    a = std::fabs(turn * physics->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED));
    if (s == 0.0f && a != 0.0f)
        a *= 1.5f;
}

// A true result also restarts the interval, so call this only when a puff will really be thrown.
// The caller owns lastDustTime and must pass the same clock each time.
bool DustDue(Gfx::CEngine* engine, float clock, float& lastDustTime)
{
    if (clock - lastDustTime < engine->ParticleAdapt(0.05f))
        return false;
    lastDustTime = clock;
    return true;
}

void ThrowOver(CMotion& motion, Gfx::CParticle* particle, const Math::Vector& pos, float p, bool dust, int lying)
{
    if (dust)
        ThrowDust(particle, pos);
    const float f = Hop(p);
    // Squaring the hop rounds its start and landing: a quarter of the way through the height is 3,
    // half way it is 12.
    motion.SetLinVibration(Math::Vector(0.0f, 12.0f * f * f, 0.0f));
    motion.SetCirVibration(Math::Vector(Math::PI * p, 0.0f, 0.0f));
    motion.SetInclinaison(Math::Vector());
    // The action changes only after this frame's height and turn are set, so at p = 1 it is on the
    // ground, exactly half a turn over.
    if (p >= 1.0f)
        motion.SetAction(lying, 55.0f + 10.0f * Math::Rand());
}

void RollBack(CMotion& motion, CObject* object, Gfx::CParticle* particle, float p, bool dust)
{
    if (dust)
        ThrowDust(particle, object->GetPosition(0));
    const float f = Hop(p);
    motion.SetLinVibration(Math::Vector(0.0f, 5.0f * f * f, 0.0f));
    // Starts from the half turn where ThrowOver ended and comes down to 0, so there is no jump
    // between lying and rolling.
    motion.SetCirVibration(Math::Vector(Math::PI * (1.0f - p), 0.0f, 0.0f));
    motion.SetInclinaison(Math::Vector());
    if (p >= 1.0f)
    {
        // The hold is released only together with the return to walking, so the object stays fixed
        // throughout the roll.
        motion.SetAction(-1, 0.2f);
        object->SetFixed(false);
    }
}

// The puff starts up to half the spread to either side and one unit below pos, smaller and slower
// than the dust of a throw.
void KickDust(Gfx::CParticle* particle, const Math::Vector& pos, float spread)
{
    const Math::Vector at = pos + Math::Vector((Math::Rand() - 0.5f) * spread, -1.0f, (Math::Rand() - 0.5f) * spread);
    const Math::Vector speed((Math::Rand() - 0.5f) * 2.0f, 2.0f * Math::Rand(), (Math::Rand() - 0.5f) * 2.0f);
    const float size = 1.0f + Math::Rand();
    particle->CreateParticle(at, speed, Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f, 1.0f, Gfx::PARTICLE_SHEET_WORLD);
}

} // namespace MotionCreature
