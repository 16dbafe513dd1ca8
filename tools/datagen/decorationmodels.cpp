// The models of the landing relics, the house and the 45 decorations: scenery of stone, wood and metal that scenes place with a free scale, each sized by its spheres.
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

Gfx::Material Stone() { return Paint(0.62f, 0.58f, 0.52f); }
Gfx::Material DarkStone() { return Paint(0.45f, 0.42f, 0.4f); }
Gfx::Material Sand() { return Paint(0.8f, 0.7f, 0.5f); }
Gfx::Material Wood() { return Paint(0.6f, 0.45f, 0.3f); }
Gfx::Material Grass() { return Paint(0.35f, 0.65f, 0.3f); }
Gfx::Material Metal() { return Paint(0.72f, 0.74f, 0.78f); }
Gfx::Material Dark() { return Paint(0.25f, 0.25f, 0.27f); }
Gfx::Material Gold() { return Paint(0.9f, 0.72f, 0.25f); }
Gfx::Material White() { return Paint(0.92f, 0.92f, 0.9f); }
Gfx::Material Red() { return Paint(0.85f, 0.2f, 0.15f); }
Gfx::Material Blue() { return Paint(0.25f, 0.45f, 0.9f); }
Gfx::Material Glow() { return Paint(1.0f, 0.95f, 0.7f); }

//! A rough rock resting on the ground at the centre's x and z
void Rock(CSolidBuilder& b, const Math::Vector& centre, const Math::Vector& radii, uint32_t seed)
{
    b.Lump(centre, radii, 0.35f, seed, 6, 10);
}

// Landing relics and the house ----------------------------------------------------------------

//! The lander's descent stage: a gold eight-sided body over its engine bell
void LanderBody(CSolidBuilder& b)
{
    UseTile(b, Gold(), Tiles::CLOTH);
    b.Lathe(Math::Vector(), {{0, 2}, {4.2f, 2}, {4.2f, 6}, {0, 6}}, 8, PI / 8, PI / 8 + 2 * PI, true);
    UseTile(b, Dark(), Tiles::DARK_METAL);
    b.Lathe(Math::Vector(), {{0, 2}, {1.4f, 2}, {2, 0.6f}, {0, 0.6f}}, 12);
}

//! A leg of the lander, reaching along +x from the body to its foot
void LanderLeg(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    b.Rod(Math::Vector(3.9f, 5.5f, 0), Math::Vector(11, 5.2f, 0), 0.3f, 6);    // out from the body to the knee
    b.Rod(Math::Vector(11, 5.2f, 0), Math::Vector(11.6f, 0.4f, 0), 0.3f, 6);    // down to the foot
    b.Rod(Math::Vector(3.9f, 2.5f, 0), Math::Vector(11.2f, 3, 0), 0.15f, 6);    // the brace
    b.Sphere(Math::Vector(11, 5.2f, 0), 0.4f, 4, 8);
    Frustum(b, Math::Vector(11.6f, 0, 0), 1.1f, 0.7f, 0.4f, 10);
}

//! The lander's ascent stage: an angular cabin with a window and an antenna
void LanderCabin(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    b.Lathe(Math::Vector(), {{0, 6}, {3.4f, 6}, {3.6f, 8.5f}, {2.4f, 10.8f}, {0, 11}}, 6, 0, 2 * PI, true);
    UseTile(b, Dark(), Tiles::GLASS);
    TiltedBlock(b, Math::Vector(2.8f, 9, 0), Math::Vector(0.6f, 1.2f, 1.6f), Math::Vector(0, 0, 25));
    UseTile(b, White(), Tiles::LIGHT_METAL);
    b.Rod(Math::Vector(-1, 10.8f, 0.5f), Math::Vector(-1.5f, 13, 0.8f), 0.08f, 5);
}

//! A planted flag: a pole with a rod along the top holding the cloth out, the expedition's
//! emblem (a blue disc over an orange band) on white
void RelicFlag(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(), 0.08f, 5.2f, 6);
    b.Rod(Math::Vector(0, 5.1f, 0), Math::Vector(2.4f, 5.1f, 0), 0.05f, 5);
    UseTile(b, White(), Tiles::CLOTH);
    Block(b, Math::Vector(0.08f, 3.6f, -0.02f), Math::Vector(2.4f, 5.05f, 0.02f));
    UseTile(b, Paint(0.95f, 0.55f, 0.12f), Tiles::CLOTH);
    Block(b, Math::Vector(0.08f, 3.6f, -0.04f), Math::Vector(2.4f, 3.95f, 0.04f));
    UseTile(b, Blue(), Tiles::PLAIN);
    b.Cylinder(Math::Vector(1.25f, 4.5f, -0.06f), Axis::Z, 0.4f, 0.12f, 14);
}

