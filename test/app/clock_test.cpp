// The simulation clock, its speed and suspension, and the performance counters.
#include "app_fixture.h"
#include "common/event.h"

#include <gtest/gtest.h>

namespace
{

// Drives the application through single main-loop passes on a clock that moves only when a test
// moves it, so each expected time is an exact number. Pass() advances the fake system clock and
// then asks the application for the event of that pass. The application keeps its time from pass
// to pass, so the absolute values checked in a test are sums over all its earlier passes. The last
// two tests use the same clock to measure performance counters without any pass.
class ClockTest : public ::testing::Test, protected AppFixture
{
protected:
    ClockTest() { logger.SetLogLevel(LOG_NONE); }

    //! One main-loop pass that took \a milliseconds of real time
    Event Pass(int64_t milliseconds)
    {
        // The clock has to move first, because the event takes its frame time from the difference
        // to the pass before.
        system.Advance(Ms(milliseconds));
        return app.CreateUpdateEvent();
    }
};

} // namespace

TEST_F(ClockTest, SpeedScalesFrameAndAbsoluteTime)
{
    // At speed 2 a real 20 ms becomes 40 ms of simulation. After three passes the simulation
    // stands at 120 ms, the 0.12 s checked at the end, and real time at 60 ms.
    app.SetSimulationSpeed(2.0f);
    for (int i = 1; i <= 3; ++i)
    {
        Event frame = Pass(20);
        EXPECT_EQ(frame.type, EVENT_FRAME);
        EXPECT_FLOAT_EQ(frame.rTime, 0.04f);
        EXPECT_EQ(app.GetExactRelTime(), Ms(40));
        EXPECT_EQ(app.GetExactAbsTime(), i * Ms(40));
        EXPECT_EQ(app.GetRealAbsTime(), i * Ms(20));
        EXPECT_EQ(app.GetRealRelTime(), Ms(20));
    }
    EXPECT_FLOAT_EQ(app.GetAbsTime(), 0.12f);
}

TEST_F(ClockTest, SpeedChangeDoesNotJumpAndCoversTheWholePass)
{
    Pass(100);
    system.Advance(Ms(10));          // the speed changes within a pass
    app.SetSimulationSpeed(4.0f);
    EXPECT_EQ(app.GetExactAbsTime(), Ms(100));
    Event frame = Pass(10);
    // The frame covers the 20 ms since the last pass at the new speed; the absolute time only
    // the 10 ms since the change.
    EXPECT_FLOAT_EQ(frame.rTime, 0.08f);
    // Both absolute clocks leave out the 10 ms before the change: 100 + 4 * 10 = 140 ms simulated
    // and 100 + 10 = 110 ms real.
    EXPECT_EQ(app.GetExactAbsTime(), Ms(140));
    EXPECT_EQ(app.GetRealAbsTime(), Ms(110));
}

TEST_F(ClockTest, LoadingTimeIsNoFrame)
{
    Pass(20);
    system.Advance(Ms(5000));        // loading a scene
    app.ResetTimeAfterLoading();
    Event frame = Pass(30);
    EXPECT_FLOAT_EQ(frame.rTime, 0.03f);
    // 20 + 30 ms; the 5000 ms of loading are in neither the frame nor the total.
    EXPECT_EQ(app.GetExactAbsTime(), Ms(50));
}

TEST_F(ClockTest, SuspendedSimulationStandsStillAndResumesWithoutAJump)
{
    Pass(40);
    app.SuspendSimulation();
    EXPECT_TRUE(app.GetSimulationSuspended());
    EXPECT_EQ(Pass(500).type, EVENT_NULL);
    EXPECT_FLOAT_EQ(app.GetAbsTime(), 0.04f);

    // Time that passes after the last suspended pass is dropped as well, so 40 + 10 = 50 ms
    // remains of both clocks.
    system.Advance(Ms(500));
    app.ResumeSimulation();
    Event frame = Pass(10);
    EXPECT_EQ(frame.type, EVENT_FRAME);
    EXPECT_FLOAT_EQ(frame.rTime, 0.01f);
    EXPECT_EQ(app.GetExactAbsTime(), Ms(50));
    EXPECT_EQ(app.GetRealAbsTime(), Ms(50));
}

TEST_F(ClockTest, TimeRunningBackwardsPostsTheSystemQuit)
{
    Pass(20);
    logger.SetLogLevel(LOG_ERROR);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Pass(-5).type, EVENT_NULL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ERROR]: Fatal error: got negative system counter difference!\n"
              "[ERROR]: This should never happen. Please report this error.\n");
    Event quit;
    // The quit comes through the queue while the pass itself returns a null event. The second
    // GetEvent() must fail, which proves that it was posted once.
    ASSERT_TRUE(app.GetEventQueue()->GetEvent(quit));
    EXPECT_EQ(quit.type, EVENT_SYS_QUIT);
    EXPECT_EQ(quit.customParam, 0);
    EXPECT_FALSE(app.GetEventQueue()->GetEvent(quit));
    EXPECT_EQ(app.GetExactAbsTime(), Ms(20));   // nothing moved
}

TEST_F(ClockTest, FrameEventCarriesTheInputState)
{
    app.m_kmodState = 0x40;
    app.m_trackedKeys = TRACKED_NUMPAD_UP | TRACKED_PAGE_DOWN;
    Event frame = Pass(20);
    EXPECT_EQ(frame.kmodState, 0x40);
    // 129 is 128 + 1, the bits of the two keys together.
    EXPECT_EQ(frame.trackedKeysState, 129);
    EXPECT_EQ(frame.customParam, 0);
    EXPECT_EQ(frame.motionInput.Length(), 0.0f);
}

TEST_F(ClockTest, PerformanceCounterShares)
{
    app.ResetPerformanceCounters();
    app.StartPerformanceCounter(PERF_ALL);
    app.StartPerformanceCounter(PERF_FRAME_UPDATE);
    // The counters nest. The whole pass takes 5 + 10 + 25 = 40 ms, the frame update 15 ms (15 / 40
    // = 0.375) and the game update 10 ms (0.25).
    system.Advance(Ms(5));
    app.StartPerformanceCounter(PERF_GAME_UPDATE);
    system.Advance(Ms(10));
    app.StopPerformanceCounter(PERF_GAME_UPDATE);
    app.StopPerformanceCounter(PERF_FRAME_UPDATE);
    system.Advance(Ms(25));
    app.StopPerformanceCounter(PERF_ALL);
    app.UpdatePerformanceCountersData();

    EXPECT_FLOAT_EQ(app.GetPerformanceCounterData(PERF_ALL), 1.0f);
    EXPECT_FLOAT_EQ(app.GetPerformanceCounterData(PERF_FRAME_UPDATE), 0.375f);
    EXPECT_FLOAT_EQ(app.GetPerformanceCounterData(PERF_GAME_UPDATE), 0.25f);
    EXPECT_FLOAT_EQ(app.GetPerformanceCounterData(PERF_UI_RENDER), 0.0f);   // not run this pass
}

TEST_F(ClockTest, PassOfNoMeasurableTimeHasNoShares)
{
    // The clock does not move, so the total is zero. Dividing by it would give NaN, which compares
    // unequal to 0.0f and would fail here.
    app.ResetPerformanceCounters();
    app.UpdatePerformanceCountersData();
    for (int counter = 0; counter < PERF_COUNTER_MAX; ++counter)
        EXPECT_EQ(app.GetPerformanceCounterData(static_cast<PerformanceCounter>(counter)), 0.0f) << counter;
}
