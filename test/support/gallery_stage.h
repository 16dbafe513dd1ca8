// The stage gallery pictures of models are taken on: a sky-blue background, two directional
// lights (a key light from above and a weaker fill from the other side) and a grey floor.
#pragma once

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"

#include <vector>

namespace TestGL
{

//! The background, and lights by which every side of a model reads
inline void SetGalleryStage(Gfx::CEngine& engine)
{
    engine.SetBackForce(false);
    engine.SetBackground("", Gfx::Color(0.55f, 0.65f, 0.8f), Gfx::Color(0.8f, 0.82f, 0.85f));
    Gfx::CLightManager* lights = engine.GetLightManager();
    const Math::Vector directions[2] = {Math::Vector(-0.4f, -1.0f, 0.3f), Math::Vector(0.6f, -0.3f, -0.5f)};
    const float intensities[2] = {1.0f, 0.45f};
    for (int i = 0; i < 2; ++i)
    {
        int light = lights->CreateLight();
        Gfx::Light record;
        record.type = Gfx::LIGHT_DIRECTIONAL;
        record.diffuse = Gfx::Color(1, 1, 1);
        record.ambient = Gfx::Color(0.35f, 0.35f, 0.35f);
        record.direction = directions[i];
        lights->SetLight(light, record);
        lights->SetLightIntensity(light, intensities[i]);
    }
    lights->UpdateProgression(1.0f);
}

//! A grey square floor of half-side \a half at height 0, so that one sees what stands on it
inline void LayGalleryFloor(Gfx::CEngine& engine, float half)
{
    int base = engine.CreateBaseObject();
    const float corners[6][2] = {{-half, -half}, {half, half}, {half, -half}, {-half, -half}, {-half, half}, {half, half}};
    std::vector<Gfx::VertexTex2> vertices(6);
    for (int i = 0; i < 6; ++i)
    {
        vertices[i].coord = Math::Vector(corners[i][0], 0.0f, corners[i][1]);
        vertices[i].normal = Math::Vector(0, 1, 0);
    }
    Gfx::Material grey;
    grey.diffuse = Gfx::Color(0.55f, 0.55f, 0.5f);
    grey.ambient = Gfx::Color(0.4f, 0.4f, 0.38f);
    engine.AddBaseObjTriangles(base, vertices, Gfx::ENGINE_TRIANGLES, grey, Gfx::ENGINE_STATE_DEFAULT, "", "",
                               Gfx::LOD_CONSTANT, false);
    int obj = engine.CreateObject();
    engine.SetObjectBaseRank(obj, base);
    engine.SetObjectType(obj, Gfx::ENGINE_OBJECT_FIXED);
}

} // namespace TestGL
