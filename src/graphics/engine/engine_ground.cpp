// Marks on the ground: the ground-mark phases, the painting of the ground-spot textures and the
// drawing of object shadows.
#include "graphics/engine/engine.h"

#include "graphics/engine/terrain.h"

#include "common/image.h"

#include "math/func.h"
#include "math/geometry.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace Gfx
{

namespace
{

//! The ground-spot textures: a 4 x 4 grid of pictures over the 3200 x 3200 units of the terrain
const int GROUND_SPOT_TEXTURE_COUNT = 16;
const int GROUND_SPOT_GRID = 4;
const int GROUND_SPOT_TEXTURE_SIZE = 256;
//! Map pixels between neighbouring textures: they overlap by two pixels, so that filtering at
//! their edges reads the same colours on both sides
const int GROUND_SPOT_TEXTURE_STEP = 254;
//! Half the side of the ground the textures cover, in world units
const float GROUND_SPOT_HALF_SIDE = 1600.0f;
//! Pixels per world unit of the height bands, which count 256 pixels per texture
const float BAND_WORLD_PER_PIXEL = 2.0f * GROUND_SPOT_HALF_SIDE / (GROUND_SPOT_GRID * GROUND_SPOT_TEXTURE_SIZE);
//! Pixel radius of a spot or mark per world unit of its radius
const float GROUND_PIXELS_PER_RADIUS = 0.5f;

//! Cells of the ground mark's table
const char MARK_CELL_GREEN = 1;
const char MARK_CELL_RED = 2;

//! Texel centres of the shadow tiles of "text.png" (32-pixel tiles of the 256-pixel picture,
//! half a texel inside each edge)
const float SHADOW_V0 = 0.751953125f;
const float SHADOW_V1 = 0.873046875f;
const float SHADOW_ROUND_U0 = 0.251953125f;
const float SHADOW_ROUND_U1 = 0.373046875f;
const float SHADOW_ORIENTED_U0 = 0.376953125f;
const float SHADOW_ORIENTED_U1 = 0.498046875f;
//! How far a shadow is lifted towards the eye at most, in world units, and the share of the
//! eye's height it is lifted by from above and from below
const float SHADOW_MAX_LIFT = 4.0f;
const float SHADOW_LIFT_ABOVE = 0.5f;
const float SHADOW_LIFT_BELOW = 0.1f;
//! Height of the owner at which the shadow has faded and grown the most
const float SHADOW_FADE_HEIGHT = 20.0f;
//! The least fade of a shadow high above the ground
const float SHADOW_MIN_FADE = 0.2f;
//! A shadow's quad is this many times its radius
const float SHADOW_SIZE_FACTOR = 1.5f;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

std::string GroundSpotTextureName(int texture)
{
    char name[32];
    std::snprintf(name, sizeof(name), "shadow%02d.png", texture);
    return name;
}

//! The map coordinate of a world coordinate for a thing of the pixel radius
float MapCoord(float world, int pixelRadius)
{
    float m = (world + GROUND_SPOT_HALF_SIDE) / (2.0f * GROUND_SPOT_HALF_SIDE) * GROUND_SPOT_TEXTURE_STEP *
                  GROUND_SPOT_GRID - 0.5f;
    if (pixelRadius == 0)
        m += 0.5f;
    return m;
}

int PixelRadius(float radius)
{
    return static_cast<int>(radius * GROUND_PIXELS_PER_RADIUS);
}

//! The first map pixel of a texture in x and in z
int TextureOriginX(int texture) { return (texture % GROUND_SPOT_GRID) * GROUND_SPOT_TEXTURE_STEP - 1; }
int TextureOriginZ(int texture) { return (texture / GROUND_SPOT_GRID) * GROUND_SPOT_TEXTURE_STEP - 1; }

//! A square of map pixels
struct MapSquare
{
    int cx, cz;  // centre
    int r;       // pixel radius
};

MapSquare SquareOf(const Math::Vector& pos, float radius)
{
    int r = PixelRadius(radius);
    return MapSquare{ static_cast<int>(MapCoord(pos.x, r)), static_cast<int>(MapCoord(pos.z, r)), r };
}

bool Touches(const MapSquare& square, int texture)
{
    int ox = TextureOriginX(texture), oz = TextureOriginZ(texture);
    return square.cx + square.r >= ox && square.cz + square.r >= oz &&
           square.cx - square.r <= ox + GROUND_SPOT_TEXTURE_SIZE && square.cz - square.r <= oz + GROUND_SPOT_TEXTURE_SIZE;
}

//! The spot's colour moved towards white by t, with alpha 0
Color TowardsWhite(const Color& color, float t)
{
    return Color(Math::Clamp(color.r + t, 0.0f, 1.0f), Math::Clamp(color.g + t, 0.0f, 1.0f),
                 Math::Clamp(color.b + t, 0.0f, 1.0f), 0.0f);
}

//! Runs over the map pixels of a square that lie in a texture, with their image pixel
template<typename Visit>
void ForEachPixelOfSquare(const MapSquare& square, int texture, Visit visit)
{
    int ox = TextureOriginX(texture), oz = TextureOriginZ(texture);
    for (int iz = -square.r; iz <= square.r; ++iz)
    {
        for (int ix = -square.r; ix <= square.r; ++ix)
        {
            int x = square.cx + ix - ox, z = square.cz + iz - oz;
            if (x < 0 || x >= GROUND_SPOT_TEXTURE_SIZE || z < 0 || z >= GROUND_SPOT_TEXTURE_SIZE)
                continue;
            visit(ix, iz, Math::IntPoint(x, z));
        }
    }
}

//! The progress of a phase in one frame; a phase of no length passes at once
float PhaseStep(float rTime, float delay)
{
    return delay > 0.0f ? rTime / delay : 1.0f;
}

} // namespace

// The ground mark ----------------------------------------------------------------------------

void CEngine::UpdateGroundMark(float rTime)
{
    EngineGroundMark& mark = m_groundMark;
    if (!mark.draw)
        return;
    if (mark.phase == 1)
    {
        mark.intensity += PhaseStep(rTime, mark.delay[0]);
        if (mark.intensity >= 1.0f)
        {
            mark.intensity = 1.0f;
            mark.fix = 0.0f;
            mark.phase = 2;
        }
    }
    else if (mark.phase == 2)
    {
        mark.fix += PhaseStep(rTime, mark.delay[1]);
        if (mark.fix >= 1.0f)
            mark.phase = 3;
    }
    else if (mark.phase == 3)
    {
        mark.intensity -= PhaseStep(rTime, mark.delay[2]);
        if (mark.intensity < 0.0f)
        {
            mark.intensity = 0.0f;
            mark.phase = 0;
            mark.draw = false;
        }
    }
}

// The ground-spot textures ---------------------------------------------------------------------

void CEngine::SetGroundSpotTexture(const std::string& name, CImage* image)
{
    DeleteTexture(name);
    // A frame drawn before the textures existed may have blacklisted the name.
    m_texBlacklist.erase(name);
    CreateDeviceTexture(name, image, m_defaultTexParams);
}

bool CEngine::HasGroundSpotTextures() const
{
    return m_texNameMap.count(GroundSpotTextureName(0)) != 0;
}

void CEngine::DeleteAllGroundSpots()
{
    m_firstGroundSpot = true;
    m_groundSpots.clear();

    // A texture that nothing painted since the last call is white still and is kept: scene
    // changes with no frame drawn in between (the menus' loading page, a run of scenes read one
    // after the other) would make the same sixteen pictures again.
    std::unique_ptr<CImage> white;
    for (int s = 0; s < GROUND_SPOT_TEXTURE_COUNT; ++s)
    {
        const std::string name = GroundSpotTextureName(s);
        if (m_whiteGroundSpots.count(name) != 0)
            continue;
        if (white == nullptr)
        {
            white.reset(new CImage(Math::IntPoint(GROUND_SPOT_TEXTURE_SIZE, GROUND_SPOT_TEXTURE_SIZE)));
            white->Fill(IntColor(255, 255, 255, 255));
        }
        SetGroundSpotTexture(name, white.get());
        if (m_texNameMap.count(name) != 0)
            m_whiteGroundSpots.insert(name);
    }
}

void CEngine::PaintGroundSpotTexture(int s, bool withMark)
{
    CImage image(Math::IntPoint(GROUND_SPOT_TEXTURE_SIZE, GROUND_SPOT_TEXTURE_SIZE));
    image.Fill(IntColor(255, 255, 255, 255));

    for (const EngineGroundSpot& spot : m_groundSpots)
    {
        if (!spot.used || spot.radius == 0.0f)
            continue;

        if (spot.min == 0.0f && spot.max == 0.0f)
        {
            MapSquare square = SquareOf(spot.pos, spot.radius);
            if (!Touches(square, s))
                continue;
            float cxf = MapCoord(spot.pos.x, square.r), czf = MapCoord(spot.pos.z, square.r);
            ForEachPixelOfSquare(square, s, [&](int ix, int iz, const Math::IntPoint& pixel) {
                float t = 0.0f;
                if (square.r != 0)
                    t = std::hypot(square.cx + ix - cxf, square.cz + iz - czf) / square.r;
                image.SetPixel(pixel, TowardsWhite(spot.color, t));
            });
            continue;
        }

        // A height band: every pixel of the texture, by the raw ground under it
        for (int z = 0; z < GROUND_SPOT_TEXTURE_SIZE; ++z)
        {
            for (int x = 0; x < GROUND_SPOT_TEXTURE_SIZE; ++x)
            {
                Math::Vector p((x + (s % GROUND_SPOT_GRID) * GROUND_SPOT_TEXTURE_SIZE) * BAND_WORLD_PER_PIXEL -
                                   GROUND_SPOT_HALF_SIDE,
                               0.0f,
                               (z + (s / GROUND_SPOT_GRID) * GROUND_SPOT_TEXTURE_SIZE) * BAND_WORLD_PER_PIXEL -
                                   GROUND_SPOT_HALF_SIDE);
                float h = m_terrain != nullptr ? m_terrain->GetFloorLevel(p, true, false) : 0.0f;
                if (h < spot.min || h > spot.max)
                    continue;
                float t = h <= (spot.min + spot.max) / 2.0f ? 1.0f - (h - spot.min) / spot.smooth
                                                            : 1.0f - (spot.max - h) / spot.smooth;
                t = t > 0.0f ? t : 0.0f;  // also a band of no smoothing width at its very edge
                image.SetPixel(Math::IntPoint(x, z), TowardsWhite(spot.color, t));
            }
        }
    }

    const EngineGroundMark& mark = m_groundMark;
    MapSquare square = SquareOf(mark.pos, mark.radius);
    // A mark of no pixel radius has no cells to show.
    if (withMark && mark.table != nullptr && square.r > 0)
    {
        ForEachPixelOfSquare(square, s, [&](int ix, int iz, const Math::IntPoint& pixel) {
            float f = 1.0f - std::sqrt(static_cast<float>(ix * ix + iz * iz)) / square.r;
            if (f <= 0.0f)
                return;
            // The caller's table may be smaller than the mark: cells outside it are empty.
            int column = ix + square.r, row = iz + square.r;
            if (column >= mark.dx || row >= mark.dy)
                return;
            f *= mark.intensity;
            float rest = Math::Clamp(1.0f - f, 0.0f, 1.0f);
            char cell = mark.table[row * mark.dx + column];
            if (cell == MARK_CELL_GREEN)
                image.SetPixel(pixel, Color(rest, 1.0f, rest, 0.0f));
            else if (cell == MARK_CELL_RED)
                image.SetPixel(pixel, Color(1.0f, rest, rest, 0.0f));
        });
    }

    SetGroundSpotTexture(GroundSpotTextureName(s), &image);
}

void CEngine::UpdateGroundSpotTextures()
{
    EngineGroundMark& mark = m_groundMark;
    if (!m_firstGroundSpot && mark.drawPos.x == mark.pos.x && mark.drawPos.z == mark.pos.z &&
        mark.drawRadius == mark.radius && mark.drawIntensity == mark.intensity)
        return;

    MapSquare now = SquareOf(mark.pos, mark.radius);
    MapSquare before = SquareOf(mark.drawPos, mark.drawRadius);
    for (int s = 0; s < GROUND_SPOT_TEXTURE_COUNT; ++s)
    {
        if (mark.draw && Touches(now, s))
            PaintGroundSpotTexture(s, true);
        else if (m_firstGroundSpot || (mark.drawRadius != 0.0f && Touches(before, s)))
            PaintGroundSpotTexture(s, false);
    }

    for (EngineGroundSpot& spot : m_groundSpots)
    {
        if (spot.used && spot.radius != 0.0f)
        {
            spot.drawPos = spot.pos;
            spot.drawRadius = spot.radius;
        }
        else
        {
            spot.drawRadius = 0.0f;
        }
    }
    mark.drawPos = mark.pos;
    mark.drawRadius = mark.radius;
    mark.drawIntensity = mark.intensity;
    m_firstGroundSpot = false;
}

// Object shadows ---------------------------------------------------------------------------------

void CEngine::DrawShadow()
{
    m_device->SetRenderState(RENDER_STATE_DEPTH_WRITE, false);
    m_device->SetRenderState(RENDER_STATE_LIGHTING, false);
    Math::Matrix identity;
    identity.LoadIdentity();
    m_device->SetTransform(TRANSFORM_WORLD, identity);

    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Color(0.5f, 0.5f, 0.5f, 0.0f);
    material.specular = Color(0.0f, 0.0f, 0.0f, 0.0f);
    SetMaterial(material);
    SetTexture("text.png", 0);

    const float end = m_deepView[m_rankView];
    const float start = end * m_fogStart[m_rankView];
    float last = -1.0f;
    const Math::Vector eye = m_eyePt;

    for (const EngineShadow& shadow : m_shadows)
    {
        if (!shadow.used || shadow.hide)
            continue;
        const Math::Vector& pos = shadow.pos;
        if (eye.y == pos.y)
            continue;

        bool above = eye.y > pos.y;
        float h = above ? eye.y - pos.y : pos.y - eye.y;
        float lift = std::min(shadow.radius, std::min((above ? SHADOW_LIFT_ABOVE : SHADOW_LIFT_BELOW) * h,
                                                      SHADOW_MAX_LIFT));

        float dist = Math::Distance(eye, pos);
        if (dist >= end)
            continue;

        // The quad moves towards the eye by the lift, so that it stays above the ground it lies on.
        float t = dist * lift / h;
        Math::Vector centre;
        centre.x = pos.x + (eye.x - pos.x) * t / dist;
        centre.z = pos.z + (eye.z - pos.z) * t / dist;
        centre.y = above ? pos.y + lift : pos.y - lift;

        float q = shadow.height / SHADOW_FADE_HEIGHT;
        float fade, growth;
        if (q < 0.0f)
        {
            fade = 1.0f;
            growth = 1.0f;
        }
        else if (q <= 1.0f && (1.0f - q) * (1.0f - q) >= SHADOW_MIN_FADE)
        {
            fade = (1.0f - q) * (1.0f - q);
            growth = 2.0f - fade;
        }
        else
        {
            fade = SHADOW_MIN_FADE;
            growth = 2.0f - SHADOW_MIN_FADE;
        }

        float r = (1.0f - t / dist) * SHADOW_SIZE_FACTOR * shadow.radius * growth;

        Math::Vector offsets[4] = {
            Math::Vector(r, 0.0f, r), Math::Vector(-r, 0.0f, r), Math::Vector(r, 0.0f, -r), Math::Vector(-r, 0.0f, -r),
        };
        if (shadow.type != ENGINE_SHADOW_ROUND)
        {
            float c = std::cos(-shadow.angle), s = std::sin(-shadow.angle);
            for (Math::Vector& o : offsets)
                o = Math::Vector(o.x * c - o.z * s, 0.0f, o.x * s + o.z * c);
        }
        Math::Vector corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = centre + Math::CrossProduct(offsets[i], shadow.normal);

        float u0 = SHADOW_ROUND_U0, u1 = SHADOW_ROUND_U1;
        if (shadow.type == ENGINE_SHADOW_ORIENTED)
        {
            u0 = SHADOW_ORIENTED_U0;
            u1 = SHADOW_ORIENTED_U1;
        }
        const Math::Vector up(0.0f, 1.0f, 0.0f);
        Vertex vertices[4] = {
            Vertex{ corners[1], up, Math::Point(u0, SHADOW_V0) },
            Vertex{ corners[0], up, Math::Point(u1, SHADOW_V0) },
            Vertex{ corners[3], up, Math::Point(u0, SHADOW_V1) },
            Vertex{ corners[2], up, Math::Point(u1, SHADOW_V1) },
        };

        float k = (shadow.intensity * 0.5f + 0.5f) * fade;
        if (start < dist)
            k *= 1.0f - (dist - start) / (end - start);
        if (k == 0.0f)
            continue;
        if (k != last)
        {
            SetState(ENGINE_STATE_TEX_WHITE_CLEAR, Color(k, k, k, k));
            last = k;
        }
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, vertices, 4, WHITE);
        AddStatisticTriangle(2);
    }

    m_device->SetRenderState(RENDER_STATE_DEPTH_WRITE, true);
    m_device->SetRenderState(RENDER_STATE_LIGHTING, true);
}

} // namespace Gfx
