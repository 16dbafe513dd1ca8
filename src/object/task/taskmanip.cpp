// The grabber-arm task.
#include "object/task/taskmanip.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/models/model_part.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/cargo.h"
#include "object/task/tasksound.h"
#include "object/task/taskgeometry.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

using TaskGeometry::Bearing;
using TaskGeometry::InSector;

namespace
{

//! The arm reaches what lies this far from the robot's centre
const float WORKING_DISTANCE = 6.0f;
//! The arm serves a slot this much nearer than an item on the ground
const float SLOT_APPROACH = 1.5f;
//! No search result: farther than any limit
const float NOTHING = 1000000.0f;

//! How far a search looks: the distance from the working distance and the half-angle about the
//! heading. A search for the approach looks wide; one for the closing claw looks only where it
//! can reach.
struct SearchLimit
{
    float distance;
    float angle;
};
const SearchLimit FRONT_APPROACH = { 14.0f, Math::PI / 3.0f };
const SearchLimit FRONT_REACH = { 4.0f, Math::PI / 12.0f };
const SearchLimit BACK_APPROACH = { 9.0f, Math::PI / 3.0f };
const SearchLimit BACK_REACH = { 4.0f, Models::Deg(7.0f) };
const SearchLimit SLOT_APPROACH_LIMIT = { 14.0f, Math::PI / 3.0f };
const SearchLimit SLOT_REACH = { 4.0f, Models::Deg(7.0f) };

//! The Z angles of parts 1, 2 and 3 in an arm position, in degrees
struct ArmPose
{
    float part[3];
};

//! The slot of a holder above this height is reached with the arm raised higher
const float HIGH_SLOT = 3.0f;

ArmPose PoseOf(TaskManipArm arm, float slotHeight)
{
    switch (arm)
    {
    case TMA_CARRY: return { { 110.0f, -100.0f, -70.0f } };
    case TMA_INFRONT: return { { 35.0f, -95.0f, -27.0f } };
    case TMA_BEHIND: return { { 145.0f, 95.0f, 27.0f } };
    case TMA_ENERGYCELL: return { { 95.0f, 125.0f, 50.0f } };
    case TMA_OTHER:
        if (slotHeight > HIGH_SLOT)
            return { { 70.0f, -90.0f, -50.0f } };
        return { { 55.0f, -90.0f, -35.0f } };
    default: return { { 110.0f, -130.0f, -50.0f } };  // at rest, and after the instant start
    }
}

//! The Z angles of the claw's fingers, parts 4 and 5, in degrees
void ClawOf(TaskManipHand hand, float& part4, float& part5)
{
    part4 = hand == TMH_CLOSE ? 9.0f : -18.0f;
    part5 = hand == TMH_CLOSE ? -9.0f : 18.0f;
}

//! How far to either side of its heading a holder can be served: the robots and most buildings
//! from behind their slot, the power plant and the auto-lab from wider around
float ServedSector(ObjectType type)
{
    switch (type)
    {
    case OBJECT_POWERPLANT: return Math::PI / 2.0f;
    case OBJECT_AUTOLAB: return Math::PI * 2.0f / 3.0f;
    default: return Math::PI / 4.0f;
    }
}

bool IsBuildingHolder(ObjectType type)
{
    return type == OBJECT_DEFENSETOWER || type == OBJECT_RESEARCHCENTER || type == OBJECT_POWERPLANT ||
           type == OBJECT_AUTOLAB || type == OBJECT_NUCLEARPLANT;
}

} // namespace

CTaskManip::CTaskManip(CObject* object) : CTaskTimed(object)
{
}

bool CTaskManip::IsGrabber()
{
    ObjectType type = m_object->GetType();
    return type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDGRABBER;
}

float CTaskManip::Heading()
{
    return TaskGeometry::Heading(m_object);
}

float CTaskManip::Energy()
{
    CObject* cell = m_object->GetPower();
    return cell != nullptr ? cell->GetEnergy() : 0.0f;
}

bool CTaskManip::HeadingIn(float centre, float half)
{
    return InSector(Heading(), centre, half);
}

