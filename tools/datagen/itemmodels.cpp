// The models of the resources and items a robot carries (about 2 units high, standing on their origin), the marks on the ground, the mine, the bag and the alien egg.
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

Gfx::Material Dark() { return Paint(0.2f, 0.2f, 0.22f); }
Gfx::Material Steel() { return Paint(0.75f, 0.77f, 0.8f); }

//! The gauges of a cell: windows round its side, facing out at the angles (degrees), that the
//! engine fills from the bottom as the cell's charge rises (y 0 to 2 is the gauge's range)
void GaugeWindows(CSolidBuilder& b, float radius, float width, const std::vector<float>& angles)
{
    UseTile(b, GaugeMaterial(), Tiles::GAUGE, Gfx::ENGINE_STATE_MARK3);
    for (float angle : angles)
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, angle, 0)));
        Block(b, Math::Vector(radius - 0.05f, 0.25f, -width / 2), Math::Vector(radius + 0.06f, 1.75f, width / 2));
        b.PopPlacement();
    }
}

// Ores and metal ------------------------------------------------------------------------------

//! Titanium ore: a grey-blue rock with bright metallic flecks
void TitaniumOre(CSolidBuilder& b)
{
    UseTile(b, Paint(0.55f, 0.58f, 0.65f), Tiles::ROCK);
    b.Lump(Math::Vector(0, 0.9f, 0), Math::Vector(1.2f, 0.95f, 1.0f), 0.45f, 31, 6, 10);
    UseTile(b, Paint(0.9f, 0.92f, 1.0f), Tiles::CRYSTAL);
    for (int i = 0; i < 3; ++i)
    {
        const float a = i * 2.1f;
        b.Lump(Math::Vector(0.85f * std::cos(a), 1.1f + 0.2f * i, 0.7f * std::sin(a)), Math::Vector(0.3f, 0.3f, 0.3f),
               0.3f, 40 + i, 3, 5);
    }
}

//! Uranium ore: a dark rock with glowing yellow-green crystals
void UraniumOre(CSolidBuilder& b)
{
    UseTile(b, Paint(0.35f, 0.35f, 0.3f), Tiles::ROCK);
    b.Lump(Math::Vector(0, 0.85f, 0), Math::Vector(1.15f, 0.9f, 1.05f), 0.45f, 32, 6, 10);
    UseTile(b, Paint(0.75f, 1.0f, 0.2f), Tiles::CRYSTAL);
    for (int i = 0; i < 4; ++i)
    {
        const float a = i * PI / 2 + 0.4f;
        const Math::Vector base(0.5f * std::cos(a), 1.0f, 0.5f * std::sin(a));
        b.PushPlacement(SegmentPlacement(base, base + Math::Vector(std::cos(a) * 0.6f, 0.9f, std::sin(a) * 0.6f)));
        b.Lathe(Math::Vector(), {{0, 0}, {0.22f, 0.1f}, {0.22f, 0.7f}, {0, 1.0f}}, 6, 0, 2 * PI, true);
        b.PopPlacement();
    }
}

//! Titanium: a bright ingot with bevelled sides
void Titanium(CSolidBuilder& b)
{
    UseTile(b, Steel(), Tiles::LIGHT_METAL);
    b.PushPlacement(Placed(Math::Vector(0, 0, 0.7f)));
    b.Prism({{-1.3f, 0}, {1.3f, 0}, {1.0f, 1.0f}, {-1.0f, 1.0f}}, -1.4f, 0);
    b.PopPlacement();
    UseTile(b, Paint(0.6f, 0.62f, 0.68f), Tiles::LIGHT_METAL);
    b.PushPlacement(Placed(Math::Vector(0, 1.0f, 0.5f)));
    b.Prism({{-0.9f, 0}, {0.9f, 0}, {0.7f, 0.7f}, {-0.7f, 0.7f}}, -1.0f, 0);
    b.PopPlacement();
}

// Cells -----------------------------------------------------------------------------------------

//! The power cell: a battery with a dark casing, orange rings, a terminal on top and two gauges
void PowerCell(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::CELL_CASING);
    Column(b, Math::Vector(0, 0, 0), 0.75f, 2, 16);
    UseTile(b, Paint(0.95f, 0.55f, 0.12f), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(0, 0, 0), 0.8f, 0.25f, 16);
    Column(b, Math::Vector(0, 1.75f, 0), 0.8f, 0.25f, 16);
    UseTile(b, Steel(), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(0, 2, 0), 0.3f, 0.3f, 10);
    GaugeWindows(b, 0.75f, 0.5f, {0, 90, 180, 270});
}

