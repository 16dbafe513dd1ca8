// The builders of moving objects: robots, the astronaut, the technician, the helper robot, the
// mission controller's object and the aliens, made by a motion with a physics and a brain.
#include "object/object.h"

#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/motion/motionant.h"
#include "object/motion/motionbee.h"
#include "object/motion/motiondummy.h"
#include "object/motion/motionhuman.h"
#include "object/motion/motionmother.h"
#include "object/motion/motionspider.h"
#include "object/motion/motiontoto.h"
#include "object/motion/motionvehicle.h"
#include "object/motion/motionworm.h"
#include "physics/physics.h"

namespace
{

//! Action-range radius of the thumper, whose blow reaches that far
const float THUMPER_SHOW_LIMIT = 400.0f;

} // namespace

bool CObject::BuildMovingObject(CMotion* motion, Math::Vector pos, float angle, ObjectType type, float power)
{
    m_physics = new CPhysics(this);
    m_brain = new CBrain(this);
    m_physics->SetBrain(m_brain);
    m_brain->SetPhysics(m_physics);

    m_motion = motion;
    m_physics->SetMotion(m_motion);
    m_brain->SetMotion(m_motion);
    m_motion->SetPhysics(m_physics);
    m_motion->SetBrain(m_brain);

    if (m_motion->Create(pos, angle, type, power))
        return true;

    m_physics->DeleteObject(false);
    delete m_physics;
    m_physics = nullptr;
    m_brain->DeleteObject(false);
    delete m_brain;
    m_brain = nullptr;
    m_motion->DeleteObject(false);
    delete m_motion;
    m_motion = nullptr;
    return false;
}

bool CObject::CreateVehicle(Math::Vector pos, float angle, ObjectType type, float power, bool trainer, bool toy)
{
    if (!m_registered)
        return false;

    m_type = type;  // the motion sets the type with its defaults
    if (type == OBJECT_TOTO)
    {
        // The helper robot has neither physics nor brain, and whatever its motion reports it
        // is there.
        m_motion = new CMotionToto(this);
        m_motion->Create(pos, angle, type, 1.0f);
        return true;
    }

    SetTrainer(trainer);
    m_toy = toy;
    if (type == OBJECT_THUMPER)
        m_showLimitRadius = THUMPER_SHOW_LIMIT;

    CMotion* motion = nullptr;
    if (type == OBJECT_ME || type == OBJECT_TECH)
        motion = new CMotionHuman(this);
    else if (type == OBJECT_MISSIONCONTROLLER)
        motion = new CMotionDummy(this);
    else
        motion = new CMotionVehicle(this);
    return BuildMovingObject(motion, pos, angle, type, power);
}

bool CObject::CreateInsect(Math::Vector pos, float angle, ObjectType type)
{
    if (!m_registered)
        return false;

    m_type = type;
    CMotion* motion = nullptr;
    switch (type)
    {
    case OBJECT_ALIENQUEEN: motion = new CMotionMother(this); break;
    case OBJECT_ALIENANT: motion = new CMotionAnt(this); break;
    case OBJECT_ALIENSPIDER: motion = new CMotionSpider(this); break;
    case OBJECT_ALIENWASP: motion = new CMotionBee(this); break;
    case OBJECT_ALIENWORM: motion = new CMotionWorm(this); break;
    default: return false;  // not an alien: nothing is made
    }
    return BuildMovingObject(motion, pos, angle, type, 0.0f);
}