//! An experiment package: a box with a solar panel and a short antenna
void RelicModule(CSolidBuilder& b)
{
    UseTile(b, Gold(), Tiles::CLOTH);
    Block(b, Math::Vector(-1.3f, 0, -1), Math::Vector(1.3f, 1.6f, 1));
    UseTile(b, Blue(), Tiles::WINDOWS);
    TiltedBlock(b, Math::Vector(0, 2.3f, 0), Math::Vector(2.8f, 0.1f, 2), Math::Vector(0, 0, 20));
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    b.Rod(Math::Vector(0, 1.6f, 0), Math::Vector(0, 2.25f, 0), 0.1f, 5);
    b.Rod(Math::Vector(1, 1.6f, 0.6f), Math::Vector(1.2f, 3.4f, 0.7f), 0.05f, 5);
}

//! The antenna's tripod and mast, up to the dish's seat at y = 5
void RelicAntenna(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    for (int i = 0; i < 3; ++i)
    {
        const float a = i * 2 * PI / 3;
        b.Rod(Math::Vector(2 * std::cos(a), 0, 2 * std::sin(a)), Math::Vector(0, 2.5f, 0), 0.1f, 5);
    }
    Column(b, Math::Vector(), 0.12f, 5, 6);
}

//! A folding dish antenna opening along +x from its stem
void UmbrellaDish(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::DISH);
    b.PushPlacement(Placed(Math::Vector(0.5f, 0, 0), Math::Vector(0, 90, 0)));
    Dish(b, 1.7f, 0.6f);
    b.PopPlacement();
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    b.Rod(Math::Vector(0, 0, 0), Math::Vector(1.8f, 0, 0), 0.06f, 5);
}

//! A house: walls with a door and windows, a pitched roof and a chimney
void House(CSolidBuilder& b)
{
    UseTile(b, Sand(), Tiles::CONCRETE);
    Block(b, Math::Vector(-5, 0, -4), Math::Vector(5, 6, 4));
    UseTile(b, Red(), Tiles::ROOF);
    b.PushPlacement(Placed(Math::Vector(0, 6, 0), Math::Vector(0, 90, 0)));
    b.Prism({{-4.8f, 0}, {4.8f, 0}, {0, 4}}, -5.6f, 5.6f);
    b.PopPlacement();
    UseTile(b, Wood(), Tiles::BARK);
    Block(b, Math::Vector(-0.9f, 0, 3.95f), Math::Vector(0.9f, 3.4f, 4.15f));
    UseTile(b, Blue(), Tiles::GLASS);
    for (float x : {-3.2f, 3.2f})
        Block(b, Math::Vector(x - 0.9f, 2.6f, 3.95f), Math::Vector(x + 0.9f, 4.2f, 4.1f));
    for (float z : {-1.8f, 1.8f})
        Block(b, Math::Vector(4.95f, 2.6f, z - 0.9f), Math::Vector(5.1f, 4.2f, z + 0.9f));
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    Block(b, Math::Vector(2.4f, 7, -2.6f), Math::Vector(3.6f, 10.5f, -1.4f));
}

// Decorations ----------------------------------------------------------------------------------

//! 620: a fallen log along x
void Teen0(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    b.Cylinder(Math::Vector(-5.4f, 1, 0), Axis::X, 1.0f, 10.8f, 10);
    b.Rod(Math::Vector(1, 1.6f, 0.3f), Math::Vector(2, 3, 1.2f), 0.25f, 6);
    b.Rod(Math::Vector(-2.5f, 1.5f, -0.5f), Math::Vector(-3.2f, 2.6f, -1.6f), 0.2f, 6);
}

//! 621: a pipe with flanges on low supports
void Teen1(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::PIPES);
    b.Cylinder(Math::Vector(-6.5f, 1.1f, 0), Axis::X, 0.9f, 13, 12);
    UseTile(b, Dark(), Tiles::PIPES);
    for (float x : {-6.5f, -2.2f, 2.2f, 6.5f})
    {
        b.Cylinder(Math::Vector(x - 0.2f, 1.1f, 0), Axis::X, 1.15f, 0.4f, 12);
        Block(b, Math::Vector(x - 0.3f, 0, -0.8f), Math::Vector(x + 0.3f, 0.5f, 0.8f));
    }
}

