// The object's event and frame processing: the order its components see an event, pauses, the
// life time, automations that end, parts thrown on particles, the virus mode and the proxy.
#include "object_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/particle.h"
#include "object/auto/auto.h"
#include "object/motion/motion.h"

namespace
{

// Drives objects with hand-made frame events and checks what one EventProcess call leaves behind:
// elapsed time, the automation, a part tied to a particle, the virus timer, the wake-up distance
// and the energy gauge. Frame puts the elapsed seconds in rTime, so a test sets the passing of
// time exactly and needs no clock. EndingAuto and the local Recorder write into a vector owned by
// the test, and the order of calls is read back from it. The carrier test goes through the
// controller's ProcessEvent instead, because the order between objects is settled there.
Event Frame(float seconds)
{
    Event frame(EVENT_FRAME);
    frame.rTime = seconds;
    return frame;
}

//! An automation that ends when told and writes down the events it sees
class EndingAuto : public CAuto
{
public:
    // The log is held by reference because the destructor writes to it too: the test reads
    // "deleted" once this object is gone, so the vector must outlive it.
    EndingAuto(CObject* object, std::vector<std::string>& log) : CAuto(object), m_log(log) {}
    ~EndingAuto() override { m_log.push_back("deleted"); }
    bool EventProcess(const Event& event) override
    {
        m_log.push_back(event.type == EVENT_FRAME ? "frame" : "event");
        return CAuto::EventProcess(event);
    }
    // The object acts on this answer at a frame: ERR_CONTINUE keeps the automation, ERR_STOP gets
    // it deleted.
    Error IsEnded() override { return ended ? ERR_STOP : ERR_CONTINUE; }
    bool ended = false;

private:
    std::vector<std::string>& m_log;
};

class ObjectFrameTest : public ObjectTest
{
protected:
    // Lives in the fixture and not in a test body, so it still exists when TearDown deletes the
    // objects and an automation still attached logs its end.
    std::vector<std::string> log;
};

TEST_F(ObjectFrameTest, APausedGameStopsEveryObjectButTheVisitMarker)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CObject* marker = Create(OBJECT_SHOW);
    robot->EventProcess(Frame(0.5f));
    marker->EventProcess(Frame(0.5f));

    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    // The move is made under the pause and the matrix copied after it, so the comparison spans
    // just the paused frame; m[12] is the x translation.
    robot->SetPosition(0, Math::Vector(3.0f, 0.0f, 0.0f));
    Math::Matrix before = *robot->GetTranslateMatrix(0);
    robot->EventProcess(Frame(0.5f));
    marker->EventProcess(Frame(0.5f));
    // Both objects got two frames of 0.5 s: the robot counted only the first, the marker both.
    EXPECT_EQ(robot->GetAbsTime(), 0.5f);
    EXPECT_EQ(robot->GetTranslateMatrix(0)->m[12], before.m[12]) << "no transform of a paused object is rebuilt";
    EXPECT_EQ(marker->GetAbsTime(), 1.0f);

    CPauseManager::GetInstancePointer()->ClearPause();
    robot->EventProcess(Frame(0.25f));
    // 0.5 + 0.25 = 0.75: the half second spent paused is not caught up, while the x of 3 set
    // during the pause reaches the matrix now.
    EXPECT_EQ(robot->GetAbsTime(), 0.75f);
    EXPECT_EQ(robot->GetTranslateMatrix(0)->m[12], 3.0f);
}

TEST_F(ObjectFrameTest, AnEndedAutomationGoesInTheSameFrameAndTheMotionStillMoves)
{
    // Tracks: their physics sets none of the motion's targets, which a wheeled robot's would.
    CObject* robot = Create(OBJECT_TRACKEDGRABBER);
    // The object owns the automation once it is attached, so this pointer may be used only until
    // the frame that ends it.
    EndingAuto* automat = new EndingAuto(robot, log);
    ReplaceAuto(robot, automat);
    robot->GetMotion()->SetLinVibration(Math::Vector(0.0f, 1.0f, 0.0f));

    robot->EventProcess(Event(EVENT_KEY_DOWN));
    EXPECT_EQ(log, std::vector<std::string>{ "event" }) << "every event reaches the automation";
    automat->ended = true;
    robot->EventProcess(Event(EVENT_KEY_DOWN));
    EXPECT_NE(robot->GetAuto(), nullptr) << "only a frame asks whether it ended";

    robot->EventProcess(Frame(0.2f));
    // The ended automation still receives the frame, and its deletion follows within the same
    // EventProcess call.
    EXPECT_EQ(log, (std::vector<std::string>{ "event", "event", "frame", "deleted" }));
    EXPECT_EQ(robot->GetAuto(), nullptr);
    EXPECT_EQ(robot->GetLinVibration().y, 1.0f) << "the motion eased the body in the same frame";
}

