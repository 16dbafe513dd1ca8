// The models of the buildings: each a simple machine or hall in white with a colour by its work, its moving parts separate and placed where the automations turn them.
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

// Colours: white walls, grey and dark machinery, an accent by the building's work (orange for
// production, blue for research and communication, red for defence, green for repair)
Gfx::Material White() { return Paint(0.9f, 0.9f, 0.87f); }
Gfx::Material Grey() { return Paint(0.55f, 0.57f, 0.6f); }
Gfx::Material Dark() { return Paint(0.22f, 0.23f, 0.25f); }
Gfx::Material Orange() { return Paint(0.95f, 0.55f, 0.12f); }
Gfx::Material Blue() { return Paint(0.25f, 0.45f, 0.9f); }
Gfx::Material Red() { return Paint(0.85f, 0.2f, 0.15f); }
Gfx::Material Green() { return Paint(0.25f, 0.7f, 0.3f); }
Gfx::Material Yellow() { return Paint(0.95f, 0.82f, 0.2f); }
Gfx::Material Glow() { return Paint(1.0f, 0.95f, 0.7f); }

// Yoke and dish: the turning and nodding pair of the radar, the gantry and the control centre --

//! The yoke that turns about Y: a foot, an upright post and an arm to the dish's pivot at
//! (0, 4.5, 1.9)
void Yoke(CSolidBuilder& b, const Gfx::Material& post)
{
    UseTile(b, post, Tiles::PANEL);
    Column(b, Math::Vector(0, 0, 0), 1.4f, 0.6f);
    Block(b, Math::Vector(-0.4f, 0.6f, -0.4f), Math::Vector(0.4f, 4.9f, 0.4f));
    Block(b, Math::Vector(-0.35f, 4.2f, 0), Math::Vector(0.35f, 4.8f, 1.6f));
    UseTile(b, Dark(), Tiles::GRILLE);
    b.Cylinder(Math::Vector(-0.9f, 4.5f, 1.9f), Axis::X, 0.35f, 1.8f, 10);
}

//! The dish that nods about X at its pivot
void NoddingDish(CSolidBuilder& b, const Gfx::Material& face)
{
    UseTile(b, face, Tiles::DISH);
    b.PushPlacement(Placed(Math::Vector(0, 0, 0.3f)));
    Dish(b, 2.6f, 1.1f);
    b.PopPlacement();
    UseTile(b, Dark(), Tiles::GRILLE);
    b.Rod(Math::Vector(0, 0, 0.3f), Math::Vector(0, 0, 2.6f), 0.15f, 6);
    b.Sphere(Math::Vector(0, 0, 2.7f), 0.35f, 4, 8);
}

// Buildings a robot can erect -------------------------------------------------------------------

//! A drilling tower: a lattice of four legs over a platform, a crown on top, and the box on the
//! side from which the pieces drop (at x = 7)
void Derrick(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::PLATE);
    Block(b, Math::Vector(-5.5f, 0, -5.5f), Math::Vector(5.5f, 1.2f, 5.5f));
    UseTile(b, White(), Tiles::STRIPES);
    Block(b, Math::Vector(-5.6f, 0.9f, -5.6f), Math::Vector(5.6f, 1.3f, 5.6f));
    UseTile(b, Orange(), Tiles::GIRDER);
    const float low = 4.5f, high = 1.6f, top = 25.0f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Beam(Math::Vector(low * sx, 1.2f, low * sz), Math::Vector(high * sx, top, high * sz), 0.7f, 0.7f);
    // Cross braces on every side, level by level
    for (int level = 0; level < 4; ++level)
    {
        const float y0 = 1.2f + level * 6, y1 = y0 + 6;
        const float r0 = low + (high - low) * (y0 - 1.2f) / (top - 1.2f);
        const float r1 = low + (high - low) * (y1 - 1.2f) / (top - 1.2f);
        for (int side = 0; side < 4; ++side)
        {
            const float a = side * PI / 2;
            const Math::Vector across(-std::sin(a), 0, std::cos(a)), out(std::cos(a), 0, std::sin(a));
            b.Beam(out * r0 + across * r0 + Math::Vector(0, y0, 0), out * r1 - across * r1 + Math::Vector(0, y1, 0),
                   0.35f, 0.35f);
            b.Beam(out * r1 + across * r1 + Math::Vector(0, y1, 0), out * r1 - across * r1 + Math::Vector(0, y1, 0),
                   0.35f, 0.35f);
        }
    }
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(-2.5f, top, -2.5f), Math::Vector(2.5f, top + 2, 2.5f));  // the crown
    UseTile(b, Red(), Tiles::PLATE);
    b.Sphere(Math::Vector(0, top + 2.6f, 0), 0.6f, 4, 8);
    // The side box the pieces drop from, and its arm to the tower
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(5.2f, 15.5f, -2), Math::Vector(9, 19.5f, 2));
    UseTile(b, Orange(), Tiles::STRIPES);
    Block(b, Math::Vector(5.5f, 14.8f, -1.4f), Math::Vector(8.5f, 15.5f, 1.4f));
    UseTile(b, Grey(), Tiles::GIRDER);
    b.Beam(Math::Vector(2, 17.5f, 0), Math::Vector(5.2f, 17.5f, 0), 1.2f, 1.2f);
    // The motor beside the platform
    UseTile(b, Dark(), Tiles::PLATE);
    Block(b, Math::Vector(-5, 1.2f, -5), Math::Vector(-2.5f, 3.5f, -2.5f));
}

//! The drill: a striped shaft that turns and goes down into the ground, a gear on top to show it
void DerrickDrill(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::DRILL);
    Column(b, Math::Vector(0, -1, 0), 0.7f, 23, 8);
    UseTile(b, Dark(), Tiles::PLATE);
    HangingCone(b, Math::Vector(0, -1, 0), 1.1f, 2.5f, 8);
    UseTile(b, Yellow(), Tiles::STRIPES);
    Column(b, Math::Vector(0, 20.5f, 0), 1.5f, 1.2f, 6);  // a six-sided gear, so its turning shows
    Column(b, Math::Vector(0, 2, 0), 1.0f, 0.6f, 6);
}