// Start -------------------------------------------------------------------------------------------

Error CTaskManip::Start(TaskManipOrder order, TaskManipArm arm)
{
    m_height = 0.0f;
    m_arm = arm;
    NextPhase(0, 1.0f / 1.5f);
    const float heading = Heading();
    m_error = true;

    if (arm != TMA_INFRONT && arm != TMA_BEHIND && arm != TMA_ENERGYCELL && arm != TMA_INSTANT)
        return ERR_GRAB_WRONG_BOT;
    if (m_physics != nullptr)
        m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));

    ObjectType type = m_object->GetType();
    m_subber = type == OBJECT_SUBBER;
    m_wasp = false;

    // First of all, so that the loader's cargo goes back where its carrier holds it, the wasp's
    // included; the error flag stays set, so the first poll ends the task.
    if (arm == TMA_INSTANT)
    {
        TruckTakeObject();
        Abort();
        return ERR_OK;
    }

    if (m_physics == nullptr)
        return ERR_GRAB_WRONG_BOT;  // nothing without a physics carries anything
    if (type == OBJECT_ALIENWASP)
        return StartWasp();

    m_energy = Energy();
    if (!m_physics->GetLand())
        return ERR_GRAB_FLYING;
    if (!IsGrabber() && !m_subber)
        return ERR_GRAB_WRONG_BOT;
    if (m_subber)
        m_arm = TMA_INFRONT;  // the subber's gripper only works in front

    m_angle = heading;
    m_move = 0.0f;

    CObject* cargo = m_object->GetFret();
    if (order == TMO_AUTO)
        order = cargo != nullptr ? TMO_DROP : TMO_GRAB;
    m_order = order;
    if (order == TMO_GRAB && cargo != nullptr)
        return ERR_GRAB_ALREADY_CARRYING;
    if (order == TMO_DROP && cargo == nullptr)
        return ERR_GRAB_NOTHING_TO_DROP;

    if (order == TMO_GRAB)
    {
        if (m_arm == TMA_INFRONT)
        {
            Found item = SearchTakeObject(true, false);
            Found slot = SearchOtherObject(true);
            if (item.object != nullptr && item.distance < slot.distance)
            {
                m_targetPos = item.pos;
                m_angle = item.angle;
                m_move = 1.0f;
            }
            else if (slot.object != nullptr && slot.distance < item.distance && slot.object->GetPower() != nullptr)
            {
                m_targetPos = slot.pos;
                m_angle = slot.angle;
                m_height = slot.height;
                m_move = 1.0f;
                m_arm = TMA_OTHER;
            }
            else
            {
                return ERR_GRAB_NOTHING;
            }
            m_main->HideDropZone(item.object);
        }
        else if (m_arm == TMA_BEHIND)
        {
            Found item = SearchTakeObject(true, true);
            if (item.object == nullptr)
                return ERR_GRAB_NOTHING;
            m_targetPos = item.pos;
            m_move = -1.0f;
            m_angle = Math::NormAngle(item.angle + Math::PI);
        }
        else if (m_arm == TMA_ENERGYCELL && m_object->GetPower() == nullptr)
        {
            return ERR_GRAB_NOTHING;
        }
    }
    if (order == TMO_DROP)
    {
        if (m_arm == TMA_INFRONT)
        {
            Found slot = SearchOtherObject(true);
            if (slot.object != nullptr && slot.object->GetPower() == nullptr)
            {
                m_targetPos = slot.pos;
                m_angle = slot.angle;
                m_height = slot.height;
                m_move = 1.0f;
                m_arm = TMA_OTHER;
            }
            else if (!IsFreeDeposeObject(Math::Vector(WORKING_DISTANCE, 0.0f, 0.0f)))
            {
                return ERR_GRAB_PLACE_OCCUPIED;
            }
        }
        else if (m_arm == TMA_BEHIND && !IsFreeDeposeObject(Math::Vector(-WORKING_DISTANCE, 0.0f, 0.0f)))
        {
            return ERR_GRAB_PLACE_OCCUPIED;
        }
        else if (m_arm == TMA_ENERGYCELL && m_object->GetPower() != nullptr)
        {
            return ERR_GRAB_PLACE_OCCUPIED;
        }
    }

    // The approach: drive until the target lies at the working distance (a slot a bit nearer).
    float dist = Math::Distance(m_object->GetPosition(0), m_targetPos);
    float length = dist - WORKING_DISTANCE;
    if (m_arm == TMA_OTHER)
        length -= SLOT_APPROACH;
    length = std::max(0.0f, length);
    if (m_arm == TMA_BEHIND)
        length = -length;
    m_advanceLength = dist - m_physics->GetLinLength(length);
    if (dist <= m_advanceLength + 0.2f || m_energy == 0.0f)
        m_move = 0.0f;
    if (m_move != 0.0f)
        m_timeLimit = std::max(0.5f, m_physics->GetLinTimeLength(std::fabs(length), 1.0f) * 1.5f);

    m_hand = m_object->GetFret() != nullptr ? TMH_CLOSE : TMH_OPEN;
    InitAngle();

    // Without energy the robot cannot turn: the arm works where it stands.
    m_turn = !(m_angle == heading || m_energy == 0.0f);
    if (!m_turn)
        SoundManip(1.0f / m_speed, 1.0f, 1.0f);

    if (m_subber)
        m_camera->StartCentering(m_object, Math::PI * 0.8f, 99.9f, 0.0f, 0.5f);

    m_physics->SetFreeze(true);
    m_error = false;
    return ERR_OK;
}

