// The motion of the mission-controller object.
#include "object/motion/motiondummy.h"

#include "graphics/engine/engine.h"
#include "math/const.h"
#include "object/object.h"
#include "physics/physics.h"

// Gives an object a place in the engine and flying speeds, but nothing to draw. Create does all
// the work: it sets the type, makes one root engine object as part 0 and, if there is a physics,
// fills in its speeds. No pose or clock is kept here and no event is handled, so each frame is
// left to CMotion. A physics must be attached before Create runs, as the speeds are set nowhere
// else here.
CMotionDummy::CMotionDummy(CObject* object) : CMotion(object)
{
}

CMotionDummy::~CMotionDummy() = default;

void CMotionDummy::DeleteObject(bool)
{
}

bool CMotionDummy::Create(Math::Vector, float, ObjectType type, float)
{
    // Position, angle and power are not applied: the object has no body to place.
    m_object->SetType(type);

    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_ROOT);
    m_object->SetObjectRank(0, rank);

    // Without a physics the object still gets its type and root part, and creation succeeds.
    if (m_physics != nullptr)
    {
        m_physics->SetType(PHYSICS_TYPE_FLYING);

        m_physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL, 20.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_REVERSE_ACCEL, 20.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL, 20.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED, 50.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_REVERSE_SPEED, 50.0f);
        // Terrain force and slide are zero on both X and Z, unlike the wasp's 10 and 5.
        m_physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE, 0.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE, 0.0f);

        m_physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_ACCEL, 20.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_REVERSE_ACCEL, 50.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_BRAKE_ACCEL, 50.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_SPEED, 60.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_REVERSE_SPEED, 60.0f);

        m_physics->SetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL, 40.0f);
        m_physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_FORCE, 0.0f);
        m_physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE, 0.0f);

        m_physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_ACCEL, 2.0f);
        m_physics->SetCirMotionY(PHYSICS_MODE_REVERSE_ACCEL, 2.0f);
        m_physics->SetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL, 2.0f);
        // 0.4 pi radians is 72 degrees a second, the same in both directions.
        m_physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED, 0.4f * Math::PI);
        m_physics->SetCirMotionY(PHYSICS_MODE_REVERSE_SPEED, 0.4f * Math::PI);
    }
    return true;
}