//! The robot factory: a hall open at +x, where eighteen slats make the door (at x = 10)
void Factory(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Block(b, Math::Vector(-12, 0, -12), Math::Vector(12.5f, 0.4f, 12));
    UseTile(b, White(), Tiles::WALL);
    Block(b, Math::Vector(-12, 0, 10.4f), Math::Vector(12, 18, 12));    // the side walls
    Block(b, Math::Vector(-12, 0, -12), Math::Vector(12, 18, -10.4f));
    Block(b, Math::Vector(-12, 0, -10.4f), Math::Vector(-10.4f, 18, 10.4f));  // the back wall
    UseTile(b, Orange(), Tiles::ROOF);
    Block(b, Math::Vector(-12.6f, 18, -12.6f), Math::Vector(12.6f, 19.6f, 12.6f));
    UseTile(b, Yellow(), Tiles::SLAT);  // the striped lintel and posts of the door
    Block(b, Math::Vector(10.6f, 18.2f, -12.3f), Math::Vector(12.8f, 19.4f, 12.3f));
    UseTile(b, Dark(), Tiles::FLOOR);
    Block(b, Math::Vector(10.6f, 0, 10.2f), Math::Vector(12.4f, 18, 10.8f));
    Block(b, Math::Vector(10.6f, 0, -10.8f), Math::Vector(12.4f, 18, -10.2f));
    // Windows along the side walls, a chimney at the back
    UseTile(b, Blue(), Tiles::GLASS);
    for (float x : {-6.0f, 0.0f, 6.0f})
        for (float z : {12.0f, -12.0f})
            Block(b, Math::Vector(x - 2, 11, z - 0.2f), Math::Vector(x + 2, 14, z + 0.2f));
    UseTile(b, Grey(), Tiles::PIPES);
    Column(b, Math::Vector(-10, 19.6f, -4), 1.6f, 4.5f, 12);
    UseTile(b, Dark(), Tiles::PIPES);
    Column(b, Math::Vector(-10, 24.1f, -4), 1.9f, 0.6f, 12);
}

//! A door slat: 2 high, 10 long toward the door's middle, hinged at its top outer corner
void FactorySlat(CSolidBuilder& b)
{
    UseTile(b, Orange(), Tiles::SLAT);
    Block(b, Math::Vector(-0.2f, 0, -10), Math::Vector(0.2f, 2, 0));
}

//! The power station: a charging pillar at x = -15 beside the pad where robots stand, with its
//! gauge window from y = 4 to 10 facing the pad and a lightning sign on either side
void PowerStation(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Column(b, Math::Vector(0, 0, 0), 7.5f, 0.3f, 24);
    UseTile(b, Yellow(), Tiles::HAZARD);
    Ring(b, Math::Vector(0, 0.3f, 0), 7.2f, 0.25f, 24);
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(-18, 0, -3.5f), Math::Vector(-12.5f, 10.5f, 3.5f));
    b.PushPlacement(Placed(Math::Vector(-15.25f, 10.5f, 0), Math::Vector(90, 0, 0)));  // a rounded top
    b.Cylinder(Math::Vector(0, -3.5f, 0), Axis::Y, 2.75f, 7, 12);
    b.PopPlacement();
    UseTile(b, Orange(), Tiles::PLATE);
    Block(b, Math::Vector(-18.4f, 0, -3.9f), Math::Vector(-12.1f, 1.2f, 3.9f));
    UseTile(b, Yellow(), Tiles::PLATE);
    for (float z : {-3.6f, 3.6f})  // the lightning signs
    {
        b.PushPlacement(Placed(Math::Vector(-15.25f, 5.5f, z)));
        b.Prism({{0.2f, 2.5f}, {1.4f, 2.5f}, {0.3f, 0.2f}}, -0.1f, 0.1f);
        b.Prism({{-0.3f, -0.2f}, {-1.4f, -2.5f}, {-0.2f, -2.5f}}, -0.1f, 0.1f);
        b.Prism({{-1.0f, 0.3f}, {1.0f, 0.3f}, {1.0f, -0.3f}, {-1.0f, -0.3f}}, -0.1f, 0.1f);
        b.PopPlacement();
    }
    // The arm over the pad with its charging head
    UseTile(b, Grey(), Tiles::PIPES);
    b.Beam(Math::Vector(-12.5f, 10, 0), Math::Vector(-8, 10, 0), 1.2f, 1.2f);
    UseTile(b, Dark(), Tiles::PLATE);
    HangingCone(b, Math::Vector(-8, 10.5f, 0), 1.2f, 2.5f, 10);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(-8, 7.8f, 0), 0.5f, 4, 8);
    // The gauge: the engine re-maps these triangles by their height
    UseTile(b, Dark(), Tiles::PLATE);
    Block(b, Math::Vector(-12.6f, 3.6f, -2.4f), Math::Vector(-12.3f, 10.4f, 2.4f));
    UseTile(b, GaugeMaterial(), Tiles::GAUGE, Gfx::ENGINE_STATE_MARK3);
    Block(b, Math::Vector(-12.4f, 4, -2), Math::Vector(-12.1f, 10, 2));
}

//! The converter: a machine body at x = -10 with an input hopper on top, pipes to the round
//! plate in the middle where ore goes in and metal comes out, and a boom over the plate
void Converter(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::RIVETS);
    Column(b, Math::Vector(0, 0, 0), 5.5f, 0.8f, 24);
    UseTile(b, Dark(), Tiles::MESH);
    Column(b, Math::Vector(0, 0.8f, 0), 4.2f, 0.1f, 24);
    UseTile(b, White(), Tiles::RIVETS);
    Block(b, Math::Vector(-14.5f, 0, -7.5f), Math::Vector(-6.5f, 12, 7.5f));
    UseTile(b, Orange(), Tiles::RIVETS);
    Block(b, Math::Vector(-15, 12, -8), Math::Vector(-6, 13, 8));
    // The hopper that takes ore in, on top of the body
    UseTile(b, Grey(), Tiles::MESH);
    b.Lathe(Math::Vector(-10.5f, 13, 0), {{0, 0}, {1.5f, 0}, {4, 4}, {3.4f, 4.2f}, {0, 1.5f}}, 16);
    // Pipes from the body to the plate, and a glowing window on the body
    UseTile(b, Grey(), Tiles::PIPES);
    for (float z : {-3.0f, 3.0f})
        b.Rod(Math::Vector(-6.5f, 3, z), Math::Vector(-4.5f, 0.6f, z * 0.7f), 0.7f, 10);
    UseTile(b, Glow(), Tiles::GLASS);
    Block(b, Math::Vector(-6.6f, 5, -3), Math::Vector(-6.3f, 9, 3));
    // The boom over the plate, with the bearing the rotor turns on
    UseTile(b, Orange(), Tiles::RIVETS);
    b.Beam(Math::Vector(-6.5f, 12.8f, 0), Math::Vector(0, 12.8f, 0), 2.2f, 1.6f);
    UseTile(b, Dark(), Tiles::PIPES);
    Column(b, Math::Vector(0, 11.4f, 0), 0.8f, 2.6f, 10);
}