//! The nuclear cell: a yellow six-sided battery with black bands and the radiation sign
void NuclearCell(CSolidBuilder& b)
{
    UseTile(b, Paint(0.95f, 0.8f, 0.15f), Tiles::PLAIN);
    b.Lathe(Math::Vector(), {{0, 0}, {0.85f, 0}, {0.85f, 2}, {0, 2}}, 6, PI / 6, PI / 6 + 2 * PI, true);
    UseTile(b, Dark(), Tiles::PLAIN);
    for (float y : {0.0f, 1.8f})
        b.Lathe(Math::Vector(0, y, 0), {{0, 0}, {0.9f, 0}, {0.9f, 0.2f}, {0, 0.2f}}, 6, PI / 6, PI / 6 + 2 * PI, true);
    for (int i = 0; i < 3; ++i)  // the sign's three blades on top
    {
        b.PushPlacement(Placed(Math::Vector(0, 2.0f, 0), Math::Vector(0, 120.0f * i, 0)));
        b.Lathe(Math::Vector(), {{0.15f, 0}, {0.6f, 0}, {0.6f, 0.06f}, {0.15f, 0.06f}, {0.15f, 0}}, 4, 0, PI / 3);
        b.PopPlacement();
    }
    Column(b, Math::Vector(0, 2, 0), 0.1f, 0.08f, 8);
    GaugeWindows(b, 0.74f, 0.45f, {0, 120, 240});  // on three of the six faces
}

// Other items -------------------------------------------------------------------------------------

//! Organic matter: a glossy green blob with bumps
void OrganicMatter(CSolidBuilder& b)
{
    UseTile(b, Paint(0.3f, 0.75f, 0.25f), Tiles::CELLS);
    b.Lump(Math::Vector(0, 0.95f, 0), Math::Vector(1.05f, 0.95f, 1.05f), 0.3f, 36, 7, 12);
    UseTile(b, Paint(0.55f, 0.9f, 0.3f), Tiles::CELLS);
    b.Lump(Math::Vector(0.5f, 1.5f, 0.2f), Math::Vector(0.45f, 0.4f, 0.45f), 0.3f, 37, 4, 8);
}

//! The black box: an orange recorder with dark bands and a handle
void BlackBox(CSolidBuilder& b)
{
    UseTile(b, Paint(0.98f, 0.45f, 0.05f), Tiles::PLAIN);
    Block(b, Math::Vector(-0.9f, 0, -0.7f), Math::Vector(0.9f, 1.4f, 0.7f));
    UseTile(b, Dark(), Tiles::PLAIN);
    for (float x : {-0.55f, 0.55f})
        Block(b, Math::Vector(x - 0.12f, -0.02f, -0.72f), Math::Vector(x + 0.12f, 1.42f, 0.72f));
    b.Beam(Math::Vector(-0.5f, 1.4f, 0), Math::Vector(-0.5f, 1.9f, 0), 0.15f, 0.15f);
    b.Beam(Math::Vector(0.5f, 1.4f, 0), Math::Vector(0.5f, 1.9f, 0), 0.15f, 0.15f);
    b.Beam(Math::Vector(-0.57f, 1.9f, 0), Math::Vector(0.57f, 1.9f, 0), 0.15f, 0.15f);
}

//! TNT: a bundle of red sticks bound with a strap, a fuse on top
void Explosive(CSolidBuilder& b)
{
    UseTile(b, Paint(0.85f, 0.12f, 0.1f), Tiles::PLAIN);
    for (int i = 0; i < 7; ++i)
    {
        const float a = i * 2 * PI / 6;
        const float r = i == 6 ? 0.0f : 0.56f;
        Column(b, Math::Vector(r * std::cos(a), 0, r * std::sin(a)), 0.28f, 1.7f, 10);
    }
    UseTile(b, Dark(), Tiles::PLAIN);
    for (float y : {0.3f, 1.2f})
        Column(b, Math::Vector(0, y, 0), 0.9f, 0.18f, 14);
    UseTile(b, Paint(0.9f, 0.85f, 0.7f), Tiles::PLAIN);
    b.Rod(Math::Vector(0, 1.7f, 0), Math::Vector(0.3f, 2.2f, 0.1f), 0.05f, 6);
}

