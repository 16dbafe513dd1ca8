// Water and lava: the level objects feel, the lava flag, the camera kept out of the surface,
// and the lava's emitters with their sounds.
#include "graphics/engine/water.h"

#include "graphics/engine/terrain.h"

#include "common/event.h"
#include "common/image.h"
#include "object/object.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"

#include "scene_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Gfx;

namespace
{

//! Keeps every positional sound played
class RecordingSound : public CSoundInterface
{
public:
    struct Played
    {
        int sound;
        Math::Vector pos;
        float amplitude, frequency;
        bool loop;
    };

    int Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ static_cast<int>(sound), pos, amplitude, frequency, loop });
        return static_cast<int>(played.size());
    }

    std::vector<Played> played;
};

using Drawn = CRecordingDevice::DrawnPrimitive;

//! Grid points per side of the terrain: 20 tiles of 16 bricks, and one more
const int GRID_SIDE = 321;
//! The terrain's half width, and a water square's side (4 bricks of 10 units)
const float HALF = 1600.0f;
const float SQUARE = 40.0f;
//! Heights of the test reliefs
const float HIGH = 50.0f;
const float LOW = 0.0f;

class WaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        f.app.m_sound = &sound;
        water = f.engine.GetWater();
    }

    void TearDown() override { f.app.m_sound = nullptr; }

    void CreateWater(float level, Math::Vector eddy = Math::Vector(), WaterType above = WATER_TT,
                     WaterType below = WATER_TT)
    {
        water->Create(above, below, "", Color(1, 1, 1, 1), Color(1, 1, 1, 1), level, 1.0f, eddy);
    }

    //! The mission's terrain of 20 tiles of 16 bricks of 10 units, with the height of each
    //! grid point (gx, gz) (0 to 320 from the terrain's lowest x and z) from the function
    void Relief(const std::function<float(int, int)>& height)
    {
        boost::filesystem::path textures = m_data / "textures";
        CImage picture(Math::IntPoint(GRID_SIDE, GRID_SIDE));
        for (int gz = 0; gz < GRID_SIDE; ++gz)
            for (int gx = 0; gx < GRID_SIDE; ++gx)
            {
                // Grey 255 is height 0; the picture's top row is the farthest z.
                int grey = 255 - static_cast<int>(height(gx, gz));
                picture.SetPixelInt(Math::IntPoint(gx, GRID_SIDE - 1 - gz), IntColor(grey, grey, grey, 255));
            }
        ASSERT_TRUE(picture.SavePNG((textures / "relief.png").string()));
        terrain = f.main->GetTerrain();
        ASSERT_TRUE(terrain->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        ASSERT_TRUE(terrain->LoadRelief("relief.png", 1.0f, false));
    }

    //! Looks straight down from a height onto a point of the ground
    void LookDown(float x, float z, float height)
    {
        f.engine.SetViewParams(Math::Vector(x, height, z - 1.0f), Math::Vector(x, 0, z), Math::Vector(0, 1, 0), 0.0f);
    }

    //! The water's strips of one frame (the only two-texture drawings of a scene without terrain tiles)
    std::vector<Drawn> Strips()
    {
        f.device.ClearCalls();
        f.engine.Render();
        std::vector<Drawn> strips;
        for (const Drawn& d : f.device.GetDrawnPrimitives())
        {
            if (!d.verticesTex2.empty())
                strips.push_back(d);
        }
        return strips;
    }

    RecordingSound sound;
    void Frame(float seconds)
    {
        EXPECT_TRUE(water->EventProcess(FrameEvent(seconds)));
    }

    RecordingEngine f;
    boost::filesystem::path m_data = f.AddDataFolder();
    CWater* water = nullptr;
    CTerrain* terrain = nullptr;
};


} // namespace