//! The rotor head that turns with the covers
void ConverterRotor(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::RIVETS);
    Column(b, Math::Vector(0, 0, 0), 2.4f, 1.2f, 12);
    UseTile(b, Orange(), Tiles::COVER);
    for (int i = 0; i < 4; ++i)
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, 90.0f * i, 0)));
        Block(b, Math::Vector(1.8f, 0.2f, -0.3f), Math::Vector(3.2f, 1.0f, 0.3f));
        b.PopPlacement();
    }
}

//! A cover: half of a bell over the plate on the +z side, hanging from its hinge at the origin
void ConverterCover(CSolidBuilder& b)
{
    std::vector<Math::Point> outer, inner;
    for (int i = 0; i <= 8; ++i)
    {
        const float a = PI / 2 * i / 8;  // from the rim at the ground up to the hinge
        outer.push_back({6.2f * std::cos(a) + 0.001f, -11.5f + 11.2f * std::sin(a)});
        inner.push_back({5.7f * std::cos(a) + 0.001f, -11.5f + 10.6f * std::sin(a)});
    }
    UseTile(b, Orange(), Tiles::COVER);
    b.Shell(Math::Vector(), outer, inner, 12, 0.0f, PI);
}

//! The repair centre: a pad for the robot and a block at x = -11 whose roof swings over the pad
void RepairCenter(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Column(b, Math::Vector(0, 0, 0), 7, 0.3f, 24);
    UseTile(b, Green(), Tiles::HAZARD);
    Ring(b, Math::Vector(0, 0.3f, 0), 6.7f, 0.25f, 24);
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(-15, 0, -6), Math::Vector(-8, 13, 6));
    UseTile(b, Green(), Tiles::PLATE);
    Block(b, Math::Vector(-7.9f, 6, -1), Math::Vector(-7.7f, 10, 1));  // a cross on the front
    Block(b, Math::Vector(-7.9f, 7.5f, -2.5f), Math::Vector(-7.7f, 8.5f, 2.5f));
    UseTile(b, Grey(), Tiles::PIPES);  // two tool arms toward the pad
    for (float z : {-4.5f, 4.5f})
    {
        b.Beam(Math::Vector(-8, 5, z), Math::Vector(-4.5f, 3, z), 0.8f, 0.8f);
        b.Sphere(Math::Vector(-4.5f, 3, z), 0.7f, 4, 8);
    }
    UseTile(b, Dark(), Tiles::PLATE);
    Block(b, Math::Vector(-12, 13, -2), Math::Vector(-10, 14, 2));  // the hinge block
}

//! The roof: a canopy reaching along +x from its hinge, with lamps underneath
void RepairRoof(CSolidBuilder& b)
{
    UseTile(b, Green(), Tiles::PLATE);
    Block(b, Math::Vector(-0.5f, -0.4f, -6.5f), Math::Vector(17, 0.4f, 6.5f));
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(0, 0.4f, -5.5f), Math::Vector(16, 0.8f, 5.5f));
    UseTile(b, Glow(), Tiles::GLASS);
    for (float x : {8.0f, 12.0f})
        for (float z : {-3.0f, 3.0f})
            Block(b, Math::Vector(x - 1, -0.7f, z - 1), Math::Vector(x + 1, -0.4f, z + 1));
}

//! The defence tower: a stout column with a power cell's niche at x = 5, a roof with the ring of
//! warning lights, and the turret on top
void DefenseTower(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::ARMOUR);
    Frustum(b, Math::Vector(0, 0, 0), 6.5f, 4.5f, 3);
    UseTile(b, White(), Tiles::ARMOUR);
    Frustum(b, Math::Vector(0, 3, 0), 3.6f, 3.0f, 13);
    UseTile(b, Red(), Tiles::ARMOUR);
    Frustum(b, Math::Vector(0, 16, 0), 3.2f, 5.2f, 2);
    UseTile(b, Dark(), Tiles::SLOTS);
    Column(b, Math::Vector(0, 18, 0), 2.2f, 2.5f, 12);
    // The cell's niche: a ledge and a back plate beside the column
    UseTile(b, Dark(), Tiles::ARMOUR);
    Block(b, Math::Vector(3, 2.4f, -1.6f), Math::Vector(6.8f, 3, 1.6f));
    Block(b, Math::Vector(3, 3, -1.6f), Math::Vector(3.6f, 6, 1.6f));
    UseTile(b, Red(), Tiles::ARMOUR);
    for (int i = 0; i < 4; ++i)  // the lamps of the warning lights
    {
        const float a = i * PI / 2;
        b.Sphere(Math::Vector(4.5f * std::cos(a), 18.2f, 4.5f * std::sin(a)), 0.4f, 4, 8);
    }
}

//! The turret: a drum turning about its axis (the part's x, upright on the tower)
void Turret(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::ARMOUR);
    b.Cylinder(Math::Vector(0, 0, 0), Axis::X, 2.6f, 3.2f, 12);
    UseTile(b, Red(), Tiles::ARMOUR);
    b.Cylinder(Math::Vector(3.2f, 0, 0), Axis::X, 2.0f, 0.6f, 12);
    UseTile(b, Dark(), Tiles::SLOTS);
    Block(b, Math::Vector(3.8f, -1.2f, -1.6f), Math::Vector(4.8f, 1.2f, 1.6f));  // the gun's mount
}

//! The gun: a breech and a barrel along +x from its pivot
void TowerGun(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::ARMOUR);
    Block(b, Math::Vector(-1, -1, -1.1f), Math::Vector(1.6f, 1, 1.1f));
    UseTile(b, Grey(), Tiles::BARREL);
    b.Cylinder(Math::Vector(1.6f, 0, 0), Axis::X, 0.45f, 5, 10);
    UseTile(b, Red(), Tiles::ARMOUR);
    b.Cylinder(Math::Vector(6.2f, 0, 0), Axis::X, 0.65f, 0.8f, 10);
}

//! The research centre: a drum on a narrower plinth (the power cell stands under the overhang
//! at x = 7.5), a ring of lamps and a glass dome
void ResearchCenter(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::GRILLE);
    Column(b, Math::Vector(0, 0, 0), 6.4f, 4, 24);
    UseTile(b, Grey(), Tiles::PANEL);
    Block(b, Math::Vector(6, 0, -1.8f), Math::Vector(9.5f, 3, 1.8f));  // the cell's pad
    UseTile(b, White(), Tiles::PANEL);
    Column(b, Math::Vector(0, 4, 0), 9, 7, 24);
    UseTile(b, Blue(), Tiles::PANEL);
    Column(b, Math::Vector(0, 11, 0), 9.8f, 1, 24);
    UseTile(b, Blue(), Tiles::DOME);
    Dome(b, Math::Vector(0, 12, 0), 7.5f, 3.5f, 24);
}

