// The models of the wrecks and ruins: rusty robot wrecks with their loose wheels and cannon, and the broken remains of buildings and of a base camp.
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

Gfx::Material Rust() { return Paint(0.72f, 0.62f, 0.52f); }
Gfx::Material Burnt() { return Paint(0.35f, 0.32f, 0.3f); }
Gfx::Material Faded() { return Paint(0.7f, 0.7f, 0.68f); }

//! A wall with a broken top: columns 2 wide whose heights the list gives, from the start along
//! x (or along z), as thick as given across
void BrokenWall(CSolidBuilder& b, const Math::Vector& start, bool alongZ, float thickness,
                const std::vector<float>& heights)
{
    for (size_t i = 0; i < heights.size(); ++i)
    {
        const float a = 2.0f * i, t = thickness / 2;
        const Math::Vector from = alongZ ? Math::Vector(start.x - t, 0, start.z + a) : Math::Vector(start.x + a, 0, start.z - t);
        const Math::Vector to = alongZ ? Math::Vector(start.x + t, heights[i], start.z + a + 2)
                                       : Math::Vector(start.x + a + 2, heights[i], start.z + t);
        Block(b, from, to);
    }
}

//! Rubble: a few rough lumps around the centre
void Rubble(CSolidBuilder& b, const Math::Vector& centre, float size, int count, uint32_t seed)
{
    for (int i = 0; i < count; ++i)
    {
        const float a = i * 2.4f + seed, r = size * (0.3f + 0.25f * (i % 3));
        b.Lump(centre + Math::Vector(r * std::cos(a), size * 0.2f, r * std::sin(a)),
               Math::Vector(size * 0.45f, size * 0.3f, size * 0.4f), 0.4f, seed + i, 4, 6);
    }
}

// Robot wrecks -------------------------------------------------------------------------------------

//! A wheeled robot's wreck: a battered body on bare axles, its antenna bent
void WheeledWreck(CSolidBuilder& b)
{
    UseTile(b, Rust(), Tiles::RUST);
    Block(b, Math::Vector(-2.4f, 1.2f, -1.7f), Math::Vector(2.4f, 3.2f, 1.7f));
    TiltedBlock(b, Math::Vector(-0.5f, 3.7f, 0.2f), Math::Vector(2.2f, 1.2f, 2.2f), Math::Vector(8, 15, -6));
    UseTile(b, Burnt(), Tiles::RUST);
    for (float x : {-1.8f, 1.8f})
        b.Cylinder(Math::Vector(x, 1.2f, -2.4f), Axis::Z, 0.25f, 4.8f, 6);
    b.Rod(Math::Vector(1.5f, 3.2f, 1), Math::Vector(2.2f, 5, 1.4f), 0.08f, 5);
    b.Rod(Math::Vector(2.2f, 5, 1.4f), Math::Vector(3.4f, 5.3f, 1.2f), 0.08f, 5);
}

//! A loose wheel, its axle along z through the origin
void LooseWheel(CSolidBuilder& b)
{
    UseTile(b, Burnt(), Tiles::RUST);
    b.Cylinder(Math::Vector(0, 0, -0.35f), Axis::Z, 1.0f, 0.7f, 12);
    UseTile(b, Rust(), Tiles::RUST);
    b.Cylinder(Math::Vector(0, 0, -0.45f), Axis::Z, 0.45f, 0.9f, 8);
}

//! A tracked robot's wreck: a long body between two torn tracks
void TrackedWreck(CSolidBuilder& b)
{
    UseTile(b, Rust(), Tiles::RUST);
    Block(b, Math::Vector(-3.5f, 1.4f, -2), Math::Vector(3.5f, 3.8f, 2));
    TiltedBlock(b, Math::Vector(1, 4.3f, -0.5f), Math::Vector(3, 1.2f, 2.6f), Math::Vector(0, 20, 8));
    UseTile(b, Burnt(), Tiles::DARK_METAL);
    for (float z : {-2.6f, 2.6f})
        b.BeltLoop(Math::Vector(0, 1.2f, z), 5.6f, 1.1f, 1.2f, 6);
    b.Cylinder(Math::Vector(2, 4.8f, -0.2f), Axis::Y, 0.7f, 0.6f, 8);  // where the cannon stood
}

