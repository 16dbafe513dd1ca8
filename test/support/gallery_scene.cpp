// An outdoor scene for gallery pictures of objects standing in a row.
#include "support/gallery_scene.h"

#include "support/gl_fixture.h"

#include "common/image.h"
#include "graphics/engine/lightmanager.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>

namespace TestGL
{

namespace
{

// Unit vector from the middle of a box towards the eye, which therefore stands on the -x, -z side
// and above. LookAt places the eye along it and FittingDistance measures along its reverse, so
// both must take it from here: a distance worked out for another direction would not fit the box.
Math::Vector ViewDirection()
{
    return Math::Normalize(Math::Vector(-0.3f, 0.45f, -1.0f));
}

} // namespace

// One flat colour is enough, since Ground leaves the texture coordinates of its vertices unset.
bool GalleryScene::WriteGroundTexture(const boost::filesystem::path& textures)
{
    CImage ground(Math::IntPoint(4, 4));
    ground.Fill(Gfx::IntColor(150, 140, 120, 255));
    return ground.SavePNG((textures / GROUND_TEXTURE).string());
}

GalleryScene::GalleryScene(Gfx::CEngine& engine) : m_engine(engine)
{
    m_engine.SetBackForce(false);
    m_engine.SetBackground("", Gfx::Color(0.45f, 0.6f, 0.85f), Gfx::Color(0.8f, 0.85f, 0.9f));
    m_engine.SetFogColor(Gfx::Color(0.8f, 0.85f, 0.9f));
    m_engine.SetDeepView(4000.0f);
    m_engine.SetFogStart(0.9f);
    m_engine.SetFocus(m_engine.GetFocus());  // the projection takes the new view distance
    m_engine.SetAmbientColor(Gfx::Color(0.55f, 0.55f, 0.55f, 0.0f));

    Gfx::CLightManager* lights = m_engine.GetLightManager();
    Gfx::Light sun;
    sun.type = Gfx::LIGHT_DIRECTIONAL;
    sun.diffuse = Gfx::Color(0.85f, 0.85f, 0.8f, 0.0f);
    sun.direction = Math::Vector(0.5f, -1.0f, 0.8f);
    const int rank = lights->CreateLight(Gfx::LIGHT_PRI_HIGH);
    lights->SetLight(rank, sun);
    lights->SetLightIntensity(rank, 1.0f);
    lights->UpdateProgression(1.0f);
}

// Only the x and z of the box count. A box 40 wide and 10 deep gives a half-side of 40 * 3 + 200 =
// 320, so the ground reaches well past the row. An earlier ground is removed first, so there is
// one at a time.
void GalleryScene::Ground(const Math::Vector& min, const Math::Vector& max)
{
    RemoveGround();
    const int base = m_engine.CreateBaseObject();
    const float half = std::max(max.x - min.x, max.z - min.z) * 3 + 200;
    const Math::Vector c = (min + max) * 0.5f;
    // Two triangles sharing a diagonal, both wound the same way so that they face up together.
    const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    std::vector<Gfx::VertexTex2> vertices(6);
    for (int i = 0; i < 6; ++i)
    {
        // Slightly below 0, so that faces lying at height 0 do not share a plane with the ground
        // and flicker through it.
        vertices[i].coord = Math::Vector(c.x + corners[i][0] * half, -0.02f, c.z + corners[i][1] * half);
        vertices[i].normal = Math::Vector(0, 1, 0);
    }
    Gfx::Material material;
    material.diffuse = Gfx::Color(1, 1, 1, 1);
    material.ambient = Gfx::Color(0.6f, 0.6f, 0.6f, 1);
    m_engine.AddBaseObjTriangles(base, vertices, Gfx::ENGINE_TRIANGLES, material, Gfx::ENGINE_STATE_DEFAULT,
                                 GROUND_TEXTURE, "", Gfx::LOD_CONSTANT, false);
    m_ground = m_engine.CreateObject();
    m_engine.SetObjectBaseRank(m_ground, base);
    m_engine.SetObjectType(m_ground, Gfx::ENGINE_OBJECT_TERRAIN);
}

void GalleryScene::RemoveGround()
{
    if (m_ground != -1)
        m_engine.DeleteObject(m_ground);
    m_ground = -1;
}

void GalleryScene::LookAt(const Math::Vector& min, const Math::Vector& max)
{
    const Math::Vector centre = (min + max) * 0.5f;
    const Math::Vector eye = centre + ViewDirection() * FittingDistance(min, max);
    m_engine.SetViewParams(eye, centre, Math::Vector(0, 1, 0), 0);
}

// Bisects for the smallest distance that fits. Moving the eye back along the view direction
// deepens each corner but leaves its sideways and upward offsets alone, so once a box fits it also
// fits from further away.
float GalleryScene::FittingDistance(const Math::Vector& min, const Math::Vector& max)
{
    const float f = 1.0f / std::tan(m_engine.GetFocus() / 2);
    const float aspect = static_cast<float>(WINDOW_WIDTH) / WINDOW_HEIGHT;
    const Math::Vector centre = (min + max) * 0.5f;
    const Math::Vector forward = -ViewDirection();
    // Normalized because the world's up is not perpendicular to the view direction; the up vector
    // below then has unit length by itself.
    const Math::Vector right = Math::Normalize(Math::CrossProduct(Math::Vector(0, 1, 0), forward));
    const Math::Vector up = Math::CrossProduct(forward, right);
    auto fits = [&](float distance) {
        const Math::Vector eye = centre - forward * distance;
        for (int i = 0; i < 8; ++i)
        {
            const Math::Vector corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
            const Math::Vector d = corner - eye;
            const float depth = Math::DotProduct(d, forward);
            // The picture's edges lie at -1 and 1, so 0.92 keeps a margin; a corner projected to
            // 0.95 fails. The depth test comes first, as a corner beside or behind the eye would
            // give a meaningless quotient.
            if (depth < 1.0f || std::fabs(Math::DotProduct(d, right) / depth * f / aspect) > 0.92f ||
                std::fabs(Math::DotProduct(d, up) / depth * f) > 0.92f)
                return false;
        }
        return true;
    };
    // The far end is the answer kept: it moves only to distances that fitted, and stays 5000 when
    // none does. Forty halvings narrow the range beyond what a float can tell apart.
    float near = 1, far = 5000;
    for (int i = 0; i < 40; ++i)
    {
        const float middle = (near + far) / 2;
        (fits(middle) ? far : near) = middle;
    }
    return far;
}

} // namespace TestGL
