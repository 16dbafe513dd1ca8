// The game object's selection: the selected and highlighted flags, the reselection list, the
// selection lights of robots, the action-range circle, drawing flags, the detection ray and the
// onboard view.
#include "object/object.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/geometry.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/object_family.h"
#include "level/robotmain.h"
#include "physics/physics.h"

#include <cmath>

namespace
{

//! Where a robot's four selection lights sit and how big they are
struct SelectLights
{
    Math::Vector front;  // lights 0 and 1 (+z and -z)
    Math::Vector rear;   // lights 2 and 3
    float frontSize;
    float rearSize;
};

// Decides which types get selection lights. Each type accepted here must have its own case in
// GetSelectLights or a ones digit from 0 to 3, because the tables there hold four drives.
bool IsRobotWithLights(ObjectType type)
{
    return ObjectFamily::IsToolRobot(type) || ObjectFamily::InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           ObjectFamily::InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER);
}

// Gives the lights of the +z side only, in the object's frame; UpdateSelectParticle mirrors them
// to get the -z pair.
SelectLights GetSelectLights(ObjectType type)
{
    // The rear lights follow the drive: 0 wheeled, 1 tracked, 2 winged, 3 legged.
    const Math::Vector rearByDrive[4] = {
        Math::Vector(-4.5f, 2.7f, 2.8f), Math::Vector(-3.6f, 4.2f, 3.0f),
        Math::Vector(-4.0f, 3.1f, 4.5f), Math::Vector(-4.5f, 2.7f, 2.8f),
    };
    const float rearSizeByDrive[4] = { 1.2f, 1.2f, 0.6f, 1.2f };

    switch (type)
    {
    case OBJECT_PRACTICEBOT:
        return { Math::Vector(4.2f, 2.5f, 1.2f), Math::Vector(-4.0f, 2.5f, 2.2f), 1.5f, 1.2f };
    case OBJECT_TRACKEDPRACTICEBOT:
    case OBJECT_WINGEDPRACTICEBOT:
    case OBJECT_LEGGEDPRACTICEBOT:
    {
        // The enum must keep the four practice robots together in the drive order, so that the
        // difference is 1, 2 or 3 here. The wheeled one would be 0, but it has its own case with a
        // narrower rear.
        int drive = type - OBJECT_PRACTICEBOT;
        return { Math::Vector(4.2f, 2.5f, 1.2f), rearByDrive[drive], 1.5f, rearSizeByDrive[drive] };
    }
    case OBJECT_SUBBER:
        return { Math::Vector(3.6f, 4.0f, 2.0f), Math::Vector(-3.6f, 4.0f, 2.0f), 1.0f, 1.2f };
    case OBJECT_TARGETBOT:
        return { Math::Vector(3.4f, 6.5f, 2.0f), Math::Vector(-2.4f, 6.5f, 2.0f), 1.0f, 1.2f };
    case OBJECT_SCRIBBLER:
        return { Math::Vector(4.9f, 3.5f, 2.5f), Math::Vector(-5.3f, 2.7f, 1.8f), 1.0f, 1.2f };
    default:
        break;
    }
    // Tested before the ones digit is used, so that this whole range shares one set of lights.
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
        return { Math::Vector(4.2f, 2.8f, 1.5f), Math::Vector(-5.0f, 5.2f, 2.5f), 1.5f, 1.2f };

    // The ones digit is the drive: a type numbered 122 gives 2, hence the winged rear lights at
    // (-4.0, 3.1, 4.5) with size 0.6.
    int drive = type % 10;
    return { Math::Vector(4.2f, 2.5f, 1.5f), rearByDrive[drive], 1.0f, rearSizeByDrive[drive] };
}