//! Scrap: rusty remains of machines, each a different piece
void Scrap(CSolidBuilder& b, int kind)
{
    UseTile(b, Paint(0.7f, 0.55f, 0.45f), Tiles::RUST);
    switch (kind)
    {
    case 1:  // a gear and a bent rod
        b.Lathe(Math::Vector(0, 0.1f, 0), {{0, 0}, {1.1f, 0}, {1.1f, 0.4f}, {0, 0.4f}}, 8, 0, 2 * PI, true);
        b.Rod(Math::Vector(-0.8f, 0.5f, -0.2f), Math::Vector(0.6f, 1.4f, 0.4f), 0.15f, 6);
        break;
    case 2:  // a crumpled plate
        b.PushPlacement(Placed(Math::Vector(0, 0.6f, 0), Math::Vector(20, 30, -25)));
        Block(b, Math::Vector(-1, -0.15f, -0.8f), Math::Vector(1, 0.15f, 0.8f));
        b.PopPlacement();
        b.PushPlacement(Placed(Math::Vector(0.4f, 1.2f, 0.2f), Math::Vector(-40, 10, 50)));
        Block(b, Math::Vector(-0.6f, -0.1f, -0.6f), Math::Vector(0.6f, 0.1f, 0.6f));
        b.PopPlacement();
        break;
    case 3:  // a twisted pipe
        b.Rod(Math::Vector(-1, 0.3f, 0), Math::Vector(0, 0.6f, 0.3f), 0.3f, 8);
        b.Rod(Math::Vector(0, 0.6f, 0.3f), Math::Vector(0.6f, 1.6f, -0.2f), 0.3f, 8);
        b.Sphere(Math::Vector(0, 0.6f, 0.3f), 0.3f, 4, 8);
        break;
    case 4:  // a wheel with a broken axle
        b.Cylinder(Math::Vector(0, 0.9f, -0.3f), Axis::Z, 0.9f, 0.6f, 10);
        UseTile(b, Dark(), Tiles::RUST);
        b.Rod(Math::Vector(0, 0.9f, 0.3f), Math::Vector(0.3f, 1.2f, 1.1f), 0.15f, 6);
        break;
    default:  // a box of parts with a spring
        Block(b, Math::Vector(-0.8f, 0, -0.6f), Math::Vector(0.8f, 0.9f, 0.6f));
        for (int i = 0; i < 4; ++i)
            Ring(b, Math::Vector(0, 1.0f + 0.22f * i, 0), 0.35f, 0.07f, 10);
        break;
    }
}

void Scrap1(CSolidBuilder& b) { Scrap(b, 1); }
void Scrap2(CSolidBuilder& b) { Scrap(b, 2); }
void Scrap3(CSolidBuilder& b) { Scrap(b, 3); }
void Scrap4(CSolidBuilder& b) { Scrap(b, 4); }
void Scrap5(CSolidBuilder& b) { Scrap(b, 5); }

// Marks on the ground -------------------------------------------------------------------------------

//! A flat cross of the colour, with a small sign in its middle telling what lies beneath
void Cross(CSolidBuilder& b, const Gfx::Material& colour, int sign)
{
    UseTile(b, colour, Tiles::PLAIN);
    for (float angle : {45.0f, -45.0f})
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, angle, 0)));
        Block(b, Math::Vector(-1.5f, 0, -0.3f), Math::Vector(1.5f, 0.12f, 0.3f));
        b.PopPlacement();
    }
    UseTile(b, Paint(0.95f, 0.95f, 0.95f), Tiles::PLAIN);
    switch (sign)
    {
    case 0:  // a ring
        Ring(b, Math::Vector(0, 0.12f, 0), 0.5f, 0.1f, 12);
        break;
    case 1:  // a dot
        Column(b, Math::Vector(0, 0.12f, 0), 0.35f, 0.06f, 10);
        break;
    default:  // a bar
        Block(b, Math::Vector(-0.5f, 0.12f, -0.12f), Math::Vector(0.5f, 0.18f, 0.12f));
        break;
    }
}

void TitaniumSpot(CSolidBuilder& b) { Cross(b, Paint(0.55f, 0.62f, 0.8f), 0); }
void PowerSpot(CSolidBuilder& b) { Cross(b, Paint(0.3f, 0.85f, 0.3f), 1); }
void UraniumSpot(CSolidBuilder& b) { Cross(b, Paint(0.9f, 0.9f, 0.15f), 2); }

