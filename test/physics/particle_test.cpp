// Motion particles and traces as the particle pool holds them: pen traces in steps, a trace
// precision out of range, sparks after a cell change, the dust of a hard landing, drips of a
// robot out of the water, and exhaust by the particle density.
#include "physics_fixture.h"

#include "graphics/engine/camera.h"

#include <cmath>
#include <limits>

namespace
{

class ParticleTest : public PhysicsTest
{
protected:
    //! A scribbler with its pen down, on flat ground at the origin
    CObject* Scribbler(int color = 3, float width = 0.5f)
    {
        CObject* robot = Mover(OBJECT_SCRIBBLER);
        robot->SetTraceDown(true);
        robot->SetTraceColor(color);
        robot->SetTraceWidth(width);
        return robot;
    }

    //! Moves part 0 along x and lays the trace
    void PenTo(CObject* robot, float x, int color = 3, float width = 2.0f)
    {
        robot->SetPosition(0, Math::Vector(x, 0, 0));
        robot->GetPhysics()->WheelParticle(color, width);
    }

    std::vector<Gfx::WheelTrace> Traces() const
    {
        std::vector<Gfx::WheelTrace> traces;
        for (int i = 0; i < particles->GetWheelTraceCount(); ++i)
            traces.push_back(particles->GetWheelTrace(i));
        return traces;
    }
};

} // namespace

TEST_F(ParticleTest, APenTraceIsLaidInStepsOfTwoAndKeepsTheRemainder)
{
    CObject* robot = Scribbler();
    PenTo(robot, 0.0f);
    PenTo(robot, 10.5f);
    // Five segments of exactly 2 in that frame; the last 0.5 waits for the next.
    std::vector<Gfx::WheelTrace> traces = Traces();
    ASSERT_EQ(traces.size(), 5u);
    for (size_t i = 0; i < traces.size(); ++i)
    {
        // Corners: last left, last right, new left, new right; the pen is 2 wide across z.
        EXPECT_NEAR(traces[i].pos[0].x, 1.0f + 2.0f * i, 1e-4f) << i;
        EXPECT_NEAR(traces[i].pos[2].x - traces[i].pos[0].x, 2.0f, 1e-4f) << i;
        EXPECT_NEAR(traces[i].pos[0].z, -1.0f, 1e-4f) << i;
        EXPECT_NEAR(traces[i].pos[1].z, 1.0f, 1e-4f) << i;
        EXPECT_EQ(traces[i].type, Gfx::PARTI_143) << i;
    }
    PenTo(robot, 12.0f);
    EXPECT_EQ(Traces().size(), 6u);
    EXPECT_NEAR(Traces().back().pos[2].x, 13.0f, 1e-4f);

    // Lifted and lowered elsewhere: a new trace that does not join the old one.
    robot->GetPhysics()->WheelParticle(-1, 0.0f);
    PenTo(robot, 50.0f);
    EXPECT_EQ(Traces().size(), 6u);
    PenTo(robot, 52.0f);
    ASSERT_EQ(Traces().size(), 7u);
    EXPECT_NEAR(Traces().back().pos[0].x, 51.0f, 1e-4f);

    // The two wide colours step by 4; backing up swaps the corners.
    robot->GetPhysics()->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(-1, 0, 0));
    robot->GetPhysics()->WheelParticle(-1, 0.0f);
    PenTo(robot, 100.0f, 17);
    PenTo(robot, 91.0f, 17);
    traces = Traces();
    ASSERT_EQ(traces.size(), 9u);
    EXPECT_EQ(traces.back().type, Gfx::PARTI_157);
    EXPECT_NEAR(traces.back().pos[0].z, 1.0f, 1e-4f) << "the right point first";
    EXPECT_NEAR(traces.back().pos[0].x - traces.back().pos[2].x, 4.0f, 1e-4f);
}

TEST_F(ParticleTest, ATracePrecisionOutOfRangeIsHeldWithinItsLimits)
{
    const struct
    {
        const char* name;
        float precision;
        size_t segments;  // over 10
    } cases[] = {
        { "the default", 1.0f, 5 },
        { "finer", 2.0f, 10 },
        { "0 would lay none, ever", 0.0f, 0 },
        { "negative would never end", -1.0f, 0 },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 0 },
        { "huge: 0.2 at the finest", 1e9f, 50 },
    };
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        f.engine.SetTracePrecision(c.precision);
        CObject* robot = Scribbler();
        PenTo(robot, 0.0f);
        PenTo(robot, 10.0f);
        EXPECT_EQ(Traces().size(), c.segments) << c.name;
        // At the coarsest a step is 20: it comes after 20.
        PenTo(robot, 20.0f);
        EXPECT_GT(Traces().size(), c.segments) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(ParticleTest, AScribblerDrivingWithItsPenDownDrawsBehindIt)
{
    CObject* robot = Scribbler(0, 0.5f);
    Run(robot, 2.0f, Math::Vector(1, 0, 0));
    std::vector<Gfx::WheelTrace> traces = Traces();
    ASSERT_GT(traces.size(), 5u);
    for (size_t i = 0; i < traces.size(); ++i)
    {
        // g_unit 4 turns the pen's 0.5 into 2.
        EXPECT_NEAR(traces[i].pos[1].z - traces[i].pos[0].z, 2.0f, 1e-3f) << i;
        EXPECT_NEAR(traces[i].pos[2].x - traces[i].pos[0].x, 2.0f, 1e-3f) << i;
    }
    EXPECT_LT(traces.back().pos[2].x, robot->GetPosition(0).x + 1.0f + 1e-3f);
}