//! A torn-off cannon: a barrel on a broken mount
void TornCannon(CSolidBuilder& b)
{
    UseTile(b, Burnt(), Tiles::RUST);
    Block(b, Math::Vector(-1, -0.8f, -0.9f), Math::Vector(1.2f, 0.8f, 0.9f));
    UseTile(b, Rust(), Tiles::RUST);
    b.Cylinder(Math::Vector(1.2f, 0, 0), Axis::X, 0.4f, 3.5f, 8);
    b.Cylinder(Math::Vector(4.5f, 0, 0), Axis::X, 0.55f, 0.5f, 8);
}

//! A heavy robot's wreck: a big body with its front roller, lying on its side when placed
void RollerWreck(CSolidBuilder& b)
{
    UseTile(b, Rust(), Tiles::RUST);
    Block(b, Math::Vector(-4, 1, -2.6f), Math::Vector(3, 5, 2.6f));
    UseTile(b, Burnt(), Tiles::RUST);
    b.Cylinder(Math::Vector(4.5f, 2, -3), Axis::Z, 2, 6, 10);
    for (float z : {-2.8f, 2.8f})
        b.Cylinder(Math::Vector(-2.5f, 1.2f, z - 0.4f), Axis::Z, 1.2f, 0.8f, 8);
    UseTile(b, Faded(), Tiles::RUST);
    TiltedBlock(b, Math::Vector(-1.5f, 5.6f, 0), Math::Vector(3, 1.2f, 3.6f), Math::Vector(-10, 0, 12));
}

// Ruined buildings -------------------------------------------------------------------------------

//! The broken hall of a robot factory: stumps of walls round a cracked floor
void RuinedFactory(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::CONCRETE);
    Block(b, Math::Vector(-13, 0, -13), Math::Vector(13, 0.5f, 13));
    UseTile(b, Rust(), Tiles::RUST);
    BrokenWall(b, Math::Vector(-12, 0, -11), false, 1.6f, {8, 6, 9, 5, 4, 6, 3, 2, 4, 5, 6, 3, 2});
    // The back wall, standing tallest where the roof held on
    BrokenWall(b, Math::Vector(-12, 0, -12), true, 1.6f, {9, 8, 10, 12, 14, 13, 10, 9, 7, 5, 3, 2});
    UseTile(b, Faded(), Tiles::CONCRETE);
    TiltedBlock(b, Math::Vector(-8, 3, 5), Math::Vector(10, 1, 8), Math::Vector(-14, 20, 16));  // a fallen roof
    UseTile(b, Burnt(), Tiles::CONCRETE);
    Rubble(b, Math::Vector(-4, 0, 9), 3, 4, 606);
    Rubble(b, Math::Vector(6, 0, 4), 2, 3, 616);
}

//! A broken door frame with a fallen slat
void RuinedDoor(CSolidBuilder& b)
{
    UseTile(b, Rust(), Tiles::RUST);
    Block(b, Math::Vector(-0.6f, 0, -4), Math::Vector(0.6f, 7, -3));
    Block(b, Math::Vector(-0.6f, 0, 3), Math::Vector(0.6f, 4.5f, 4));
    TiltedBlock(b, Math::Vector(0, 5.5f, -1), Math::Vector(1, 1, 7), Math::Vector(28, 0, 0));
    UseTile(b, Faded(), Tiles::RUST);
    TiltedBlock(b, Math::Vector(2, 0.4f, 1), Math::Vector(2, 0.4f, 6), Math::Vector(0, 25, 5));
}

//! A broken support: a truss stub with bent bars
void RuinedSupport(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::CONCRETE);
    Frustum(b, Math::Vector(), 2.2f, 1.6f, 1, 8);
    UseTile(b, Rust(), Tiles::RUST);
    for (int i = 0; i < 4; ++i)
    {
        const float a = i * PI / 2 + PI / 4;
        const Math::Vector foot(1.1f * std::cos(a), 1, 1.1f * std::sin(a));
        b.Rod(foot, foot * 0.6f + Math::Vector(0.3f * i, 3.5f + i, 0), 0.25f, 6);
    }
}

//! A fallen radar: its drum and the dish lying tilted against it
void RuinedRadar(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::RUST);
    Frustum(b, Math::Vector(), 4, 3.5f, 3, 12);
    UseTile(b, Rust(), Tiles::RUST);
    b.PushPlacement(Placed(Math::Vector(1.5f, 1.5f, 1), Math::Vector(-60, 30, 0)));
    Dish(b, 3.5f, 1.5f);
    b.PopPlacement();
    b.Rod(Math::Vector(0, 3, 0), Math::Vector(1, 5, 0.5f), 0.3f, 6);
}