TEST_F(ObjectFrameTest, APartFollowsItsParticleUntilTheParticleEnds)
{
    CObject* object = Create(OBJECT_DERRICK);
    object->SetObjectRank(1, f.engine.CreateObject());
    Gfx::CParticle* particles = f.engine.GetParticle();
    int handle = particles->CreateParticle(Math::Vector(5.0f, 6.0f, 7.0f), Math::Vector(), Math::Point(1.0f, 1.0f),
                                           Gfx::PARTI_11, 0.5f, 0.0f, 0.0f, 0);
    ASSERT_NE(handle, -1);
    object->SetMasterParticle(1, handle);

    object->EventProcess(Frame(0.1f));
    EXPECT_EQ(object->GetPosition(1).x, 5.0f);
    // The expected turns are rate × time × pi: -0.3 × 0.1 × pi is about -0.094 rad about x, and
    // -0.2 × 0.1 × pi about -0.063 rad about z.
    EXPECT_NEAR(object->GetAngleX(1), -0.3f * 0.1f * 3.14159265f, 1e-5f) << "part 1 spins by its own table row";
    EXPECT_NEAR(object->GetAngleZ(1), -0.2f * 0.1f * 3.14159265f, 1e-5f);

    // The part still holds the handle of a particle that is gone; the next frame has to notice
    // this and reset the handle to -1.
    particles->DeleteParticle(handle);
    Math::Vector angle = object->GetAngle(1);
    object->EventProcess(Frame(0.1f));
    EXPECT_EQ(object->GetMasterParticle(1), -1);
    EXPECT_EQ(object->GetPosition(1).x, 5.0f) << "it keeps its last place";
    EXPECT_EQ(object->GetAngle(1).x, angle.x) << "and stops spinning";
}

TEST_F(ObjectFrameTest, TheVirusNeedsAProgramToInfectAndLeavesAfterAMinute)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    robot->SetVirusMode(true);
    EXPECT_FALSE(robot->GetVirusMode()) << "a brain without programs cannot be infected";

    CObject* building = Create(OBJECT_CONVERTER);
    building->SetVirusMode(true);
    EXPECT_TRUE(building->GetVirusMode());
    // 59 frames of one second leave the virus in place and the sixtieth ends it, so the limit lies
    // above 59 s and no higher than 60 s.
    for (int i = 0; i < 59; ++i)
        building->EventProcess(Frame(1.0f));
    EXPECT_TRUE(building->GetVirusMode());
    EXPECT_FLOAT_EQ(building->GetVirusTime(), 59.0f);
    building->EventProcess(Frame(1.0f));
    EXPECT_FALSE(building->GetVirusMode());
}

