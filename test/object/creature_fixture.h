// What the tests of the astronaut's, the helper robot's, the worm's and the insects' motions
// share: the motions' scene on a ground flat at 0, seen from high above the origin, with a sound
// that keeps every call; creatures of the factory and frames of a motion alone, with the
// physics' state set by the test.
#pragma once

#include "motion_fixture.h"

#include "physics/physics_fixture.h"

#include "graphics/engine/particle.h"
#include "screen/maindialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

class CreatureTest : public MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        if (HasFatalFailure())
            return;
        f.app.m_sound = &sound;
        water = f.engine.GetWater();
        particles = f.engine.GetParticle();
        Shape([](float, float) { return 0.0f; });
        EyeAt(Math::Vector(0, 100, -100));  // every creature of a test in view
        std::srand(26);                     // the animations' random draws, the same at every run
    }

    void TearDown() override
    {
        MotionTest::TearDown();
        f.app.m_sound = nullptr;
        f.main->GetMainDialog()->SetGamerFace(0);
        f.main->GetMainDialog()->SetGamerGlasses(0);
    }

    //! A creature, the astronaut or the helper of the factory, as a scene makes them
    CObject* Make(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, int option = 0)
    {
        CObject* object = Manager()->CreateObject(pos, angle, type, 1.0f, 1.0f, 0.0f, false, false, option);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! What the physics gives the motion this frame: the speed the motors ask for (forward, and
    //! the turn in radians per second), which the astronaut also reads as the real speed
    static void Command(CObject* object, float forward, float turn = 0.0f)
    {
        Motors(object, forward, turn);
        object->GetPhysics()->SetLinMotionX(PHYSICS_MODE_REAL_SPEED, forward);
    }

    //! Frames of the motion alone, \a seconds of them
    static void Animate(CObject* object, float seconds, float step = STEP)
    {
        Frames(object, static_cast<int>(seconds / step + 0.5f), step);
    }

    static void AnimateOnce(CObject* object, float step = STEP) { Frame(object, step); }

    //! Frames until the motion's action is no longer \a action, at most \a limit seconds; the
    //! seconds it took
    static float AnimateWhile(CObject* object, int action, float limit, float step = STEP)
    {
        float elapsed = 0.0f;
        while (object->GetMotion()->GetAction() == action && elapsed < limit)
        {
            Frame(object, step);
            elapsed += step;
        }
        return elapsed;
    }

    //! The farthest the object moves from where it is over \a seconds of its motion's frames
    static float FarthestMove(CObject* object, float seconds)
    {
        const Math::Vector rest = object->GetPosition(0);
        float away = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i)
        {
            AnimateOnce(object);
            away = std::max(away, Math::Distance(object->GetPosition(0), rest));
        }
        return away;
    }

    //! One rotation of a part in degrees, axis 0 X, 1 Y, 2 Z
    static float Degrees(CObject* object, int part, int axis)
    {
        const Math::Vector a = object->GetAngle(part);
        return (axis == 0 ? a.x : axis == 1 ? a.y : a.z) * 180.0f / Math::PI;
    }

    static bool Finite(const Math::Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    //! The saved keys the motion appends
    static std::string Saved(CObject* object)
    {
        std::string line;
        object->GetMotion()->Write(line);
        return line;
    }

    //! The sounds played of a number
    int Plays(int number) const { return static_cast<int>(sound.Played(number).size()); }

    //! The live particles of the pool of one kind
    std::vector<Gfx::Particle> Live(Gfx::ParticleType type) const { return LiveParticles(particles, type); }

    CSoundRecorder sound;
    Gfx::CWater* water = nullptr;
    Gfx::CParticle* particles = nullptr;
};