TEST_F(WaterTest, ObjectsFeelTheLevelByTheirKind)
{
    struct Row
    {
        const char* name;
        ObjectType type;
        float felt;  // with the level at 20
    };
    const Row rows[] = {
        { "astronaut", OBJECT_ME, 17.0f },
        { "technician", OBJECT_TECH, 17.0f },
        { "helper robot", OBJECT_TOTO, 20.0f },
        { "wheeled grabber", static_cast<ObjectType>(100), 18.0f },
        { "legged grabber", static_cast<ObjectType>(103), 18.0f },
        { "tracked sniffer", static_cast<ObjectType>(141), 18.0f },
        { "legged sniffer", static_cast<ObjectType>(143), 18.0f },
        { "after the sniffers", static_cast<ObjectType>(144), 20.0f },
        { "robot 110", static_cast<ObjectType>(110), 18.0f },
        { "heavy robot 200", static_cast<ObjectType>(200), 18.0f },
        { "heavy robot 203", static_cast<ObjectType>(203), 18.0f },
        { "after the heavy robots", static_cast<ObjectType>(204), 20.0f },
        { "robot 210", static_cast<ObjectType>(210), 18.0f },
        { "robot 212", static_cast<ObjectType>(212), 18.0f },
        { "robot 213", static_cast<ObjectType>(213), 20.0f },
        { "building", OBJECT_POWERSTATION, 20.0f },
        { "new object", OBJECT_TYPE1, 20.0f },
    };
    CreateWater(20.0f);
    for (const Row& row : rows)
    {
        CObject object;
        object.SetType(row.type);
        EXPECT_FLOAT_EQ(water->GetLevel(&object), row.felt) << row.name;
    }
    EXPECT_FLOAT_EQ(water->GetLevel(), 20.0f);
}

TEST_F(WaterTest, TheEyeIsKeptOutOfTheSurface)
{
    struct Row
    {
        const char* name;
        bool lava;
        float eye, adjusted;  // with the level at 20
    };
    const Row rows[] = {
        { "water: just above", false, 21.5f, 22.0f },
        { "water: at the upper margin", false, 22.0f, 22.0f },
        { "water: above the margin", false, 22.1f, 22.1f },
        { "water: at the lower margin", false, 18.0f, 22.0f },
        { "water: under the margin", false, 17.9f, 17.9f },
        { "water: deep under", false, 5.0f, 5.0f },
        { "lava: deep under", true, 5.0f, 22.0f },
        { "lava: just under the margin", true, 21.9f, 22.0f },
        { "lava: above", true, 30.0f, 30.0f },
    };
    CreateWater(20.0f);
    for (const Row& row : rows)
    {
        water->SetLava(row.lava);
        Math::Vector eye(3.0f, row.eye, -4.0f);
        water->AdjustEye(eye);
        EXPECT_FLOAT_EQ(eye.y, row.adjusted) << row.name;
        EXPECT_FLOAT_EQ(eye.x, 3.0f) << row.name;
        EXPECT_FLOAT_EQ(eye.z, -4.0f) << row.name;
    }
}

TEST_F(WaterTest, LavaIsAFlagThatFlushClearsWithTheLevel)
{
    EXPECT_FALSE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 0.0f);
    CreateWater(20.0f);
    water->SetLava(true);
    EXPECT_TRUE(water->GetLava());
    // A new set-up keeps the kind of liquid: the scene sets it on its own line.
    water->SetLevel(30.0f);
    EXPECT_TRUE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 30.0f);

    water->Flush();
    EXPECT_FALSE(water->GetLava());
    EXPECT_FLOAT_EQ(water->GetLevel(), 0.0f);
}