//! The antenna mount that turns on the dome
void ResearchMount(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::PANEL);
    Column(b, Math::Vector(0, 0, 0), 1.8f, 3.2f, 12);
    UseTile(b, Blue(), Tiles::PANEL);
    Block(b, Math::Vector(-0.9f, 3.2f, -1.2f), Math::Vector(0.9f, 4.4f, 1.2f));
}

//! The antenna: a boom along +x from its pivot, a dish at its end looking up the boom
void ResearchAntenna(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::PANEL);
    b.Cylinder(Math::Vector(0, 0, -0.6f), Axis::Z, 0.6f, 1.2f, 10);
    b.Beam(Math::Vector(0, 0, 0), Math::Vector(6, 0, 0), 0.6f, 0.6f);
    b.PushPlacement(Placed(Math::Vector(6, 0, 0), Math::Vector(0, 90, 0)));  // the dish looks along +x
    NoddingDish(b, White());
    b.PopPlacement();
}

//! The radar station: a drum on which the turret turns
void RadarBase(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::PANEL);
    Frustum(b, Math::Vector(0, 0, 0), 5.5f, 4.5f, 5);
    UseTile(b, Blue(), Tiles::PANEL);
    Column(b, Math::Vector(0, 4.2f, 0), 4.8f, 0.8f);
}

//! The turret with the mast that carries the dish's yoke (at y = 6, 11 above the ground)
void RadarTurret(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::GRILLE);
    Column(b, Math::Vector(0, 0, 0), 3.6f, 2.4f, 16);
    UseTile(b, Blue(), Tiles::PANEL);
    Block(b, Math::Vector(2.8f, 0.4f, -0.8f), Math::Vector(4.2f, 2, 0.8f));  // a nose, so its turning shows
    UseTile(b, Dark(), Tiles::GRILLE);
    Column(b, Math::Vector(0, 2.4f, 0), 0.7f, 3.6f, 8);
}

void RadarYoke(CSolidBuilder& b) { Yoke(b, White()); }
void RadarDish(CSolidBuilder& b) { NoddingDish(b, White()); }

//! The power plant: a machine body at x = -7 with the gauge from y = 3 to 9, a condenser sphere
//! over the cell's pedestal in the middle, a chimney on top
void PowerPlant(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Column(b, Math::Vector(-2, 0, 0), 6, 0.4f, 24);
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(-11.5f, 0, -4.5f), Math::Vector(-4, 9, 4.5f));
    UseTile(b, Orange(), Tiles::PLATE);
    Block(b, Math::Vector(-12, 9, -5), Math::Vector(-3.5f, 10, 5));
    UseTile(b, Dark(), Tiles::CELL_CASING);
    Column(b, Math::Vector(0, 0, 0), 1.4f, 3, 12);  // the cell's pedestal
    // The condenser over the pedestal, held by the body and two legs
    UseTile(b, Grey(), Tiles::PIPES);
    for (float z : {-4.0f, 4.0f})
        b.Rod(Math::Vector(2, 0.4f, z), Math::Vector(0, 10, z * 0.6f), 0.5f, 8);
    b.Beam(Math::Vector(-4, 9.5f, 0), Math::Vector(-2, 11, 0), 2, 2);
    UseTile(b, Orange(), Tiles::PLATE);
    b.Sphere(Math::Vector(-2, 13, 0), 5, 8, 16);
    UseTile(b, Dark(), Tiles::PIPES);
    HangingCone(b, Math::Vector(0, 10, 0), 1.0f, 1.8f, 10);  // the nozzle the sparks fall from
    Column(b, Math::Vector(-0.5f, 16.5f, 0), 1, 2.5f, 12);     // the chimney
    UseTile(b, Dark(), Tiles::PLATE);
    Block(b, Math::Vector(-4.1f, 2.6f, -2.4f), Math::Vector(-3.8f, 9.4f, 2.4f));
    UseTile(b, GaugeMaterial(), Tiles::GAUGE, Gfx::ENGINE_STATE_MARK3);
    Block(b, Math::Vector(-3.9f, 3, -2), Math::Vector(-3.6f, 9, 2));
}

//! The autolab: a machine body at x = -12 out of which the lid rises (at x = -9), and the
//! pedestal of the organic matter in the middle
void AutoLab(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Column(b, Math::Vector(-3, 0, 0), 5.5f, 0.3f, 24);
    UseTile(b, Dark(), Tiles::CELL_CASING);
    Column(b, Math::Vector(0, 0, 0), 1.4f, 3, 12);
    UseTile(b, White(), Tiles::PANEL);
    Block(b, Math::Vector(-15.5f, 0, -5.5f), Math::Vector(-10, 7, 5.5f));
    Block(b, Math::Vector(-10, 0, -5.5f), Math::Vector(-7.5f, 7, -1.8f));
    Block(b, Math::Vector(-10, 0, 1.8f), Math::Vector(-7.5f, 7, 5.5f));
    UseTile(b, Blue(), Tiles::PANEL);
    Block(b, Math::Vector(-16, 7, -6), Math::Vector(-7, 8, 6));
    UseTile(b, Blue(), Tiles::DOME);
    Dome(b, Math::Vector(-13, 8, 0), 2.5f, 2, 12);
    // The ring over the pedestal that the lid's rotor comes down into, on two posts
    UseTile(b, White(), Tiles::PANEL);
    Ring(b, Math::Vector(0, 10.5f, 0), 4.4f, 0.3f, 20);
    for (float z : {-4.4f, 4.4f})
        Column(b, Math::Vector(0, 0, z), 0.3f, 10.5f, 8);
}

//! The lid: an arm along +x from its foot, the rotor's hub at (9, -1, 0) under its end
void AutoLabLid(CSolidBuilder& b)
{
    UseTile(b, Blue(), Tiles::PANEL);
    Block(b, Math::Vector(-1, -0.6f, -1.5f), Math::Vector(10.5f, 0.6f, 1.5f));
    UseTile(b, White(), Tiles::PANEL);
    Block(b, Math::Vector(7.5f, -0.9f, -1.8f), Math::Vector(10.8f, -0.6f, 1.8f));
}

//! The rotor under the lid's end
void AutoLabRotor(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::GRILLE);
    Column(b, Math::Vector(0, -0.8f, 0), 1.6f, 0.8f, 12);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, -0.9f, 0), 0.6f, 4, 8);
}

//! A finger of the rotor's claw, hanging along -y from its joint
void AutoLabArm(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::PANEL);
    b.Beam(Math::Vector(0, 0, 0), Math::Vector(0, -5.5f, 0), 0.5f, 0.5f);
    UseTile(b, Blue(), Tiles::PANEL);
    b.Sphere(Math::Vector(0, 0, 0), 0.45f, 4, 8);
    b.Beam(Math::Vector(0, -5.5f, 0), Math::Vector(-1, -6.5f, 0), 0.45f, 0.45f);
}