//! The eye in the object's frame for the onboard view
Math::Vector OnboardEye(ObjectType type)
{
    // Single types come first, then the two shooter ranges; whatever matches neither gets the eye
    // at the end of the function, so a new type needs no entry to have a view.
    switch (type)
    {
    case OBJECT_ME:
    case OBJECT_TECH:
        return Math::Vector(-0.2f, 3.3f, 0.0f);
    case OBJECT_THUMPER:
    case OBJECT_RECYCLER:
    case OBJECT_SHIELDER:
        return Math::Vector(-1.1f, 7.9f, 0.0f);
    case OBJECT_PHAZERSHOOTER:
        return Math::Vector(4.0f, 11.0f, 0.0f);
    case OBJECT_SUBBER:
        return Math::Vector(3.0f, 4.5f, 0.0f);
    case OBJECT_SCRIBBLER:
        return Math::Vector(1.0f, 6.5f, 0.0f);
    case OBJECT_APOLLOJEEP:
        return Math::Vector(-3.0f, 6.0f, -2.0f);
    default:
        break;
    }
    if (type >= OBJECT_WHEELEDSHOOTER && type <= OBJECT_LEGGEDSHOOTER)
        return Math::Vector(-0.9f, 8.3f, 0.0f);
    if (type >= OBJECT_WHEELEDORGASHOOTER && type <= OBJECT_LEGGEDORGASHOOTER)
        return Math::Vector(-2.5f, 10.4f, 0.0f);
    return Math::Vector(0.7f, 4.8f, 0.0f);
}

//! Seconds of one blink of the selection lights while a program runs, and how long they are off
const float BLINK_PERIOD = 0.7f;
const float BLINK_OFF = 0.3f;

} // namespace

// Selects or deselects the object, rebuilding its interface and lights to match. An error is shown
// only on selection, and only when the caller asks for it.
void CObject::SetSelect(bool select, bool displayError)
{
    // Must be set before CreateSelectParticle below, which reads it through IsSelectLit.
    m_select = select;

    if (m_physics != nullptr)
        m_physics->CreateInterface(select);
    if (m_auto != nullptr)
        m_auto->CreateInterface(select);
    CreateSelectParticle();

    if (!select)
        return;

    Error error = m_physics != nullptr ? m_physics->GetError() : ERR_OK;
    // An automation's answer replaces that of the physics, even when it is ERR_OK.
    if (m_auto != nullptr)
        error = m_auto->GetError();
    if (error != ERR_OK && displayError)
        m_main->DisplayError(error, this, 10.0f);
}

// With real false, a fixed scene makes the object look unselected while the flag itself is kept;
// with real true the flag is returned as it is.
bool CObject::GetSelect(bool real)
{
    if (!real && m_main->GetFixScene())
        return false;
    return m_select;
}

// The list works as a stack, newest last. When it is full the oldest entry, at index 0, is dropped
// and the others move down one place, so adding does not fail.
void CObject::AddDeselList(CObject* object)
{
    if (m_totalDesectList >= OBJECT_MAX_DESEL_LIST)
    {
        for (int i = 0; i < OBJECT_MAX_DESEL_LIST - 1; ++i)
            m_objectDeselList[i] = m_objectDeselList[i + 1];
        --m_totalDesectList;
    }
    m_objectDeselList[m_totalDesectList++] = object;
}

// Takes the newest entry off the list, or gives null when the list is empty.
CObject* CObject::SubDeselList()
{
    if (m_totalDesectList == 0)
        return nullptr;
    return m_objectDeselList[--m_totalDesectList];
}

// Removes every occurrence of the object, closing the gaps in place and keeping the order: A B A C
// without A becomes B C. The list holds plain pointers, so an object has to be taken out before it
// is destroyed.
void CObject::DeleteDeselList(CObject* object)
{
    int kept = 0;
    for (int i = 0; i < m_totalDesectList; ++i)
    {
        if (m_objectDeselList[i] != object)
            m_objectDeselList[kept++] = m_objectDeselList[i];
    }
    m_totalDesectList = kept;
}