//! 622: a steel girder lying on the ground
void Teen2(CSolidBuilder& b)
{
    UseTile(b, Paint(0.75f, 0.45f, 0.25f), Tiles::RUST);
    Block(b, Math::Vector(-7.5f, 0, -1), Math::Vector(7.5f, 0.3f, 1));
    Block(b, Math::Vector(-7.5f, 1.7f, -1), Math::Vector(7.5f, 2, 1));
    Block(b, Math::Vector(-7.5f, 0.3f, -0.15f), Math::Vector(7.5f, 1.7f, 0.15f));
}

//! 623: a fuel tank of bright metal with a ladder
void Teen3(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(), 3.2f, 6, 16);
    Dome(b, Math::Vector(0, 6, 0), 3.2f, 1.5f, 16);
    UseTile(b, Red(), Tiles::PLATE);
    for (float y : {1.5f, 4.5f})
        Column(b, Math::Vector(0, y, 0), 3.3f, 0.4f, 16);
    UseTile(b, Dark(), Tiles::DARK_METAL);
    for (float z : {-0.5f, 0.5f})
        Block(b, Math::Vector(3.3f, 0, z - 0.08f), Math::Vector(3.45f, 6.5f, z + 0.08f));
}

//! 624: a fallen tree, thin at -x, its roots at +x
void Teen4(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    b.PushPlacement(SegmentPlacement(Math::Vector(-10, 1, 0), Math::Vector(4, 1.3f, 0)));
    b.Lathe(Math::Vector(), {{0, 0}, {0.8f, 0}, {1.5f, 14}, {0, 14}}, 10);
    b.PopPlacement();
    UseTile(b, Paint(0.5f, 0.38f, 0.25f), Tiles::BARK);
    Rock(b, Math::Vector(6.5f, 1.4f, -0.3f), Math::Vector(3, 2.4f, 3.2f), 624);
    for (int i = 0; i < 5; ++i)
    {
        const float a = i * 2 * PI / 5;
        b.Rod(Math::Vector(6.5f, 1.5f, 0), Math::Vector(8.5f + std::cos(a), 1.5f + 2.2f * std::sin(a), 2.5f * std::cos(a)),
              0.3f, 5);
    }
}

//! 625: a round plaza of stone slabs, flat on the ground
void Teen5(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Column(b, Math::Vector(), 6, 0.25f, 24);
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    Ring(b, Math::Vector(0, 0.25f, 0), 4, 0.15f, 24);
    Ring(b, Math::Vector(0, 0.25f, 0), 5.8f, 0.2f, 24);
}

//! 626 to 629: containers and modules over a 20 by 25 area
void Containers(CSolidBuilder& b, const Gfx::Material& colour, bool tall)
{
    for (float x : {-5.0f, 4.5f})
    {
        UseTile(b, colour, Tiles::WALL);
        Block(b, Math::Vector(x - 4.5f, 0, -12.5f), Math::Vector(x + 4.5f, 6, 12.5f));
        UseTile(b, Dark(), Tiles::DARK_METAL);
        Block(b, Math::Vector(x - 4.6f, 0, 12.3f), Math::Vector(x + 4.6f, 6.1f, 12.7f));
    }
    if (tall)
    {
        UseTile(b, colour, Tiles::WALL);
        Block(b, Math::Vector(-9.5f, 6, -10), Math::Vector(0.5f, 12, 10));
        UseTile(b, White(), Tiles::PLATE);
        Block(b, Math::Vector(1, 6, -8), Math::Vector(8, 16, 8));
    }
}

void Teen6(CSolidBuilder& b) { Containers(b, Paint(0.3f, 0.55f, 0.8f), false); }
void Teen7(CSolidBuilder& b) { Containers(b, Paint(0.85f, 0.45f, 0.2f), false); }
void Teen8(CSolidBuilder& b) { Containers(b, Paint(0.35f, 0.6f, 0.35f), true); }
void Teen9(CSolidBuilder& b) { Containers(b, Paint(0.8f, 0.75f, 0.3f), true); }

