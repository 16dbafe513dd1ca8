// What the task tests share: the physics tests' world (the engine on the recording device,
// analytic terrains, moving objects with their motions' physics values) with robots that have a
// body to collide with, obstacles, and tasks run frame by frame as a holder runs them.
#pragma once

#include "physics/physics_fixture.h"

#include "object/task/taskmanager.h"
#include "math/geometry.h"
#include "support/path_maps.h"

#include <cmath>

class TaskTest : public PhysicsTest
{
protected:
    //! Radius of a robot's body sphere
    static constexpr float ROBOT_RADIUS = 3.0f;

    //! A moving object with its physics values, a cell and a body sphere 0 at its middle
    CObject* Robot(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* robot = Mover(type, pos, angle);
        if (robot != nullptr)
            robot->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), ROBOT_RADIUS, static_cast<Sound>(0), 0.45f);
        return robot;
    }

    //! A fixed object of a type with one sphere of that radius, standing on the ground at \a pos;
    //! \a hardness 0 stops what bumps into it without a bounce
    CObject* Obstacle(Math::Vector pos, float radius, ObjectType type = OBJECT_BARRIER1, float hardness = 0.45f)
    {
        const float angle = 0.0f;
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
        EXPECT_NE(object, nullptr);
        if (object != nullptr)
            object->CreateCrashSphere(Math::Vector(0.0f, radius * 0.5f, 0.0f), radius, static_cast<Sound>(0), hardness);
        return object;
    }

    //! The ground of a map of the path search
    void Ground(const PathMaps::Map& map) { Shape(map.height); }

    //! One frame as the holder runs it: the task acts, the physics moves, the holder polls
    static Error Step(CTaskManager& manager, CObject* object, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        manager.EventProcess(frame);
        object->EventProcess(frame);
        return manager.IsEnded();
    }

    //! Frames until the task gives a final result, at most \a seconds of them; ERR_CONTINUE
    //! when it was still running. \a frames gets the number of frames run.
    static Error RunTask(CTaskManager& manager, CObject* object, float seconds, int* frames = nullptr)
    {
        int count = static_cast<int>(seconds / STEP + 0.5f);
        Error result = ERR_CONTINUE;
        int i = 0;
        while (i < count && result == ERR_CONTINUE)
        {
            result = Step(manager, object);
            ++i;
        }
        if (frames != nullptr)
            *frames = i;
        return result;
    }

    //! The horizontal heading of part 0, in 0..2pi
    static float Heading(CObject* object) { return Math::NormAngle(object->GetAngleY(0)); }

    //! The heading from an object to a point, as the tasks measure it
    static float HeadingTo(CObject* object, const Math::Vector& pos)
    {
        Math::Vector self = object->GetPosition(0);
        return Math::RotateAngle(pos.x - self.x, self.z - pos.z);
    }

    static float Horizontal(const Math::Vector& a, const Math::Vector& b) { return Math::DistanceProjected(a, b); }
};