TEST_F(WaterTest, EmittersTakeFreeSlotsAndSoundByKind)
{
    struct Row
    {
        const char* name;
        ParticleType kind;
        int sound;          // -1: silent
        float amplitude;
        float lowFrequency, highFrequency;
    };
    const Row rows[] = {
        { "fire", PARTI_9, 13, 1.0f, 0.5f, 1.0f },
        { "smoke", PARTI_47, -1, 0.0f, 0.0f, 0.0f },
        { "steam", PARTI_32, 39, 0.3f, 2.0f, 2.0f },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        water->VaporFlush();
        // Many fire bursts: the frequency is random in its whole range, never outside it
        // (a random value above 1 would give a negative one).
        for (int i = 0; i < CWater::VAPOR_COUNT; ++i)
        {
            sound.played.clear();
            Math::Vector pos(1.0f * i, 20.0f, 2.0f);
            ASSERT_TRUE(water->VaporCreate(row.kind, pos, 0.5f));
            const WaterVapor& slot = water->GetVapor(i);
            EXPECT_TRUE(slot.used);
            EXPECT_EQ(slot.type, row.kind);
            EXPECT_FLOAT_EQ(slot.pos.x, pos.x);
            EXPECT_FLOAT_EQ(slot.delay, 0.5f);
            if (row.sound == -1)
            {
                EXPECT_TRUE(sound.played.empty());
                continue;
            }
            ASSERT_EQ(sound.played.size(), 1u);
            const RecordingSound::Played& played = sound.played[0];
            EXPECT_EQ(played.sound, row.sound);
            EXPECT_FLOAT_EQ(played.pos.x, pos.x);
            EXPECT_FLOAT_EQ(played.amplitude, row.amplitude);
            EXPECT_GE(played.frequency, row.lowFrequency);
            EXPECT_LE(played.frequency, row.highFrequency);
            EXPECT_FALSE(played.loop);
        }
        sound.played.clear();
        EXPECT_FALSE(water->VaporCreate(row.kind, Math::Vector(), 0.5f)) << "every slot busy";
        EXPECT_TRUE(sound.played.empty());
    }
}

TEST_F(WaterTest, EmittersEndAfterTheirDelayOnLavaFrames)
{
    // Below the flat ground of a terrain without relief: no new burst takes the slots.
    CreateWater(-10.0f);
    water->SetLava(true);
    ASSERT_TRUE(water->VaporCreate(PARTI_47, Math::Vector(0, 20, 0), 0.25f));
    Frame(0.2f);
    EXPECT_TRUE(water->GetVapor(0).used);

    // Paused, nothing ages.
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Frame(1.0f);
    EXPECT_TRUE(water->GetVapor(0).used);
    CPauseManager::GetInstancePointer()->ClearPause();

    Frame(0.1f);
    EXPECT_FALSE(water->GetVapor(0).used);

    // Water (not lava) does not run the emitters.
    water->SetLava(false);
    ASSERT_TRUE(water->VaporCreate(PARTI_47, Math::Vector(0, 20, 0), 0.25f));
    Frame(1.0f);
    EXPECT_TRUE(water->GetVapor(0).used);
    // A new set-up frees every slot.
    CreateWater(-10.0f);
    EXPECT_FALSE(water->GetVapor(0).used);
}

TEST_F(WaterTest, WithoutASurfaceNothingIsDrawn)
{
    water->Create(WATER_NULL, WATER_TT, "", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 20.0f, 1.0f, Math::Vector());
    f.device.ClearCalls();
    water->DrawBack();
    water->DrawSurf();
    EXPECT_TRUE(f.device.GetCalls().empty());
}

TEST_F(WaterTest, RunsOfLowSquaresBecomeLinesOfAtMostFiveSquares)
{
    // Row 5 of the water grid is low from column 10 to 22: the points inside those squares,
    // not the edges they share with columns 9 and 23
    Relief([](int gx, int gz) { return gx >= 41 && gx <= 91 && gz >= 21 && gz <= 23 ? LOW : HIGH; });
    CreateWater(20.0f);
    LookDown(-940.0f, -1380.0f, 600.0f);

    std::vector<Drawn> strips = Strips();
    ASSERT_EQ(strips.size(), 3u);
    struct Line { int x, len; };
    const Line lines[] = { { 10, 5 }, { 15, 5 }, { 20, 3 } };
    const float s = SQUARE / 2.0f;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<VertexTex2>& v = strips[i].verticesTex2;
        ASSERT_EQ(v.size(), 2u * lines[i].len + 2);
        EXPECT_EQ(strips[i].type, PRIMITIVE_TRIANGLE_STRIP);
        float px = SQUARE * lines[i].x - HALF + s;
        float pz = SQUARE * 5 - HALF + s;
        EXPECT_FLOAT_EQ(v[0].coord.x, px - s);
        EXPECT_FLOAT_EQ(v.back().coord.x, px - s + SQUARE * lines[i].len);
        // Seen from above: the far side first in each pair
        EXPECT_FLOAT_EQ(v[0].coord.z, pz - s);
        EXPECT_FLOAT_EQ(v[1].coord.z, pz + s);
        EXPECT_FLOAT_EQ(v[0].coord.y, 20.0f);
        EXPECT_GT(v[0].normal.y, 0.0f);
    }
    EXPECT_GE(f.engine.GetStatisticTriangle(), 2 * 13);
}