//! The four keys' colours, in the order A to D
Gfx::Material KeyColour(int key)
{
    const float colours[4][3] = {{0.9f, 0.2f, 0.2f}, {0.2f, 0.75f, 0.3f}, {0.25f, 0.45f, 0.95f}, {0.95f, 0.8f, 0.15f}};
    return Paint(colours[key][0], colours[key][1], colours[key][2]);
}

void KeySpot(CSolidBuilder& b, int key) { Cross(b, KeyColour(key), key % 3); }
void KeyASpot(CSolidBuilder& b) { KeySpot(b, 0); }
void KeyBSpot(CSolidBuilder& b) { KeySpot(b, 1); }
void KeyCSpot(CSolidBuilder& b) { KeySpot(b, 2); }
void KeyDSpot(CSolidBuilder& b) { KeySpot(b, 3); }

//! The mine: a dark flat charge half in the ground, studded with triggers
void Mine(CSolidBuilder& b)
{
    UseTile(b, Paint(0.3f, 0.32f, 0.28f), Tiles::DARK_METAL);
    b.Lathe(Math::Vector(0, -0.4f, 0), {{0, 0}, {2.4f, 0}, {2.6f, 0.6f}, {1.8f, 1.2f}, {0, 1.3f}}, 16);
    UseTile(b, Paint(0.85f, 0.2f, 0.15f), Tiles::PLAIN);
    for (int i = 0; i < 6; ++i)
    {
        const float a = i * PI / 3;
        b.Cone(Math::Vector(1.5f * std::cos(a), 0.55f, 1.5f * std::sin(a)), Axis::Y, 0.2f, 0.5f, 6);
    }
    Column(b, Math::Vector(0, 0.85f, 0), 0.35f, 0.2f, 10);
}

//! The firework: a striped rocket on three fins
void Firework(CSolidBuilder& b)
{
    UseTile(b, Paint(0.3f, 0.4f, 0.95f), Tiles::WARNING);
    Column(b, Math::Vector(0, 0.4f, 0), 0.4f, 1.6f, 12);
    UseTile(b, Paint(0.95f, 0.2f, 0.5f), Tiles::PLAIN);
    b.Cone(Math::Vector(0, 2.0f, 0), Axis::Y, 0.45f, 0.7f, 12);
    UseTile(b, Paint(0.95f, 0.85f, 0.2f), Tiles::PLAIN);
    for (int i = 0; i < 3; ++i)
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, 120.0f * i, 0)));
        b.Prism({{0.35f, 0.4f}, {0.9f, 0}, {0.9f, 0.3f}, {0.35f, 1.1f}}, -0.03f, 0.03f);
        b.PopPlacement();
    }
}

//! The visit marker: a bright arrow pointing down at what is to be seen
void VisitMarker(CSolidBuilder& b)
{
    UseTile(b, Paint(1.0f, 0.85f, 0.1f), Tiles::PLAIN);
    HangingCone(b, Math::Vector(0, 2, 0), 1.0f, 2.0f, 12);
    Column(b, Math::Vector(0, 2, 0), 0.45f, 2.2f, 12);
}

//! The bag: a full sack tied at the top (the object draws it 1.5 times larger, partly sunk)
void Bag(CSolidBuilder& b)
{
    UseTile(b, Paint(0.7f, 0.55f, 0.35f), Tiles::CLOTH);
    b.Lump(Math::Vector(0, 1.3f, 0), Math::Vector(2.4f, 2.2f, 2.2f), 0.15f, 63, 8, 12);
    b.Lathe(Math::Vector(0, 3.2f, 0), {{0, 0}, {0.9f, 0}, {0.5f, 0.8f}, {0.9f, 1.4f}, {0, 1.5f}}, 10);
    UseTile(b, Paint(0.4f, 0.25f, 0.15f), Tiles::CLOTH);
    Ring(b, Math::Vector(0, 3.9f, 0), 0.55f, 0.15f, 10);
}

//! A waypoint: a ring on the ground with a small beacon
void Waypoint(CSolidBuilder& b)
{
    UseTile(b, Paint(0.2f, 0.85f, 0.95f), Tiles::PLAIN);
    Ring(b, Math::Vector(0, 0.15f, 0), 1.2f, 0.15f, 16);
    UseTile(b, Paint(0.95f, 0.95f, 0.95f), Tiles::PLAIN);
    Column(b, Math::Vector(0, 0, 0), 0.12f, 1.2f, 8);
    UseTile(b, Paint(0.2f, 0.85f, 0.95f), Tiles::PLAIN);
    b.Sphere(Math::Vector(0, 1.35f, 0), 0.25f, 4, 8);
}

