// The motions' tests: the object fixture with a model manager reading the generated data set, a
// small terrain whose relief a test shapes, the eye where a test puts it, and fixed-step frames
// given to a motion with the speeds its physics would ask for.
#pragma once

#include "object_fixture.h"

#include "support/terrain_shape.h"

#include "graphics/engine/modelmanager.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "object/motion/motion.h"
#include "physics/physics.h"

#include <functional>
#include <memory>

class MotionTest : public ObjectTest
{
protected:
    //! The frame of a game at 50 frames a second; the simulation speed multiplies it
    static constexpr float STEP = 1.0f / 50.0f;
    //! The ground's height where a test leaves it flat, so that it can also be dug into
    static constexpr float GROUND = 10.0f;

    void SetUp() override
    {
        ObjectTest::SetUp();
        if (HasFatalFailure())
            return;
        m_models.reset(new Gfx::CModelManager(&f.engine));
        terrain = f.main->GetTerrain();
        Shape([](float, float) { return GROUND; });
        EyeAt(Math::Vector(0.0f, 30.0f, -30.0f));
    }

    void TearDown() override
    {
        f.engine.GetWater()->SetLevel(0.0f);
        ObjectTest::TearDown();
        m_models.reset();
    }

    //! A fresh ground made of the heights a function gives each grid point (world x and z);
    //! the relief only rises from 0
    void Shape(const std::function<float(float, float)>& height)
    {
        // 64 bricks of 2 a side, centred on the origin: fine enough for a dip under one foot
        ASSERT_TRUE(terrain->Generate(4, 4, 2.0f, 500.0f, 1, 0.5f));
        TestTerrain::Shape(terrain, height);
    }

    //! The camera's eye, looking at the origin
    void EyeAt(const Math::Vector& eye)
    {
        f.engine.SetViewParams(eye, Math::Vector(), Math::Vector(0.0f, 1.0f, 0.0f), 0.0f);
    }

    //! A vehicle of the factory standing on the ground at (x, z)
    CObject* Vehicle(ObjectType type, float power = 0.0f, bool trainer = false, bool toy = false, float x = 0.0f,
                     float z = 0.0f, float angle = 0.0f)
    {
        CObject* object =
            Manager()->CreateObject(Math::Vector(x, 0.0f, z), angle, type, power, 1.0f, 0.0f, trainer, toy);
        EXPECT_NE(object, nullptr) << "type " << type;
        return object;
    }

    //! What the motors ask for, as the physics leaves it for the motion: advance in world units
    //! per second, turn in radians per second
    static void Motors(CObject* object, float advance, float turn)
    {
        object->GetPhysics()->SetLinMotionX(PHYSICS_MODE_TARGET_SPEED, advance);
        object->GetPhysics()->SetCirMotionY(PHYSICS_MODE_TARGET_SPEED, turn);
    }

    //! Cuts the physics off its brain, which sets the motors of an idle robot in every event,
    //! so that a test driving the whole object gives the commands itself
    static void DetachBrain(CObject* object) { object->GetPhysics()->SetBrain(nullptr); }

    //! One frame given to the object's motion alone (its physics does not move it)
    static void Frame(CObject* object, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        object->GetMotion()->EventProcess(frame);
    }

    static void Frames(CObject* object, int count, float step = STEP)
    {
        for (int i = 0; i < count; ++i)
            Frame(object, step);
    }

    Gfx::CTerrain* terrain = nullptr;
    std::unique_ptr<Gfx::CModelManager> m_models;
};
