// The control panel of each kind of robot, drawn by the OpenGL device with a row of shortcuts
// and a compass beside it, and the aiming view of the shooters: the pictures people look at to
// judge the panels.
#include "graphics/engine/camera.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/scriptruntime.h"
#include "ui/compass.h"
#include "ui/interface.h"
#include "ui/shortcut.h"

#include "common/restext.h"

#include "Tesk/tesk_host.h"
#include "object_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class BrainPanelGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        host.reset(new TeskTestHost(false));
        InitScriptRuntime();  // the game's classes, so that the panels list compiled programs
        f->engine.SetDrawWorld(false);
        f->engine.SetBackForce(false);
        f->engine.SetBackground("", Gfx::Color(0.35f, 0.3f, 0.25f), Gfx::Color(0.35f, 0.3f, 0.25f));
        f->main->GetInterface()->Flush();
        f->main->ExecuteCmd("selectinsect");  // the aliens' and the target robot's panels too
        f->main->SetShowMap(false);
        g_build = BUILD_FACTORY | BUILD_DERRICK | BUILD_CONVERT | BUILD_STATION | BUILD_RESEARCH | BUILD_FLAG;
        g_researchDone = RESEARCH_FLY;
    }

    void TearDown() override
    {
        if (f != nullptr)
            f->main->DeleteAllObjects();
        g_build = 0;
        g_researchDone = 0;
        TestGL::GLFixture::TearDown();
        host.reset();
        f.reset();
    }

    //! The shortcut bar's look: a row of object pictures at the top, one pointed at, one running
    void Shortcuts()
    {
        const int pictures[] = { 8, 9, 11, 15, 18, 20, 29, 30 };
        for (int i = 0; i < 8; ++i)
        {
            Ui::CShortcut* shortcut = f->main->GetInterface()->CreateShortcut(
                Math::Point((4.0f + i * 44.0f) / 640.0f, 436.0f / 480.0f), Math::Point(40.0f / 640.0f, 40.0f / 480.0f),
                pictures[i], static_cast<EventType>(EVENT_OBJECT_SHORTCUT00 + i));
            if (i == 1)
                shortcut->SetState(Ui::STATE_CHECK);
            if (i == 3)
                shortcut->SetState(Ui::STATE_FRAME);
            if (i == 4)
                shortcut->SetState(Ui::STATE_RUN);
            if (i == 5)
                shortcut->SetState(Ui::STATE_HIGHLIGHT);
            Event frame(EVENT_FRAME);
            frame.rTime = 0.4f;  // the run mark shows, the pulse is at its widest
            shortcut->EventProcess(frame);
        }
    }

    TestGL::Frame Frame()
    {
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    std::unique_ptr<GLEngine> f;
    std::unique_ptr<TeskTestHost> host;
};

TEST_F(BrainPanelGLTest, ThePanelOfEachKindOfRobot)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool trainer;
        bool manual;
        bool onboard;  // the aiming view
    } kinds[] = {
        { "practice-robot-trainer", OBJECT_PRACTICEBOT, true, false, false },
        { "winged-grabber", OBJECT_WINGEDGRABBER, false, false, false },
        { "tracked-shooter-aiming", OBJECT_TRACKEDSHOOTER, false, false, true },
        { "legged-orga-shooter", OBJECT_LEGGEDORGASHOOTER, false, false, false },
        { "wheeled-sniffer", OBJECT_WHEELEDSNIFFER, false, false, false },
        { "thumper", OBJECT_THUMPER, false, false, false },
        { "phazer-shooter-aiming", OBJECT_PHAZERSHOOTER, false, false, true },
        { "recycler", OBJECT_RECYCLER, false, false, false },
        { "shielder", OBJECT_SHIELDER, false, false, false },
        { "subber", OBJECT_SUBBER, false, false, false },
        { "target-robot", OBJECT_TARGETBOT, false, false, false },
        { "scribbler-by-hand", OBJECT_SCRIBBLER, false, true, false },
        { "astronaut", OBJECT_ME, false, false, false },
        { "technician", OBJECT_TECH, false, false, false },
        { "spider", OBJECT_ALIENSPIDER, false, false, false },
        { "wasp", OBJECT_ALIENWASP, false, false, false },
    };
    for (const auto& kind : kinds)
    {
        CObject* robot = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, kind.type, 1.0f);
        ASSERT_NE(robot, nullptr) << kind.name;
        robot->SetTrainer(kind.trainer);
        robot->SetManual(kind.manual);
        robot->SetShield(0.6f);
        CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERCELL, 0.7f);
        robot->SetPower(cell);
        cell->SetTruck(robot);
        if (robot->GetPhysics() != nullptr)
            robot->GetPhysics()->SetReactorRange(0.65f);
        f->main->GetCamera()->SetType(kind.onboard ? Gfx::CAM_TYPE_ONBOARD : Gfx::CAM_TYPE_BACK);
        if (kind.type == OBJECT_TECH)
        {
            // Never the player's to select: its panel is drawn as the object would build it.
            robot->SetSelect(true, false);
            f->main->GetCamera()->SetControllingObject(robot);
        }
        else
        {
            ASSERT_TRUE(f->main->SelectObject(robot, false)) << kind.name;
        }
        f->main->GetCamera()->SetType(kind.onboard ? Gfx::CAM_TYPE_ONBOARD : Gfx::CAM_TYPE_BACK);
        robot->GetBrain()->SendProgram(0, "extern void object::Patrol() { }");
        robot->GetBrain()->SendProgram(1, "extern void object::FetchTitanium() { }");
        robot->GetBrain()->CreateInterface(true);
        // A frame past the first tenth of a second: the gauges and the aiming view are refreshed.
        Event tick(EVENT_FRAME);
        tick.rTime = 0.2f;
        robot->GetBrain()->EventFrame(tick);

        Shortcuts();
        Ui::CCompass* compass = f->main->GetInterface()->CreateCompass(
            Math::Point(580.0f / 640.0f, 420.0f / 480.0f), Math::Point(52.0f / 640.0f, 52.0f / 480.0f), 0,
            EVENT_OBJECT_COMPASS);
        compass->SetDirection(0.6f);

        TestGL::Frame frame = Frame();
        TestGL::SaveGalleryPicture(frame, std::string("brain-panel-") + kind.name);

        // The panel covers the bottom of the screen: no pixel there is the background's.
        const Math::IntPoint inside = f->engine.InterfaceToWindowCoords(Math::Point(0.01f, 0.005f));
        EXPECT_FALSE(TestGL::PixelNear(frame, inside.x, inside.y, 89, 76, 64, 6)) << kind.name;

        f->main->DeselectAll();
        f->main->DeleteAllObjects();
        f->main->GetInterface()->Flush();
    }
}

} // namespace
