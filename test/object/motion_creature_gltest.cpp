// The astronaut, the helper robot, the worm and the insects built and posed by their motions,
// drawn through OpenGL into build/gallery for people to judge: the astronaut in each pose set,
// each action and along its death, each creature in its telling poses.
#include "support/gallery_stage.h"

#include "common/restext.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/water.h"
#include "object/models/creature_models.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "physics/physics.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include "object_gallery_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

//! One object of a picture and how it is brought into its pose
struct Posed
{
    ObjectType type;
    //! Sets the object's state (physics, actions, links) before its frames
    std::function<void(CObject*)> prepare = {};
    float seconds = 3.0f;  //!< of frames of its motion
    //! Runs after the frames, for what the frames must not undo
    std::function<void(CObject*)> finish = {};
};

class MotionGalleryTest : public ObjectGalleryGLTest
{
protected:
    static constexpr float STEP = 0.02f;

    void SetUp() override
    {
        InitializeRestext();
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        TestGL::SetGalleryStage(f->engine);
        std::srand(26);
    }

    //! Frames of the motion alone, with the physics' state as the test set it
    static void Animate(CObject* object, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += STEP)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = STEP;
            object->GetMotion()->EventProcess(frame);
        }
    }

    //! The objects in a row along Z, turned to show their front and left side to the eye, posed,
    //! drawn, kept in the gallery; the picture must show them over the sky and the floor
    void Show(const std::vector<Posed>& posed, float spacing, const Math::Vector& eye, const Math::Vector& lookat,
              const std::string& name)
    {
        Gfx::CEngine& engine = f->engine;
        f->main->DeleteAllObjects();
        engine.DeleteAllObjects();
        TestGL::LayGalleryFloor(engine, 200.0f);
        engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);  // the insects animate in view only

        std::vector<CObject*> objects;
        for (size_t i = 0; i < posed.size(); ++i)
        {
            const Math::Vector pos(0.0f, 0.0f, (i - (posed.size() - 1) / 2.0f) * spacing);
            CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, -0.6f, posed[i].type, 1.0f);
            ASSERT_NE(object, nullptr) << posed[i].type;
            if (posed[i].prepare)
                posed[i].prepare(object);
            Animate(object, posed[i].seconds);
            if (posed[i].finish)
                posed[i].finish(object);
            objects.push_back(object);
        }
        for (CObject* object : objects)
            object->UpdateTransformObject();
        for (CObject* object : objects)
        {
            if (object->GetFret() != nullptr)
                object->GetFret()->UpdateTransformObject();
        }

        EXPECT_TRUE(engine.LoadAllTextures());
        engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
        engine.FrameUpdate();
        engine.Render();
        const TestGL::Frame frame = TestGL::ReadFrame();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(frame, name));
        EXPECT_GT(Drawn(frame), frame.width * frame.height / 100) << "the creatures fill some of the picture";
    }

    //! Pixels that are neither sky nor floor
    static int Drawn(const TestGL::Frame& frame)
    {
        int drawn = 0;
        for (int y = 0; y < frame.height; y += 2)
        {
            for (int x = 0; x < frame.width; x += 2)
            {
                const TestGL::Frame::Pixel p = frame.At(x, y);
                const bool grey = std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 16 && p.r > 60 && p.r < 170;
                const bool sky = p.b > p.r + 20 && p.b > 150;
                drawn += grey || sky ? 0 : 4;
            }
        }
        return drawn;
    }

    //! The speed the physics would report, forward and turning
    static std::function<void(CObject*)> Moving(float forward, float turn = 0.0f, bool land = true, bool swim = false)
    {
        return [=](CObject* object) {
            CPhysics* physics = object->GetPhysics();
            physics->SetLinMotionX(PHYSICS_MODE_TARGET_SPEED, forward);
            physics->SetLinMotionX(PHYSICS_MODE_REAL_SPEED, forward);
            physics->SetCirMotionY(PHYSICS_MODE_TARGET_SPEED, turn);
            physics->SetLand(land);
            physics->SetSwim(swim);
        };
    }

    static std::function<void(CObject*)> Action(int action, float time = 0.2f)
    {
        return [=](CObject* object) { object->GetMotion()->SetAction(action, time); };
    }

    //! A power cell in the object's hands or under the wasp, where its cargo hangs
    std::function<void(CObject*)> Carrying(float forward)
    {
        return [=](CObject* object) {
            Moving(forward)(object);
            const Models::CreatureModel human = Models::HumanModel(OBJECT_ME, 0, 0, 0);
            const Models::CreatureModel* model = Models::FindCreatureModel(object->GetType());
            const Models::CarryPoint cargo = model != nullptr ? *model->cargo : *human.cargo;
            CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERCELL, 1.0f);
            cell->SetTruck(object);
            cell->SetTruckPart(cargo.part);
            cell->SetPosition(0, cargo.position);
            cell->SetAngle(0, cargo.angle ? *cargo.angle : Math::Vector());
            object->SetFret(cell);
        };
    }

};