TEST_F(ParticleTest, ARobotWhoseCellIsSwappedSparksForTwoAndAHalfSecondsFading)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 3.0f);  // the sparks of the first cell are over
    particles->FlushParticle();
    Run(robot, 0.5f);
    EXPECT_TRUE(Live(Gfx::PARTI_5).empty());

    CObject* cell = robot->GetPower();
    robot->SetPower(nullptr);
    std::vector<float> sizes;
    for (int i = 0; i < 150; ++i)
    {
        particles->FlushParticle();
        Run(robot, STEP);
        for (const Gfx::Particle& p : Live(Gfx::PARTI_5))
        {
            sizes.push_back(p.dimension.x);
            // A fresh random number in 0..1 each: the spread stays within 6 either way.
            EXPECT_LE(std::fabs(p.speed.x), 6.0f);
            EXPECT_LE(std::fabs(p.speed.y), 6.0f);
            EXPECT_LE(std::fabs(p.speed.z), 6.0f);
        }
    }
    // One every 0.05 s for 2.5 s, each smaller than the one before.
    EXPECT_GE(sizes.size(), 40u);
    EXPECT_LE(sizes.size(), 51u);
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LT(sizes[i], sizes[i - 1]) << i;
    EXPECT_LT(sizes.back(), 0.05f);

    // A charging cell sparks too, at full size.
    robot->SetPower(cell);
    cell->SetEnergy(0.5f);
    Run(robot, 3.0f);
    particles->FlushParticle();
    cell->SetEnergy(0.6f);
    Run(robot, 0.1f);
    ASSERT_FALSE(Live(Gfx::PARTI_5).empty());
    EXPECT_FLOAT_EQ(Live(Gfx::PARTI_5)[0].dimension.x, 1.0f);
}

TEST_F(ParticleTest, AHardLandingRaisesDustByItsStrengthAndTheDensity)
{
    const struct
    {
        float crash;
        float density;
        size_t dust;
    } cases[] = {
        { 0.1f, 1.0f, 0 },   // too soft: no dust and no shake
        { 1.0f, 1.0f, 10 },
        { 1.0f, 2.0f, 20 },
        { 0.5f, 1.0f, 5 },
    };
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    for (const auto& c : cases)
    {
        particles->FlushParticle();
        f.engine.SetParticleDensity(c.density);
        robot->GetPhysics()->CrashParticle(c.crash);
        std::vector<Gfx::Particle> dust = Live(Gfx::PARTI_6);
        EXPECT_EQ(dust.size(), c.dust) << c.crash << " x " << c.density;
        for (const Gfx::Particle& p : dust)
        {
            EXPECT_LE(std::fabs(p.pos.x), 7.5f * c.crash);
            EXPECT_FLOAT_EQ(p.speed.y, -2.0f);
            EXPECT_LE(p.dimension.x, 5.0f * c.crash + 2.0f);
        }
    }

    // The shake of a strength of 1 moves the scripted view; none for 0.1.
    Gfx::CCamera* camera = f.main->GetCamera();
    for (float crash : { 0.1f, 1.0f })
    {
        camera->FlushEffect();
        camera->SetType(Gfx::CAM_TYPE_SCRIPT);
        camera->SetSmooth(Gfx::CAM_SMOOTH_NONE);
        camera->SetScriptEye(Math::Vector(0, 20, -30));
        camera->SetScriptLookat(Math::Vector(0, 0, 0));
        robot->GetPhysics()->CrashParticle(crash);
        Event frame(EVENT_FRAME);
        frame.rTime = 0.1f;
        camera->EventProcess(frame);
        bool shaken = !Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(0, 20, -30), 1e-5f);
        EXPECT_EQ(shaken, crash >= 0.2f) << crash;
    }
}

TEST_F(ParticleTest, ARobotOutOfTheWaterDripsLessAsItDries)
{
    water->SetLevel(10.0f);
    CObject* subber = Mover(OBJECT_SUBBER);
    Run(subber, 2.5f, Math::Vector(0, 0, 0.01f));  // soaked
    ASSERT_TRUE(subber->GetPhysics()->GetSwim());

    water->SetLevel(0.0f);
    std::vector<size_t> drips;
    for (int second = 0; second < 4; ++second)
    {
        particles->FlushParticle();
        Run(subber, 0.5f, Math::Vector(0, 0, 0.01f));
        drips.push_back(Live(Gfx::PARTI_121).size());
        particles->FlushParticle();
        Run(subber, 0.5f, Math::Vector(0, 0, 0.01f));
    }
    EXPECT_GT(drips[0], drips[1]);
    EXPECT_GT(drips[1], drips[2]);
    EXPECT_EQ(drips[3], 0u) << "dry after 3 s";
}

TEST_F(ParticleTest, ExhaustFollowsTheParticleDensity)
{
    const struct
    {
        float density;
        size_t low, high;  // puffs in 1 s of frames of 0.02 s
    } cases[] = {
        { 1.0f, 16, 17 },  // every 0.05 s: every third frame
        { 0.5f, 9, 10 },   // every 0.1 s: every fifth frame
        { 0.0f, 0, 0 },
    };
    for (const auto& c : cases)
    {
        f.engine.SetParticleDensity(c.density);
        CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
        Run(robot, 3.0f);  // past the first cell's sparks
        particles->FlushParticle();
        Run(robot, 1.0f, Math::Vector(1, 0, 0));
        size_t puffs = Live(Gfx::PARTI_3).size();
        EXPECT_GE(puffs, c.low) << c.density;
        EXPECT_LE(puffs, c.high) << c.density;
        f.main->DeleteAllObjects();
    }
}