//! 630: a long rocket lying on the ground, nose at +x
void Teen10(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::HULL);
    b.Cylinder(Math::Vector(-30, 5.5f, 0), Axis::X, 5.5f, 52, 16);
    b.PushPlacement(Placed(Math::Vector(22, 5.5f, 0), Math::Vector(0, 0, -90)));
    b.Cone(Math::Vector(), Axis::Y, 5.5f, 9, 16);
    b.PopPlacement();
    UseTile(b, Red(), Tiles::HULL);
    for (float x : {-10.0f, 10.0f})
        b.Cylinder(Math::Vector(x, 5.5f, 0), Axis::X, 5.6f, 1.5f, 16);
    for (int i = 0; i < 3; ++i)
    {
        b.PushPlacement(Placed(Math::Vector(-30, 5.5f, 0), Math::Vector(120.0f * i + 30, 0, 0)));
        b.Prism({{0, 5}, {7, 5}, {0, 10}}, -0.3f, 0.3f);
        b.PopPlacement();
    }
}

//! 631: a great street lamp arching over to its lamp at x = -56
void Teen11(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::DARK_METAL);
    Frustum(b, Math::Vector(), 3, 1.6f, 2, 10);
    Stalk(b, {{0, 0, 0}, {-3, 18, 0}, {-15, 32, 0}, {-35, 36, 0}, {-52, 31, 0}, {-56, 27, 0}}, 1.3f, 0.6f);
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    Frustum(b, Math::Vector(-56, 22, 0), 4, 1.2f, 5, 12);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(-56, 22, 0), 2.2f, 6, 10);
}

//! 632: a metal obelisk with an orb
void Teen12(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    Frustum(b, Math::Vector(), 3.5f, 3, 1, 4);
    b.Lathe(Math::Vector(0, 1, 0), {{0, 0}, {2, 0}, {1, 9}, {0, 10}}, 4, PI / 4, PI / 4 + 2 * PI, true);
    UseTile(b, Blue(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, 12, 0), 1.6f, 6, 10);
}

//! 633: a field of boulders
void Teen13(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::ROCK);
    for (int i = 0; i < 9; ++i)
        Rock(b, Math::Vector(-10 + 10 * (i % 3), 3, -7 + 7 * (i / 3)), Math::Vector(5, 4 + (i % 2), 4.5f), 633 + i);
}

//! 634: a low bunker with slanted walls and slit windows
void Teen14(CSolidBuilder& b)
{
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, 90, 0)));
    b.Prism({{-12, 0}, {12, 0}, {9, 8}, {-9, 8}}, -15, 15);
    b.PopPlacement();
    UseTile(b, Dark(), Tiles::GRILLE);
    for (float x : {-8.0f, 0.0f, 8.0f})
        TiltedBlock(b, Math::Vector(x, 5.5f, -10.6f), Math::Vector(4, 0.8f, 0.4f), Math::Vector(-20, 0, 0));
}

//! 635: a farm of nine short tanks on a slab
void Teen15(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Block(b, Math::Vector(-15, 0, -12), Math::Vector(15, 0.5f, 12));
    for (int i = 0; i < 9; ++i)
    {
        const Math::Vector base(-10 + 10 * (i % 3), 0.5f, -7 + 7 * (i / 3));
        UseTile(b, i % 2 == 0 ? Metal() : White(), Tiles::LIGHT_METAL);
        Column(b, base, 3.8f, 6, 10);
        Dome(b, base + Math::Vector(0, 6, 0), 3.8f, 1.2f, 10);
    }
}

//! 636: twin habitat domes joined by a tube
void Teen16(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::HULL);
    for (float x : {-8.0f, 8.0f})
        Dome(b, Math::Vector(x, 0, 0), 11, 14, 20);
    UseTile(b, Blue(), Tiles::WINDOWS);
    for (float x : {-8.0f, 8.0f})
        Column(b, Math::Vector(x, 3, 0), 11.1f, 1.5f, 20);
}

//! 637: a giant boulder
void Teen17(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::ROCK);
    b.Lump(Math::Vector(0, 29, 0), Math::Vector(31, 29, 30), 0.25f, 637, 8, 14);
}

//! 638: a giant sphere of panels on a ring
void Teen18(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::HULL);
    b.Sphere(Math::Vector(0, 31, 0), 30, 8, 12);
    UseTile(b, Dark(), Tiles::DARK_METAL);
    Ring(b, Math::Vector(0, 1, 0), 16, 2, 24);
}

//! 639: a broad rocky hill
void Teen19(CSolidBuilder& b)
{
    UseTile(b, Sand(), Tiles::ROCK);
    b.Lump(Math::Vector(0, 0, 0), Math::Vector(33, 24, 32), 0.2f, 639, 8, 14);
}