TEST_F(MotionGalleryTest, TheAstronautInEachPoseSet)
{
    // Standing, walking, carrying, turning on the spot, in the air, swimming
    Show({{OBJECT_ME}, {OBJECT_ME, Moving(25.0f), 2.6f}, {OBJECT_ME, Carrying(20.0f), 2.7f},
          {OBJECT_ME, Moving(0.0f, 1.5f), 2.8f}, {OBJECT_ME, Moving(0.0f, 0.0f, false), 2.5f},
          {OBJECT_ME, Moving(5.0f, 0.0f, false, true), 3.0f}},
         5.5f, Math::Vector(30, 6, 0), Math::Vector(0, 2.5f, 0), "motion-astronaut-pose-sets");
}

TEST_F(MotionGalleryTest, TheAstronautInEachAction)
{
    // Building, ready to build, taking from the ground, from a low and from a high slot, holding
    // what it took
    std::vector<Posed> posed;
    for (int action : {0, 1, 2, 3, 4, 5})
        posed.push_back({OBJECT_ME, Action(action), 1.5f});
    Show(posed, 5.5f, Math::Vector(30, 7, 0), Math::Vector(0, 3.0f, 0), "motion-astronaut-actions-0-to-5");

    // The mission won, the mission lost, drowning (held where it stands half way through its
    // struggle), planting a flag, the movie's pose
    posed.clear();
    for (int action : {6, 7})
        posed.push_back({OBJECT_ME, Action(action), 1.5f});
    posed.push_back({OBJECT_ME, Action(13, 4.0f), 1.2f, [](CObject* object) {
                         object->SetPosition(0, Math::Vector(object->GetPosition(0).x, 3.5f, object->GetPosition(0).z));
                     }});
    for (int action : {14, 15})
        posed.push_back({OBJECT_ME, Action(action), 1.5f});
    Show(posed, 5.5f, Math::Vector(27, 7, 0), Math::Vector(0, 3.0f, 0), "motion-astronaut-actions-6-7-13-14-15");
}

TEST_F(MotionGalleryTest, TheAstronautsDeathOnLand)
{
    // Hit, sinking to its knees, on its knees, falling forward, lying flat
    std::vector<Posed> posed;
    for (float seconds : {0.1f, 0.4f, 1.2f, 2.3f, 4.5f})
        posed.push_back({OBJECT_ME, Action(8, 1.0f), seconds});
    Show(posed, 6.5f, Math::Vector(36, 9, 0), Math::Vector(0, 1.5f, 0), "motion-astronaut-death");
}

TEST_F(MotionGalleryTest, TheTechnician)
{
    Show({{OBJECT_TECH}, {OBJECT_TECH, Moving(20.0f), 2.6f}}, 5.0f, Math::Vector(16, 7, 0), Math::Vector(0, 3.2f, 0),
         "motion-technician");
}