//! A key standing on its bit: a ring bow on top, a shaft, and teeth that differ from key to key
void Key(CSolidBuilder& b, int key)
{
    UseTile(b, KeyColour(key), Tiles::LIGHT_METAL);
    b.PushPlacement(Placed(Math::Vector(0, 1.7f, 0), Math::Vector(90, 0, 0)));
    Ring(b, Math::Vector(), 0.45f, 0.15f, 14);
    b.PopPlacement();
    Column(b, Math::Vector(0, 0, 0), 0.14f, 1.3f, 8);
    const bool teeth[4][3] = {{true, false, false}, {true, true, false}, {true, false, true}, {true, true, true}};
    for (int tooth = 0; tooth < 3; ++tooth)
    {
        if (!teeth[key][tooth])
            continue;
        const float y = 0.15f + 0.35f * tooth;
        Block(b, Math::Vector(0.1f, y, -0.07f), Math::Vector(0.5f, y + 0.22f, 0.07f));
    }
}

void KeyA(CSolidBuilder& b) { Key(b, 0); }
void KeyB(CSolidBuilder& b) { Key(b, 1); }
void KeyC(CSolidBuilder& b) { Key(b, 2); }
void KeyD(CSolidBuilder& b) { Key(b, 3); }

//! The alien egg: a leaning, mottled egg on a nest of roots
void AlienEgg(CSolidBuilder& b)
{
    std::vector<Math::Point> egg;
    for (int i = 0; i <= 10; ++i)
    {
        const float t = PI * i / 10;  // from the bottom to the top
        const float r = 2.4f * std::sin(t) * (1 - 0.18f * std::cos(t));
        egg.push_back({r, 3.1f - 3.1f * std::cos(t)});
    }
    egg.front().x = egg.back().x = 0;
    UseTile(b, Paint(0.55f, 0.45f, 0.35f), Tiles::MOTTLE);
    b.PushPlacement(Placed(Math::Vector(-0.6f, 0, 0), Math::Vector(0, 0, 8)));
    b.Lathe(Math::Vector(), egg, 14);
    b.PopPlacement();
    UseTile(b, Paint(0.35f, 0.2f, 0.3f), Tiles::MOTTLE);
    for (int i = 0; i < 5; ++i)
    {
        const float a = i * 2 * PI / 5 + 0.3f;
        b.Rod(Math::Vector(-0.6f, 0.6f, 0), Math::Vector(-0.6f + 2.6f * std::cos(a), 0.1f, 2.6f * std::sin(a)), 0.3f, 6);
    }
}

} // namespace

std::vector<ModelRecipe> ItemModelRecipes()
{
    return {
        {"stone.mod", TitaniumOre},   {"uranium.mod", UraniumOre},   {"metal.mod", Titanium},
        {"power.mod", PowerCell},     {"atomic.mod", NuclearCell},   {"bullet.mod", OrganicMatter},
        {"bbox.mod", BlackBox},       {"tnt.mod", Explosive},        {"scrap1.mod", Scrap1},
        {"scrap2.mod", Scrap2},       {"scrap3.mod", Scrap3},        {"scrap4.mod", Scrap4},
        {"scrap5.mod", Scrap5},       {"cross1.mod", TitaniumSpot},  {"cross2.mod", PowerSpot},
        {"cross3.mod", UraniumSpot},  {"crossa.mod", KeyASpot},      {"crossb.mod", KeyBSpot},
        {"crossc.mod", KeyCSpot},     {"crossd.mod", KeyDSpot},      {"bomb.mod", Mine},
        {"winfire.mod", Firework},    {"show.mod", VisitMarker},     {"bag.mod", Bag},
        {"waypoint.mod", Waypoint},   {"keya.mod", KeyA},            {"keyb.mod", KeyB},
        {"keyc.mod", KeyC},           {"keyd.mod", KeyD},            {"egg.mod", AlienEgg},
    };
}

std::unique_ptr<CGenerator> MakeItemModelGenerator()
{
    return std::make_unique<CModelFamilyGenerator>("itemmodels", 2, ItemModelRecipes);
}

} // namespace DataGen
