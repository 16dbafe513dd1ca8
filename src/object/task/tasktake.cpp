// The take-and-drop task of the astronaut and the technician.
#include "object/task/tasktake.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/water.h"
#include "math/geometry.h"
#include "object/models/model_part.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/cargo.h"
#include "object/task/taskgeometry.h"
#include "physics/physics.h"

#include <cmath>

using TaskGeometry::Bearing;
using TaskGeometry::InSector;

namespace
{

//! The figure's gestures (actions of its motion)
const int ACTION_NONE = -1;
const int ACTION_BEND_GROUND = 2;   //!< toward the ground in front
const int ACTION_BEND_LOW = 3;      //!< toward a low slot
const int ACTION_BEND_HIGH = 4;     //!< toward a slot above HIGH_SLOT
const int ACTION_CARRY = 5;         //!< back up with the cargo in hand
//! A slot above this height is reached with the arm raised
const float HIGH_SLOT = 3.0f;

//! The hand reaches what lies this far from the figure
const float REACH = 4.0f;
//! How much nearer or farther than the reach an item or a slot may lie
const float REACH_MARGIN = 1.5f;
//! Where something is put down: this far in front of the figure
const float DROP_DISTANCE = 2.5f;
//! The room a place needs around what is put down there, beyond the neighbours' spheres
const float DROP_MARGIN = 1.0f;

//! The sectors of the searches: wide when the task begins (it turns toward what it found),
//! narrow when the hand acts (it faces what it takes)
const float FRIEND_SECTOR = Math::PI / 2.0f;
const float ITEM_SECTOR = Models::Deg(81.0f);
const float ITEM_REACH_SECTOR = Models::Deg(27.0f);
const float SLOT_REACH_SECTOR = Models::Deg(7.2f);

} // namespace

CTaskTake::CTaskTake(CObject* object) : CTaskTimed(object)
{
}

float CTaskTake::Heading()
{
    return TaskGeometry::Heading(m_object);
}

// Start -------------------------------------------------------------------------------------------

Error CTaskTake::Start()
{
    m_height = 0.0f;
    NextPhase(0, 0.0f);  // no gesture while the figure turns
    m_angle = Heading();
    m_error = true;

    ObjectType type = m_object->GetType();
    if (m_physics == nullptr || m_motion == nullptr)
        return ERR_GRAB_WRONG_BOT;  // only a figure with its physics and gestures takes by hand

    // The water the figure feels: its level minus its height, so standing on the bottom counts
    const bool underWater = m_water->GetLevel(m_object) > m_object->GetPosition(0).y;
    if (!m_physics->GetLand())
        return underWater ? ERR_GRAB_UNDER_WATER : ERR_GRAB_FLYING;
    if (type != OBJECT_ME && type != OBJECT_TECH)
        return ERR_GRAB_WRONG_BOT;

    m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));

    if (m_object->GetFret() == nullptr)
    {
        m_order = 1;
        if (underWater)
            return ERR_GRAB_UNDER_WATER;

        CObject* holder = SearchFriendObject(m_angle, REACH_MARGIN, FRIEND_SECTOR);
        if (holder != nullptr && holder->GetPower() != nullptr)
        {
            ObjectType cell = holder->GetPower()->GetType();
            if (cell == OBJECT_URANIUMORE)
                return ERR_GRAB_RADIOACTIVE;
            if (!Cargo::IsTakeable(cell, false))
                return ERR_GRAB_NO_OTHER_BOT;
            m_arm = ARM_SLOT;
        }
        else
        {
            CObject* item = SearchTakeObject(m_angle, REACH_MARGIN, ITEM_SECTOR);
            if (item == nullptr)
                return ERR_GRAB_NOTHING;
            if (item->GetType() == OBJECT_URANIUMORE)
                return ERR_GRAB_RADIOACTIVE;
            m_arm = ARM_GROUND;
            m_main->HideDropZone(item);
        }
    }
    else
    {
        m_order = 2;
        CObject* holder = SearchFriendObject(m_angle, REACH_MARGIN, FRIEND_SECTOR);
        if (holder != nullptr && holder->GetPower() == nullptr)
        {
            m_arm = ARM_SLOT;
        }
        else
        {
            // A slot within reach but outside the sector still turns the figure toward it: the
            // place must be free both where it faces now and where it will face then.
            const Math::Vector ahead(DROP_DISTANCE, 0.0f, 0.0f);
            if (!IsFreeDeposeObject(ahead, Heading()) || !IsFreeDeposeObject(ahead, m_angle))
                return ERR_GRAB_PLACE_OCCUPIED;
            m_arm = ARM_GROUND;
        }
    }

    m_turn = true;
    m_physics->SetFreeze(true);
    m_error = false;
    return ERR_OK;
}

// Frames ------------------------------------------------------------------------------------------

bool CTaskTake::EventProcess(const Event& event)
{
    if (!Advance(event))
        return !m_error;  // a failed start does no frame work

    if (m_turn)
    {
        m_physics->SetMotorSpeedZ(TaskGeometry::TurnCommand(m_object, m_angle, 2.0f));
        return true;
    }
    m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));
    return true;
}

