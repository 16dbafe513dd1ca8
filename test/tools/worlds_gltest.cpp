// The campaign's terrains through the engine, as a scene sets them up: relief, ground, lake, sky and planets, seen from high above into build/gallery, and the lake filled where the plan puts it.
#include "datagen/worlds.h"

#include "gallery_engine.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/geometry.h"
#include "level/robotmain.h"

#include "../graphics/scene_probe.h"  // the window pixel of a world point

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using DataGen::World;

//! The grid of the planets' terrains: 20 tiles (10 for the exercises) of 16 bricks, a brick 5
//! world units, the relief at its own scale
const int BRICK_POWER = 4;
const float BRICK_SIZE = 5.0f;
const float RELIEF_FACTOR = 1.0f;
//! How far the view reaches: the whole terrain and the sky beyond
const float DEEP_VIEW = 4000.0f;
//! A pixel the water changes differs by more than this in its channels' sum
const int CHANGED = 30;

Gfx::Color ToColor(DataGen::Rgba c)
{
    return Gfx::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

//! The world point of a grid point of the terrain, on its ground
Math::Vector GridPoint(Gfx::CTerrain* terrain, DataGen::Point2 p, int side)
{
    const float half = (side - 1) * BRICK_SIZE / 2.0f;
    // Row 0 of the pictures is the north edge, +z
    Math::Vector v(p.x * BRICK_SIZE - half, 0.0f, half - p.y * BRICK_SIZE);
    v.y = terrain->GetFloorLevel(v, true, false);
    return v;
}

int Sum(const TestGL::Frame::Pixel& p)
{
    return p.r + p.g + p.b;
}

class WorldsGLTest : public GalleryEngineTest
{
protected:
    //! Builds the world's terrain, ground and sky as a scene's commands would, and a view from
    //! high above its south edge over the whole of it
    void Build(const World& world)
    {
        Gfx::CEngine& engine = f->engine;
        engine.DeleteAllObjects();  // as a scene starts: the ground-spot textures are made
        terrain = f->main->GetTerrain();
        const int mosaic = (world.relief.side - 1) >> BRICK_POWER;
        ASSERT_TRUE(terrain->Generate(mosaic, BRICK_POWER, BRICK_SIZE, DEEP_VIEW, 2, 0.5f));
        ASSERT_TRUE(terrain->LoadRelief(DataGen::WorldFile(world, "relief"), RELIEF_FACTOR, world.raisedBorder));
        if (!world.resources.empty())
        {
            ASSERT_TRUE(terrain->LoadResources(DataGen::WorldFile(world, "resource")));
        }
        ASSERT_TRUE(terrain->InitTextures(DataGen::WorldGroundBase(world), world.groundTable, world.tableSide,
                                          world.tableSide));
        ASSERT_TRUE(terrain->CreateObjects());

        const World& skyWorld = world.sky ? world : DataGen::Worlds().front();  // the exercises' is the first planet's
        const DataGen::SkyLook& sky = *skyWorld.sky;
        engine.SetBackground(DataGen::WorldFile(skyWorld, "sky"), ToColor(sky.zenith), ToColor(sky.haze));
        engine.SetFogColor(ToColor(sky.haze));
        engine.SetDeepView(DEEP_VIEW);
        engine.SetFogStart(0.6f);
        engine.SetAmbientColor(Gfx::Color(0.45f, 0.45f, 0.45f, 0.0f));

        const float half = world.relief.side * BRICK_SIZE / 2.0f;
        const Math::Vector eye(-0.25f * half, 1.1f * half, -1.9f * half);
        const Math::Vector lookat(0.0f, 0.0f, 0.1f * half);
        engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
        engine.SetFocus(engine.GetFocus());  // the projection takes the view distance

        // The planets of its sky above the far edge, as a scene's "Planet" lines place them
        // (angles from the view's own): the first large, the second smaller beside it
        const float eyeH = Math::RotateAngle(eye.x - lookat.x, eye.z - lookat.z);
        const float eyeV = Math::RotateAngle(Math::DistanceProjected(eye, lookat), eye.y - lookat.y);
        const float across[2] = {0.25f, 0.72f}, up[2] = {0.88f, 0.82f}, size[2] = {0.22f, 0.1f};
        int shown = 0;
        for (const DataGen::PlanetPicture& planet : DataGen::PlanetPictures())
        {
            if (planet.seenFrom != std::string(skyWorld.name) || shown == 2)
                continue;
            // The planet's drawing puts its middle at x = a - 0.5 and y = 2 b / pi + 0.4
            const Math::Point start(across[shown] + 0.5f - eyeH, (up[shown] - 0.4f) * Math::PI / 2.0f - eyeV);
            engine.GetPlanet()->Create(0, start, size[shown], 0.0f, 0.0f, planet.fileName, Math::Point(0, 0),
                                       Math::Point(1, 1), true);
            ++shown;
        }
        engine.GetPlanet()->SetMode(0);
        // A sun low in the south-west: the low features of the plans cast their shade
        Gfx::CLightManager* lights = engine.GetLightManager();
        Gfx::Light sun;
        sun.type = Gfx::LIGHT_DIRECTIONAL;
        sun.diffuse = Gfx::Color(1.0f, 0.96f, 0.9f);
        sun.direction = Math::Vector(0.7f, -0.55f, 0.45f);
        const int light = lights->CreateLight();
        lights->SetLight(light, sun);
        lights->SetLightIntensity(light, 1.0f);
        lights->UpdateProgression(1.0f);
        ASSERT_TRUE(engine.LoadAllTextures());
        probe = engine.CreateObject();  // identity transform: projects world points
    }

    TestGL::Frame Frame()
    {
        f->app.m_relTime = 0.0f;
        f->engine.FrameUpdate();
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    Gfx::CTerrain* terrain = nullptr;
    int probe = -1;
};

} // namespace

// Each world seen whole, with its lake filled to the level its plan gives: the water shows over
// the lake and the base stays dry. Nothing the scene names is missing from the data set.
TEST_F(WorldsGLTest, EachWorldSeenFromHighAboveWithItsLakeFilled)
{
    for (const World& world : DataGen::Worlds())
    {
        SCOPED_TRACE(world.name);
        Build(world);
        if (HasFatalFailure())
            return;
        if (world.water)
        {
            const Math::Vector base = GridPoint(terrain, world.relief.base.points.front(), world.relief.side);
            const Math::Vector lake = GridPoint(terrain, world.water->deepest, world.relief.side);
            const Math::Vector surface(lake.x, world.water->level * RELIEF_FACTOR, lake.z);
            const TestGL::Frame dry = Frame();
            f->engine.GetWater()->Create(Gfx::WATER_TT, Gfx::WATER_TT, DataGen::WorldFile(world, "water"),
                                         Gfx::Color(1, 1, 1, 1), Gfx::Color(1, 1, 1, 1),
                                         world.water->level * RELIEF_FACTOR, 1.0f, Math::Vector(0, 0, 0));
            ASSERT_TRUE(f->engine.LoadAllTextures());
            const TestGL::Frame wet = Frame();
            auto change = [&](const Math::Vector& p) {
                return std::abs(Sum(WorldPixel(f->engine, probe, wet, p)) - Sum(WorldPixel(f->engine, probe, dry, p)));
            };
            EXPECT_GT(change(surface), CHANGED);
            EXPECT_LE(change(base), CHANGED / 3);
        }
        TestGL::SaveGalleryPicture(Frame(), std::string(world.name) + "-from-above");
        f->engine.GetWater()->Flush();
        f->engine.GetPlanet()->Flush();
        const std::string log = f->LogText();
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    }
}
