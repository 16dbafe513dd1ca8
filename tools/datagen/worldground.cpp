// The ground and water textures of a campaign terrain: sets whose textures share one soil along their edges, each with its own stones, growth, drifts or frost inside.
#include "worldground.h"

#include "noise.h"
#include "random.h"
#include "terrainformat.h"

#include "common/assertion.h"
#include "math/const.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{

constexpr int SIDE = GROUND_TEXTURE_SIZE;

//! Pixels along every edge that only the soil covers: whatever texture lies beside, the soil
//! meets the soil there
constexpr int EDGE_MARGIN = 8;
//! Width over which details thin out toward that margin, so they do not stop at a straight line
//! (which would draw the tiles' grid on the ground)
constexpr float EDGE_FADE = 28.0f;
//! Drifts are a tint of the soil, at most this opaque: a patch that covered it would stand
//! out of the ground as a square of its tile
constexpr float DRIFT_OPACITY = 0.4f;
//! Lattice cells of the drifts' noise across the texture: patches a few dozen pixels wide
constexpr int DRIFT_PERIOD = 4;
//! Drift noise values over this range past the threshold go from none to full
constexpr float DRIFT_SOFTNESS = 0.1f;
//! Width of the grid's line on each side of a tile's edge, and how strongly it shows
constexpr int GRID_LINE = 1;
constexpr uint8_t GRID_ALPHA = 110;
//! Lattice cells of the water's ripples across the texture, and their octaves
constexpr int RIPPLE_PERIOD = 8;
constexpr int RIPPLE_OCTAVES = 3;

Rgba WithAlpha(Rgba c, uint8_t alpha)
{
    c.a = alpha;
    return c;
}

Rgba Brighten(Rgba c, int amount)
{
    auto channel = [amount](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + amount, 0, 255)); };
    return Rgba(channel(c.r), channel(c.g), channel(c.b), c.a);
}

//! How far inside the soil's margin and its fade a point lies: 0 on the margin, 1 past the fade
float Inside(float x, float y, float reach)
{
    const float edge = std::min({x, y, SIDE - 1 - x, SIDE - 1 - y}) - EDGE_MARGIN - reach;
    return edge < 0.0f ? 0.0f : Smoothstep(edge / EDGE_FADE);
}

//! A place for a detail of this reach: never on the soil's margin, ever fewer toward it
Point2 InsidePoint(CRandom& random, float reach)
{
    const float low = EDGE_MARGIN + reach, high = SIDE - EDGE_MARGIN - reach;
    for (;;)
    {
        const Point2 p{random.Range(low, high), random.Range(low, high)};
        if (random.Uniform() < Inside(p.x, p.y, reach))
            return p;
    }
}

void DrawPebbles(CCanvas& ground, const GroundLayer& layer, CRandom& random)
{
    constexpr float LARGEST = 8.0f;
    for (int i = 0; i < layer.count; ++i)
    {
        const float rx = random.Range(2.5f, LARGEST), ry = rx * random.Range(0.55f, 0.85f);
        const Point2 c = InsidePoint(random, LARGEST + 2.0f);
        ground.FillEllipse(Point2{c.x + 1.5f, c.y + 1.5f}, rx, ry, Rgba(0, 0, 0, 70));  // its shadow
        ground.FillEllipse(c, rx, ry, Brighten(layer.color, static_cast<int>(random.Range(-18.0f, 18.0f))));
        ground.FillEllipse(Point2{c.x - rx * 0.25f, c.y - ry * 0.3f}, rx * 0.6f, ry * 0.5f, WithAlpha(layer.accent, 70));
    }
}

void DrawTufts(CCanvas& ground, const GroundLayer& layer, CRandom& random)
{
    constexpr float REACH = 5.0f;
    for (int i = 0; i < layer.count; ++i)
    {
        // A clump of small leaves, darker at its foot, lit at its top
        const Point2 c = InsidePoint(random, REACH + 1.0f);
        const int leaves = 4 + static_cast<int>(random.Next() % 4);
        for (int l = 0; l < leaves; ++l)
        {
            const float angle = random.Uniform() * (2.0f * Math::PI), distance = random.Range(0.0f, REACH - 2.0f);
            const Point2 leaf{c.x + std::cos(angle) * distance, c.y + std::sin(angle) * distance};
            const float r = random.Range(1.2f, 2.4f);
            ground.FillEllipse(Point2{leaf.x + 0.8f, leaf.y + 0.8f}, r, r * 0.8f, Rgba(0, 0, 0, 50));
            ground.FillEllipse(leaf, r, r * 0.8f, Brighten(layer.color, static_cast<int>(random.Range(-16.0f, 12.0f))));
            ground.BlendPixel(static_cast<int>(leaf.x - r * 0.3f), static_cast<int>(leaf.y - r * 0.3f), layer.accent, 0.7f);
        }
    }
}