//! A bridge deck 15 high between z = -38 and -2, from x0 to x1, on pairs of pillars
void Bridge(CSolidBuilder& b, float x0, float x1, const std::vector<float>& pillars)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Block(b, Math::Vector(x0, 14, -38), Math::Vector(x1, 16, -2));
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    for (float z : {-38.5f, -2.5f})
        Block(b, Math::Vector(x0, 16, z - 0.5f), Math::Vector(x1, 17.5f, z + 0.5f));
    for (float x : pillars)
        for (float z : {-5.0f, -35.0f})
            Frustum(b, Math::Vector(x, 0, z), 3.6f, 2.8f, 14, 10);
}

void Teen20(CSolidBuilder& b) { Bridge(b, -185, 93, {-175, -55, -37, 83}); }

//! 641: a stretch of road with its centre line
void Teen21(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::CONCRETE);
    Block(b, Math::Vector(-10, 0, -4), Math::Vector(10, 0.15f, 4));
    UseTile(b, White(), Tiles::PLAIN);
    for (float x : {-8.0f, -3.0f, 2.0f, 7.0f})
        Block(b, Math::Vector(x, 0.15f, -0.2f), Math::Vector(x + 2.5f, 0.2f, 0.2f));
}

void Teen22(CSolidBuilder& b) { Bridge(b, -145, -5, {-135, -15}); }

//! 643: a gate: two walls at x = +-23 and an arch over the way between them
void Teen23(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    for (float x : {-23.0f, 23.0f})
    {
        Block(b, Math::Vector(x - 2.5f, 0, -9), Math::Vector(x + 2.5f, 6, 9));
        Block(b, Math::Vector(x - 1.5f, 6, -1.5f), Math::Vector(x + 1.5f, 20, 1.5f));
    }
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    Block(b, Math::Vector(-25, 20, -2), Math::Vector(25, 23, 2));
}

//! A heavy foot at x = -12 (z = +-3) and a boom rising from it toward +x
void Boom(CSolidBuilder& b, const Gfx::Material& colour, float rise)
{
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    Block(b, Math::Vector(-15, 0, -5.5f), Math::Vector(-9, 3, 5.5f));
    UseTile(b, colour, Tiles::GIRDER);
    b.Beam(Math::Vector(-12, 3, 0), Math::Vector(13, 3 + rise, 0), 2.5f, 2.5f);
    b.Beam(Math::Vector(-12, 3, -2.5f), Math::Vector(-4, 3 + rise * 0.8f, 0), 0.8f, 0.8f);
    b.Beam(Math::Vector(-12, 3, 2.5f), Math::Vector(-4, 3 + rise * 0.8f, 0), 0.8f, 0.8f);
}

void Teen24(CSolidBuilder& b) { Boom(b, Paint(0.9f, 0.7f, 0.2f), 12); }
void Teen25(CSolidBuilder& b) { Boom(b, Paint(0.3f, 0.5f, 0.85f), 5); }

//! 646: a slender beacon mast with a great lamp at y = 50
void Teen26(CSolidBuilder& b)
{
    UseTile(b, Red(), Tiles::GIRDER);
    Frustum(b, Math::Vector(), 2.5f, 0.8f, 46, 6);
    UseTile(b, White(), Tiles::LIGHT_METAL);
    for (float y : {12.0f, 24.0f, 36.0f})
        Ring(b, Math::Vector(0, y, 0), 2.4f - y / 30, 0.25f, 8);
    Frustum(b, Math::Vector(0, 46, 0), 2, 2, 2, 10);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, 50, 0), 2.4f, 6, 10);
}

//! 647: a floating island: a rock hanging to a point at the origin, grass and a tree on top
void Teen27(CSolidBuilder& b)
{
    UseTile(b, DarkStone(), Tiles::ROCK);
    b.Lathe(Math::Vector(), {{0, 0}, {8, 5}, {17, 9}, {18, 10}, {0, 10}}, 14);
    UseTile(b, Grass(), Tiles::GRASS);
    b.Lump(Math::Vector(0, 10, 0), Math::Vector(18, 1.5f, 18), 0.2f, 647, 4, 14);
    UseTile(b, Wood(), Tiles::BARK);
    Column(b, Math::Vector(4, 10, 3), 0.9f, 8, 8);
    UseTile(b, Grass(), Tiles::LEAF);
    b.Lump(Math::Vector(4, 19, 3), Math::Vector(4.5f, 3.5f, 4.5f), 0.3f, 657, 5, 10);
}