//! A ruined converter: its broken body at x = -10 and a cover fallen on the plate
void RuinedConverter(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::CONCRETE);
    Column(b, Math::Vector(0, 0, 0), 5.5f, 0.6f, 16);
    UseTile(b, Rust(), Tiles::RUST);
    Block(b, Math::Vector(-14, 0, -7), Math::Vector(-6.5f, 7, 7));
    TiltedBlock(b, Math::Vector(-10, 7.5f, 2), Math::Vector(7, 1.5f, 8), Math::Vector(10, 0, -12));
    b.PushPlacement(Placed(Math::Vector(1, 0, 0), Math::Vector(0, 20, 70)));
    b.Shell(Math::Vector(), {{5, 0}, {3.5f, 3.5f}, {0.01f, 5}}, {{4.5f, 0}, {3.1f, 3.1f}, {0.01f, 4.5f}}, 10, 0, PI);
    b.PopPlacement();
    UseTile(b, Burnt(), Tiles::CONCRETE);
    Rubble(b, Math::Vector(-9, 0, -6), 2, 3, 610);
}

//! The wreck of a base camp: a hull half sunk in the ground, broken pillars around it and a
//! door leaning against one
void RuinedBaseCamp(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::RUST);
    b.Lathe(Math::Vector(), {{0, 0}, {30, 0}, {28, 10}, {22, 22}, {12, 30}, {0, 32}}, 24);
    UseTile(b, Burnt(), Tiles::RUST);
    b.Lump(Math::Vector(8, 22, -6), Math::Vector(10, 6, 8), 0.4f, 611, 5, 8);  // a burnt hole
    UseTile(b, Rust(), Tiles::RUST);
    const float pillars[][3] = {{17, 42, 19}, {-17, 42, 20}, {-42, 17, 21}, {-42, -17, 18}, {-17, -42, 13}, {31, -13, 17}};
    for (const auto& p : pillars)
    {
        Frustum(b, Math::Vector(p[0], 0, p[1]), 4.5f, 3.5f, 4, 10);
        Column(b, Math::Vector(p[0], 4, p[1]), 2.8f, p[2] - 4, 10);
    }
    // A door torn off, leaning from the ground up to a stump
    b.Beam(Math::Vector(27, 0.5f, -34), Math::Vector(15, 13, -34), 10, 1.2f);
    Column(b, Math::Vector(14, 0, -34), 2.2f, 11, 10);
    UseTile(b, Burnt(), Tiles::CONCRETE);
    Rubble(b, Math::Vector(31, 0, -13), 5, 4, 621);
}

//! The head of a base camp fallen over: the hull's top with its rim of pods and the column that
//! held it, now sticking out below it
void RuinedHeadCamp(CSolidBuilder& b)
{
    UseTile(b, Faded(), Tiles::RUST);
    b.Lathe(Math::Vector(), {{0, 0}, {22, 0}, {26, 6}, {24, 14}, {16, 24}, {6, 30}, {0, 31}}, 24);
    UseTile(b, Rust(), Tiles::RUST);
    for (int i = 0; i < 8; ++i)
    {
        const float a = i * PI / 4 + PI / 8;
        b.Lump(Math::Vector(23 * std::cos(a), 7, 23 * std::sin(a)), Math::Vector(7, 5, 7), 0.3f, 612 + i, 4, 8);
    }
    UseTile(b, Burnt(), Tiles::RUST);
    Column(b, Math::Vector(0, -25, 0), 3, 25, 10);
    for (float y : {-8.0f, -16.0f})
        Column(b, Math::Vector(0, y, 0), 4, 1.2f, 10);
}

} // namespace

std::vector<ModelRecipe> RuinModelRecipes()
{
    return {
        {"ruin1.mod", WheeledWreck},     {"ruin1w.mod", LooseWheel},     {"ruin2.mod", TrackedWreck},
        {"ruin2c.mod", TornCannon},      {"ruin3.mod", RollerWreck},     {"ruin4.mod", RuinedFactory},
        {"ruin5.mod", RuinedDoor},       {"ruin6.mod", RuinedSupport},   {"ruin7.mod", RuinedRadar},
        {"ruin8.mod", RuinedConverter},  {"ruin9.mod", RuinedBaseCamp},  {"ruin10.mod", RuinedHeadCamp},
    };
}

std::unique_ptr<CGenerator> MakeRuinModelGenerator()
{
    return std::make_unique<CModelFamilyGenerator>("ruinmodels", 2, RuinModelRecipes);
}

} // namespace DataGen