Error CTaskManip::StartWasp()
{
    CObject* cargo = m_object->GetFret();
    if (cargo != nullptr)
    {
        // It lets go: the cargo falls from under it, and the wasp, lighter, rises.
        m_object->SetFret(nullptr);
        cargo->SetTruck(nullptr);
        Math::Vector pos = m_object->GetPosition(0);
        cargo->SetPosition(0, pos - Math::Vector(0.0f, 3.0f, 0.0f));
        m_object->SetPosition(0, pos + Math::Vector(0.0f, 2.0f, 0.0f));

        Gfx::StartPyro(Gfx::PT_FALL, cargo);  // refused, its end (the cargo on the ground) happens at once
    }
    else
    {
        if (!m_physics->GetLand())
            return ERR_GRAB_FLYING;
        CObject* item = SearchTakeUnderObject(5.0f);
        if (item == nullptr)
            return ERR_GRAB_NOTHING;
        Cargo::Hang(item, m_object);
        m_cargoType = item->GetType();
    }
    m_wasp = true;
    m_error = false;
    return ERR_OK;
}

// Frames ------------------------------------------------------------------------------------------

bool CTaskManip::EventProcess(const Event& event)
{
    if (!Advance(event))
        return !m_error;  // a failed start does no frame work
    if (m_wasp)
        return true;

    if (m_turn)
    {
        // A flying robot is given four times the command.
        float gain = m_physics->GetType() == PHYSICS_TYPE_FLYING ? 4.0f : 1.0f;
        m_physics->SetMotorSpeedZ(TaskGeometry::TurnCommand(m_object, m_angle, gain));
        return true;
    }
    if (m_move != 0.0f)
    {
        m_timeLimit -= event.rTime;
        m_physics->SetMotorSpeedX(m_move);
        return true;
    }

    float p = std::min(m_progress, 1.0f);
    if (IsGrabber())
    {
        for (int i = 0; i < 5; ++i)
            m_object->SetAngleZ(i + 1, m_initialAngle[i] + (m_finalAngle[i] - m_initialAngle[i]) * p);
    }
    else if (m_subber)
    {
        // The gripper goes down from 3 to 1 and up again; the jaws slide between 1.5 and 1
        // either side.
        auto gripper = [this](float y) {
            Math::Vector pos = m_object->GetPosition(1);
            pos.y = y;
            m_object->SetPosition(1, pos);
        };
        auto jaws = [this](float closed) {
            Math::Vector left = m_object->GetPosition(2);
            Math::Vector right = m_object->GetPosition(3);
            left.z = 0.5f * closed - 1.5f;
            right.z = 1.5f - 0.5f * closed;
            m_object->SetPosition(2, left);
            m_object->SetPosition(3, right);
        };
        if (m_phase == 0)
            gripper(3.0f - 2.0f * p);
        else if (m_phase == 1 && m_order == TMO_GRAB)
            jaws(p);
        else if (m_phase == 1 && m_order == TMO_DROP)
            jaws(1.0f - p);
        else if (m_phase == 2)
            gripper(3.0f - 2.0f * (1.0f - p));
    }
    return true;
}

