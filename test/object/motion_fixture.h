// What the motions' tests share: the physics tests' scene (recording engine and sound, a flat
// terrain in view, water) with a model manager reading the generated data set, creatures of the
// factory, and frames of a motion alone with the physics' state set by the test.
#pragma once

#include "physics/physics_fixture.h"

#include "graphics/engine/modelmanager.h"
#include "object/motion/motion.h"

#include <cmath>
#include <memory>
#include <string>

class MotionTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_models.reset(new Gfx::CModelManager(&f.engine));
        std::srand(26);  // the random draws of the animations, the same at every run
    }

    void TearDown() override
    {
        PhysicsTest::TearDown();
        f.main->SetGamerFace(0);
        f.main->SetGamerGlasses(0);
        f.main->SetGamerOnlyHead(false);
        m_models.reset();
    }

    //! A creature, the astronaut or the helper of the factory, as a scene makes them
    CObject* Make(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, int option = 0)
    {
        CObject* object =
            CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f, 1.0f, 0.0f, false, false, option);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! What the physics gives the motion this frame: the speed the motors ask for (forward, and
    //! the turn in radians per second), which the astronaut also reads as the real speed
    static void Command(CObject* object, float forward, float turn = 0.0f)
    {
        CPhysics* physics = object->GetPhysics();
        physics->SetLinMotionX(PHYSICS_MODE_TARGET_SPEED, forward);
        physics->SetLinMotionX(PHYSICS_MODE_REAL_SPEED, forward);
        physics->SetCirMotionY(PHYSICS_MODE_TARGET_SPEED, turn);
    }

    //! Frames of the motion alone, each of \a step seconds
    static void Animate(CObject* object, float seconds, float step = STEP)
    {
        const int count = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < count; ++i)
            AnimateOnce(object, step);
    }

    static void AnimateOnce(CObject* object, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        object->GetMotion()->EventProcess(frame);
    }

    //! Frames until the motion's action is no longer \a action, at most \a limit seconds; the
    //! seconds it took
    static float AnimateWhile(CObject* object, int action, float limit, float step = STEP)
    {
        float elapsed = 0.0f;
        while (object->GetMotion()->GetAction() == action && elapsed < limit)
        {
            AnimateOnce(object, step);
            elapsed += step;
        }
        return elapsed;
    }

    //! One rotation of a part in degrees, axis 0 X, 1 Y, 2 Z
    static float Degrees(CObject* object, int part, int axis)
    {
        const Math::Vector a = object->GetAngle(part);
        return (axis == 0 ? a.x : axis == 1 ? a.y : a.z) * 180.0f / Math::PI;
    }

    //! The saved keys the motion appends
    static std::string Saved(CObject* object)
    {
        std::string line;
        object->GetMotion()->Write(line);
        return line;
    }

    //! The sounds played of a number
    int Plays(int number) const { return static_cast<int>(sound.Played(number).size()); }

    std::unique_ptr<Gfx::CModelManager> m_models;
};
