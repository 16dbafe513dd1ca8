// The satellite reports' maps of the two planets.
#include "satellitemaps.h"

#include "generator.h"
#include "picturefile.h"
#include "terrainformat.h"
#include "worlds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace DataGen
{

namespace
{

//! Grid points between two lines of the map's grid: 50 scene units at 1.25 units a point
constexpr int GRID_STEP = 40;
//! How much one grey step of slope between neighbours darkens or lights the ground: enough
//! that the paths' banks and the hills read, not so much that the flat base turns to noise
constexpr float SHADE_PER_STEP = 0.09f;
//! Heights between these map from the soil's dark to its light colour
constexpr float LOW_HEIGHT = 0.0f;
constexpr float HIGH_HEIGHT = 110.0f;
//! Water this deep (grey steps) shows the trough colour alone
constexpr float DEEP_WATER = 12.0f;

const Rgba GRID_LINE(255, 255, 255, 40);
const Rgba TITANIUM_RING(240, 240, 236);
const Rgba URANIUM_RING(150, 236, 96);
const Rgba BASE_RING(255, 220, 120, 200);

//! The height at a map pixel's place, between the four nearest grid points
float HeightAt(const CHeightField& field, float gx, float gy)
{
    const int last = field.GetSide() - 1;
    gx = std::clamp(gx, 0.0f, static_cast<float>(last));
    gy = std::clamp(gy, 0.0f, static_cast<float>(last));
    const int x0 = std::min(static_cast<int>(gx), last - 1);
    const int y0 = std::min(static_cast<int>(gy), last - 1);
    const float fx = gx - x0;
    const float fy = gy - y0;
    const float top = field.At(x0, y0) * (1 - fx) + field.At(x0 + 1, y0) * fx;
    const float bottom = field.At(x0, y0 + 1) * (1 - fx) + field.At(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

Rgba Scaled(Rgba c, float factor)
{
    auto channel = [factor](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(std::lround(v * factor), 0L, 255L));
    };
    return Rgba(channel(c.r), channel(c.g), channel(c.b), c.a);
}

class CSatelliteMapGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "satellite maps"; }
    // Raise on every change of the drawing (the worlds' own changes follow their plans).
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        return {"icons/" + SatelliteMapFile(1), "icons/" + SatelliteMapFile(2)};
    }

    void Generate(const Options& options) const override
    {
        const boost::filesystem::path folder = options.output / "icons";
        for (int planet : {1, 2})
        {
            const std::string name = "world" + std::to_string(planet);
            for (const World& world : Worlds())
                if (name == world.name)
                    SavePicture(DrawSatelliteMap(world), folder / SatelliteMapFile(planet));
        }
    }
};

} // namespace

std::string SatelliteMapFile(int planet)
{
    return "satellite" + std::to_string(planet) + ".png";
}

CCanvas DrawSatelliteMap(const World& world)
{
    const CHeightField field = BuildRelief(world.relief);
    const float scale = static_cast<float>(field.GetSide() - 1) / (SATELLITE_MAP_SIDE - 1);
    CCanvas map(SATELLITE_MAP_SIDE, SATELLITE_MAP_SIDE);
    for (int y = 0; y < SATELLITE_MAP_SIDE; ++y)
    {
        for (int x = 0; x < SATELLITE_MAP_SIDE; ++x)
        {
            const float gx = x * scale;
            const float gy = y * scale;
            const float h = HeightAt(field, gx, gy);
            // The sun stands in the north-west: ground rising toward it is lit.
            const float slope = (HeightAt(field, gx - 1, gy) - HeightAt(field, gx + 1, gy)) +
                                (HeightAt(field, gx, gy - 1) - HeightAt(field, gx, gy + 1));
            const float shade = std::clamp(1.0f - slope * SHADE_PER_STEP, 0.45f, 1.5f);
            const float t = std::clamp((h - LOW_HEIGHT) / (HIGH_HEIGHT - LOW_HEIGHT), 0.0f, 1.0f);
            Rgba colour = Scaled(Lerp(world.ground.dark, world.ground.light, t), shade);
            if (world.water && h < world.water->level)
            {
                const float depth = std::clamp((world.water->level - h) / DEEP_WATER, 0.0f, 1.0f);
                colour = Lerp(world.water->look.crest, world.water->look.trough, depth);
            }
            map.SetPixel(x, y, colour);
        }
    }

    for (int g = GRID_STEP; g < field.GetSide() - 1; g += GRID_STEP)
    {
        const int p = static_cast<int>(std::lround(g / scale));
        for (int i = 0; i < SATELLITE_MAP_SIDE; ++i)
        {
            map.BlendPixel(p, i, GRID_LINE);
            map.BlendPixel(i, p, GRID_LINE);
        }
    }

    const float ringWidth = 2.0f;
    for (const ResourcePatch& patch : world.resources)
    {
        const Point2 centre{patch.x / scale, patch.y / scale};
        const Rgba ring = patch.code == RESOURCE_URANIUM ? URANIUM_RING : TITANIUM_RING;
        map.OutlineCircle(centre, patch.radius / scale + 3.0f, ringWidth, ring);
    }
    const ReliefFeature& base = world.relief.base;
    map.OutlineCircle(Point2{base.points[0].x / scale, base.points[0].y / scale}, base.radius / scale, ringWidth,
                      BASE_RING);
    return map;
}

std::unique_ptr<CGenerator> MakeSatelliteMapGenerator()
{
    return std::make_unique<CSatelliteMapGenerator>();
}

} // namespace DataGen
