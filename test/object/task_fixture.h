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

    //! A moving object with its physics values, a cell and one body sphere at its middle. The
    //! test holds its tasks, so its physics does not ask the brain, which stops an idle robot
    //! that neither runs a program nor holds a panel task.
    CObject* Robot(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* robot = Mover(type, pos, angle);
        if (robot == nullptr)
            return nullptr;
        robot->FlushCrashShere();
        robot->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), ROBOT_RADIUS, static_cast<Sound>(0), 0.45f);
        if (robot->GetPhysics() != nullptr)
            robot->GetPhysics()->SetBrain(nullptr);
        return robot;
    }

    //! A fixed object of a type with one sphere of that radius, standing on the ground at \a pos;
    //! \a hardness 0 stops what bumps into it without a bounce
    CObject* Obstacle(Math::Vector pos, float radius, ObjectType type = OBJECT_BARRIER1, float hardness = 0.45f)
    {
        const float angle = 0.0f;
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
        EXPECT_NE(object, nullptr);
        if (object == nullptr)
            return nullptr;
        object->FlushCrashShere();
        object->CreateCrashSphere(Math::Vector(0.0f, radius * 0.5f, 0.0f), radius, static_cast<Sound>(0), hardness);
        return object;
    }

    //! The ground of a map of the path search, on a fresh terrain
    void Ground(const PathMaps::Map& map) { ASSERT_TRUE(PathMaps::Lay(terrain, map)); }

    //! One frame as the holder runs it: the task acts, the physics moves, the holder polls. The
    //! holder is a manager, or a task the test holds itself to look into its state.
    template <class Holder>
    static Error Step(Holder& holder, CObject* object, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        holder.EventProcess(frame);
        object->EventProcess(frame);
        return holder.IsEnded();
    }

    //! Frames until the task gives a final result, at most \a seconds of them; ERR_CONTINUE
    //! when it was still running. \a frames gets the number of frames run.
    template <class Holder>
    static Error RunTask(Holder& holder, CObject* object, float seconds, int* frames = nullptr)
    {
        int count = static_cast<int>(seconds / STEP + 0.5f);
        Error result = ERR_CONTINUE;
        int i = 0;
        while (i < count && result == ERR_CONTINUE)
        {
            result = Step(holder, object);
            ++i;
        }
        if (frames != nullptr)
            *frames = i;
        return result;
    }

    //! Frames of the object alone with its motors off, until it has come to rest
    void Settle(CObject* object, float seconds = 2.0f) { Run(object, seconds); }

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