TEST_F(ObjectFrameTest, AWaitingObjectWakesWhenTheViewComesNear)
{
    CObject* object = Create(OBJECT_TITANIUM, Math::Vector(100.0f, 0.0f, 0.0f));
    object->SetProxyActivate(true);
    object->SetProxyDistance(30.0f);
    // The object at x = 100 is about 101 from the eye and 100 from the point looked at, both well
    // beyond the distance of 30.
    f.engine.SetViewParams(Math::Vector(0, 10, -10), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    object->EventProcess(Frame(0.1f));
    EXPECT_TRUE(object->GetProxyActivate());

    // Messages raised so far are taken out first, so the text found below belongs to the wake-up
    // frame.
    f.TakeMessages();
    // Now the eye is about 24.5 from the object and the point looked at 20, both within 30.
    f.engine.SetViewParams(Math::Vector(80, 10, -10), Math::Vector(80, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    object->EventProcess(Frame(0.1f));
    EXPECT_FALSE(object->GetProxyActivate());
    EXPECT_NE(f.TakeMessages().find("You found a usable object"), std::string::npos);
}

TEST_F(ObjectFrameTest, TheControllerMovesCarriersBeforeWhatTheyCarry)
{
    // The cargo is made before the robot, so plain creation order would give "cargo", "robot"; the
    // reverse result shows that the carrying link decides.
    CObject* cargo = Create(OBJECT_TITANIUM);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(10.0f, 0.0f, 0.0f));
    std::vector<std::string> order;
    struct Recorder : CAuto
    {
        Recorder(CObject* object, std::vector<std::string>& order, std::string name)
            : CAuto(object), order(order), name(std::move(name))
        {
        }
        bool EventProcess(const Event& event) override
        {
            // Other events the controller might pass on are left out, so the log holds frames
            // alone.
            if (event.type == EVENT_FRAME)
                order.push_back(name);
            return true;
        }
        std::vector<std::string>& order;
        std::string name;
    };
    ReplaceAuto(cargo, new Recorder(cargo, order, "cargo"));
    ReplaceAuto(robot, new Recorder(robot, order, "robot"));
    // The link is set from both ends: the cargo names its carrier and the robot its load.
    cargo->SetTruck(robot);
    robot->SetFret(cargo);

    // The temporary pointer keeps the event alive until the end of the full expression, thus until
    // ProcessEvent has returned.
    f.main->ProcessEvent(*std::make_unique<Event>(Frame(0.1f)));
    EXPECT_EQ(order, (std::vector<std::string>{ "robot", "cargo" }));
}

} // namespace

namespace
{

TEST_F(ObjectFrameTest, TheEnergyGaugeFollowsTheChargeInSteps)
{
    CObject* cell = Create(OBJECT_POWERCELL);
    // A gauge triangle where the cell's model has it: the gauge's material, marker and texture
    Gfx::Material gauge;
    gauge.diffuse = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    gauge.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f);
    int base = f.engine.CreateBaseObject();
    f.engine.AddBaseObjTriangles(base, std::vector<Gfx::VertexTex2>(3), Gfx::ENGINE_TRIANGLES, gauge,
                                 Gfx::ENGINE_STATE_MARK3, "lemt.png", "", Gfx::LOD_CONSTANT, false);
    // Part 0 of the cell now shows this one triangle, so the check does not depend on a loaded
    // model.
    f.engine.SetObjectBaseRank(cell->GetObjectRank(0), base);
    // Looks the triangles up again at each call, with the same material, state, textures and
    // detail level they were added with, so it reads the current v and not a stale pointer.
    auto shown = [&]() {
        return f.engine.FindTriangles(cell->GetObjectRank(0), gauge, Gfx::ENGINE_STATE_MARK3, "lemt.png", "",
                                      Gfx::LOD_CONSTANT)->vertices[0].texCoord.y;
    };

    cell->SetEnergy(0.5f);
    cell->EventProcess(Frame(0.1f));
    EXPECT_FLOAT_EQ(shown(), 0.875f) << "v at the gauge's foot: a quarter of the charge above 0.75";

    // A charge drifting by 0.006 a frame redraws the gauge every second frame.
    const float expected[] = { 0.875f, 0.878f, 0.878f, 0.881f };
    // The charges are 0.506, 0.512, 0.518 and 0.524. The first differs from the drawn 0.5 by only
    // 0.006 and is skipped; 0.512 differs by 0.012 and is drawn as 0.75 + 0.25 × 0.512 = 0.878.
    // The third is skipped again, and 0.524 gives 0.881. The comparison is with the charge last
    // drawn, not that of the previous frame, or a slow drift would never show.
    for (int i = 0; i < 4; ++i)
    {
        cell->SetEnergy(0.5f + 0.006f * static_cast<float>(i + 1));
        cell->EventProcess(Frame(0.1f));
        EXPECT_NEAR(shown(), expected[i], 1e-5f) << "frame " << i + 1;
    }
}

} // namespace