void DrawShards(CCanvas& ground, const GroundLayer& layer, CRandom& random)
{
    constexpr float LONGEST = 9.0f;
    for (int i = 0; i < layer.count; ++i)
    {
        const Point2 c = InsidePoint(random, LONGEST + 1.0f);
        const float angle = random.Uniform() * (2.0f * Math::PI);
        const float length = random.Range(3.0f, LONGEST), width = random.Range(1.2f, 2.6f);
        const float ax = std::cos(angle), ay = std::sin(angle);
        const Point2 tip{c.x + ax * length, c.y + ay * length};
        const Point2 back{c.x - ax * length * 0.4f, c.y - ay * length * 0.4f};
        const Point2 left{c.x - ay * width, c.y + ax * width};
        const Point2 right{c.x + ay * width, c.y - ax * width};
        ground.FillPolygon({tip, left, back, right}, WithAlpha(layer.color, 230));
        ground.DrawLine(right, tip, 0.9f, layer.accent);  // the face toward the light
        ground.BlendPixel(static_cast<int>(tip.x), static_cast<int>(tip.y), Rgba(255, 255, 255), 0.9f);
    }
}

void DrawDrifts(CCanvas& ground, const GroundLayer& layer, uint32_t seed)
{
    const CTileNoise noise(seed, DRIFT_PERIOD);
    // Value noise gathers around its middle: a cover of c % needs a threshold near the middle.
    const float threshold = 0.5f + (50 - layer.count) / 250.0f;
    for (int y = 0; y < SIDE; ++y)
    {
        for (int x = 0; x < SIDE; ++x)
        {
            const float inside = Inside(static_cast<float>(x), static_cast<float>(y), 0.0f);
            const float n = noise.Fractal(x * DRIFT_PERIOD / static_cast<float>(SIDE),
                                          y * DRIFT_PERIOD / static_cast<float>(SIDE), 4);
            const float amount = DRIFT_OPACITY * inside * Smoothstep((n - threshold) / DRIFT_SOFTNESS);
            if (amount <= 0.0f)
                continue;
            // The drift's own texture: its colour toward its accent with the same noise's detail
            const Rgba drift = Lerp(layer.color, layer.accent, Smoothstep((n - threshold) * 4.0f));
            ground.BlendPixel(x, y, drift, amount);
        }
    }
}

void DrawGrid(CCanvas& ground, const GroundLayer& layer)
{
    const Rgba line = WithAlpha(layer.color, GRID_ALPHA);
    ground.FillRect(0, 0, SIDE, GRID_LINE, line);
    ground.FillRect(0, SIDE - GRID_LINE, SIDE, GRID_LINE, line);
    ground.FillRect(0, GRID_LINE, GRID_LINE, SIDE - 2 * GRID_LINE, line);
    ground.FillRect(SIDE - GRID_LINE, GRID_LINE, GRID_LINE, SIDE - 2 * GRID_LINE, line);
}

} // namespace

CCanvas DrawWorldGround(const GroundRecipe& recipe, int number)
{
    MORVANE_ASSERT(number >= 0 && number < static_cast<int>(recipe.layers.size()));
    CCanvas ground = DrawNoiseGround(recipe.seed, recipe.dark, recipe.light);
    // The same grain on every texture of the set: their edges stay alike pixel for pixel
    CRandom grain = CRandom::Scrambled(recipe.seed);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
        {
            const int amount = static_cast<int>(grain.Next() % (2 * recipe.grain + 1)) - recipe.grain;
            ground.SetPixel(x, y, Brighten(ground.GetPixel(x, y), amount));
        }

    const GroundLayer& layer = recipe.layers[static_cast<size_t>(number)];
    CRandom random = CRandom::Scrambled(recipe.seed * 31u + static_cast<uint32_t>(number));
    switch (layer.detail)
    {
        case GroundDetail::NONE: break;
        case GroundDetail::PEBBLES: DrawPebbles(ground, layer, random); break;
        case GroundDetail::TUFTS: DrawTufts(ground, layer, random); break;
        case GroundDetail::DRIFTS: DrawDrifts(ground, layer, recipe.seed + 100u + static_cast<uint32_t>(number)); break;
        case GroundDetail::SHARDS: DrawShards(ground, layer, random); break;
        case GroundDetail::GRID: DrawGrid(ground, layer); break;
    }
    return ground;
}

CCanvas DrawWater(const WaterLook& look)
{
    const CTileNoise first(look.seed, RIPPLE_PERIOD), second(look.seed + 1, RIPPLE_PERIOD);
    CCanvas water(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
    {
        for (int x = 0; x < SIDE; ++x)
        {
            const float u = x * RIPPLE_PERIOD / static_cast<float>(SIDE);
            const float v = y * RIPPLE_PERIOD / static_cast<float>(SIDE);
            // Ridges along the noise's middle values make the crests thin lines, as light on
            // ripples is; the two layers cross each other
            const float a = 1.0f - std::fabs(2.0f * first.Fractal(u, v, RIPPLE_OCTAVES) - 1.0f);
            const float b = 1.0f - std::fabs(2.0f * second.Fractal(u, v, RIPPLE_OCTAVES) - 1.0f);
            const float crest = std::pow(std::max(a, b), 5.0f);
            water.SetPixel(x, y, Lerp(look.trough, look.crest, crest));
        }
    }
    return water;
}

} // namespace DataGen
