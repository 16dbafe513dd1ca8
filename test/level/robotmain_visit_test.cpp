// The visits of message lines: the visit key's walk over the lines, the arrow and beacon over
// the goal, the end of a visit, and the objects it remembers or makes being gone meanwhile.
#include "controller_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/particle.h"
#include "physics/physics_fixture.h"
#include "screen/displaytext.h"
#include "ui/interface.h"

#include <SDL_keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

//! Also keeps the sounds played without a place, as the controller's refusal is
class CAllSoundRecorder : public CSoundRecorder
{
public:
    using CSoundRecorder::Play;
    int Play(Sound sound, float amplitude, float frequency, bool loop) override
    {
        return CSoundRecorder::Play(sound, Math::Vector(), amplitude, frequency, loop);
    }
};

class VisitTest : public ControllerSceneTest
{
protected:
    void SetUp() override
    {
        ControllerSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        // The controller and its message lines take the sound when they are made.
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        main = f.main.get();
        main->ChangePhase(PHASE_SIMULATION);
    }

    void TearDown() override
    {
        ControllerSceneTest::TearDown();
        f.main.reset();  // before the sound it holds
        f.app.m_sound = nullptr;
    }

    //! A message line whose visit flies to \a goal (at (0, 0, 0) its visit button is disabled)
    void Message(const Math::Vector& goal, float height = 6.0f)
    {
        main->GetDisplayText()->DisplayText("look there", goal, height, 50.0f, 100.0f, Ui::TEXT_TYPE_INFO);
    }

    void Key(unsigned int key)
    {
        Event event(EVENT_KEY_DOWN);
        event.key.key = key;
        main->ProcessEvent(event);
    }

    //! The visit's arrow, or null
    CObject* Arrow()
    {
        CObject* arrow = nullptr;
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                return arrow;
            if (object->GetType() == OBJECT_SHOW)
                arrow = object;
        }
    }

    int Beacons() { return static_cast<int>(LiveParticles(f.engine.GetParticle(), Gfx::PARTI_95).size()); }

    PauseType Pause() { return CPauseManager::GetInstancePointer()->GetPauseType(); }

    CAllSoundRecorder sound;
};

TEST_F(VisitTest, TheVisitKeyWalksTheLinesFromTheNewestDown)
{
    const Math::Vector nowhere(0.0f, 0.0f, 0.0f);
    const struct
    {
        const char* name;
        std::vector<float> goals;    // x of each line's goal, top (oldest) first; 0 no visit
        std::vector<float> visited;  // x of the goal of each press
    } cases[] = {
        { "three lines", { 10, 20, 30 }, { 30, 20, 10, 30 } },
        { "four lines", { 10, 20, 30, 40 }, { 40, 30, 20, 10, 40 } },
        { "a line without a place is passed over", { 10, 0, 30 }, { 30, 10, 30 } },
        { "one line", { 20 }, { 20, 20 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        main->ChangePhase(PHASE_SIMULATION);
        for (float x : c.goals)
            Message(x == 0.0f ? nowhere : Math::Vector(x, 0.0f, 50.0f));
        for (float x : c.visited)
        {
            Key(SDLK_KP_PERIOD);
            ASSERT_NE(Arrow(), nullptr);
            EXPECT_EQ(Arrow()->GetPosition(0).x, x);
            EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_VISIT);
        }
        // One arrow at a time
        int arrows = 0;
        for (int rank = 0; CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank) != nullptr; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            arrows += object->GetType() == OBJECT_SHOW ? 1 : 0;
        }
        EXPECT_EQ(arrows, 1);
    }
}

TEST_F(VisitTest, WithoutALineToVisitTheKeyIsRefused)
{
    const Gfx::CameraType before = main->GetCamera()->GetType();
    Key(SDLK_KP_PERIOD);
    EXPECT_TRUE(sound.Played(22).empty()) << "no message window yet: nothing at all";

    Message(Math::Vector(0.0f, 0.0f, 0.0f));  // a line with nothing to visit
    Key(SDLK_KP_PERIOD);
    EXPECT_EQ(sound.Played(22).size(), 1u);
    EXPECT_EQ(main->GetCamera()->GetType(), before);
    EXPECT_EQ(Pause(), PAUSE_NONE);
    EXPECT_EQ(Arrow(), nullptr);
    EXPECT_EQ(main->GetInterface()->SearchControl(EVENT_DT_END), nullptr);

    // The editor keeps its keys.
    Message(Math::Vector(10.0f, 0.0f, 10.0f));
    main->SetEditLock(true, true);
    main->StartDisplayVisit(EVENT_NULL);
    EXPECT_EQ(Arrow(), nullptr);
    main->SetEditLock(false, false);
}

