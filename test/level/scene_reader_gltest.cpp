// A mission built by the scene reader from a scene file of the data set's first planet, drawn
// through the engine into build/gallery: the sky, the relief with its ground textures, the
// lake, the light, and the objects standing at the base, seen by the camera of the selected
// robot. Nothing the scene names is missing from the data set.
#include "tools/gallery_engine.h"

#include "level/robotmain.h"

#include "common/event.h"
#include "common/instancemanager.h"
#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "object/object.h"
#include "screen/maindialog.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <memory>

namespace
{

//! The first planet of the data set as a mission's file sets it up: 20 tiles of 16 bricks of 5
//! (the relief picture's 321 pixels), the base on its plain 40 high at (-50, -200), a lake;
//! lengths in the file's units, a quarter of the world's
const char* const PLANET_SCENE =
    "MissionFile version=2\n"
    "Title.E text=\"The reader's planet\"\n"
    "Mission unitScale=4\n"
    "AmbientColor air=0.45;0.45;0.45;0\n"
    "FogColor air=0.92;0.8;0.66;1\n"
    "DeepView air=300\n"
    "FogStart air=0.6\n"
    "Background image=\"world1sky.png\" up=0.26;0.42;0.57;0 down=0.92;0.8;0.66;0\n"
    "TerrainGenerate mosaic=20 brick=4 size=5 vision=300 depth=2 hard=0.5\n"
    "TerrainRelief image=\"world1relief.png\" factor=1 border=1\n"
    "TerrainResource image=\"world1resource.png\"\n"
    "TerrainInitTextures image=\"world1ground\" dx=4 dy=4 table=0;0;1;0;2;0;0;3;0;1;0;0;3;0;2;0\n"
    "TerrainCreate\n"
    "TerrainWater image=\"world1water.png\" level=5.5 air=TT water=TT\n"
    "CreateLight dir=0.7;-0.55;0.45 color=1;0.96;0.9;1\n"
    "BeginObject\n"
    "CreateObject type=Me pos=-15;-49 dir=1.2\n"
    "CreateObject type=Derrick pos=-9;-40 dir=1\n"
    "CreateObject type=PowerCell pos=-11;-49\n"
    "CreateObject type=TitaniumOre pos=-13;-46\n"
    "CreateObject type=WheeledGrabber pos=-13;-55 dir=1.5 select=1\n";

class SceneReaderGLTest : public GalleryEngineTest
{
protected:
    void SetUp() override
    {
        GalleryEngineTest::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        models.reset(new Gfx::CModelManager(&f->engine));
        levels = f->AddDataFolder() / "levels";
        boost::filesystem::create_directories(levels);
    }

    void TearDown() override
    {
        if (f != nullptr)
            f->main->DeleteAllObjects();
        models.reset();
        g_unit = 4.0f;
        GalleryEngineTest::TearDown();
    }

    std::unique_ptr<Gfx::CModelManager> models;
    boost::filesystem::path levels;
};

} // namespace

TEST_F(SceneReaderGLTest, APlanetMissionAsItsSceneFileBuildsIt)
{
    std::ofstream((levels / "scene101.txt").string()) << PLANET_SCENE;
    f->main->GetMainDialog()->SetSceneName("scene");
    f->main->GetMainDialog()->SetSceneRank(101);
    f->main->ChangePhase(PHASE_SIMULATION);  // as the loading page starts the mission
    ASSERT_TRUE(f->main->IsSceneFileRead());

    int objects = 0;
    while (CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, objects) != nullptr)
        ++objects;
    EXPECT_GE(objects, 5);
    ASSERT_NE(f->main->GetSelect(), nullptr);
    EXPECT_EQ(f->main->GetSelect()->GetType(), OBJECT_WHEELEDGRABBER);

    // Frames of the game: the objects take their places and the camera settles behind the robot.
    for (int i = 0; i < 40; ++i)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = 0.1f;
        f->main->ProcessEvent(frame);
    }
    ASSERT_TRUE(f->engine.LoadAllTextures());
    f->app.m_relTime = 0.0f;
    f->engine.FrameUpdate();
    f->engine.Render();
    TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "scene-read-planet-mission");

    const std::string log = f->LogText();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
}