//! 648: a metal pod on three legs with a small dish
void Teen28(CSolidBuilder& b)
{
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    for (int i = 0; i < 3; ++i)
    {
        const float a = i * 2 * PI / 3;
        b.Rod(Math::Vector(4.2f * std::cos(a), 0, 4.2f * std::sin(a)), Math::Vector(0, 2.8f, 0), 0.3f, 6);
    }
    b.Sphere(Math::Vector(0, 3, 0), 2.8f, 8, 12);
    b.PushPlacement(Placed(Math::Vector(0, 5.6f, 0), Math::Vector(-60, 0, 0)));
    Dish(b, 1.6f, 0.6f);
    b.PopPlacement();
}

//! 649: a beacon hovering where it is put
void Teen29(CSolidBuilder& b)
{
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, 0, 0), 1.2f, 6, 10);
    UseTile(b, Metal(), Tiles::LIGHT_METAL);
    Ring(b, Math::Vector(), 1.8f, 0.2f, 16);
    b.PushPlacement(Placed(Math::Vector(), Math::Vector(90, 0, 0)));
    Ring(b, Math::Vector(), 1.6f, 0.15f, 16);
    b.PopPlacement();
}

//! 650: a spire of rock
void Teen30(CSolidBuilder& b)
{
    UseTile(b, Sand(), Tiles::ROCK);
    Rock(b, Math::Vector(0, 4, 0), Math::Vector(15, 9, 14), 650);
    Rock(b, Math::Vector(1, 14, 0), Math::Vector(9, 9, 8), 651);
    Rock(b, Math::Vector(0, 24, 1), Math::Vector(5, 8, 5), 652);
}

//! 651: three rocks in a row
void Teen31(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::ROCK);
    Rock(b, Math::Vector(-10, 2, 0), Math::Vector(5, 4, 4.5f), 6511);
    Rock(b, Math::Vector(0, 2.5f, 0), Math::Vector(6, 5, 5.5f), 6512);
    Rock(b, Math::Vector(9, 4, 1), Math::Vector(6, 5.5f, 5.5f), 6513);
}

//! 652: a water tower on four legs at the corners of a 35 square
void Teen32(CSolidBuilder& b)
{
    UseTile(b, Paint(0.75f, 0.45f, 0.25f), Tiles::GIRDER);
    for (float x : {-17.5f, 17.5f})
        for (float z : {-17.5f, 17.5f})
        {
            b.Beam(Math::Vector(x, 0, z), Math::Vector(x * 0.55f, 18, z * 0.55f), 1.6f, 1.6f);
            Frustum(b, Math::Vector(x, 0, z), 3, 2, 1, 8);
        }
    UseTile(b, White(), Tiles::LIGHT_METAL);
    Column(b, Math::Vector(0, 18, 0), 12, 6, 20);
    Dome(b, Math::Vector(0, 24, 0), 12, 3, 20);
}

//! 653: a carved stone stele with a face
void Teen33(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Block(b, Math::Vector(-1.2f, 0, -0.8f), Math::Vector(1.2f, 4.5f, 0.8f));
    Dome(b, Math::Vector(0, 4.5f, 0), 1.2f, 0.6f, 8);
    UseTile(b, Dark(), Tiles::CONCRETE);
    for (float x : {-0.5f, 0.5f})
        Block(b, Math::Vector(x - 0.2f, 3.3f, -0.85f), Math::Vector(x + 0.2f, 3.7f, -0.78f));
    Block(b, Math::Vector(-0.4f, 2.4f, -0.85f), Math::Vector(0.4f, 2.6f, -0.78f));
}

//! 654: a stone
void StoneBlock(CSolidBuilder& b)
{
    UseTile(b, DarkStone(), Tiles::ROCK);
    Rock(b, Math::Vector(0, 1.8f, 0), Math::Vector(3, 2.2f, 2.6f), 654);
}

//! 655: a long ridge of five boulders along x
void Teen35(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::ROCK);
    for (int i = 0; i < 5; ++i)
        Rock(b, Math::Vector(-40 + 20 * i, 5, 0), Math::Vector(12, 8 + 2 * (i % 2), 9), 655 + i);
}

//! 656: a buoy floating on the water with its light
void Teen36(CSolidBuilder& b)
{
    UseTile(b, Red(), Tiles::PLAIN);
    b.Lathe(Math::Vector(0, -1, 0), {{0, 0}, {1.6f, 0.5f}, {2, 1.5f}, {1.4f, 2.4f}, {0, 2.6f}}, 14);
    UseTile(b, White(), Tiles::PLAIN);
    Column(b, Math::Vector(0, 0.6f, 0), 2.05f, 0.5f, 14);
    UseTile(b, Dark(), Tiles::DARK_METAL);
    Column(b, Math::Vector(0, 1.6f, 0), 0.15f, 2.5f, 6);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, 4.2f, 0), 0.4f, 4, 8);
}

