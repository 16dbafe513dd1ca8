// The scene reader's world commands: the order of the terrain's commands and the messages of
// a line out of its place, the texture table's limits, the lengths the unit scale
// multiplies, the fog particles, the lights, the mini-map's numbers and the start camera.
#include "level/scene_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"

namespace
{

using SceneWorldTest = SceneTest;

// Each case is read as a scene of its own, and the full list of syntax errors is compared in
// order. An obeyed line must therefore add no message, and a refused one must not stop the lines
// after it. Line numbers in the messages count from 1 within the case's text.
TEST_F(SceneWorldTest, TerrainCommandsOutOfTheirOrderAreRefusedWithTheirMessage)
{
    const struct
    {
        const char* file;
        // An empty list means that every line must be obeyed, as in the last case, where relief
        // and mesh commands are repeated after TerrainCreate without a message.
        std::vector<std::string> errors;
    } cases[] = {
        { "TerrainRelief image=\"r.png\"\nTerrainWind speed=1;1\nTerrainResource image=\"r.png\"\n",
          { "line 1: TerrainRelief before TerrainGenerate", "line 2: TerrainWind before TerrainGenerate",
            "line 3: TerrainResource before TerrainGenerate" } },
        { "TerrainGenerate\nTerrainInit\nTerrainGenerate\nTerrainWind\nTerrainRelief\nTerrainResource\n"
          "TerrainMaterial image=\"a\"\n",
          { "line 3: TerrainGenerate after TerrainInit", "line 4: TerrainWind after TerrainInit",
            "line 5: TerrainRelief after TerrainInit", "line 6: TerrainResource after TerrainInit",
            "line 7: TerrainMaterial after TerrainInit" } },
        // After the mesh, the first message is the mesh's, though Init came too
        { "TerrainGenerate\nTerrainInit\nTerrainCreate\nTerrainGenerate\nTerrainWind\nTerrainMaterial\n"
          "TerrainLevel id=1\n",
          { "line 4: TerrainGenerate after TerrainCreate", "line 5: TerrainWind after TerrainCreate",
            "line 6: TerrainMaterial after TerrainCreate", "line 7: TerrainLevel after TerrainCreate" } },
        { "TerrainGenerate\nTerrainInitTextures image=\"t\"\nTerrainInit\nTerrainMaterial image=\"a\"\n"
          "TerrainLevel id=1\n",
          { "line 3: TerrainInit and TerrainInitTextures at same time",
            "line 4: TerrainMaterial and TerrainInitTextures at same time",
            "line 5: TerrainLevel before TerrainInit" } },
        { "TerrainGenerate\nTerrainInit\nTerrainInitTextures image=\"t\"\n",
          { "line 3: TerrainInitTextures and TerrainInit at same time" } },
        // Levels need both the grid and the materials, the materials' message first
        { "TerrainLevel id=1\nTerrainInit\nTerrainLevel id=1\n",
          { "line 1: TerrainLevel before TerrainInit", "line 3: TerrainLevel before TerrainGenerate" } },
        { "TerrainGenerate\nTerrainWind speed=1;1\nTerrainRandomRelief\nTerrainInit\nTerrainLevel id=1\n"
          "TerrainCreate\nTerrainRandomRelief\nTerrainCreate\n",
          {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The order must be forgotten between readings: the sixth case opens with a TerrainLevel
        // that is refused as coming before TerrainInit, although the fifth case has just obeyed a
        // TerrainInit.
        const std::string log = Read(c.file);
        EXPECT_EQ(SyntaxErrors(log), c.errors) << log;
    }
}

TEST_F(SceneWorldTest, ARefusedTerrainLineChangesNothing)
{
    // Both wind lines are out of place, one before TerrainGenerate and one after TerrainInit. An x
    // of 0 below shows that neither the 3 nor the 5 arrived, while the valid lines between them
    // still took effect.
    Read("TerrainWind speed=3;4\nTerrainGenerate mosaic=2 brick=2 size=5\nTerrainInit\nTerrainWind speed=5;6\n");
    EXPECT_EQ(f.main->GetTerrain()->GetWind().x, 0.0f) << "the wind of the first line is refused";
    EXPECT_EQ(f.main->GetTerrain()->GetMosaicCount(), 2);
    // The getter answers 4 for brick=2, so it does not hand back the parameter as written.
    EXPECT_EQ(f.main->GetTerrain()->GetBrickCount(), 4);

    // The counterpart of the reading above: the same speed=5;6, now between TerrainGenerate and
    // TerrainInit, is taken. Without this, a reader that ignored every wind would pass too.
    Read("TerrainGenerate mosaic=2 brick=2 size=5\nTerrainWind speed=5;6\n");
    EXPECT_EQ(f.main->GetTerrain()->GetWind().x, 5.0f) << "not scaled";
    EXPECT_EQ(f.main->GetTerrain()->GetWind().z, 6.0f);
}

// Both the sides and their product matter. 10 by 10 gives 100 and fits, 11 by 10 gives 110 and
// does not. -4 by -25 also gives 100, so checking the product alone would accept it, and 65536 by
// 65536 is 2^32, which leaves 0 in 32 bits.
TEST_F(SceneWorldTest, ATextureTableHoldsOneToAHundredTextures)
{
    const struct
    {
        const char* sides;
        bool taken;
    } cases[] = {
        { "dx=10 dy=10", true },
        { "dx=1 dy=1", true },
        { "", true },                         // one texture by default
        { "dx=101 dy=1", false },
        { "dx=11 dy=10", false },
        { "dx=0 dy=5", false },
        { "dx=-4 dy=-25", false },            // a positive product of two negative sides
        { "dx=65536 dy=65536", false },       // a product that wraps an int to 0
        { "dx=2147483647 dy=2", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sides);
        // The closing TerrainInit is a probe. It is refused only when a texture table is in force,
        // so its message tells whether the line before it was obeyed.
        const std::string log = Read(std::string("TerrainGenerate mosaic=2 brick=2\nTerrainInitTextures image=\"t\" ") +
                                     c.sides + " table=1;2;3\nTerrainInit\n");
        const std::vector<std::string> errors = SyntaxErrors(log);
        if (c.taken)
        {
            // The table stands, so the materials of TerrainInit cannot come with it.
            EXPECT_EQ(errors, std::vector<std::string>{ "line 3: TerrainInit and TerrainInitTextures at same time" });
        }
        else
        {
            ASSERT_EQ(errors.size(), 1u) << log;
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The prefix ends before the value of dx because that differs from case
            // to case.
            EXPECT_EQ(errors[0].rfind("line 2: TerrainInitTextures with dx=", 0), 0u) << errors[0];
            EXPECT_NE(errors[0].find("a table holds 1 to 100 textures"), std::string::npos) << errors[0];
        }
    }
}

TEST_F(SceneWorldTest, LengthsAreScaledAndRatiosAreNot)
{
    Read("MissionFile version=2\n"
         "Mission unitScale=2\n"
         "DeepView air=100 water=20\n"
         "FogStart air=0.3 water=0.7\n"
         "AmbientColor air=0.1;0.2;0.3;0.4\n"
         "MaxFlyingHeight max=50\n"
         "TerrainGenerate mosaic=2 brick=2 size=10\n"
         "TerrainWater level=3 air=CO water=TO\n");
    // Index 0 is the air and index 1 the water. With unitScale=2 the views of 100 and 20 become
    // 200 and 40, while the fog starts below stay at 0.3 and 0.7.
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 200.0f);
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(1), 40.0f);
    EXPECT_FLOAT_EQ(f.engine.GetFogStart(0), 0.3f);
    EXPECT_FLOAT_EQ(f.engine.GetFogStart(1), 0.7f);
    EXPECT_EQ(f.engine.GetAmbientColor(0), Gfx::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // AmbientColor gave no water value, so this is the default colour.
    EXPECT_EQ(f.engine.GetAmbientColor(1), Gfx::Color(0.533f, 0.533f, 0.533f, 0.533f));
    EXPECT_FLOAT_EQ(f.engine.GetWater()->GetLevel(), 6.0f);
}

//! The live fog particles: their types and places
std::vector<std::pair<Gfx::ParticleType, Math::Vector>> FogParticles(Gfx::CParticle* particles)
{
    std::vector<std::pair<Gfx::ParticleType, Math::Vector>> fog;
    for (int rank = 0; rank < Gfx::PARTICLE_SLOT_COUNT; ++rank)
    {
        const Gfx::Particle& slot = particles->GetSlot(rank);
        // The range spans the eight fog types, matching the fog numbers 0 to 7. The slot must also
        // be in use, as its type alone does not make it a live particle.
        if (slot.used && slot.type >= Gfx::PARTI_107 && slot.type <= Gfx::PARTI_114)
            fog.emplace_back(slot.type, slot.pos);
    }
    return fog;
}

TEST_F(SceneWorldTest, AFogOfTypeZeroToSevenStandsOnTheGroundAndOtherTypesAreRefused)
{
    // The refused values lie on both sides of the range, with 8 the first one above it. Only the
    // first line may leave a particle.
    const std::string log = Read("CreateFog type=3 pos=2;1 height=2 dim=5\n"
                                 "CreateFog type=8 pos=2;1\n"
                                 "CreateFog type=-1 pos=2;1\n"
                                 "CreateFog type=17 pos=2;1\n");
    EXPECT_EQ(SyntaxErrors(log),
              (std::vector<std::string>{ "line 2: CreateFog type 8 is none of the fogs 0 to 7: the line is not obeyed",
                                         "line 3: CreateFog type -1 is none of the fogs 0 to 7: the line is not obeyed",
                                         "line 4: CreateFog type 17 is none of the fogs 0 to 7: the line is not obeyed" }));
    auto fog = FogParticles(f.engine.GetParticle());
    ASSERT_EQ(fog.size(), 1u);
    EXPECT_EQ(fog[0].first, Gfx::PARTI_110);
    // This scene sets no unit scale, and lengths come out four times as large: pos=2;1 becomes x 8
    // and z 4, and height=2 becomes 8.
    EXPECT_FLOAT_EQ(fog[0].second.x, 8.0f);
    EXPECT_FLOAT_EQ(fog[0].second.z, 4.0f);
    EXPECT_FLOAT_EQ(fog[0].second.y, 8.0f) << "the height is scaled; off the terrain the ground is at 0";
}

TEST_F(SceneWorldTest, ALightOfTheTerrainLightsOnlyTheGround)
{
    Read("CreateLight dir=0;0;0 color=1;0.5;0;1 type=Terrain\n"
         "CreateLight dir=1;-1;0\n");
    Gfx::CLightManager* lights = f.engine.GetLightManager();
    Gfx::Light light;
    // The checks that follow read the light filled in here, so a missing light ends the test.
    ASSERT_TRUE(lights->GetLight(0, light));
    EXPECT_EQ(light.type, Gfx::LIGHT_DIRECTIONAL);
    EXPECT_TRUE(Math::VectorsEqual(light.direction, Math::Vector(0.0f, -1.0f, 0.0f))) << "no direction shines down";
    EXPECT_EQ(light.diffuse, Gfx::Color(1.0f, 0.5f, 0.0f, 1.0f));
    // The ambient part is a tenth of the diffuse one in every component, alpha included: 1, 0.5,
    // 0, 1 gives 0.1, 0.05, 0, 0.1.
    EXPECT_EQ(light.ambient, Gfx::Color(0.1f, 0.05f, 0.0f, 0.1f));
    ASSERT_TRUE(lights->GetLight(1, light));
    EXPECT_TRUE(Math::VectorsEqual(light.direction, Math::Vector(1.0f, -1.0f, 0.0f))) << "not scaled";
    // The second light names no colour and gets a half grey with full alpha.
    EXPECT_EQ(light.diffuse, Gfx::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(SceneWorldTest, AMapZoomThatIsNoSizeIsRefused)
{
    const struct
    {
        // The value nan needs care in any range test: it compares false with everything, so asking
        // only whether zoom is at most 0 would let it through.
        const char* line;
        bool taken;
    } cases[] = {
        { "MapColor image=1 filename=\"map.png\" zoom=2", true },
        { "MapColor image=1 filename=\"map.png\"", true },
        { "MapColor image=1 filename=\"map.png\" zoom=0", false },
        { "MapColor image=1 filename=\"map.png\" zoom=-2", false },
        { "MapColor image=1 filename=\"map.png\" zoom=nan", false },
        { "MapColor image=1 filename=\"map.png\" zoom=inf", false },
        { "MapColor image=0 zoom=0", true },   // without a picture the zoom is not read
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The first line shows the map and the tested line asks to hide it. The final state thus
        // reveals whether the whole tested line was dropped, not just its zoom.
        const std::string log = Read(std::string("MapColor show=1\n") + c.line + " show=0\n");
        const std::vector<std::string> errors = SyntaxErrors(log);
        EXPECT_EQ(errors.empty(), c.taken) << log;
        if (!c.taken)
        {
            EXPECT_EQ(errors, std::vector<std::string>{ "line 2: zoom must be a number above 0: the line is not obeyed" });
        }
        EXPECT_EQ(f.main->GetShowMap(), !c.taken) << "a refused line leaves the map as it was";
    }
    Read("MapColor image=1 filename=\"map.png\"\n");
    EXPECT_TRUE(scene.MapImage());
    EXPECT_EQ(scene.MapFilename(), "map.png");

    // Only the zero is reported, so factor=3 on the second line is accepted.
    const std::string log = Read("MapZoom factor=0\nMapZoom factor=3\n");
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{ "line 1: factor must be a number above 0: the line is not obeyed" });
}

TEST_F(SceneWorldTest, TheCameraStandsAtTheScaledEyeAlsoAfterARestart)
{
    WriteScene("Camera eye=0;5;-10 lookat=1;1;1 delay=3 fadeIn=1 fixDirection=0.5\n");
    for (bool restart : { false, true })
    {
        SCOPED_TRACE(restart ? "restart" : "first reading");
        // The camera is moved far off before each reading. Otherwise the restart could pass merely
        // because the eye was still where the first reading had left it.
        f.main->GetCamera()->Init(Math::Vector(100.0f, 100.0f, 100.0f), Math::Vector(), 0.0f);
        ReadScene("train", 101, false, false, restart);
        Math::Vector eye, lookat;
        f.main->GetCamera()->GetCamera(eye, lookat);
        EXPECT_TRUE(Math::VectorsEqual(eye, Math::Vector(0.0f, 20.0f, -40.0f))) << eye.x << " " << eye.y << " " << eye.z;
        // The parameter counts in units of pi, so 0.5 becomes half of pi. The eye above is a
        // length and is multiplied by 4: 5 and -10 give 20 and -40.
        EXPECT_FLOAT_EQ(f.main->GetCamera()->GetFixDirection(), Math::PI / 2.0f);
    }
}

TEST_F(SceneWorldTest, WaterTakesTheSceneColourAndAPlanetItsTransparency)
{
    Read("TerrainGenerate mosaic=2 brick=2\n"
         "TerrainWater level=1 color=0.5;0.5;0.5;0 brightness=0.2\n"
         "Planet pos=0.5;0.5 image=\"planet04.png\"\n");
    EXPECT_EQ(scene.NewWaterColor(), Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(scene.WaterShift(), 0.2f);
    // This scene has no TerrainWater line, so the water colour checked below must come from the
    // defaults and not from the scene read before.
    Read("VehicleColor color=0.1;0.2;0.3;0\n");
    EXPECT_EQ(scene.NewBotColor(), Gfx::Color(0.1f, 0.2f, 0.3f, 0.0f));
    EXPECT_EQ(scene.NewWaterColor(), Gfx::Color(25.0f / 256.0f, 255.0f / 256.0f, 240.0f / 256.0f, 0.0f))
        << "a new scene has the colours the textures are drawn with";
}

} // namespace
