// The relief of a campaign terrain from its layout: hills of noise, and over them, in order, the flat places, paths and basins of its plan.
#include "worldrelief.h"

#include "noise.h"

#include "common/assertion.h"
#include "math/const.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{


//! Octaves of the hills: crests with some detail, and no grain that would read as rubble
constexpr int HILL_OCTAVES = 3;
//! The noise's lattice repeats after this many units: more than the widest terrain spans at
//! the smallest hill scale, so no hill comes back
constexpr int HILL_PERIOD = 32;
//! Values of the hill noise below the first are the plain, above the second the crests: value
//! noise gathers around its middle, this spreads it over the whole height
constexpr float HILL_LOW = 0.32f;
constexpr float HILL_HIGH = 0.72f;
//! Mountains: the hills, their crests broken by the middle values of a noise this many times
//! finer (sharp ridges), which take this share of their height
constexpr float CREST_FINENESS = 2.0f;
constexpr float CREST_SHARE = 0.45f;
//! Lattice cells around a shore: the bays and points of a disc's outline
constexpr int SHORE_PERIOD = 8;
//! Grid points per unit of a feature's bumps
constexpr float ROUGHNESS_SCALE = 10.0f;

//! The noise of each feature's shore and bumps, seeded by its place in the plan
struct FeatureNoise
{
    CTileNoise shore;
    CTileNoise bumps;
    explicit FeatureNoise(uint32_t seed) : shore(seed, SHORE_PERIOD), bumps(seed + 1, HILL_PERIOD) {}
};

//! How far the point lies outside the feature's inner part, and the feature's own height there
void Measure(const ReliefFeature& feature, const FeatureNoise& noise, Point2 p, float& outside, float& height)
{
    if (feature.shape == FeatureShape::DISC)
    {
        const Point2 c = feature.points.front();
        const float dx = p.x - c.x, dy = p.y - c.y;
        float radius = feature.radius;
        if (feature.shoreNoise > 0.0f)
        {
            const float turn = (std::atan2(dy, dx) / (2.0f * Math::PI) + 0.5f) * SHORE_PERIOD;
            radius += feature.shoreNoise * (2.0f * noise.shore.Fractal(turn, 0.5f, 2) - 1.0f);
        }
        outside = std::sqrt(dx * dx + dy * dy) - radius;
        height = feature.startHeight;
        return;
    }

    // A path: the nearest point of its line, and how far along the line that point lies
    float best = 1e30f, along = 0.0f, walked = 0.0f;
    for (size_t i = 0; i + 1 < feature.points.size(); ++i)
    {
        const Point2 a = feature.points[i], b = feature.points[i + 1];
        const float sx = b.x - a.x, sy = b.y - a.y;
        const float length = std::sqrt(sx * sx + sy * sy);
        float t = length > 0.0f ? ((p.x - a.x) * sx + (p.y - a.y) * sy) / (length * length) : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        const float ex = p.x - (a.x + t * sx), ey = p.y - (a.y + t * sy);
        const float d = std::sqrt(ex * ex + ey * ey);
        if (d < best)
        {
            best = d;
            along = walked + t * length;
        }
        walked += length;
    }
    outside = best - feature.radius;
    const float share = walked > 0.0f ? along / walked : 0.0f;
    height = feature.startHeight + (feature.endHeight - feature.startHeight) * share;
}

void Lay(CHeightField& field, const ReliefFeature& feature, uint32_t seed)
{
    MORVANE_ASSERT(!feature.points.empty() && feature.edge > 0.0f);
    MORVANE_ASSERT(feature.shape == FeatureShape::DISC || feature.points.size() >= 2);
    const FeatureNoise noise(seed);
    for (int y = 0; y < field.GetSide(); ++y)
    {
        for (int x = 0; x < field.GetSide(); ++x)
        {
            const Point2 p{static_cast<float>(x), static_cast<float>(y)};
            float outside = 0.0f, height = 0.0f;
            Measure(feature, noise, p, outside, height);
            if (outside >= feature.edge)
                continue;
            if (feature.roughness > 0.0f)
                height += feature.roughness * (2.0f * noise.bumps.Fractal(x / ROUGHNESS_SCALE, y / ROUGHNESS_SCALE, 2) - 1.0f);
            // Inside, exactly the feature's height; across the edge an S-curve to the ground
            const float keep = Smoothstep(outside / feature.edge);
            field.Set(x, y, height + (field.At(x, y) - height) * keep);
        }
    }
}

} // namespace

ReliefFeature Disc(Point2 centre, float radius, float edge, float height)
{
    return ReliefFeature{FeatureShape::DISC, {centre}, radius, edge, height, height};
}

ReliefFeature Path(std::vector<Point2> points, float halfWidth, float edge, float startHeight, float endHeight)
{
    return ReliefFeature{FeatureShape::PATH, std::move(points), halfWidth, edge, startHeight, endHeight};
}

CHeightField BuildRelief(const ReliefLayout& layout)
{
    const ReliefHills& hills = layout.hills;
    CHeightField field(layout.side, hills.plain);
    const CTileNoise noise(hills.seed, HILL_PERIOD);
    for (int y = 0; y < layout.side; ++y)
    {
        for (int x = 0; x < layout.side; ++x)
        {
            const float n = noise.Fractal(x / hills.scale, y / hills.scale, HILL_OCTAVES);
            float rise = Smoothstep((n - HILL_LOW) / (HILL_HIGH - HILL_LOW));
            if (hills.ridged)
            {
                const float fine = noise.Fractal(x * CREST_FINENESS / hills.scale + 11.0f,
                                                 y * CREST_FINENESS / hills.scale + 11.0f, 2);
                const float crest = 1.0f - std::fabs(2.0f * fine - 1.0f);
                rise *= 1.0f - CREST_SHARE + CREST_SHARE * crest;
            }
            field.Set(x, y, hills.plain + hills.amplitude * rise);
        }
    }
    uint32_t seed = hills.seed;
    for (const ReliefFeature& feature : layout.features)
        Lay(field, feature, ++seed);
    Lay(field, layout.base, ++seed);
    return field;
}

} // namespace DataGen