TEST_F(VisitTest, TheArrowBobsOverTheGoalAndTheBeaconFlashes)
{
    Message(Math::Vector(40.0f, 0.0f, -30.0f), 6.0f);
    Send(EVENT_DT_VISIT0);
    EXPECT_EQ(Pause(), PAUSE_VISIT);
    EXPECT_NE(main->GetInterface()->SearchControl(EVENT_DT_END), nullptr);
    CObject* arrow = Arrow();
    ASSERT_NE(arrow, nullptr);
    const Math::Vector rest = arrow->GetPosition(0);
    EXPECT_EQ(rest.x, 40.0f);
    EXPECT_EQ(rest.z, -30.0f);

    main->FrameVisit(0.1f);
    EXPECT_NEAR(arrow->GetPosition(0).y, rest.y + 1.5f + 4.0f * std::sin(0.4f), 1e-4f);
    EXPECT_NEAR(arrow->GetAngleY(0), 0.2f, 1e-5f);
    EXPECT_EQ(Beacons(), 1);
    const Gfx::Particle beacon = LiveParticles(f.engine.GetParticle(), Gfx::PARTI_95)[0];
    EXPECT_GE(beacon.pos.y, 2.0f) << "no lower than 2 above the ground";
    main->FrameVisit(1.3f);
    EXPECT_EQ(Beacons(), 1) << "the next flash comes 1.5 s after the first";
    main->FrameVisit(0.25f);
    EXPECT_EQ(Beacons(), 2);
}

TEST_F(VisitTest, TheEndOfAVisitClearsItAndSelectsAgainWhatWasSelected)
{
    const struct
    {
        const char* name;
        bool byKey;        // Escape, else the end button
        bool deleted;      // the robot selected before is deleted during the visit
    } cases[] = {
        { "the end button", false, false },
        { "Escape", true, false },
        { "the robot deleted meanwhile", false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        main->ChangePhase(PHASE_SIMULATION);
        CObject* robot = Create(OBJECT_WHEELEDGRABBER);
        ASSERT_TRUE(main->SelectObject(robot, false));
        const Gfx::CameraType before = main->GetCamera()->GetType();
        Message(Math::Vector(40.0f, 0.0f, -30.0f));
        Key(SDLK_KP_PERIOD);
        EXPECT_EQ(main->GetSelect(), nullptr) << "nothing is selected during a visit";
        main->FrameVisit(0.1f);
        if (c.deleted)
        {
            Manager()->DeleteObject(robot);
            Create(OBJECT_TRACKEDGRABBER);
        }

        if (c.byKey)
            Key(SDLK_ESCAPE);
        else
            Send(EVENT_DT_END);
        EXPECT_EQ(Arrow(), nullptr);
        EXPECT_EQ(Beacons(), 0);
        EXPECT_EQ(main->GetInterface()->SearchControl(EVENT_DT_END), nullptr);
        EXPECT_EQ(Pause(), PAUSE_NONE);
        EXPECT_EQ(main->GetSelect(), c.deleted ? nullptr : robot);
        if (!c.deleted)
        {
            EXPECT_EQ(main->GetCamera()->GetType(), before);
        }
        // The next visit starts again from the newest line.
        Message(Math::Vector(60.0f, 0.0f, 0.0f));
        Key(SDLK_KP_PERIOD);
        ASSERT_NE(Arrow(), nullptr);
        EXPECT_EQ(Arrow()->GetPosition(0).x, 60.0f);
        Key(SDLK_ESCAPE);
    }
}

TEST_F(VisitTest, SelectingDuringAVisitEndsIt)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    Message(Math::Vector(40.0f, 0.0f, -30.0f));
    Key(SDLK_KP_PERIOD);
    ASSERT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_VISIT);
    EXPECT_TRUE(main->SelectObject(robot, false));
    EXPECT_EQ(Arrow(), nullptr);
    EXPECT_EQ(main->GetSelect(), robot);
    EXPECT_NE(main->GetCamera()->GetType(), Gfx::CAM_TYPE_VISIT);
}

TEST_F(VisitTest, AVisitGoesOnWithoutTheArrowWhenItIsRefusedOrDeleted)
{
    // The arrow deleted by another part of the game: the visit's frames leave the newcomer alone.
    Message(Math::Vector(40.0f, 0.0f, -30.0f));
    Key(SDLK_KP_PERIOD);
    ASSERT_NE(Arrow(), nullptr);
    Manager()->DeleteObject(Arrow());
    CObject* newcomer = Create(OBJECT_TITANIUM, Math::Vector(5.0f, 0.0f, 5.0f));
    main->FrameVisit(0.5f);
    EXPECT_EQ(newcomer->GetPosition(0).x, 5.0f);
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Manager()->SearchInstance(newcomer->GetID()), newcomer);

    // A full registry refuses the arrow.
    while (Create(OBJECT_TITANIUM) != nullptr)
        continue;
    Key(SDLK_KP_PERIOD);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_VISIT);
    EXPECT_EQ(Arrow(), nullptr);
    main->FrameVisit(0.1f);
    EXPECT_EQ(Beacons(), 1) << "the beacon still marks the goal";
    Key(SDLK_ESCAPE);
    EXPECT_EQ(Pause(), PAUSE_NONE);
}

} // namespace