TEST_F(WaterTest, ASquareIsWaterWhenAnyPointLiesBelowTheLevelAndTheWaves)
{
    // One grid point at 21 inside square (40, 40), everything else high
    Relief([](int gx, int gz) { return gx == 161 && gz == 162 ? 21.0f : HIGH; });
    LookDown(20.0f, 20.0f, 600.0f);

    CreateWater(20.0f);
    EXPECT_TRUE(Strips().empty());

    CreateWater(20.0f, Math::Vector(0.0f, 2.0f, 0.0f));
    std::vector<Drawn> strips = Strips();
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0].verticesTex2.size(), 4u);
    EXPECT_FLOAT_EQ(strips[0].verticesTex2[0].coord.x, 0.0f);

    // Without a surface no line is made, even with a level; the old lines are kept undrawn.
    CreateWater(30.0f, Math::Vector(), WATER_NULL);
    EXPECT_TRUE(Strips().empty());
    EXPECT_FLOAT_EQ(water->GetLevel(), 30.0f);
}

TEST_F(WaterTest, FromBelowTheSurfaceTakesTheTypeBelowAndFacesDown)
{
    Relief([](int, int) { return LOW; });
    CreateWater(20.0f, Math::Vector(), WATER_TT, WATER_TO);
    LookDown(20.0f, 20.0f, 600.0f);
    ASSERT_FALSE(Strips().empty());
    // The surface drawn on its own after a frame: above it, transparent (blended)
    f.device.ClearCalls();
    water->DrawSurf();
    EXPECT_TRUE(f.device.GetRenderState(RENDER_STATE_BLENDING));
    EXPECT_TRUE(f.device.GetRenderState(RENDER_STATE_FOG));

    f.engine.SetRankView(1);
    f.engine.SetViewParams(Math::Vector(20, 10, 19), Math::Vector(20, 600, 20), Math::Vector(0, 0, 1), 0.0f);
    std::vector<Drawn> strips = Strips();
    ASSERT_FALSE(strips.empty());
    const std::vector<VertexTex2>& v = strips[0].verticesTex2;
    EXPECT_LT(v[0].normal.y, 0.0f);
    EXPECT_GT(v[0].coord.z, v[1].coord.z) << "the near side first from below";
    // Below it, opaque
    water->DrawSurf();
    EXPECT_FALSE(f.device.GetRenderState(RENDER_STATE_BLENDING));
}

TEST_F(WaterTest, TheSurfaceMovesWithTheClockAndStandsStillWhilePaused)
{
    Relief([](int, int) { return LOW; });
    const Math::Vector eddy(3.0f, 0.5f, 4.0f);
    water->Create(WATER_TT, WATER_TT, "", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 20.0f, 0.2f, eddy);
    LookDown(20.0f, 20.0f, 600.0f);

    // A vertex at time t: the height, both texture coordinates and the normal's wobble
    auto check = [&](float t) {
        std::vector<Drawn> strips = Strips();
        ASSERT_FALSE(strips.empty());
        const VertexTex2& v = strips[0].verticesTex2[0];
        float x = v.coord.x, z = v.coord.z;
        EXPECT_NEAR(v.coord.y, 20.0f + 0.5f * std::sin(1.5f * t + 0.02f * x * z), 1e-3f);
        EXPECT_NEAR(v.texCoord.x, (x + 10000.0f) / 40.0f + std::sin(1.5f * t) * 3.0f * 0.02f, 1e-3f);
        EXPECT_NEAR(v.texCoord.y, (z + 10000.0f) / 40.0f - std::cos(1.5f * t) * 4.0f * 0.02f, 1e-3f);
        EXPECT_NEAR(v.texCoord2.x, (x + 10010.0f) / 20.0f + std::cos(1.5f * t) * 3.0f * 0.02f, 1e-3f);
        EXPECT_NEAR(v.texCoord2.y, (z + 10010.0f) / 20.0f + std::sin(1.5f * t) * 4.0f * 0.02f, 1e-3f);
        EXPECT_NEAR(v.normal.x, 0.2f * std::sin(0.5f * t + 2.1f * x + 1.1f * z), 1e-3f);
        EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
        EXPECT_NEAR(v.normal.z, 0.2f * std::sin(0.75f * t + 2.0f * x + z), 1e-3f);
    };
    check(0.0f);
    Frame(1.25f);
    check(1.25f);
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Frame(1.0f);
    check(1.25f);
}

