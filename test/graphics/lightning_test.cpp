// Lightning without objects: the storm's waits, strikes seen and unseen, the saved state, the
// pause and the bolt drawn from the sky.
#include "graphics/engine/lightning.h"

#include "app/pausemanager.h"
#include "graphics/engine/camera.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

const int SOUND_THUNDER = 76;

class LightningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lightning = f.engine.GetLightning();
        f.GenerateTerrain();
        f.engine.SetViewParams(Math::Vector(0, 50, 0), Math::Vector(0, 50, 10), Math::Vector(0, 1, 0), 0.0f);
        See(true);
    }

    //! Every strike within the view distance, or none
    void See(bool all) { f.engine.SetDeepView(all ? 100000.0f : 1.0f, 0); }

    void Frame(float rTime)
    {
        Event event(EVENT_FRAME);
        event.rTime = rTime;
        lightning->EventProcess(event);
    }

    float Progress()
    {
        float sleep, delay, magnetic, progress;
        EXPECT_TRUE(lightning->GetStatus(sleep, delay, magnetic, progress));
        return progress;
    }

    size_t Thunders() { return f.sound.Of(SOUND_THUNDER).size(); }

    EffectEngine f;
    CLightning* lightning = nullptr;
};

} // namespace

TEST_F(LightningTest, TheFirstStrikeWaitsTheSleepOfAtLeastOneSecond)
{
    const struct
    {
        float sleep;
        float wait;
    } cases[] = { { 0.2f, 1.0f }, { 1.0f, 1.0f }, { 3.0f, 3.0f } };
    for (const auto& c : cases)
    {
        f.sound.played.clear();
        lightning->Create(c.sleep, 0.0f, 100.0f);
        for (int frame = 0; frame < 9; ++frame)
            Frame(c.wait / 10.0f);
        EXPECT_EQ(Thunders(), 0u) << c.sleep;
        Frame(c.wait / 10.0f + 1e-3f);
        EXPECT_EQ(Thunders(), 1u) << c.sleep;
        lightning->Flush();
    }
}

TEST_F(LightningTest, ASeenStrikeFlashesForOneSecondThenTheNextWaitBegins)
{
    lightning->Create(1.0f, 0.0f, 100.0f);
    Frame(1.0f);
    ASSERT_EQ(Thunders(), 1u);
    // Heard a fifth of the way from the eye to the strike, and flashed through the camera.
    const CRecordingSound::Played thunder = f.sound.Of(SOUND_THUNDER)[0];
    EXPECT_LT(Math::Distance(thunder.pos, f.engine.GetEyePt()), 3000.0f / 5.0f);

    f.device.ClearCalls();
    Frame(0.5f);
    lightning->Draw();
    EXPECT_EQ(f.device.GetDrawnPrimitives().size(), 49u);
    Frame(0.5f);  // the flash is over
    f.device.ClearCalls();
    lightning->Draw();
    EXPECT_TRUE(f.device.GetDrawnPrimitives().empty());
    EXPECT_EQ(Progress(), 0.0f);
    // With no delay every later wait lasts one second.
    Frame(0.99f);
    EXPECT_EQ(Thunders(), 1u);
    Frame(0.02f);
    EXPECT_EQ(Thunders(), 2u);
}

TEST_F(LightningTest, AnUnseenStrikeWaitsLikeASeenOne)
{
    See(false);
    lightning->Create(1.0f, 2.0f, 100.0f);
    Frame(1.0f);  // strikes, out of sight
    EXPECT_EQ(Thunders(), 0u);
    // The next wait starts at once and lasts 1 to 3 s: the next frames prepare no strike.
    EXPECT_EQ(Progress(), 0.0f);
    Frame(0.5f);
    float progress = Progress();
    EXPECT_GE(progress, 0.5f / 3.0f - 1e-5f);
    EXPECT_LE(progress, 0.5f + 1e-5f);
    f.device.ClearCalls();
    lightning->Draw();
    EXPECT_TRUE(f.device.GetDrawnPrimitives().empty());
}

