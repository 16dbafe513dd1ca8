// The worm: its dive cycle as it crawls, the durations of a scene and their save, a worm that
// never digs in, burning, its shadow and its easing over long frames.
#include "creature_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

class MotionWormTest : public CreatureTest
{
protected:
    //! A worm crawling at full speed (its top speed, 3) or turning on the spot at its top turn
    CObject* Crawler(bool turning = false)
    {
        CObject* worm = Make(OBJECT_ALIENWORM);
        if (turning)
            Command(worm, 0.0f, 0.2f * Math::PI);
        else
            Command(worm, 3.0f);
        return worm;
    }

    //! The lengths in seconds of the spans in which the worm was visible (\a visible) or not,
    //! over \a seconds of frames; the first and the last, cut by the window, are left out
    static std::vector<float> Spans(CObject* worm, bool visible, float seconds, float step = 0.01f)
    {
        std::vector<float> spans;
        float length = 0.0f;
        bool first = true;
        bool was = worm->GetVisible();
        for (float t = 0.0f; t < seconds; t += step)
        {
            AnimateOnce(worm, step);
            const bool is = worm->GetVisible();
            if (is != was)
            {
                if (was == visible && !first)
                    spans.push_back(length);
                first = false;
                length = 0.0f;
                was = is;
            }
            length += step;
        }
        return spans;
    }

    float ShadowRadius(CObject* worm)
    {
        Gfx::EngineShadow shadow;
        EXPECT_TRUE(f.engine.GetObjectShadowRecord(worm->GetObjectRank(0), shadow));
        return shadow.radius;
    }
};