//! 657: a small boat with a mast
void Teen37(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    b.PushPlacement(Placed(Math::Vector(0, -0.5f, 0), Math::Vector(0, 0, 0)));
    b.Prism({{-3, 1.2f}, {4.5f, 1.6f}, {2.5f, 0}, {-2.6f, 0}}, -1.3f, 1.3f);
    b.PopPlacement();
    UseTile(b, Dark(), Tiles::DARK_METAL);
    Column(b, Math::Vector(0, 0.7f, 0), 0.12f, 5, 6);
    UseTile(b, White(), Tiles::CLOTH);
    b.Prism({{0.15f, 1.2f}, {2.6f, 1.4f}, {0.15f, 5.2f}}, -0.03f, 0.03f);
}

//! 658 a: a wind turbine's tower on its wide foot
void Teen38a(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Frustum(b, Math::Vector(), 9.5f, 8.5f, 2.5f, 20);
    UseTile(b, White(), Tiles::LIGHT_METAL);
    Frustum(b, Math::Vector(0, 2.5f, 0), 2.2f, 1.2f, 27.5f, 14);
}

//! 658 b: the nacelle that turns about Y on top of the tower
void Teen38b(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::LIGHT_METAL);
    Block(b, Math::Vector(-3, -1.2f, -1.2f), Math::Vector(2.8f, 1.2f, 1.2f));
    b.Cylinder(Math::Vector(-3.5f, 0, 0), Axis::X, 0.6f, 0.5f, 8);
}

//! 658 c: the rotor that turns about X in front of the nacelle
void Teen38c(CSolidBuilder& b)
{
    UseTile(b, Red(), Tiles::LIGHT_METAL);
    b.Cylinder(Math::Vector(2.8f, 0, 0), Axis::X, 0.8f, 1.2f, 10);
    b.PushPlacement(Placed(Math::Vector(4, 0, 0), Math::Vector(0, 0, -90)));
    b.Cone(Math::Vector(), Axis::Y, 0.8f, 1, 10);
    b.PopPlacement();
    UseTile(b, White(), Tiles::LIGHT_METAL);
    for (int i = 0; i < 3; ++i)
    {
        const float a = i * 2 * PI / 3;
        const Math::Vector out(0, std::cos(a), std::sin(a));
        Leaf(b, Math::Vector(3.4f, 0, 0) + out * 0.6f, Math::Vector(3.4f, 0, 0) + out * 13, 1.8f,
             Math::Vector(1, 0, 0));
    }
}

//! 659: a great round boulder
void Teen39(CSolidBuilder& b)
{
    UseTile(b, DarkStone(), Tiles::ROCK);
    Rock(b, Math::Vector(0, 4, 0), Math::Vector(8.5f, 7.5f, 8.5f), 659);
}

//! 660: an old stone tower with a lantern room
void Teen40(CSolidBuilder& b)
{
    UseTile(b, Stone(), Tiles::CONCRETE);
    Frustum(b, Math::Vector(), 9, 5.5f, 22, 16);
    UseTile(b, DarkStone(), Tiles::CONCRETE);
    Column(b, Math::Vector(0, 22, 0), 7, 1.2f, 16);
    UseTile(b, Glow(), Tiles::GLASS);
    Column(b, Math::Vector(0, 23.2f, 0), 4, 3, 12);
    UseTile(b, Red(), Tiles::ROOF);
    b.Cone(Math::Vector(0, 26.2f, 0), Axis::Y, 5, 4, 12);
}

//! 661: a bed of flowers flat on the ground
void Teen41(CSolidBuilder& b)
{
    UseTile(b, Grass(), Tiles::GRASS);
    Column(b, Math::Vector(), 5, 0.2f, 16);
    const Gfx::Material colours[] = {Red(), Paint(0.95f, 0.85f, 0.2f), Paint(0.7f, 0.4f, 0.9f), White()};
    for (int i = 0; i < 16; ++i)
    {
        const float a = i * 2.4f, r = 1 + 3.5f * ((i * 7) % 16) / 16.0f;
        UseTile(b, colours[i % 4], Tiles::MOTTLE);
        b.Cone(Math::Vector(r * std::cos(a), 0.2f, r * std::sin(a)), Axis::Y, 0.45f, 0.35f, 6);
    }
}