TEST_F(WaterTest, TheBackWallClosesTheFarEndOfTheViewBelowTheLevel)
{
    Relief([](int, int) { return LOW; });
    CreateWater(20.0f);
    f.engine.SetViewParams(Math::Vector(0, 40, 0), Math::Vector(0, 30, 100), Math::Vector(0, 1, 0), 0.0f);
    const float deep = f.engine.GetDeepView(0);

    f.device.ClearCalls();
    f.engine.Render();
    std::vector<Drawn> walls;
    for (const Drawn& d : f.device.GetDrawnPrimitives())
    {
        if (d.verticesCol.size() == 4 && d.verticesCol[0].color == Color(1, 1, 1, 0))
            walls.push_back(d);
    }
    ASSERT_EQ(walls.size(), 1u);
    const std::vector<VertexCol>& v = walls[0].verticesCol;
    // Straight ahead along +z at the view distance, twice the view distance to each side
    EXPECT_FLOAT_EQ(v[0].coord.z, deep);
    EXPECT_FLOAT_EQ(v[0].coord.x, 2.0f * deep);
    EXPECT_FLOAT_EQ(v[2].coord.x, -2.0f * deep);
    EXPECT_FLOAT_EQ(v[0].coord.y, 20.0f);
    EXPECT_FLOAT_EQ(v[1].coord.y, -50.0f);
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), deep) << "the view distance is restored";
}

TEST_F(WaterTest, LavaBurstsRiseFromTheSurfaceAheadOfTheEye)
{
    std::srand(12);
    Relief([](int, int) { return LOW; });
    CreateWater(20.0f);
    water->SetLava(true);
    const Math::Vector eye(100, 60, 200);
    f.engine.SetViewParams(eye, Math::Vector(100, 50, 300), Math::Vector(0, 1, 0), 0.0f);

    int made = 0;
    for (int frame = 0; frame < 300; ++frame)
    {
        sound.played.clear();
        Frame(0.1f);
        for (int slot = 0; slot < CWater::VAPOR_COUNT; ++slot)
        {
            const WaterVapor& vapor = water->GetVapor(slot);
            if (!vapor.used || vapor.time > 0.0f)
                continue;  // only the one made in this frame
            ++made;
            EXPECT_FLOAT_EQ(vapor.pos.y, 20.0f);
            EXPECT_GE(vapor.pos.z, eye.z - 1e-3f);
            EXPECT_LE(vapor.pos.z, eye.z + 200.0f + 1e-3f);
            EXPECT_LE(std::fabs(vapor.pos.x - eye.x), 100.0f + 1e-3f);
            switch (vapor.type)
            {
                case PARTI_9: EXPECT_TRUE(vapor.delay >= 0.02f && vapor.delay <= 0.08f) << vapor.delay; break;
                case PARTI_47: EXPECT_TRUE(vapor.delay >= 0.5f && vapor.delay <= 3.5f) << vapor.delay; break;
                case PARTI_32: EXPECT_TRUE(vapor.delay >= 0.2f && vapor.delay <= 2.2f) << vapor.delay; break;
                default: ADD_FAILURE() << "kind " << vapor.type;
            }
        }
        for (const RecordingSound::Played& played : sound.played)
            EXPECT_TRUE(played.frequency > 0.0f && played.frequency <= 2.0f) << played.frequency;
    }
    EXPECT_GT(made, 100);

    // Over ground higher than the lava no burst starts.
    Relief([](int, int) { return HIGH; });
    water->VaporFlush();
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.1f);
    for (int slot = 0; slot < CWater::VAPOR_COUNT; ++slot)
        EXPECT_FALSE(water->GetVapor(slot).used);
}