Error CTaskTake::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error)
        return ERR_STOP;

    if (m_turn)
    {
        if (!InSector(Heading(), m_angle, TaskGeometry::FACING))
            return ERR_CONTINUE;
        m_turn = false;
        m_physics->SetMotorSpeedZ(0.0f);
        int bend = ACTION_BEND_GROUND;
        if (m_arm == ARM_SLOT)
            bend = m_height > HIGH_SLOT ? ACTION_BEND_HIGH : ACTION_BEND_LOW;
        m_motion->SetAction(bend, 0.2f);
        NextPhase(0, 1.0f / 0.6f);
        return ERR_CONTINUE;
    }

    if (m_progress < 1.0f)
        return ERR_CONTINUE;
    NextPhase(m_phase + 1, m_speed);
    if (m_phase > 1)
    {
        Abort();
        return ERR_STOP;
    }

    if (m_order == 1)
    {
        // Nothing in reach any more still ends with the carrying gesture.
        if (TruckTakeObject() && m_arm == ARM_SLOT && Cargo::IsCell(m_cargoType) && m_sound != nullptr)
            m_sound->Play(Cargo::SOUND_CELL_OUT, m_object->GetPosition(0), 1.0f, 1.0f, false);
        m_motion->SetAction(ACTION_CARRY, 0.4f);
        m_speed = 1.0f / 0.8f;
    }
    else
    {
        CObject* cargo = m_object->GetFret();
        bool released = TruckDeposeObject();
        if (released && m_arm == ARM_SLOT && Cargo::IsCell(m_cargoType) && m_sound != nullptr)
            m_sound->Play(Cargo::SOUND_CELL_IN, m_object->GetPosition(0), 1.0f, 1.0f, false);
        if (cargo != nullptr && cargo->GetType() == OBJECT_TITANIUM && m_arm == ARM_GROUND)
            m_main->ShowDropZone(cargo, m_object);
        m_motion->SetAction(ACTION_NONE, 0.2f);
        m_speed = 1.0f / 0.4f;
    }
    m_camera->StopCentering(m_object, 0.8f);
    return ERR_CONTINUE;
}

bool CTaskTake::Abort()
{
    if (m_motion != nullptr)
        m_motion->SetAction(ACTION_NONE, 0.2f);
    m_camera->StopCentering(m_object, 0.8f);
    if (m_physics != nullptr)
        m_physics->SetFreeze(false);
    return true;
}

// Searches ----------------------------------------------------------------------------------------

CObject* CTaskTake::SearchTakeObject(float& angle, float margin, float half)
{
    Math::Vector self = m_object->GetPosition(0);
    const float heading = Heading();
    CObject* best = nullptr;
    float bestTurn = 1000000.0f;
    ForEachObject([&](CObject* object) {
        if (!Cargo::CanBeTaken(object, false))
            return;
        Math::Vector pos = object->GetPosition(0);
        float dist = Math::Distance(pos, self);
        if (dist < REACH - margin || dist > REACH + margin)
            return;
        float bearing = Bearing(self, pos);
        if (!InSector(bearing, heading, half))
            return;
        float turn = std::fabs(Math::Direction(heading, bearing));
        if (turn < bestTurn)
        {
            bestTurn = turn;
            best = object;
        }
    });
    angle = best != nullptr ? Bearing(self, best->GetPosition(0)) : 0.0f;
    return best;
}

CObject* CTaskTake::SearchFriendObject(float& angle, float margin, float half)
{
    Math::Vector self;
    float radius = 0.0f;
    if (!m_object->GetCrashSphere(0, self, radius))
        return nullptr;
    const float heading = Heading();

    CObject* found = nullptr;
    ForEachObject([&](CObject* holder) {
        if (found != nullptr || holder == m_object || !Cargo::IsSlotHolder(holder->GetType()) ||
            !Cargo::IsSlotServable(holder))
            return;
        Math::Vector slot = Cargo::SlotPosition(holder);
        if (std::fabs(Math::Distance(slot, self) - (radius + 1.0f)) > margin)
            return;
        angle = Bearing(self, slot);
        if (InSector(angle, heading, half))
        {
            m_height = holder->GetCharacter()->cellPosition.y;
            found = holder;
        }
    });
    return found;
}

bool CTaskTake::IsFreeDeposeObject(const Math::Vector& local, float heading)
{
    // The figure's frame turned about its vertical from where it stands to \a heading
    Math::Vector self = m_object->GetPosition(0);
    Math::Vector point = Math::Transform(*m_object->GetWorldMatrix(0), local);
    Math::Matrix turn;
    Math::LoadRotationYMatrix(turn, heading - Heading());
    point = self + Math::Transform(turn, point - self);
    return Cargo::IsFreePlace(point, m_object, DROP_MARGIN);
}

// The hand ----------------------------------------------------------------------------------------

bool CTaskTake::TruckTakeObject()
{
    float angle = m_angle;
    CObject* cargo = nullptr;
    if (m_arm == ARM_GROUND)
    {
        cargo = SearchTakeObject(angle, REACH_MARGIN, ITEM_REACH_SECTOR);
    }
    else
    {
        CObject* holder = SearchFriendObject(angle, REACH_MARGIN, SLOT_REACH_SECTOR);
        if (holder != nullptr)
        {
            cargo = holder->GetPower();
            holder->SetPower(nullptr);
        }
    }
    if (cargo == nullptr)
        return false;
    Cargo::Hang(cargo, m_object);
    m_cargoType = cargo->GetType();
    return true;
}

bool CTaskTake::TruckDeposeObject()
{
    CObject* cargo = m_object->GetFret();
    if (cargo == nullptr)
        return false;
    if (m_arm == ARM_GROUND)
    {
        Cargo::SetDown(m_object, m_terrain, Math::Vector(-0.5f, 1.0f, 0.0f), Heading() + Math::PI / 2.0f, true);
    }
    else
    {
        float angle = m_angle;
        CObject* holder = SearchFriendObject(angle, REACH_MARGIN, SLOT_REACH_SECTOR);
        if (holder == nullptr || holder->GetPower() != nullptr)
            return false;
        m_object->SetFret(nullptr);
        Cargo::Plug(cargo, holder);
    }
    m_cargoType = cargo->GetType();
    return true;
}
