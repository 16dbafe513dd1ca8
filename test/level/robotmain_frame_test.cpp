// The frame of a running scene: which objects get it and in what order, the helper robot after
// the camera, and the frame's own messages and indicators.
#include "level/robotmain.h"

#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "object/auto/auto.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "ui/button.h"
#include "ui/interface.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

//! Tells, on each frame of its object, which object it was; does the test's deed once
class FrameLog : public CAuto
{
public:
    FrameLog(CObject* object, std::vector<std::string>& log, std::string name)
        : CAuto(object), m_log(log), m_name(std::move(name))
    {
    }

    bool EventProcess(const Event& event) override
    {
        if (event.type != EVENT_FRAME)
            return true;
        m_log.push_back(m_name);
        if (deed)
        {
            auto once = std::move(deed);
            deed = nullptr;
            once();
        }
        return true;
    }

    std::function<void()> deed;   // run at the object's next frame

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class SceneFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        main = f.main.get();
        main->ChangePhase(PHASE_SIMULATION);
        main->SetEndMissionNever(true);  // no ending in the way
    }

    void TearDown() override { main->DeleteAllObjects(); }

    //! An object of \a type whose frames go into the log under \a name
    FrameLog* Logged(const std::string& name, ObjectType type = OBJECT_TITANIUM)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, type);
        EXPECT_NE(object, nullptr);
        delete object->GetAuto();
        auto* log = new FrameLog(object, frames, name);
        object->SetAuto(log);
        objects[name] = object;
        return log;
    }

    //! What the object does at its next frame
    void Deed(const std::string& name, std::function<void()> deed)
    {
        static_cast<FrameLog*>(objects[name]->GetAuto())->deed = std::move(deed);
    }

    void Frame(float rTime = 1.0f / 30.0f)
    {
        frames.clear();
        Event frame(EVENT_FRAME);
        frame.rTime = rTime;
        main->ProcessEvent(frame);
    }

    using Log = std::vector<std::string>;

    RecordingEngine f;
    CRobotMain* main = nullptr;
    Log frames;
    std::map<std::string, CObject*> objects;
};

TEST_F(SceneFrameTest, EveryObjectThatStoodAtTheStartGetsExactlyOneFrame)
{
    // The carried ones come last, so that they follow their carrier.
    Logged("stone");
    Logged("cell");
    Logged("robot");
    objects["cell"]->SetTruck(objects["robot"]);
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "robot", "cell" }));

    // What an object makes in its frame gets its first frame with the next one.
    Deed("robot", [this]() { Logged("new"); });
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "robot", "cell" }));
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "robot", "new", "cell" }));

    // Taken up after its turn: not a second time among the carried ones.
    Deed("robot", [this]() { objects["stone"]->SetTruck(objects["robot"]); });
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "robot", "new", "cell" }));
    objects["stone"]->SetTruck(nullptr);

    // Set down once its turn among the free ones had passed: it still gets its frame.
    Deed("robot", [this]() { objects["cell"]->SetTruck(nullptr); });
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "robot", "new", "cell" }));

    // Deleted by an earlier object's frame: no frame, and no harm.
    Deed("stone", [this]() { CObjectManager::GetInstancePointer()->DeleteObject(objects["new"]); });
    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "cell", "robot" }));
}

TEST_F(SceneFrameTest, TheHelperRobotMovesAfterTheCamera)
{
    Logged("stone");
    Logged("helper", OBJECT_TOTO);
    Logged("cell");
    Math::Vector seen;
    Gfx::CCamera* camera = main->GetCamera();
    Deed("helper", [&]() { seen = f.engine.GetEyePt(); });
    camera->SetType(Gfx::CAM_TYPE_SCRIPT);
    camera->SetScriptEye(Math::Vector(0.0f, 50.0f, -200.0f));
    camera->SetScriptLookat(Math::Vector(0.0f, 0.0f, 0.0f));
    camera->FixCamera();
    camera->SetScriptEye(Math::Vector(100.0f, 50.0f, -200.0f));  // where this frame moves it

    Frame();
    EXPECT_EQ(frames, (Log{ "stone", "cell", "helper" }));
    const Math::Vector eye = f.engine.GetEyePt();
    EXPECT_GT(eye.x, 0.0f) << "the camera moved in the frame";
    EXPECT_EQ(seen.x, eye.x) << "the helper robot saw where the camera went";
}

TEST_F(SceneFrameTest, TheFramesOwnMessagesAndTheLockIndicator)
{
    f.TakeMessages();
    Frame(0.05f);
    EXPECT_EQ(f.TakeMessages(), "") << "the first frames of the scene pass first";
    Frame(0.06f);
    EXPECT_NE(f.TakeMessages().find("to read instructions on your SatCom"), std::string::npos);
    Frame(1.0f);
    EXPECT_EQ(f.TakeMessages(), "") << "once";

    main->StartSavedMessage();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(f.TakeMessages(), "") << "the save's own frames pass first";
    Frame();
    EXPECT_EQ(f.TakeMessages(), "Current mission saved\n");
    Frame();
    EXPECT_EQ(f.TakeMessages(), "");

    // The movie's indicator pulses around its place at the top left. The shortcut bar makes
    // its own indicator when the lock starts: the control is looked up at every frame.
    ASSERT_NE(main->GetInterface()->CreateButton(Math::Point(0.5f, 0.5f), Math::Point(0.1f, 0.1f), 0,
                                                 EVENT_OBJECT_MOVIELOCK),
              nullptr);
    main->SetMovieLock(true);
    std::vector<float> widths;
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        Ui::CControl* lock = main->GetInterface()->SearchControl(EVENT_OBJECT_MOVIELOCK);
        ASSERT_NE(lock, nullptr);
        const Math::Point pos = lock->GetPos();
        const Math::Point dim = lock->GetDim();
        EXPECT_NEAR(pos.x + dim.x / 2.0f, 0.03125f, 1e-5f);
        EXPECT_NEAR(pos.y + dim.y / 2.0f, 0.95f, 1e-5f);
        EXPECT_NEAR(dim.x / dim.y, 0.05f / 0.0666667f, 1e-4f);
        widths.push_back(dim.x);
    }
    EXPECT_NEAR(*std::min_element(widths.begin(), widths.end()), 0.045f, 0.002f);
    EXPECT_NEAR(*std::max_element(widths.begin(), widths.end()), 0.055f, 0.002f);
    main->SetMovieLock(false);
}

} // namespace