TEST_F(MotionWormTest, CrawlingAtFullSpeedItStaysDownFifteenAndAHalfSecondsOfEveryForty)
{
    for (bool turning : {false, true})
    {
        SCOPED_TRACE(turning ? "turning on the spot" : "crawling");
        CObject* worm = Crawler(turning);
        Animate(worm, 10.0f);  // its smoothed speed has reached the command
        // All nine down at once for 18 less the 8 x 0.3 between head and tail
        const std::vector<float> down = Spans(worm, false, 130.0f);
        ASSERT_GE(down.size(), 2u);
        for (float span : down)
            EXPECT_NEAR(span, 18.0f - 8 * 0.3f, 0.05f);
        const std::vector<float> up = Spans(worm, true, 130.0f);
        ASSERT_GE(up.size(), 2u);
        for (float span : up)
            EXPECT_NEAR(span, 40.0f - 15.6f, 0.05f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionWormTest, DustRisesWhereItsSegmentsCrossTheSurface)
{
    CObject* worm = Crawler();
    Animate(worm, 10.0f);
    // The times of the puffs over one cycle of 40 s
    std::vector<float> puffs;
    for (float t = 0.0f; t < 40.0f; t += STEP)
    {
        const size_t before = Live(Gfx::PARTI_6).size();
        AnimateOnce(worm);
        if (Live(Gfx::PARTI_6).size() > before)
            puffs.push_back(t);
    }
    // A puff at most every 0.2 of its phase (a second at full speed is one), while its nine
    // segments go down (about three seconds) and while they come up: none in between
    ASSERT_GE(puffs.size(), 20u);
    EXPECT_LE(puffs.size(), 34u);
    float longest = 0.0f;
    for (size_t i = 1; i < puffs.size(); ++i)
    {
        EXPECT_GE(puffs[i] - puffs[i - 1], 0.2f - 1e-3f);
        longest = std::max(longest, puffs[i] - puffs[i - 1]);
    }
    EXPECT_GT(longest, 12.0f) << "under ground or above it, no dust";
}

TEST_F(MotionWormTest, ItsShadowFollowsTheTailAndIsGoneWhenTheTailIsDown)
{
    CObject* worm = Crawler();
    Animate(worm, 10.0f);
    // Wait for a dive, then for the head to come up again: the tail is still down
    while (worm->GetVisible())
        AnimateOnce(worm, 0.01f);
    EXPECT_FLOAT_EQ(ShadowRadius(worm), 0.0f);
    while (!worm->GetVisible())
        AnimateOnce(worm, 0.01f);
    EXPECT_FLOAT_EQ(ShadowRadius(worm), 0.0f) << "the head is up, the tail still down";
    Animate(worm, 5.0f);
    EXPECT_FLOAT_EQ(ShadowRadius(worm), 5.0f) << "all of it above ground";
}

TEST_F(MotionWormTest, AWormWithoutDurationsNeverDigsInAndABurningWormStaysUp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float down, up;
        bool burning;
    } cases[] = {
        {"no durations in its scene", nan, nan, false},
        {"only the time under ground", 5.0f, nan, false},
        {"burning", 18.0f, 18.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* worm = Crawler();
        worm->GetMotion()->SetParam(0, c.down);
        worm->GetMotion()->SetParam(1, c.up);
        worm->SetBurn(c.burning);
        for (int i = 0; i < 100 * 50; ++i)
        {
            AnimateOnce(worm);
            ASSERT_TRUE(worm->GetVisible()) << "frame " << i;
        }
        if (c.burning)
        {
            for (int part = 1; part <= 9; ++part)
                EXPECT_NEAR(worm->GetPosition(part).y, 0.3f, 0.31f) << part;
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionWormTest, OnlyItsTwoDurationsAreParameters)
{
    CObject* worm = Make(OBJECT_ALIENWORM);
    CMotion* motion = worm->GetMotion();
    EXPECT_FLOAT_EQ(motion->GetParam(0), 18.0f);
    EXPECT_FLOAT_EQ(motion->GetParam(1), 18.0f);
    EXPECT_TRUE(motion->SetParam(0, 5.0f));
    EXPECT_TRUE(motion->SetParam(1, 7.0f));
    EXPECT_FALSE(motion->SetParam(2, 9.0f));
    EXPECT_FLOAT_EQ(motion->GetParam(0), 5.0f);
    EXPECT_FLOAT_EQ(motion->GetParam(1), 7.0f);
    EXPECT_FLOAT_EQ(motion->GetParam(2), 0.0f);
}

TEST_F(MotionWormTest, ASavedWormDigsAsItDidBeforeTheSave)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float down, up;
        const char* keys;  // what the save holds
    } cases[] = {
        {"the defaults", 18.0f, 18.0f, ""},
        {"a scene's durations", 6.5f, 30.0f, " mTimeDown=6.5 mTimeUp=30"},
        {"durations of many digits", 12.3456789f, 0.1f, " mTimeDown=12.3456793 mTimeUp=0.100000001"},
        {"none: it never digs", nan, nan, " mTimeDown=nan mTimeUp=nan"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* worm = Make(OBJECT_ALIENWORM);
        worm->GetMotion()->SetParam(0, c.down);
        worm->GetMotion()->SetParam(1, c.up);
        const std::string line = Saved(worm);
        EXPECT_EQ(line, c.keys);

        CObject* loaded = Make(OBJECT_ALIENWORM, Math::Vector(30, 0, 0));
        loaded->GetMotion()->Read(line.c_str());
        for (int rank = 0; rank < 2; ++rank)
        {
            const float saved = rank == 0 ? c.down : c.up;
            const float read = loaded->GetMotion()->GetParam(rank);
            if (std::isnan(saved))
                EXPECT_TRUE(std::isnan(read));
            else
                EXPECT_EQ(read, saved) << "the same float";
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionWormTest, LongFramesLandItsSmoothedCrawlOnTheCommandInsteadOfSwingingPast)
{
    // Frames of a second (a fast simulation speed): an easing by 3 x rTime unclamped swings to
    // 3, -3, 9 ... times the command and throws the segments about
    CObject* worm = Crawler();
    for (int i = 0; i < 12; ++i)
    {
        AnimateOnce(worm, 1.0f);
        for (int part = 1; part <= 9; ++part)
        {
            const Math::Vector pos = worm->GetPosition(part);
            EXPECT_LE(std::fabs(pos.y), 4.0f) << "part " << part << " frame " << i;
            EXPECT_LE(std::fabs(pos.x), 5.0f) << "part " << part << " frame " << i;
        }
    }

    // Turning, by frames of two seconds: the turn's easing (1.5 x rTime) bends the body by at
    // most 0.4 radians at the head and the tail
    CObject* turner = Crawler(true);
    for (int i = 0; i < 12; ++i)
    {
        AnimateOnce(turner, 2.0f);
        for (int part = 1; part <= 9; ++part)
            EXPECT_LE(std::fabs(turner->GetPosition(part).z), 2.0f) << "part " << part << " frame " << i;
    }
}

} // namespace