//! The nuclear plant: a cooling tower, and the annex at x = 22 whose hood (hinged at (20, 10))
//! closes over the cell's pedestal
void NuclearPlant(CSolidBuilder& b)
{
    std::vector<Math::Point> outer, inner;
    const float profile[][2] = {{17, 0}, {14.5f, 8}, {12, 17}, {11, 24}, {11.5f, 30}, {12.5f, 36}};
    for (const auto& p : profile)
    {
        outer.push_back({p[0], p[1]});
        inner.push_back({p[0] - 1.0f, p[1]});
    }
    UseTile(b, White(), Tiles::CONCRETE);
    b.Shell(Math::Vector(), outer, inner, 28, 0, 2 * PI);
    UseTile(b, Yellow(), Tiles::WARNING);
    Frustum(b, Math::Vector(0, 26, 0), 11.4f, 11.7f, 2.5f, 28);
    UseTile(b, Dark(), Tiles::CONCRETE);
    Column(b, Math::Vector(0, 0.2f, 0), 15.8f, 0.5f, 28);
    // The annex: its floor, back wall and the cell's pedestal
    UseTile(b, Grey(), Tiles::FLOOR);
    Block(b, Math::Vector(15, 0, -5), Math::Vector(28.5f, 1, 5));
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(15, 0, -5), Math::Vector(19.5f, 10, 5));
    UseTile(b, Yellow(), Tiles::STRIPES);
    Block(b, Math::Vector(19.2f, 9.2f, -5.2f), Math::Vector(20.5f, 10.2f, 5.2f));
    UseTile(b, Dark(), Tiles::CELL_CASING);
    Column(b, Math::Vector(22, 1, 0), 1.4f, 2, 12);
}

//! The hood: a roof along +x from the hinge and walls hanging to the annex's floor
void NuclearLid(CSolidBuilder& b)
{
    UseTile(b, Yellow(), Tiles::PLATE);
    Block(b, Math::Vector(0, -0.6f, -5), Math::Vector(8.5f, 0.2f, 5));
    UseTile(b, White(), Tiles::PLATE);
    Block(b, Math::Vector(8, -9, -5), Math::Vector(8.5f, -0.6f, 5));
    Block(b, Math::Vector(0.5f, -9, -5), Math::Vector(8, -0.6f, -4.5f));
    Block(b, Math::Vector(0.5f, -9, 4.5f), Math::Vector(8, -0.6f, 5));
    UseTile(b, Dark(), Tiles::WARNING);
    Block(b, Math::Vector(2, 0.2f, -2), Math::Vector(6, 0.4f, 2));
}

//! The information exchange post: a column on a round foot, on which the head turns
void ExchangePost(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::FLOOR);
    Column(b, Math::Vector(0, 0, 0), 5, 0.8f, 20);
    UseTile(b, White(), Tiles::PANEL);
    Frustum(b, Math::Vector(0, 0.8f, 0), 3.2f, 2.4f, 4.2f, 16);
}

//! The head: a drum with screens, carrying the three arms at y = 4.5
void ExchangeHead(CSolidBuilder& b)
{
    UseTile(b, Blue(), Tiles::PANEL);
    Column(b, Math::Vector(0, 0, 0), 2.4f, 4, 12);
    UseTile(b, Glow(), Tiles::WINDOWS);
    for (int i = 0; i < 3; ++i)
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, 60.0f + 120.0f * i, 0)));
        Block(b, Math::Vector(2.2f, 1, -1.2f), Math::Vector(2.6f, 3, 1.2f));
        b.PopPlacement();
    }
    UseTile(b, White(), Tiles::PANEL);
    Dome(b, Math::Vector(0, 4, 0), 2.4f, 1, 12);
}

//! An arm along -z to its flap
void ExchangeArm(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::PANEL);
    b.Cylinder(Math::Vector(0, 0, -4), Axis::Z, 0.35f, 4, 8);
    UseTile(b, Blue(), Tiles::PANEL);
    b.Sphere(Math::Vector(0, 0, -1.2f), 0.6f, 4, 8);
}

//! The lightning conductor: four legs from the feet to a housing at y = 26, a mast and a cage
//! of rings around a ball at y = 54
void PowerCaptor(CSolidBuilder& b)
{
    UseTile(b, Orange(), Tiles::GIRDER);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
        {
            b.Beam(Math::Vector(13.5f * sx, 0, 13.5f * sz), Math::Vector(8.6f * sx, 27, 8.6f * sz), 1.2f, 1.2f);
            UseTile(b, Dark(), Tiles::PLATE);
            Block(b, Math::Vector(13.5f * sx - 2, 0, 13.5f * sz - 2), Math::Vector(13.5f * sx + 2, 1.5f, 13.5f * sz + 2));
            UseTile(b, Orange(), Tiles::GIRDER);
        }
    UseTile(b, White(), Tiles::PLATE);
    Column(b, Math::Vector(0, 21, 0), 6.5f, 9, 16);
    UseTile(b, Grey(), Tiles::PLATE);
    Ring(b, Math::Vector(0, 26.5f, 0), 8.6f, 1.2f, 20);
    UseTile(b, Grey(), Tiles::DRILL);
    Column(b, Math::Vector(0, 30, 0), 1.6f, 18, 10);
    UseTile(b, Yellow(), Tiles::PLATE);
    for (int i = 0; i < 3; ++i)  // the cage: rings about the vertical, turned apart
    {
        b.PushPlacement(Placed(Math::Vector(0, 54, 0), Math::Vector(90, 60.0f * i, 0)));
        Ring(b, Math::Vector(), 12, 0.6f, 16);
        b.PopPlacement();
    }
    Ring(b, Math::Vector(0, 54, 0), 12, 0.6f, 16);
    UseTile(b, Glow(), Tiles::GLASS);
    b.Sphere(Math::Vector(0, 54, 0), 3.5f, 8, 12);
    UseTile(b, Grey(), Tiles::PLATE);
    b.Cone(Math::Vector(0, 66, 0), Axis::Y, 0.8f, 6, 8);
    Column(b, Math::Vector(0, 48, 0), 0.6f, 18, 8);
}