Error CTaskManip::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error || m_wasp)
        return ERR_STOP;

    if (m_turn)
    {
        if (!HeadingIn(m_angle, TaskGeometry::FACING))
            return ERR_CONTINUE;
        m_turn = false;
        m_physics->SetMotorSpeedZ(0.0f);
        m_progress = 0.0f;  // the arm's first step begins now
        if (m_move == 0.0f)
            SoundManip(1.0f / m_speed, 1.0f, 1.0f);
        return ERR_CONTINUE;
    }

    if (m_move != 0.0f)
    {
        float dist = Math::Distance(m_object->GetPosition(0), m_targetPos);
        if (m_timeLimit <= 0.0f)
        {
            m_move = 0.0f;
            if (dist > m_advanceLength + 2.0f)
            {
                // Out of time far from the target: the arm stays as it is.
                m_physics->SetMotorSpeedX(0.0f);
                Abort();
                return ERR_STOP;
            }
        }
        else
        {
            if (dist > m_advanceLength)
                return ERR_CONTINUE;
            m_move = 0.0f;
        }
        m_physics->SetMotorSpeedX(0.0f);
        m_progress = 0.0f;  // the arm's first step begins now
        SoundManip(1.0f / m_speed, 1.0f, 1.0f);
        return ERR_CONTINUE;
    }

    if (m_progress < 1.0f)
        return ERR_CONTINUE;
    if (IsGrabber())
    {
        for (int i = 0; i < 5; ++i)
            m_object->SetAngleZ(i + 1, m_finalAngle[i]);
    }
    NextPhase(m_phase + 1, m_speed);

    const bool slot = m_arm == TMA_ENERGYCELL || m_arm == TMA_OTHER;
    if (m_order == TMO_GRAB && m_phase == 1)
    {
        // The arm is at the item: the claw closes.
        m_hand = TMH_CLOSE;
        float duration = 0.7f;
        if (IsGrabber())
        {
            InitAngle();
            duration = 1.0f / m_speed;
        }
        else
        {
            m_speed = 1.0f / 0.7f;
        }
        SoundManip(duration, 0.8f, 1.5f);
        return ERR_CONTINUE;
    }
    if (m_order == TMO_GRAB && m_phase == 2)
    {
        if (m_subber)
            m_speed = 1.0f / 1.5f;
        if (TruckTakeObject() || m_object->GetFret() != nullptr)
        {
            if (slot && Cargo::IsCell(m_cargoType) && m_sound != nullptr)
                m_sound->Play(Cargo::SOUND_CELL_OUT, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_arm = TMA_CARRY;
            InitAngle();
            SoundManip(1.0f / m_speed, 1.0f, 1.0f);
        }
        else
        {
            // Nothing under the claw: it opens again and the arm goes back to rest.
            m_hand = TMH_OPEN;
            m_arm = TMA_REST;
            InitAngle();
            SoundManip(1.0f / m_speed, 0.8f, 1.5f);
        }
        return ERR_CONTINUE;
    }
    if (m_order == TMO_DROP && m_phase == 1)
    {
        // The arm is at the place: the claw opens.
        if (m_subber)
            m_speed = 1.0f / 0.7f;
        CObject* cargo = m_object->GetFret();
        if (TruckDeposeObject())
        {
            if (slot && Cargo::IsCell(m_cargoType) && m_sound != nullptr)
                m_sound->Play(Cargo::SOUND_CELL_IN, m_object->GetPosition(0), 1.0f, 1.0f, false);
            if (cargo != nullptr && cargo->GetType() == OBJECT_TITANIUM && m_arm == TMA_INFRONT)
                m_main->ShowDropZone(cargo, m_object);
            m_hand = TMH_OPEN;
            SoundManip(1.0f / m_speed, 0.8f, 1.5f);
        }
        InitAngle();
        return ERR_CONTINUE;
    }
    if (m_order == TMO_DROP && m_phase == 2)
    {
        m_arm = TMA_REST;
        float duration = 1.5f;
        if (IsGrabber())
        {
            InitAngle();
            duration = 1.0f / m_speed;
        }
        else
        {
            m_speed = 1.0f / 1.5f;
        }
        SoundManip(duration, 1.0f, 1.0f);
        return ERR_CONTINUE;
    }

    Abort();
    return ERR_STOP;
}