TEST_F(LightningTest, ASavedStormComesBackWithSafeTimes)
{
    const struct
    {
        const char* name;
        float sleep, delay, progress;
        float storedSleep, storedDelay, storedProgress;
    } cases[] = {
        { "as saved", 4.0f, 2.0f, 0.5f, 4.0f, 2.0f, 0.5f },
        { "a sleep of 0, the saved default", 0.0f, 2.0f, 0.5f, 1.0f, 2.0f, 0.5f },
        { "a delay of -1", 2.0f, -1.0f, 0.5f, 2.0f, 0.0f, 0.5f },
        { "a delay below -1", 2.0f, -5.0f, 0.5f, 2.0f, 0.0f, 0.5f },
        { "times that are not numbers", NAN, NAN, NAN, 1.0f, 0.0f, 0.0f },
        { "infinite times", INFINITY, INFINITY, -INFINITY, 1.0f, 0.0f, 0.0f },
        { "a progress far below its start", 2.0f, 1.0f, -1e30f, 2.0f, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(lightning->SetStatus(c.sleep, c.delay, 80.0f, c.progress)) << c.name;
        float sleep, delay, magnetic, progress;
        ASSERT_TRUE(lightning->GetStatus(sleep, delay, magnetic, progress)) << c.name;
        EXPECT_EQ(sleep, c.storedSleep) << c.name;
        EXPECT_EQ(delay, c.storedDelay) << c.name;
        EXPECT_EQ(magnetic, 80.0f) << c.name;
        EXPECT_EQ(progress, c.storedProgress) << c.name;

        // From the saved progress, the rest of the sleep is left; then strikes keep coming.
        f.sound.played.clear();
        Frame(c.storedSleep * (1.0f - c.storedProgress) + 1e-3f);
        EXPECT_EQ(Thunders(), 1u) << c.name;
        // The flash of 1 s and a wait of at most 1 + delay.
        for (int frame = 0; frame < static_cast<int>((2.0f + c.storedDelay) / 0.11f) + 2; ++frame)
            Frame(0.11f);
        EXPECT_GE(Thunders(), 2u) << c.name;
        EXPECT_TRUE(std::isfinite(Progress())) << c.name;
    }

    // Create, from a scene's storm line, holds its times the same way.
    lightning->Create(1.0f, -3.0f, 10.0f);
    float sleep, delay, magnetic, progress;
    ASSERT_TRUE(lightning->GetStatus(sleep, delay, magnetic, progress));
    EXPECT_EQ(delay, 0.0f);
    lightning->Create(NAN, NAN, 10.0f);
    ASSERT_TRUE(lightning->GetStatus(sleep, delay, magnetic, progress));
    EXPECT_EQ(sleep, 1.0f);
    EXPECT_EQ(delay, 0.0f);

    lightning->Flush();
    EXPECT_FALSE(lightning->GetStatus(sleep, delay, magnetic, progress));
}

TEST_F(LightningTest, NoStormMovesDuringAPauseOrAMovie)
{
    lightning->Create(1.0f, 0.0f, 100.0f);
    CPauseManager::GetInstance().SetPause(PAUSE_USER);
    Frame(2.0f);
    CPauseManager::GetInstance().ClearPause();
    f.main->SetMovieLock(true);
    Frame(2.0f);
    f.main->SetMovieLock(false);
    EXPECT_EQ(Thunders(), 0u);
    EXPECT_EQ(Progress(), 0.0f);
}

TEST_F(LightningTest, TheBoltRisesFromThePointOfTheStrikeAndFacesTheEye)
{
    lightning->Create(1.0f, 0.0f, 100.0f);
    Frame(1.0f);
    Frame(0.1f);  // the bolt flickers
    f.device.ClearCalls();
    f.engine.AddStatisticTriangle(-f.engine.GetStatisticTriangle());
    lightning->Draw();
    std::vector<CRecordingDevice::DrawnPrimitive> drawn = f.device.GetDrawnPrimitives();
    ASSERT_EQ(drawn.size(), 49u);
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 98);

    // It ends in a point on the ground and reaches 627.2 up.
    const std::vector<Vertex>& bottom = drawn.front().vertices;
    EXPECT_TRUE(Math::VectorsEqual(bottom[0].coord, bottom[1].coord, 1e-4f));
    EXPECT_NEAR(bottom[0].coord.y, 0.0f, 1e-3f);
    const std::vector<Vertex>& top = drawn.back().vertices;
    EXPECT_NEAR((top[2].coord.y + top[3].coord.y) / 2.0f, 627.2f, 1e-2f);
    // The strip of "effect00.png" and a normal from the eye toward the strike.
    EXPECT_FLOAT_EQ(bottom[0].texCoord.x, 129.0f / 512.0f);
    EXPECT_FLOAT_EQ(bottom[3].texCoord.y, 34.0f / 256.0f);
    Math::Vector toStrike = bottom[0].coord - f.engine.GetEyePt();
    toStrike.Normalize();
    EXPECT_TRUE(Math::VectorsEqual(bottom[0].normal, toStrike, 1e-3f));
    // Each step is at most 6 wide on each side of the bolt's line, and shows that width to the
    // eye whichever way it runs: square to the step and to the line of sight.
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const std::vector<Vertex>& v = drawn[i].vertices;
        Math::Vector width = v[3].coord - v[2].coord;
        EXPECT_LE(width.Length(), 12.0f + 1e-3f) << i;
        EXPECT_GE(width.Length(), 2.0f - 1e-3f) << i;
        Math::Vector start = (v[0].coord + v[1].coord) / 2.0f;
        Math::Vector step = (v[2].coord + v[3].coord) / 2.0f - start;
        Math::Vector sight = f.engine.GetEyePt() - start;
        EXPECT_NEAR(Math::DotProduct(width, step) / (width.Length() * step.Length()), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(Math::DotProduct(width, sight) / (width.Length() * sight.Length()), 0.0f, 1e-3f) << i;
    }
}