//! The destroyer: a plate between two frames at the ends (z = +-13.5), under which objects are
//! crushed
void Destroyer(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::FLOOR);
    Block(b, Math::Vector(-7.5f, 0, -10.5f), Math::Vector(7.5f, 0.6f, 10.5f));
    UseTile(b, Yellow(), Tiles::STRIPES);
    Block(b, Math::Vector(-7.8f, 0, -11), Math::Vector(7.8f, 0.4f, 11));
    for (float z : {-13.5f, 13.5f})
    {
        UseTile(b, Grey(), Tiles::PLATE);
        for (float x : {-3.5f, 3.5f})
            Column(b, Math::Vector(x, 0, z), 2.4f, 17, 12);
        UseTile(b, Orange(), Tiles::PLATE);
        Block(b, Math::Vector(-6, 17, z - 2.4f), Math::Vector(6, 19, z + 2.4f));
    }
    UseTile(b, Orange(), Tiles::PLATE);
    for (float x : {-5.0f, 0.0f, 5.0f})  // the beams the press hangs from
        Block(b, Math::Vector(x - 1, 17.5f, -13.5f), Math::Vector(x + 1, 19, 13.5f));
}

//! The press plate, up at rest; it comes down by 10 to crush
void DestroyerPlate(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::PLATE);
    Block(b, Math::Vector(-6.5f, 11, -10), Math::Vector(6.5f, 13.5f, 10));
    UseTile(b, Yellow(), Tiles::STRIPES);
    Block(b, Math::Vector(-6.7f, 11, -10.2f), Math::Vector(6.7f, 11.6f, 10.2f));
    UseTile(b, Dark(), Tiles::PIPES);
    for (float z : {-6.0f, 0.0f, 6.0f})  // the rams, up into the beam above
        Column(b, Math::Vector(0, 13.5f, z), 0.8f, 4.5f, 10);
}

// Buildings that only missions place ------------------------------------------------------------

//! The gantry: two long bases on caterpillar treads (at z = +-42), four towers to a frame at
//! y = 45..50, on which the lift (part 1, at y = 67) rides
void Portico(CSolidBuilder& b)
{
    for (float z : {-42.0f, 42.0f})
    {
        UseTile(b, White(), Tiles::HULL);
        Block(b, Math::Vector(-40, 6, z - 12), Math::Vector(40, 14, z + 12));
        UseTile(b, Dark(), Tiles::DARK_METAL);
        Block(b, Math::Vector(-34, 1, z - 10), Math::Vector(34, 6, z + 10));
        // The treads: the engine scrolls the one at -z (marked first) and the one at +z
        const int mark = z < 0 ? Gfx::ENGINE_STATE_MARK1 : Gfx::ENGINE_STATE_MARK2;
        b.SetSurface(GaugeMaterial(), GAUGE_TEXTURE, mark);
        b.SetTextureWindow(Tiles::TREAD.u0, Tiles::TREAD.v0, Tiles::TREAD.u1, Tiles::TREAD.v1);
        b.TrackBelt(Math::Vector(0, 3.5f, z), 66, 3.5f, 21, 6);
        UseTile(b, Blue(), Tiles::HULL);
        Block(b, Math::Vector(-40.5f, 13, z - 12.5f), Math::Vector(40.5f, 14.5f, z + 12.5f));
    }
    UseTile(b, White(), Tiles::HULL);
    for (float x : {-32.0f, 32.0f})
        for (float z : {-32.0f, 32.0f})
            Block(b, Math::Vector(x - 4, 14, z - 4), Math::Vector(x + 4, 47, z + 4));
    UseTile(b, Blue(), Tiles::HULL);
    for (float x : {-32.0f, 32.0f})  // the frame on top of the towers
        Block(b, Math::Vector(x - 4, 45, -36), Math::Vector(x + 4, 50, 36));
    for (float z : {-32.0f, 32.0f})
        Block(b, Math::Vector(-36, 45, z - 4), Math::Vector(36, 50, z + 4));
    UseTile(b, Grey(), Tiles::GRATING);
    for (float x : {-31.0f, 31.0f})  // the rails the lift rides between, up to its highest place
        for (float z : {-31.0f, 31.0f})
            Column(b, Math::Vector(x, 50, z), 1.2f, 30, 8);
}

//! The lift: a square frame riding on the four rails, with the arms' hinges at z = +-33
void PorticoLift(CSolidBuilder& b)
{
    UseTile(b, Orange(), Tiles::HULL);
    for (float z : {-33.0f, 33.0f})
        Block(b, Math::Vector(-33, -2, z - 3), Math::Vector(33, 2, z + 3));
    for (float x : {-33.0f, 33.0f})
        Block(b, Math::Vector(x - 3, -2, -33), Math::Vector(x + 3, 2, 33));
    UseTile(b, Dark(), Tiles::VENTS);
    for (float z : {-33.0f, 33.0f})
        Column(b, Math::Vector(0, -2.5f, z), 3, 5, 12);
}

//! An arm of the gantry: a girder along +x, 50 long for the first section and 35 for the next
void PorticoArm(CSolidBuilder& b, float length, bool hand)
{
    UseTile(b, White(), Tiles::GRATING);
    Column(b, Math::Vector(0, -2, 0), 2.2f, 4, 12);
    b.Beam(Math::Vector(0, 0, 0), Math::Vector(length, 0, 0), 3, 2.4f);
    UseTile(b, Orange(), Tiles::HULL);
    Block(b, Math::Vector(length * 0.3f, 1.2f, -1), Math::Vector(length * 0.7f, 1.8f, 1));
    if (hand)
    {
        UseTile(b, Dark(), Tiles::VENTS);
        Block(b, Math::Vector(length - 2, -4, -2.5f), Math::Vector(length + 1, 1.5f, 2.5f));
    }
}

void PorticoArm1(CSolidBuilder& b) { PorticoArm(b, 50, false); }
void PorticoArm2(CSolidBuilder& b) { PorticoArm(b, 35, false); }
void PorticoHand(CSolidBuilder& b) { PorticoArm(b, 8, true); }
void PorticoYoke(CSolidBuilder& b) { Yoke(b, White()); }
void PorticoDish(CSolidBuilder& b) { NoddingDish(b, Orange()); }

//! The space ship: a landing skirt up to the hold's floor at y = 30, the hull over the hold from
//! y = 80, and the windows' band; the eight doors close the hold in between
void SpaceShip(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::VENTS);
    Frustum(b, Math::Vector(0, 0, 0), 31, 28.5f, 28, 32);
    UseTile(b, White(), Tiles::GRATING);
    Column(b, Math::Vector(0, 28, 0), 28.6f, 2, 32);
    UseTile(b, White(), Tiles::HULL);
    b.Lathe(Math::Vector(), {{0, 78}, {24, 78}, {31, 88}, {32, 94}, {28, 102}, {18, 112}, {6, 118}, {0, 118.5f}}, 32);
    UseTile(b, Blue(), Tiles::WINDOWS);
    Frustum(b, Math::Vector(0, 93, 0), 32.3f, 31.4f, 3, 32);
    UseTile(b, Dark(), Tiles::VENTS);
    Column(b, Math::Vector(0, 76, 0), 25, 2, 32);
    UseTile(b, Blue(), Tiles::HULL);
    Column(b, Math::Vector(0, 118, 0), 3, 2, 12);
}