// Turning the highlight on also hands the engine the ranks of the object's used parts; turning it
// off only clears the flag here.
void CObject::SetHilite(bool mode)
{
    m_hilite = mode;
    if (!mode)
        return;

    // One place more than there can be parts, for the -1 that ends the list.
    int ranks[OBJECT_MAX_PARTS + 1];
    int count = 0;
    for (int i = 0; i < m_totalPart; ++i)
    {
        if (m_objectPart[i].used)
            ranks[count++] = m_objectPart[i].objectRank;
    }
    ranks[count] = -1;
    m_engine->SetHighlightRank(ranks);
}

bool CObject::GetHilite()
{
    return m_hilite;
}

bool CObject::IsSelectLightType()
{
    return IsRobotWithLights(m_type);
}

// The lights also burn on an unselected object while its program runs or in retro mode.
bool CObject::IsSelectLit()
{
    return m_select || IsProgram() || m_main->GetRetroMode();
}

// Removes the old lights and makes new ones if the object should be lit now. UpdateSelectParticle
// only moves lights that exist, so this has to run first when an object becomes lit.
void CObject::CreateSelectParticle()
{
    for (int& light : m_partiSel)
    {
        if (light != -1)
            m_particle->DeleteParticle(light);
        // -1 means no particle, so a later call does not delete the same one twice.
        light = -1;
    }

    if (!IsSelectLightType() || !IsSelectLit())
        return;

    for (int i = 0; i < 4; ++i)
    {
        Gfx::ParticleType type = i < 2 ? Gfx::PARTI_12 : Gfx::PARTI_13;
        // Created at the origin with no size; the update that follows the loop gives each light
        // its place and size.
        m_partiSel[i] = m_particle->CreateParticle(Math::Vector(), Math::Vector(), Math::Point(0.0f, 0.0f), type,
                                                   1.0f, 0.0f, 0.0f, 0);
    }
    UpdateSelectParticle();
}

void CObject::UpdateSelectParticle()
{
    if (!IsSelectLightType() || !IsSelectLit())
        return;

    SelectLights lights = GetSelectLights(m_type);
    // Same order as m_partiSel: 0 and 1 at the front, 2 and 3 at the rear, each pair differing
    // only in the sign of z.
    const Math::Vector local[4] = {
        lights.front, Math::Vector(lights.front.x, lights.front.y, -lights.front.z),
        lights.rear, Math::Vector(lights.rear.x, lights.rear.y, -lights.rear.z),
    };

    float zoom = 1.0f;
    if (IsProgram() || m_main->GetRetroMode())
    {
        // The remainder of the time within the period: at 1.5 s it is 1.5 - 2 * 0.7 = 0.1, below
        // 0.3, so the lights are off; at 1.9 s it is 0.5 and they are on.
        if (m_aTime - std::trunc(m_aTime / BLINK_PERIOD) * BLINK_PERIOD < BLINK_OFF)
            zoom = 0.0f;
    }

    Math::Matrix* world = GetWorldMatrix(0);
    for (int i = 0; i < 4; ++i)
    {
        float size = i < 2 ? lights.frontSize : lights.rearSize;
        // The angle is passed as a fraction of pi: a quarter turn gives 0.5.
        m_particle->SetParam(m_partiSel[i], Math::Transform(*world, local[i]), Math::Point(size, size), zoom,
                             GetAngleY(0) / Math::PI, 1.0f);
    }
}

// A radius of 0 means the object has no range circle to show, and the call returns false without
// touching m_main.
bool CObject::StartShowLimit()
{
    if (m_showLimitRadius == 0.0f)
        return false;
    m_main->SetShowLimit(0, Gfx::PARTI_117, this, GetPosition(0), m_showLimitRadius, 20.0f);
    m_showLimit = true;
    return true;
}

void CObject::StopShowLimit()
{
    m_showLimit = false;
}

void CObject::SetShowLimitRadius(float radius)
{
    m_showLimitRadius = radius;
}

float CObject::GetShowLimitRadius()
{
    return m_showLimitRadius;
}