//! 662: a palm tree, its fronds spread wide over a thin trunk
void Teen42(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    Stalk(b, {{0, 0, 0}, {1, 6, 0}, {2.8f, 11, 0.5f}, {4, 14, 0.5f}}, 0.9f, 0.5f);
    UseTile(b, Grass(), Tiles::LEAF);
    for (int i = 0; i < 8; ++i)
    {
        const float a = i * 2 * PI / 8;
        const Math::Vector top(4, 14, 0.5f);
        const Math::Vector mid = top + Math::Vector(5 * std::cos(a), 1.5f, 5 * std::sin(a));
        Leaf(b, top, mid, 2.2f, Math::Vector(0, 1, 0) + Math::Vector(-std::sin(a), 0, std::cos(a)) * 0.1f);
        Leaf(b, mid, mid + Math::Vector(4.5f * std::cos(a), -3, 4.5f * std::sin(a)), 1.8f, Math::Vector(0, 1, 0));
    }
}

//! 663: a thin tree with a wide flat crown
void Teen43(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    Stalk(b, {{0, 0, 0}, {0.5f, 7, 0}, {0, 11, 0}}, 0.8f, 0.5f);
    Stalk(b, {{0.5f, 7, 0}, {-3, 11, 2}}, 0.5f, 0.4f);
    UseTile(b, Paint(0.4f, 0.6f, 0.25f), Tiles::LEAF);
    b.Lump(Math::Vector(-1, 12, 0.8f), Math::Vector(10, 1.8f, 9), 0.25f, 663, 4, 14);
}

//! 664: a mountain of rock
void Teen44(CSolidBuilder& b)
{
    UseTile(b, Sand(), Tiles::ROCK);
    b.Lump(Math::Vector(0, 0, 0), Math::Vector(56, 44, 55), 0.2f, 664, 8, 16);
    UseTile(b, White(), Tiles::ROCK);
    b.Lump(Math::Vector(0, 38, 0), Math::Vector(16, 8, 15), 0.3f, 6641, 5, 10);
}

} // namespace

std::vector<ModelRecipe> DecorationModelRecipes()
{
    return {
        {"apollol1.mod", LanderBody},  {"apollol2.mod", LanderLeg},    {"apollol3.mod", LanderCabin},
        {"apollof.mod", RelicFlag},    {"apollom.mod", RelicModule},   {"apolloa.mod", RelicAntenna},
        {"apolloj2.mod", UmbrellaDish}, {"home1.mod", House},          {"teen0.mod", Teen0},
        {"teen1.mod", Teen1},          {"teen2.mod", Teen2},           {"teen3.mod", Teen3},
        {"teen4.mod", Teen4},          {"teen5.mod", Teen5},           {"teen6.mod", Teen6},
        {"teen7.mod", Teen7},          {"teen8.mod", Teen8},           {"teen9.mod", Teen9},
        {"teen10.mod", Teen10},        {"teen11.mod", Teen11},         {"teen12.mod", Teen12},
        {"teen13.mod", Teen13},        {"teen14.mod", Teen14},         {"teen15.mod", Teen15},
        {"teen16.mod", Teen16},        {"teen17.mod", Teen17},         {"teen18.mod", Teen18},
        {"teen19.mod", Teen19},        {"teen20.mod", Teen20},         {"teen21.mod", Teen21},
        {"teen22.mod", Teen22},        {"teen23.mod", Teen23},         {"teen24.mod", Teen24},
        {"teen25.mod", Teen25},        {"teen26.mod", Teen26},         {"teen27.mod", Teen27},
        {"teen28.mod", Teen28},        {"teen29.mod", Teen29},         {"teen30.mod", Teen30},
        {"teen31.mod", Teen31},        {"teen32.mod", Teen32},         {"teen33.mod", Teen33},
        {"teen34.mod", StoneBlock},    {"teen35.mod", Teen35},         {"teen36.mod", Teen36},
        {"teen37.mod", Teen37},        {"teen38a.mod", Teen38a},       {"teen38b.mod", Teen38b},
        {"teen38c.mod", Teen38c},      {"teen39.mod", Teen39},         {"teen40.mod", Teen40},
        {"teen41.mod", Teen41},        {"teen42.mod", Teen42},         {"teen43.mod", Teen43},
        {"teen44.mod", Teen44},
    };
}

std::unique_ptr<CGenerator> MakeDecorationModelGenerator()
{
    return std::make_unique<CModelFamilyGenerator>("decorationmodels", 2, DecorationModelRecipes);
}

} // namespace DataGen