//! A door: a plate 54 long along +x from its hinge (upright when closed) and as wide as an
//! eighth of the hold
void ShipDoor(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::GRATING);
    Block(b, Math::Vector(0, 0, -11.5f), Math::Vector(54, 0.8f, 11.5f));
    UseTile(b, Blue(), Tiles::HULL);
    Block(b, Math::Vector(0, -0.3f, -11.7f), Math::Vector(54, 0.8f, -10.9f));
    Block(b, Math::Vector(0, -0.3f, 10.9f), Math::Vector(54, 0.8f, 11.7f));
}

//! A door's panel: a wing that slides out beyond the door's edge toward -z, wider at the far end
void ShipPanel(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::GRATING);
    b.PushPlacement(Placed(Math::Vector(0, 0.85f, 0), Math::Vector(90, 0, 0)));  // the polygon in x-z
    b.Prism({{-20, 0}, {28, 0}, {28, -9}, {8, -9}}, -0.4f, 0);
    b.PopPlacement();
}

//! The central column of the hold, from its floor to the hull
void ShipColumn(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::VENTS);
    Column(b, Math::Vector(0, 30, 0), 2.5f, 48, 12);
    UseTile(b, Blue(), Tiles::HULL);
    for (float y : {40.0f, 55.0f, 70.0f})
        Column(b, Math::Vector(0, y, 0), 3.2f, 1.2f, 12);
}

//! The alien nest: a ring of lumpy growths round the hollow where the organic matter grows
void AlienNest(CSolidBuilder& b)
{
    UseTile(b, Paint(0.45f, 0.25f, 0.4f), Tiles::MOTTLE);
    Ring(b, Math::Vector(0, 0.4f, 0), 3, 1.2f, 12);
    UseTile(b, Paint(0.6f, 0.35f, 0.3f), Tiles::MOTTLE);
    for (int i = 0; i < 6; ++i)
    {
        const float a = i * PI / 3 + 0.3f;
        b.Sphere(Math::Vector(3.4f * std::cos(a), 1.2f, 3.4f * std::sin(a)), 1.2f + 0.2f * (i % 3), 5, 8);
        b.Cone(Math::Vector(3.6f * std::cos(a), 1.8f, 3.6f * std::sin(a)), Axis::Y, 0.5f, 1.8f + 0.4f * (i % 2), 6);
    }
    UseTile(b, Paint(0.3f, 0.15f, 0.25f), Tiles::MOTTLE);
    Column(b, Math::Vector(0, 0, 0), 2.6f, 0.15f, 12);
}

//! A flat pad: a disc with a ring and a mark
void Pad(CSolidBuilder& b, const Gfx::Material& field, const Gfx::Material& mark, bool arrow)
{
    UseTile(b, field, Tiles::FLOOR);
    Column(b, Math::Vector(0, 0, 0), 8.5f, 0.3f, 32);
    UseTile(b, White(), Tiles::PLATE);
    Ring(b, Math::Vector(0, 0.3f, 0), 7.8f, 0.3f, 32);
    UseTile(b, mark, Tiles::PLATE);
    if (arrow)
    {
        b.PushPlacement(Placed(Math::Vector(0, 0.3f, 0), Math::Vector(90, 0, 0)));
        b.Prism({{-4, -1}, {1, -1}, {1, 1}, {-4, 1}}, -0.1f, 0.0f);  // the shaft, then the head
        b.Prism({{1, -3}, {5, 0}, {1, 3}}, -0.1f, 0.0f);
        b.PopPlacement();
    }
    else
    {
        for (int i = 0; i < 4; ++i)  // a chequered centre
        {
            const float x = i % 2 == 0 ? -2.0f : 0.0f, z = i < 2 ? -2.0f : 0.0f;
            if ((i == 0) || (i == 3))
                Block(b, Math::Vector(x, 0.3f, z), Math::Vector(x + 2, 0.4f, z + 2));
        }
        Ring(b, Math::Vector(0, 0.3f, 0), 4.5f, 0.3f, 24);
    }
}

void StartArea(CSolidBuilder& b) { Pad(b, Paint(0.3f, 0.6f, 0.3f), White(), true); }
void GoalArea(CSolidBuilder& b) { Pad(b, Paint(0.7f, 0.25f, 0.2f), Dark(), false); }

//! The standing target: a ring with a bull's eye on a post (the object scales it by 1.5)
void Target1(CSolidBuilder& b)
{
    UseTile(b, Grey(), Tiles::PLATE);
    Frustum(b, Math::Vector(0, 0, 0), 8, 2, 36, 16);
    UseTile(b, Red(), Tiles::PLATE);
    b.PushPlacement(Placed(Math::Vector(0, 50, 0), Math::Vector(90, 0, 0)));  // upright, facing z
    Ring(b, Math::Vector(), 14, 2.6f, 28);
    UseTile(b, White(), Tiles::PLATE);
    Column(b, Math::Vector(0, -0.4f, 0), 11.5f, 0.8f, 28);
    UseTile(b, Red(), Tiles::PLATE);
    Column(b, Math::Vector(0, -0.6f, 0), 7.5f, 1.2f, 28);
    UseTile(b, White(), Tiles::PLATE);
    Column(b, Math::Vector(0, -0.8f, 0), 3.5f, 1.6f, 20);
    b.PopPlacement();
}

//! The floating target: a striped ball with fins
void Target2(CSolidBuilder& b)
{
    UseTile(b, Red(), Tiles::PLATE);
    b.Sphere(Math::Vector(0, 0, 0), 3, 8, 12);
    UseTile(b, White(), Tiles::PLATE);
    Ring(b, Math::Vector(0, 0, 0), 3.05f, 0.35f, 16);
    for (int i = 0; i < 4; ++i)
    {
        b.PushPlacement(Placed(Math::Vector(), Math::Vector(0, 90.0f * i, 0)));
        Block(b, Math::Vector(2, -0.15f, -0.15f), Math::Vector(4.5f, 0.15f, 0.15f));
        b.PopPlacement();
    }
}