void CObject::SetDrawWorld(bool draw)
{
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        // A used part can have no engine object, marked by rank -1, and is then skipped.
        if (m_objectPart[i].used && m_objectPart[i].objectRank != -1)
            m_engine->SetObjectDrawWorld(m_objectPart[i].objectRank, draw);
    }
}

void CObject::SetDrawFront(bool draw)
{
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        if (m_objectPart[i].used && m_objectPart[i].objectRank != -1)
            m_engine->SetObjectDrawFront(m_objectPart[i].objectRank, draw);
    }
}

// Draws the ray from a point in front of the object. Without a target it goes straight ahead, from
// x = 2 to x = 50 in the object's frame; with one it goes toward the target and a spark is added.
void CObject::StartDetectEffect(CObject* target, bool found)
{
    Math::Matrix* world = GetWorldMatrix(0);
    Math::Vector start = Math::Transform(*world, Math::Vector(2.0f, 3.0f, 0.0f));
    const Math::Point raySize(3.0f, 3.0f);

    if (target == nullptr)
    {
        Math::Vector goal = Math::Transform(*world, Math::Vector(50.0f, 3.0f, 0.0f));
        m_particle->CreateRay(start, goal, Gfx::PARTI_44, raySize, 0.2f, 0);
    }
    else
    {
        Math::Vector goal = target->GetPosition(0);
        // Aims 3 above the target's origin rather than at its base.
        goal.y += 3.0f;
        // The ray stops short of the goal and the spark sits between the two: for a goal 20 away,
        // the lengths are 17 for the ray and 19 for the spark.
        m_particle->CreateRay(start, Math::SegmentPoint(start, goal, Math::Distance(start, goal) - 3.0f),
                              Gfx::PARTI_44, raySize, 0.2f, 0);
        Math::Vector spark = Math::SegmentPoint(start, goal, Math::Distance(start, goal) - 1.0f);
        m_particle->CreateParticle(spark, Math::Vector(), Math::Point(6.0f, 6.0f),
                                   found ? Gfx::PARTI_4 : Gfx::PARTI_89, 0.5f, 0.0f, 1.0f, 0);
    }

    PlaySound(found ? 30 : 65);
}

void CObject::SetViewFromHere(Math::Vector& eye, float& dirH, float& dirV, Math::Vector& lookat,
                              Math::Vector& upVec, Gfx::CameraType type)
{
    // The world matrix is read below, so it has to be brought up to date first.
    UpdateTransformObject();

    eye = OnboardEye(m_type);
    if (type == Gfx::CAM_TYPE_BACK)
    {
        // Moved before lookat is derived, so the eye and the point looked at shift together and
        // the direction stays the same.
        eye.x -= 20.0f;
        eye.y += 1.0f;
    }
    lookat = eye + Math::Vector(1.0f, 0.0f, 0.0f);

    Math::Matrix* world = GetWorldMatrix(0);
    eye = Math::Transform(*world, eye);
    lookat = Math::Transform(*world, lookat);

    upVec = Math::Vector(0.0f, 1.0f, 0.0f);
    if (m_physics != nullptr)
    {
        // Speed tilts the view and turning rolls it, in opposite senses on the ground and in
        // flight. At speed 20, lookat goes down 0.04 on land and up 0.04 in the air; the roll
        // factor is twice as large in flight.
        float speed = m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED);
        float turn = m_physics->GetCirMotionY(PHYSICS_MODE_REAL_SPEED);
        if (m_physics->GetLand())
        {
            lookat.y -= speed * 0.002f;
            upVec.z -= turn * 0.04f;
        }
        else
        {
            lookat.y += speed * 0.002f;
            upVec.z += turn * 0.08f;
        }
    }
    // lookat is already in world coordinates, but upVec was built in the object's frame, so it is
    // rotated only now, with the roll included.
    upVec = Math::TransformDirection(*GetRotateMatrix(0), upVec);

    dirH = -(m_objectPart[0].angle.y + Math::PI / 2.0f);
    dirV = 0.0f;
}
