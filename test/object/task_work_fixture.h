// What the tests of the working tasks share (grabbing, taking by hand, building, recycling):
// robots with their arms and the astronaut with its hand and tool, items, slot holders, whether
// anything is left locked, and rings and sounds as the player would notice them.
#pragma once

#include "task_parts_fixture.h"

#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"

#include <string>
#include <vector>

class TaskWorkTest : public TaskPartsTest
{
protected:
    //! A moving object with its physics values, a power cell of \a energy (none when negative),
    //! its crash sphere and the parts its model gives it that its motion does not make yet
    CObject* Worker(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, float energy = 1.0f)
    {
        CObject* object = Mover(type, pos, angle, energy);
        if (object == nullptr)
            return nullptr;
        // One body sphere of a known size, whatever its motion gave it
        object->FlushCrashShere();
        if (type == OBJECT_ME || type == OBJECT_TECH)
        {
            Models::CreatureModel human = Models::HumanModel(type, 0, 0, 0);
            object->CreateCrashSphere(human.crashSphere->centre, human.crashSphere->radius, human.crashSphere->sound,
                                      human.crashSphere->hardness);
            AddParts(object, human.parts);
        }
        else
        {
            object->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), ROBOT_RADIUS, static_cast<Sound>(0), 0.45f);
            AddVehicleParts(object);  // the wasp has none
        }
        // Standing on the ground as its physics holds it (the figures' part 0 is at the hips)
        object->SetFloorHeight(0.0f);
        // The test holds the tasks: the brain would hold an idle object still.
        if (object->GetPhysics() != nullptr)
            object->GetPhysics()->SetBrain(nullptr);
        object->UpdateTransformObject();
        return object;
    }

    //! An item of the factory lying on the ground
    CObject* Item(ObjectType type, Math::Vector pos, float energy = 1.0f)
    {
        CObject* item = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type, energy);
        EXPECT_NE(item, nullptr) << type;
        return item;
    }

    //! A point \a dist from the object along the heading \a angle (0 along +x, pi/2 toward -z)
    static Math::Vector Ahead(CObject* object, float dist, float angle = 0.0f)
    {
        Math::Vector self = object->GetPosition(0);
        return Math::Vector(self.x + dist * std::cos(angle), 0.0f, self.z - dist * std::sin(angle));
    }

    //! Where another robot must stand so that its power-cell slot lies \a dist in front of the
    //! object, its rear turned toward it
    Math::Vector RearAt(CObject* object, float dist)
    {
        const PhysicsValues* values = ValuesOf(OBJECT_WHEELEDGRABBER);
        Math::Vector slot = Ahead(object, dist);
        // The other robot faces away along +x; its cell sits cellPosition.x (negative) behind it.
        return Math::Vector(slot.x - values->character.cellPosition.x, 0.0f, slot.z);
    }

    //! The Z angles of the grabber's parts 1 to 5 in degrees
    static std::vector<float> ArmDegrees(CObject* robot)
    {
        std::vector<float> angles;
        for (int part = 1; part <= 5; ++part)
            angles.push_back(std::round(robot->GetAngleZ(part) * 180.0f / Math::PI));
        return angles;
    }

    //! The angles of parts 1 to 5 as they are, for seeing them untouched
    static std::vector<float> PartAngles(CObject* object)
    {
        std::vector<float> angles;
        for (int part = 1; part <= 5; ++part)
        {
            Math::Vector angle = object->GetAngle(part);
            angles.insert(angles.end(), { angle.x, angle.y, angle.z });
        }
        return angles;
    }

    //! Every object of the registry that is locked, by type
    static std::vector<int> Locked()
    {
        std::vector<int> types;
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                return types;
            if (object->GetLock())
                types.push_back(object->GetType());
        }
    }

    //! Particles of a ring slot live around \a centre: a ring's particles start at its centre
    int RingParticles(Gfx::ParticleType type) const { return static_cast<int>(Live(type).size()); }

    //! The count of particles a ring of that radius has
    static int RingOf(float radius)
    {
        float spacing = radius <= 50.0f ? 2.5f : 10.0f;
        return static_cast<int>(2.0f * Math::PI * radius / spacing);
    }

    //! Frames until the task ends or \a seconds have passed, calling \a each after every frame
    template <class Each>
    static Error RunUntil(CTaskManager& manager, CObject* object, float seconds, Each each)
    {
        int count = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < count; ++i)
        {
            Error result = Step(manager, object);
            each();
            if (result != ERR_CONTINUE)
                return result;
        }
        return ERR_CONTINUE;
    }
};