TEST_F(MotionGalleryTest, TheAnt)
{
    // Standing, walking, aiming with its abdomen raised over its back
    Show({{OBJECT_ALIENANT}, {OBJECT_ALIENANT, Moving(10.0f), 2.0f}, {OBJECT_ALIENANT, Action(0, 0.4f), 1.0f}}, 9.0f,
         Math::Vector(28, 12, 0), Math::Vector(0, 0.5f, 0), "motion-ant");
    // On its back, and burning held there (its legs in the pose of the action before)
    Show({{OBJECT_ALIENANT, Action(6, 60.0f), 1.5f},
          {OBJECT_ALIENANT,
           [](CObject* ant) {
               ant->GetMotion()->SetAction(-1, 0.2f);
               ant->SetBurn(true);
               ant->SetFixed(true);
           },
           2.0f}},
         9.0f, Math::Vector(20, 10, 0), Math::Vector(0, 0.0f, 0), "motion-ant-on-its-back");
}

TEST_F(MotionGalleryTest, TheSpider)
{
    // Standing, walking, swollen before it bursts, on its back
    Show({{OBJECT_ALIENSPIDER}, {OBJECT_ALIENSPIDER, Moving(10.0f), 2.0f}, {OBJECT_ALIENSPIDER, Action(2, 1.0f), 0.95f},
          {OBJECT_ALIENSPIDER, Action(4, 60.0f), 1.5f}},
         11.0f, Math::Vector(44, 17, 0), Math::Vector(0, 0.5f, 0), "motion-spider");
}

TEST_F(MotionGalleryTest, TheWasp)
{
    // Flying with its wings up, walking on the ground, carrying a cell with its legs curled
    Show({{OBJECT_ALIENWASP, Moving(20.0f, 0.0f, false), 1.02f,
           [](CObject* wasp) { wasp->SetPosition(0, wasp->GetPosition(0) + Math::Vector(0, 4, 0)); }},
          {OBJECT_ALIENWASP, Moving(10.0f), 2.0f}, {OBJECT_ALIENWASP, Carrying(0.0f), 1.0f}},
         9.0f, Math::Vector(32, 11, 0), Math::Vector(0, 3.0f, 0), "motion-wasp");
}

TEST_F(MotionGalleryTest, TheQueenWalking)
{
    Show({{OBJECT_ALIENQUEEN, Moving(8.0f), 4.0f}}, 10.0f, Math::Vector(55, 35, -40), Math::Vector(0, 6, 0),
         "motion-queen");
}

TEST_F(MotionGalleryTest, TheWormCrawlingDivingAndComingUp)
{
    // Above ground; its head down as it dives, the tail still up; coming up head first
    Show({{OBJECT_ALIENWORM, Moving(3.0f), 25.0f}, {OBJECT_ALIENWORM, Moving(3.0f), 41.8f},
          {OBJECT_ALIENWORM, Moving(3.0f), 62.6f}},
         9.0f, Math::Vector(24, 10, 3), Math::Vector(0, 0, 2), "motion-worm");
}

TEST_F(MotionGalleryTest, TheHelperRobotIdleAndSpeaking)
{
    // Each is placed by its motion beside the camera; the picture is taken from close by
    for (int action : {-1, 0, 1})
    {
        Gfx::CEngine& engine = f->engine;
        f->main->DeleteAllObjects();
        engine.DeleteAllObjects();
        TestGL::LayGalleryFloor(engine, 200.0f);
        const Math::Vector gameEye(0, 20, -60);
        engine.SetViewParams(gameEye, Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
        CObject* toto = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TOTO, 1.0f);
        ASSERT_NE(toto, nullptr);
        Animate(toto, 3.0f);
        if (action != -1)
        {
            toto->GetMotion()->SetAction(action, 4.0f);
            Animate(toto, 1.5f);
        }
        toto->UpdateTransformObject();
        const Math::Vector at = toto->GetPosition(0);
        const Math::Vector eye = at + Math::Vector(3.5f, 1.2f, -2.0f);
        EXPECT_TRUE(engine.LoadAllTextures());
        engine.SetViewParams(eye, at + Math::Vector(0, 0.6f, 0), Math::Vector(0, 1, 0), 0.0f);
        engine.FrameUpdate();
        engine.Render();
        const TestGL::Frame frame = TestGL::ReadFrame();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(frame, action == -1 ? "motion-helper-idle"
                                                                   : "motion-helper-speaking-" + std::to_string(action)));
        EXPECT_GT(Drawn(frame), frame.width * frame.height / 50);
    }
}

} // namespace