bool CTaskManip::Abort()
{
    if (m_object->GetFret() != nullptr)
    {
        m_hand = TMH_CLOSE;
        m_arm = TMA_CARRY;
    }
    else
    {
        m_hand = TMH_OPEN;
        m_arm = TMA_REST;
    }
    if (IsGrabber())
    {
        InitAngle();
        for (int i = 0; i < 5; ++i)
            m_object->SetAngleZ(i + 1, m_finalAngle[i]);
    }
    m_camera->StopCentering(m_object, 2.0f);
    if (m_physics != nullptr)
        m_physics->SetFreeze(false);
    return true;
}

// Arm poses and sound -----------------------------------------------------------------------------

void CTaskManip::InitAngle()
{
    // Only the grabbers have the arm of parts 1 to 5; the subber moves its gripper by position.
    if (!IsGrabber())
        return;

    ArmPose pose = PoseOf(m_arm, m_height);
    float claw[2];
    ClawOf(m_hand, claw[0], claw[1]);
    const float degrees[5] = { pose.part[0], pose.part[1], pose.part[2], claw[0], claw[1] };

    float widest = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        m_finalAngle[i] = Models::Deg(degrees[i]);
        m_initialAngle[i] = m_object->GetAngleZ(i + 1);
        widest = std::max(widest, std::fabs(m_initialAngle[i] - m_finalAngle[i]));
    }
    // The widest joint turns at half a turn a second; no step is shorter than a third of one.
    const float fastest = 3.0f;
    m_speed = widest == 0.0f ? fastest : std::min(Math::PI / widest, fastest);
    if (Energy() == 0.0f)
        m_speed *= 0.7f;
}

void CTaskManip::SoundManip(float duration, float amplitude, float frequency)
{
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), duration, amplitude, frequency);
}

// Searches ----------------------------------------------------------------------------------------

CObject* CTaskManip::SearchTakeUnderObject(float limit)
{
    Math::Vector self = m_object->GetPosition(0);
    CObject* best = nullptr;
    float nearest = NOTHING;
    ForEachObject([&](CObject* object) {
        if (!Cargo::CanBeTaken(object, false))
            return;
        float dist = Math::Distance(object->GetPosition(0), self);
        if (dist <= limit && dist < nearest)
        {
            nearest = dist;
            best = object;
        }
    });
    return best;
}

CTaskManip::Found CTaskManip::SearchTakeObject(bool advance, bool back)
{
    SearchLimit limit = back ? BACK_REACH : FRONT_REACH;
    if (advance && m_energy > 0.0f)
        limit = back ? BACK_APPROACH : FRONT_APPROACH;
    Math::Vector self = m_object->GetPosition(0);
    float facing = back ? Math::NormAngle(Heading() + Math::PI) : Heading();

    Found found;
    ForEachObject([&](CObject* object) {
        if (!Cargo::CanBeTaken(object, true))
            return;
        Math::Vector pos = object->GetPosition(0);
        float distance = std::fabs(Math::Distance(pos, self) - WORKING_DISTANCE);
        // Farther items are looked for in a narrower sector, down to half of it.
        float narrow = std::max(0.5f, 1.0f - distance / 50.0f);
        float angle = Bearing(self, pos);
        if (!InSector(angle, facing, limit.angle * narrow) || distance > limit.distance)
            return;
        if (distance < found.distance)
        {
            found.object = object;
            found.pos = pos;
            found.distance = distance;
            found.angle = angle;
        }
    });
    return found;
}

