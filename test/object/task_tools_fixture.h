// What the tests of the robots' tools and the insects' attacks share: robots and insects with the
// parts their models give them, a resource map of the subsoil, and the effect sequences started.
#pragma once

#include "task_parts_fixture.h"

#include "common/restext.h"
#include "graphics/engine/pyro.h"
#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"
#include "support/terrain_shape.h"

#include <functional>
#include <string>
#include <vector>

class TaskToolsTest : public TaskPartsTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        InitializeRestext();  // the messages the tasks show, as the entry point fills them
    }

    //! A robot of the task tests with every part of its model, where the tasks move them: the
    //! gun, the mast, the hammer, the probe arm, the carousel and its pens
    CObject* Assembled(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* robot = Robot(type, pos, angle);
        if (robot == nullptr)
            return nullptr;
        EXPECT_TRUE(AddVehicleParts(robot)) << type;
        return robot;
    }

    //! An alien of the type with the parts of its model, its brain left to the test
    CObject* Insect(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* insect = Mover(type, pos, angle);
        if (insect == nullptr)
            return nullptr;
        const Models::CreatureModel* model = Models::FindCreatureModel(type);
        EXPECT_NE(model, nullptr);
        if (model != nullptr)
            AddParts(insect, model->parts);
        insect->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), ROBOT_RADIUS, static_cast<Sound>(0), 0.45f);
        insect->GetPhysics()->SetBrain(nullptr);
        return insect;
    }

    //! The subsoil: the resource code (0 .. 7) that \a code gives each grid point (x, z in world
    //! units)
    void Subsoil(const std::function<int(float, float)>& code) { TestTerrain::Subsoil(terrain, f.AddDataFolder(), code); }

    //! The effect sequences registered, in order
    static std::vector<Gfx::CPyro*> Pyros()
    {
        std::vector<Gfx::CPyro*> pyros;
        for (int rank = 0;; ++rank)
        {
            auto* pyro = static_cast<Gfx::CPyro*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_PYRO, rank));
            if (pyro == nullptr)
                return pyros;
            pyros.push_back(pyro);
        }
    }

    //! Frames of the controller's effect sequences alone, until none is left
    static void RunEffects(float seconds)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        for (int i = 0; i < static_cast<int>(seconds / STEP) && !Pyros().empty(); ++i)
            Gfx::FrameAllPyros(frame);
    }
};