//! The vault's plinth, with the four places where the keys go (16 from the centre)
void VaultBase(CSolidBuilder& b)
{
    UseTile(b, Dark(), Tiles::PLATE);
    Column(b, Math::Vector(0, 0, 0), 13.5f, 1, 32);
    UseTile(b, Grey(), Tiles::FLOOR);
    for (int i = 0; i < 4; ++i)
    {
        const float a = i * PI / 2;
        Column(b, Math::Vector(16 * std::cos(a), 0, 16 * std::sin(a)), 2.2f, 0.5f, 12);
        UseTile(b, Yellow(), Tiles::STRIPES);
        Ring(b, Math::Vector(16 * std::cos(a), 0.5f, 16 * std::sin(a)), 2, 0.2f, 12);
        UseTile(b, Grey(), Tiles::FLOOR);
        b.Beam(Math::Vector(13 * std::cos(a), 0.3f, 13 * std::sin(a)), Math::Vector(14 * std::cos(a), 0.3f, 14 * std::sin(a)), 1, 0.6f);
    }
    UseTile(b, Glow(), Tiles::GLASS);
    Column(b, Math::Vector(0, 1, 0), 2, 1.5f, 12);  // the pedestal of what it keeps
}

//! A half of the vault's dome; the first door is the -x half, the second the +x half. Each is
//! made around its hinge, the foot of its rim (x = -12.5 or 12.5, y = 1), where it turns.
void VaultDoor(CSolidBuilder& b, float from, const Math::Vector& hinge)
{
    const Math::Vector base = -hinge;
    std::vector<Math::Point> outer, inner;
    for (int i = 0; i <= 8; ++i)
    {
        const float a = PI / 2 * i / 8;
        outer.push_back({12.5f * std::cos(a) + 0.001f, 1 + 12 * std::sin(a)});
        inner.push_back({11.7f * std::cos(a) + 0.001f, 1 + 11.2f * std::sin(a)});
    }
    UseTile(b, Grey(), Tiles::RIVETS);
    b.Shell(base, outer, inner, 12, from, from + PI);
    UseTile(b, Yellow(), Tiles::STRIPES);
    b.Shell(base, {{12.6f, 1}, {12.6f, 2.2f}}, {{12.3f, 1}, {12.3f, 2.2f}}, 12, from, from + PI);
}

void VaultDoor1(CSolidBuilder& b) { VaultDoor(b, PI / 2, Math::Vector(-12.5f, 1, 0)); }
void VaultDoor2(CSolidBuilder& b) { VaultDoor(b, -PI / 2, Math::Vector(12.5f, 1, 0)); }

//! The mission control centre: a long low building, a tower at z = 30 with a balcony at y = 34,
//! and the antenna's seat on its top (y = 39)
void Houston(CSolidBuilder& b)
{
    UseTile(b, White(), Tiles::PANEL);
    Block(b, Math::Vector(-28, 0, -62), Math::Vector(28, 12, 62));
    UseTile(b, Blue(), Tiles::WINDOWS);
    for (float x : {-28.1f, 28.1f})
        Block(b, Math::Vector(x - 0.2f, 5, -58), Math::Vector(x + 0.2f, 9, 58));
    UseTile(b, Grey(), Tiles::ROOF);
    Block(b, Math::Vector(-29, 12, -63), Math::Vector(29, 13, 63));
    UseTile(b, Dark(), Tiles::GRILLE);
    for (float z : {-40.0f, -20.0f})  // consoles on the roof
        Block(b, Math::Vector(-10, 13, z - 6), Math::Vector(-4, 14, z + 6));
    UseTile(b, White(), Tiles::PANEL);
    for (float x : {-26.0f, 26.0f})
        for (float z : {-61.0f, 61.0f})
            Column(b, Math::Vector(x, 0, z), 4, 15, 12);
    UseTile(b, White(), Tiles::PANEL);
    Column(b, Math::Vector(0, 13, 30), 8, 20, 24);
    UseTile(b, Blue(), Tiles::WINDOWS);
    Column(b, Math::Vector(0, 33, 30), 13.5f, 1.4f, 24);
    UseTile(b, White(), Tiles::PANEL);
    Frustum(b, Math::Vector(0, 34.4f, 30), 9, 5, 4.6f, 24);
}

void HoustonYoke(CSolidBuilder& b) { Yoke(b, White()); }
void HoustonDish(CSolidBuilder& b) { NoddingDish(b, White()); }

} // namespace

std::vector<ModelRecipe> BuildingModelRecipes()
{
    return {
        {"derrick1.mod", Derrick},        {"derrick2.mod", DerrickDrill},
        {"factory1.mod", Factory},        {"factory2.mod", FactorySlat},
        {"station.mod", PowerStation},    {"convert1.mod", Converter},
        {"convert2.mod", ConverterRotor}, {"convert3.mod", ConverterCover},
        {"repair1.mod", RepairCenter},    {"repair2.mod", RepairRoof},
        {"tower.mod", DefenseTower},      {"roller2c.mod", Turret},
        {"roller3c.mod", TowerGun},       {"search1.mod", ResearchCenter},
        {"search2.mod", ResearchMount},   {"search3.mod", ResearchAntenna},
        {"radar1.mod", RadarBase},        {"radar2.mod", RadarTurret},
        {"radar3.mod", RadarYoke},        {"radar4.mod", RadarDish},
        {"energy.mod", PowerPlant},       {"labo1.mod", AutoLab},
        {"labo2.mod", AutoLabLid},        {"labo3.mod", AutoLabRotor},
        {"labo4.mod", AutoLabArm},        {"nuclear1.mod", NuclearPlant},
        {"nuclear2.mod", NuclearLid},     {"info1.mod", ExchangePost},
        {"info2.mod", ExchangeHead},      {"info3.mod", ExchangeArm},
        {"para.mod", PowerCaptor},        {"destroy1.mod", Destroyer},
        {"destroy2.mod", DestroyerPlate}, {"portico1.mod", Portico},
        {"portico2.mod", PorticoLift},    {"portico3.mod", PorticoArm1},
        {"portico4.mod", PorticoArm2},    {"portico5.mod", PorticoHand},
        {"portico6.mod", PorticoYoke},    {"portico7.mod", PorticoDish},
        {"base1.mod", SpaceShip},         {"base2.mod", ShipDoor},
        {"base3.mod", ShipColumn},        {"base4.mod", ShipPanel},
        {"nest.mod", AlienNest},          {"start.mod", StartArea},
        {"end.mod", GoalArea},            {"target1.mod", Target1},
        {"target2.mod", Target2},         {"safe1.mod", VaultBase},
        {"safe2.mod", VaultDoor1},        {"safe3.mod", VaultDoor2},
        {"huston1.mod", Houston},         {"huston2.mod", HoustonYoke},
        {"huston3.mod", HoustonDish},
    };
}

std::unique_ptr<CGenerator> MakeBuildingModelGenerator()
{
    return std::make_unique<CModelFamilyGenerator>("buildingmodels", 5, BuildingModelRecipes);
}

} // namespace DataGen