CTaskManip::Found CTaskManip::SearchOtherObject(bool advance)
{
    Found found;
    Math::Vector self;
    float radius = 0.0f;
    if (m_subber || !m_object->GetCrashSphere(0, self, radius))
        return found;

    SearchLimit limit = SLOT_REACH;
    if (advance && m_energy > 0.0f)
        limit = SLOT_APPROACH_LIMIT;
    const float heading = Heading();

    ForEachObject([&](CObject* holder) {
        if (found.object != nullptr || holder == m_object || !Cargo::IsSlotHolder(holder->GetType()) ||
            !Cargo::IsSlotServable(holder))
            return;
        Math::Vector slot = Cargo::SlotPosition(holder);
        // The robots' slot is at their rear, the buildings' at their front.
        ObjectType type = holder->GetType();
        float side = Math::NormAngle(holder->GetAngleY(0)) + (IsBuildingHolder(type) ? 0.0f : Math::PI);
        if (!InSector(Bearing(slot, self), side, ServedSector(type)))
            return;
        float distance = std::fabs(Math::Distance(slot, self) - WORKING_DISTANCE);
        float angle = Bearing(self, slot);
        if (distance > limit.distance || !InSector(angle, heading, limit.angle))
            return;
        found.object = holder;
        found.pos = slot;
        found.distance = distance;
        found.angle = angle;
        found.height = holder->GetCharacter()->cellPosition.y;
    });
    return found;
}

bool CTaskManip::IsFreeDeposeObject(const Math::Vector& local)
{
    Math::Vector point = Math::Transform(*m_object->GetWorldMatrix(0), local);
    return Cargo::IsFreePlace(point, m_object, 2.0f);
}

// The claw ----------------------------------------------------------------------------------------

bool CTaskManip::TruckTakeObject()
{
    CObject* cargo = nullptr;
    switch (m_arm)
    {
    case TMA_INSTANT:
        cargo = m_object->GetFret();  // attached by the loader
        break;
    case TMA_INFRONT:
    case TMA_BEHIND:
        cargo = SearchTakeObject(false, m_arm == TMA_BEHIND).object;
        break;
    case TMA_ENERGYCELL:
        cargo = m_object->GetPower();
        if (cargo != nullptr)
            m_object->SetPower(nullptr);
        break;
    case TMA_OTHER:
    {
        CObject* holder = SearchOtherObject(false).object;
        if (holder != nullptr)
        {
            cargo = holder->GetPower();
            holder->SetPower(nullptr);
        }
        break;
    }
    default:
        break;
    }
    if (cargo == nullptr)
        return false;
    Cargo::Hang(cargo, m_object);
    m_cargoType = cargo->GetType();
    return true;
}

bool CTaskManip::TruckDeposeObject()
{
    CObject* cargo = m_object->GetFret();
    if (cargo == nullptr)
        return false;
    switch (m_arm)
    {
    case TMA_INFRONT:
    case TMA_BEHIND:
        // Laid flat in front; behind, where the arm swings it over, it keeps its upright.
        Cargo::SetDown(m_object, m_terrain, Math::Vector(0.0f, 1.0f, 0.0f), Heading() + Math::PI / 2.0f,
                       m_arm == TMA_INFRONT);
        break;
    case TMA_ENERGYCELL:
        if (m_object->GetPower() != nullptr)
            return false;
        m_object->SetFret(nullptr);
        Cargo::Plug(cargo, m_object);
        break;
    case TMA_OTHER:
    {
        CObject* holder = SearchOtherObject(false).object;
        if (holder == nullptr || holder->GetPower() != nullptr)
            return false;
        m_object->SetFret(nullptr);
        Cargo::Plug(cargo, holder);
        break;
    }
    default:
        return false;
    }
    m_cargoType = cargo->GetType();
    return true;
}
