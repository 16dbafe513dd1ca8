// The shipped missions as the player first sees them: each scene read from the data set and
// played a few frames, drawn into build/gallery.
#include "sceneplayer.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "level/mainmovie.h"
#include "level/robotmain.h"

#include "support/engine_gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

//! The frames played before the picture: the camera has settled behind the selected object
const int FRAMES = 60;
const float FRAME_TIME = 1.0f / 30.0f;

class LevelsGLTest : public TestGL::TextsEngineGLTest
{
protected:
    void SetUp() override
    {
        TestGL::TextsEngineGLTest::SetUp();
        if (HasFatalFailure())
            return;
        models.reset(new Gfx::CModelManager(&f->engine));  // the objects with their models
        f->LogText();
        player = CScenePlayer(f->main.get(), &f->engine, [this](float rTime) {
            f->app.m_relTime = rTime;
            f->app.m_absTime += rTime;
        });
    }

    void TearDown() override
    {
        if (f != nullptr)
            f->main->DeleteAllObjects();
        models.reset();
        TestGL::TextsEngineGLTest::TearDown();
    }

    //! The mission after its first frames, drawn
    TestGL::Frame Look(const std::string& mission)
    {
        EXPECT_TRUE(player.Start(mission));
        Play(FRAMES);
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
            EXPECT_EQ(player.Frame(FRAME_TIME), SceneEnd::Running);
    }

    std::unique_ptr<Gfx::CModelManager> models;
    CScenePlayer player{ nullptr, nullptr, nullptr };
};

TEST_F(LevelsGLTest, TheMissionsAfterAFewFrames)
{
    for (const char* mission : { "train101", "train201", "train202", "train203", "train204", "train205", "train206",
                                 "scene101", "scene102", "scene103", "scene201", "scene202", "scene203", "free101",
                                 "free201" })
    {
        const TestGL::Frame frame = Look(mission);
        ASSERT_TRUE(TestGL::SaveGalleryPicture(frame, std::string("level-") + mission)) << mission;
        const std::string log = f->LogText();
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << mission << "\n" << log;
    }
}

TEST_F(LevelsGLTest, TheExercisesAndChallengesAfterAFewFrames)
{
    // The practice robot among the checkpoints of its course, once its instructions are closed
    for (const char* mission : { "train102", "train103", "train104", "train105", "defi101", "defi102" })
    {
        const TestGL::Frame frame = Look(mission);
        ASSERT_TRUE(TestGL::SaveGalleryPicture(frame, std::string("level-") + mission)) << mission;
        const std::string log = f->LogText();
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << mission << "\n" << log;
    }
}

TEST_F(LevelsGLTest, TheSatComFlightEndsOverTheAstronautsShoulder)
{
    Look("scene101");
    f->main->StartDisplayInfo(0, true);  // asked through the astronaut: its flight first
    ASSERT_EQ(f->main->GetMainMovie(), MM_SATCOM_OPEN);
    Play(70);  // 2.3 of its 2.5 s: the camera has settled over the shoulder
    EXPECT_EQ(f->main->GetMainMovie(), MM_SATCOM_OPEN);
    f->engine.Render();
    ASSERT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "level-scene101-satcom-flight"));
}

TEST_F(LevelsGLTest, TheSatelliteReportOfTheSecondPlanetWithItsMap)
{
    Look("scene201");
    f->main->StopDisplayInfo();  // the instructions the mission opens
    f->main->StartDisplayInfo(SATCOM_SATELLITE, false);
    ASSERT_TRUE(f->main->GetInfoLock());
    Play(30);
    f->engine.Render();
    ASSERT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "level-scene201-satellite-report"));
    EXPECT_EQ(f->LogText().find("[ERROR]"), std::string::npos) << "the map is there";
    f->main->StopDisplayInfo();
}

} // namespace
