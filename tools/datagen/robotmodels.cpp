// The small robots' models and "roller.png": chassis of four drives and their practice versions, wheels, belts, reactors, legs' mounts and tools, each around the anchors of the vehicle tables.
#include "robotmodels.h"

#include "object/models/vehicle_models.h"

#include <cmath>

namespace DataGen
{

const char* const ROBOT_TEXTURE = "roller.png";

Swatch RobotSwatch(int column, int row, float shine)
{
    return Swatch{ROBOT_TEXTURE, column * 32, row * 32, 32, 32, shine};
}

namespace RobotPaint
{
const Swatch PAINT = RobotSwatch(0, 0, 0.35f);
const Swatch PAINT_PANEL = RobotSwatch(1, 0, 0.35f);
const Swatch PAINT_DARK = RobotSwatch(2, 0, 0.3f);
const Swatch HAZARD = RobotSwatch(3, 0, 0.2f);
const Swatch METAL_DARK = RobotSwatch(0, 1, 0.4f);
const Swatch METAL = RobotSwatch(1, 1, 0.6f);
const Swatch CHROME = RobotSwatch(2, 1, 0.9f);
const Swatch RUBBER = RobotSwatch(3, 1, 0.05f);
const Swatch TIRE = RobotSwatch(4, 1, 0.05f);
const Swatch HUB = RobotSwatch(5, 1, 0.5f);
const Swatch GLASS = RobotSwatch(0, 2, 0.9f);
const Swatch LAMP_WHITE = RobotSwatch(1, 2, 0.8f);
const Swatch LAMP_RED = RobotSwatch(2, 2, 0.8f);
const Swatch JET = RobotSwatch(3, 2, 0.2f);
const Swatch VENT = RobotSwatch(4, 2, 0.3f);
const Swatch LENS = RobotSwatch(5, 2, 0.9f);
const Swatch TARGET = RobotSwatch(6, 1, 0.3f);
} // namespace RobotPaint

using namespace RobotPaint;

namespace
{

// The practice bots' own colours, and the organic gun's
const Swatch TRAINER = RobotSwatch(4, 0, 0.35f);
const Swatch TRAINER_WHITE = RobotSwatch(5, 0, 0.35f);
const Swatch TRAINER_CHECKER = RobotSwatch(6, 0, 0.3f);
const Swatch ORGANIC = RobotSwatch(0, 3, 0.5f);
const Swatch ORGANIC_DARK = RobotSwatch(1, 3, 0.3f);
const Swatch LAMP_GREEN = RobotSwatch(6, 2, 0.8f);

//! The round cross-sections of the models: enough segments to look round at a robot's size
const int ROUND_SEGMENTS = 12;
const int FEW_SEGMENTS = 8;

const Rgba YELLOW(226, 170, 34);

SwatchPainter Bullseye()
{
    return [](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, Rgba(240, 240, 240));
        const Point2 c{s.x + s.w / 2.0f, s.y + s.h / 2.0f};
        for (int ring = 0; ring < 4; ++ring)
            canvas.FillCircle(c, s.w / 2.0f * (1.0f - ring * 0.24f), ring % 2 == 0 ? Rgba(220, 30, 30) : Rgba(245, 245, 245));
    };
}

std::vector<SwatchDrawing> RobotSwatches()
{
    return {
        {PAINT, Flat(YELLOW)},
        {PAINT_PANEL, Panel(YELLOW, Rgba(150, 108, 20))},
        {PAINT_DARK, Flat(Rgba(150, 104, 22))},
        {HAZARD, Stripes(Rgba(232, 184, 30), Rgba(30, 30, 30), 6)},
        {TRAINER, Panel(Rgba(54, 112, 205), Rgba(30, 66, 130))},
        {TRAINER_WHITE, Flat(Rgba(232, 236, 240))},
        {TRAINER_CHECKER, Checker(Rgba(235, 238, 242), Rgba(54, 112, 205), 4)},
        {METAL_DARK, Panel(Rgba(72, 76, 86), Rgba(48, 50, 58))},
        {METAL, Flat(Rgba(150, 156, 168))},
        {CHROME, Flat(Rgba(205, 210, 220))},
        {RUBBER, Flat(Rgba(38, 38, 40))},
        {TIRE, Tread(Rgba(34, 34, 36), Rgba(62, 62, 66), 8)},
        {HUB, Hub(Rgba(38, 38, 40), Rgba(160, 166, 176), YELLOW)},
        {GLASS, Glass(Rgba(50, 120, 180))},
        {LAMP_WHITE, Lamp(Rgba(255, 240, 180), Rgba(60, 60, 64))},
        {LAMP_RED, Lamp(Rgba(235, 40, 30), Rgba(60, 30, 30))},
        {LAMP_GREEN, Lamp(Rgba(60, 220, 80), Rgba(30, 60, 30))},
        {JET, Lamp(Rgba(255, 140, 30), Rgba(50, 44, 40))},
        {VENT, Grille(Rgba(72, 76, 86), Rgba(22, 22, 26), 5)},
        {LENS, Lamp(Rgba(40, 110, 220), Rgba(20, 20, 24))},
        {TARGET, Bullseye()},
        {ORGANIC, Mottle(Rgba(92, 160, 62), Rgba(40, 96, 30), 1301)},
        {ORGANIC_DARK, Mottle(Rgba(60, 104, 44), Rgba(150, 196, 80), 1302)},
    };
}

// Shapes ------------------------------------------------------------------------------------------

//! A lamp of the robots looking along +X from the point
void FrontLamp(CModelMaker& m, const Math::Vector& at, float radius, const Swatch& glow)
{
    m.Lamp(at, radius, glow, METAL_DARK);
}

//! Where the tools stand: the bearing under the shoulder at (0, 5.3, 0), on a column from the deck
void ToolColumn(CModelMaker& m, float deck)
{
    const Math::Vector& mount = Math::Vector(0.0f, 5.3f, 0.0f);
    m.Use(METAL);
    m.Cylinder(Math::Vector(0, deck, 0), Axis::Y, 0.75f, 4.7f - deck, ROUND_SEGMENTS);
    m.Use(PAINT_DARK);
    m.Cylinder(Math::Vector(0, 4.7f, 0), Axis::Y, 1.2f, 0.3f, ROUND_SEGMENTS);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 5.0f, 0), Axis::Y, 0.85f, mount.y - 5.0f, ROUND_SEGMENTS);
}

const Math::Vector SMALL_CELL(-3.2f, 3.0f, 0.0f);

// Wheels ------------------------------------------------------------------------------------------

//! The wheel of radius 1 about its axle along Z, its hub on the -Z face: the +Z wheels are the
//! same wheel turned round
CModelMaker Wheel()
{
    CModelMaker m;
    m.Use(TIRE);
    m.Cylinder(Math::Vector(0, 0, -0.55f), Axis::Z, 1.0f, 1.1f, 16);
    m.Use(RUBBER);
    m.Cylinder(Math::Vector(0, 0, -0.57f), Axis::Z, 0.9f, 1.14f, 16);  // the sidewalls
    m.UseWhole(HUB);
    m.Cylinder(Math::Vector(0, 0, -0.64f), Axis::Z, 0.66f, 0.08f, 16);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, 0.57f), Axis::Z, 0.3f, 0.25f, FEW_SEGMENTS);  // axle stub toward the body
    return m;
}

// Chassis -----------------------------------------------------------------------------------------

//! The wheeled chassis between the wheels at x -3 and 2, z +-3: a sloped hull over a dark
//! frame, mudguards over the wheels, lamps in the nose, the cell's cradle and the tool column
CModelMaker WheeledChassis(bool trainer)
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-4.4f, 3.4f, 0.8f, 1.9f, -2.1f, 2.1f);
    BothSides([&](float s) {
        for (float x : {-3.0f, 2.0f})
            m.Rod(Math::Vector(x, 1.0f, s * 1.9f), Math::Vector(x, 1.0f, s * 2.95f), 0.26f, 0.26f, FEW_SEGMENTS);
    });
    m.Use(trainer ? TRAINER_CHECKER : PAINT_PANEL);
    m.Hull(-4.4f, 3.4f, 2.2f, 1.9f, -4.2f, 2.4f, 2.0f, 3.0f);
    m.Use(PAINT);
    m.Hull(3.4f, 4.3f, 2.1f, 1.1f, 3.4f, 3.6f, 1.9f, 2.4f);  // the nose, sloping forward and down
    BothSides([&](float s) {
        for (float x : {-3.0f, 2.0f})
            m.BoxSpan(x - 1.3f, x + 1.3f, 2.15f, 2.4f, s > 0 ? 2.1f : -3.8f, s > 0 ? 3.8f : -2.1f);
    });
    // The sensor head in front of the column, with its lens looking ahead
    m.Use(PAINT_DARK);
    m.Hull(1.0f, 2.6f, 0.9f, 3.0f, 1.1f, 2.3f, 0.7f, 3.7f);
    m.UseWhole(LENS);
    m.Rod(Math::Vector(2.4f, 3.35f, 0), Math::Vector(2.75f, 3.35f, 0), 0.3f, 0.3f, FEW_SEGMENTS);
    BothSides([&](float s) { FrontLamp(m, Math::Vector(4.25f, 1.95f, s * 1.35f), 0.28f, LAMP_WHITE); });
    m.Use(VENT);
    m.BoxSpan(-4.45f, -4.35f, 1.3f, 2.6f, -1.4f, 1.4f);
    CellCradle(m, SMALL_CELL);
    ToolColumn(m, 3.0f);
    if (trainer)
    {
        // The remote-control antenna of the practice missions
        m.Use(CHROME);
        m.Rod(Math::Vector(-1.6f, 3.0f, -1.6f), Math::Vector(-1.6f, 6.2f, -1.6f), 0.06f, 0.04f, 6);
        m.UseWhole(LAMP_RED);
        m.Sphere(Math::Vector(-1.6f, 6.3f, -1.6f), 0.18f, 4, 8);
    }
    return m;
}

//! The tracked chassis between low belts along x -4..4 at z +-3: a long hull with a sloped front,
//! mudguards over the belts, the cradle and the column
CModelMaker TrackedChassis()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-3.8f, 3.6f, 0.8f, 2.0f, -2.2f, 2.2f);
    m.Use(PAINT_PANEL);
    m.Hull(-4.2f, 3.2f, 2.2f, 2.0f, -4.0f, 2.2f, 2.0f, 3.0f);
    m.Use(PAINT);
    m.Hull(3.2f, 4.4f, 2.2f, 1.0f, 3.2f, 3.4f, 2.0f, 2.2f);
    BothSides([&](float s) { m.BoxSpan(-4.3f, 4.2f, 2.3f, 2.5f, s > 0 ? 2.0f : -3.9f, s > 0 ? 3.9f : -2.0f); });
    m.Use(HAZARD);
    BothSides([&](float s) { m.BoxSpan(3.9f, 4.3f, 2.25f, 2.55f, s > 0 ? 2.0f : -3.9f, s > 0 ? 3.9f : -2.0f); });
    m.Use(PAINT_DARK);
    m.Hull(0.9f, 2.5f, 0.9f, 3.0f, 1.0f, 2.2f, 0.7f, 3.6f);
    m.UseWhole(LENS);
    m.Rod(Math::Vector(2.3f, 3.3f, 0), Math::Vector(2.65f, 3.3f, 0), 0.28f, 0.28f, FEW_SEGMENTS);
    BothSides([&](float s) { FrontLamp(m, Math::Vector(3.8f, 1.95f, s * 1.4f), 0.26f, LAMP_WHITE); });
    m.Use(VENT);
    m.BoxSpan(-4.25f, -4.15f, 1.4f, 2.7f, -1.5f, 1.5f);
    CellCradle(m, SMALL_CELL);
    ToolColumn(m, 3.0f);
    return m;
}

//! The winged chassis: a rounded fuselage held up by the three reactors, swept wings and a
//! tail fin, the canopy in front, the cradle under the tail
CModelMaker WingedChassis(bool trainer)
{
    CModelMaker m;
    const Swatch& body = trainer ? TRAINER : PAINT_PANEL;
    m.Use(body);
    m.Ellipsoid(Math::Vector(0.2f, 3.9f, 0), Math::Vector(3.1f, 1.15f, 1.7f), 8, 16);
    m.Use(GLASS);
    m.Ellipsoid(Math::Vector(1.9f, 4.35f, 0), Math::Vector(1.2f, 0.6f, 0.9f), 6, 12);
    // Swept wings, thin, from the fuselage's sides
    m.Use(trainer ? TRAINER_WHITE : PAINT);
    BothSides([&](float s) {
        const Math::Vector wing[8] = {{1.0f, 3.85f, s * 1.2f}, {-1.6f, 3.85f, s * 1.2f}, {-2.6f, 3.85f, s * 4.6f}, {-1.6f, 3.85f, s * 4.6f},
                                      {1.0f, 4.05f, s * 1.2f}, {-1.6f, 4.05f, s * 1.2f}, {-2.6f, 4.0f, s * 4.6f}, {-1.6f, 4.0f, s * 4.6f}};
        m.Block(wing);
    });
    m.UseWhole(LAMP_RED);
    m.Sphere(Math::Vector(-2.1f, 4.0f, -4.65f), 0.16f, 4, 8);
    m.UseWhole(LAMP_GREEN);
    m.Sphere(Math::Vector(-2.1f, 4.0f, 4.65f), 0.16f, 4, 8);
    m.Use(trainer ? TRAINER_WHITE : PAINT_DARK);
    const Math::Vector fin[8] = {{-1.6f, 4.6f, -0.12f}, {-3.0f, 4.6f, -0.12f}, {-3.0f, 4.6f, 0.12f},  {-1.6f, 4.6f, 0.12f},
                                 {-2.7f, 6.0f, -0.08f}, {-3.4f, 6.0f, -0.08f}, {-3.4f, 6.0f, 0.08f}, {-2.7f, 6.0f, 0.08f}};
    m.Block(fin);
    // The knuckles the reactors turn in
    m.Use(METAL_DARK);
    m.Sphere(Math::Vector(1.7f, 3.0f, 0), 0.45f, 4, 8);
    BothSides([&](float s) { m.Sphere(Math::Vector(-1.8f, 3.0f, s * 1.5f), 0.45f, 4, 8); });
    CellCradle(m, SMALL_CELL);
    m.Use(METAL_DARK);
    m.BoxSpan(-2.4f, -1.8f, 2.9f, 3.4f, -0.9f, 0.9f);  // the cradle's bracket under the fuselage
    if (!trainer)
    {
        m.Use(METAL_DARK);
        m.Cylinder(Math::Vector(0, 4.9f, 0), Axis::Y, 0.85f, 0.4f, ROUND_SEGMENTS);
    }
    return m;
}

//! The legged chassis: a beetle-like body on the six hips, a head with lamps, the cradle behind
CModelMaker LeggedChassis(bool practice)
{
    CModelMaker m;
    m.Use(practice ? TRAINER : PAINT_PANEL);
    m.Ellipsoid(Math::Vector(0, 2.55f, 0), Math::Vector(3.2f, 1.25f, 1.55f), 8, 16);
    m.Use(practice ? TRAINER_WHITE : PAINT_DARK);
    m.Ellipsoid(Math::Vector(0, 3.1f, 0), Math::Vector(2.6f, 0.8f, 1.2f), 6, 14);  // the back's shell
    m.Use(METAL_DARK);
    m.Ellipsoid(Math::Vector(3.0f, 2.6f, 0), Math::Vector(0.9f, 0.7f, 0.9f), 6, 12);
    BothSides([&](float s) { FrontLamp(m, Math::Vector(3.75f, 2.75f, s * 0.45f), 0.2f, LAMP_WHITE); });
    // The hips the legs turn in, under the body
    m.Use(METAL_DARK);
    for (float x : {-1.5f, 0.0f, 1.5f})
        BothSides([&](float s) { m.Sphere(Math::Vector(x, 1.2f, s * (x == 0.0f ? 0.9f : 0.7f)), 0.35f, 4, 8); });
    CellCradle(m, SMALL_CELL);
    m.Use(METAL_DARK);
    m.BoxSpan(-2.6f, -2.0f, 2.3f, 2.85f, -0.9f, 0.9f);
    if (!practice)
        ToolColumn(m, 3.6f);
    return m;
}

//! The legs of the legged practice bot, part of its chassis: three a side, standing
void StandingLegs(CModelMaker& m)
{
    m.Use(METAL_DARK);
    for (float x : {-1.5f, 0.0f, 1.5f})
    {
        BothSides([&](float s) {
            const Math::Vector hip(x, 1.2f, s * 0.8f), knee(x * 1.3f, 2.0f, s * 2.4f), foot(x * 1.6f, 0.0f, s * 3.6f);
            m.Rod(hip, knee, 0.22f, 0.18f, FEW_SEGMENTS);
            m.Rod(knee, foot, 0.18f, 0.1f, FEW_SEGMENTS);
        });
    }
}

//! The practice bot on wheels: a rounded blue and white body, a dome where its toy can spin
CModelMaker PracticeWheeled()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-4.0f, 3.0f, 0.8f, 1.8f, -2.1f, 2.1f);
    BothSides([&](float s) {
        for (float x : {-3.0f, 2.0f})
            m.Rod(Math::Vector(x, 1.0f, s * 1.9f), Math::Vector(x, 1.0f, s * 2.95f), 0.26f, 0.26f, FEW_SEGMENTS);
    });
    m.Use(TRAINER);
    m.Ellipsoid(Math::Vector(-0.5f, 2.3f, 0), Math::Vector(4.0f, 1.1f, 2.2f), 8, 16);
    m.Use(TRAINER_WHITE);
    m.Ellipsoid(Math::Vector(0.2f, 3.2f, 0), Math::Vector(1.5f, 0.95f, 1.5f), 6, 12);
    BothSides([&](float s) { FrontLamp(m, Math::Vector(3.2f, 2.4f, s * 1.1f), 0.25f, LAMP_WHITE); });
    m.UseWhole(LENS);
    m.Sphere(Math::Vector(1.55f, 3.4f, 0), 0.3f, 4, 8);
    CellCradle(m, SMALL_CELL);
    return m;
}

//! The practice bot on belts, which it carries as part of its chassis
CModelMaker PracticeTracked()
{
    CModelMaker m;
    m.Use(TRAINER);
    m.Ellipsoid(Math::Vector(-0.3f, 2.4f, 0), Math::Vector(3.8f, 1.1f, 2.1f), 8, 16);
    m.Use(TRAINER_WHITE);
    m.Ellipsoid(Math::Vector(0.2f, 3.3f, 0), Math::Vector(1.4f, 0.9f, 1.4f), 6, 12);
    BothSides([&](float s) {
        m.Use(TIRE);
        m.BeltLoop(Math::Vector(0, 1.0f, s * 3.0f), 6.0f, 1.0f, 1.3f, 6);
        m.Use(METAL_DARK);
        for (float x : {-3.0f, 0.0f, 3.0f})
            m.Cylinder(Math::Vector(x, 1.0f, s * 3.0f - 0.6f), Axis::Z, 0.8f, 1.2f, ROUND_SEGMENTS);
    });
    BothSides([&](float s) { FrontLamp(m, Math::Vector(3.3f, 2.5f, s * 1.0f), 0.25f, LAMP_WHITE); });
    CellCradle(m, SMALL_CELL);
    return m;
}

// Running gear ------------------------------------------------------------------------------------

//! The reactor: a strut from its knuckle out and down to a jet pod whose nozzle stands on the
//! ground, 2.5 out and 3 below the knuckle; landed on uneven ground it tilts about Z
CModelMaker Reactor()
{
    CModelMaker m;
    m.Use(METAL);
    m.Rod(Math::Vector(0, 0, 0), Math::Vector(2.3f, -1.6f, 0), 0.25f, 0.2f, FEW_SEGMENTS);
    m.Use(PAINT_DARK);
    m.Rod(Math::Vector(2.5f, -1.2f, 0), Math::Vector(2.5f, -2.75f, 0), 0.5f, 0.4f, ROUND_SEGMENTS);
    m.Use(METAL_DARK);
    m.Rod(Math::Vector(2.5f, -2.75f, 0), Math::Vector(2.5f, -2.95f, 0), 0.4f, 0.45f, ROUND_SEGMENTS);
    m.UseWhole(JET);
    m.Cylinder(Math::Vector(2.5f, -3.0f, 0), Axis::Y, 0.36f, 0.05f, ROUND_SEGMENTS);
    m.Use(HAZARD);
    m.Rod(Math::Vector(2.5f, -1.0f, 0), Math::Vector(2.5f, -1.2f, 0), 0.52f, 0.52f, ROUND_SEGMENTS);
    return m;
}

// Tools -------------------------------------------------------------------------------------------

//! A segment of the arm from its joint at the origin along +X to the next joint: a flat beam,
//! a joint drum about Z at each end and a piston along it
CModelMaker ArmSegment(float length, float width)
{
    CModelMaker m;
    m.Use(PAINT);
    m.BoxSpan(0.2f, length - 0.2f, -0.35f, 0.35f, -width / 2, width / 2);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, -width / 2 - 0.1f), Axis::Z, 0.5f, width + 0.2f, ROUND_SEGMENTS);
    m.Cylinder(Math::Vector(length, 0, -width / 2 - 0.05f), Axis::Z, 0.38f, width + 0.1f, ROUND_SEGMENTS);
    m.Use(CHROME);
    m.Rod(Math::Vector(0.5f, 0.5f, 0), Math::Vector(length - 0.6f, 0.45f, 0), 0.12f, 0.12f, 6);
    return m;
}

//! The wrist between the arm and the two fingers, which turn about Z at (1.5, 0, 0)
CModelMaker Wrist()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, -0.35f), Axis::Z, 0.35f, 0.7f, FEW_SEGMENTS);
    m.Use(PAINT_DARK);
    m.BoxSpan(0.2f, 1.3f, -0.45f, 0.45f, -0.3f, 0.3f);
    m.Use(METAL);
    m.Cylinder(Math::Vector(1.5f, 0, -0.3f), Axis::Z, 0.22f, 0.6f, FEW_SEGMENTS);
    return m;
}

//! A finger of the claw from its pivot, reaching along +X to where the cargo hangs (4.7 from the
//! wrist), its tip hooked toward the other finger: `side` -1 for the finger that opens toward -Y
CModelMaker Finger(float side)
{
    CModelMaker m;
    const float y = side * 0.35f;
    m.Use(METAL);
    m.Rod(Math::Vector(0, 0, 0), Math::Vector(1.6f, y, 0), 0.16f, 0.14f, FEW_SEGMENTS);
    m.Rod(Math::Vector(1.6f, y, 0), Math::Vector(2.9f, y * 0.4f, 0), 0.14f, 0.1f, FEW_SEGMENTS);
    m.Use(RUBBER);
    m.BoxSpan(2.5f, 3.0f, std::min(y * 0.4f, y * 0.1f) - 0.12f, std::max(y * 0.4f, y * 0.1f) + 0.12f, -0.25f, 0.25f);
    return m;
}

//! The sniffer's probe: a rod along +X from its joint with a sensor ball at the tip
CModelMaker Probe()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, -0.35f), Axis::Z, 0.35f, 0.7f, FEW_SEGMENTS);
    m.Use(CHROME);
    m.Rod(Math::Vector(0, 0, 0), Math::Vector(3.0f, 0, 0), 0.18f, 0.12f, FEW_SEGMENTS);
    m.Use(PAINT_DARK);
    m.Rod(Math::Vector(2.3f, 0, 0), Math::Vector(2.9f, 0, 0), 0.3f, 0.3f, FEW_SEGMENTS);
    m.UseWhole(LAMP_RED);
    m.Sphere(Math::Vector(3.2f, 0, 0), 0.28f, 4, 8);
    return m;
}

//! The cannon: a turntable on the column and a barrel along +X whose muzzle is where the shots
//! leave, (3, 1, 0); it aims about its base
CModelMaker Cannon()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, 0), Axis::Y, 1.0f, 0.4f, ROUND_SEGMENTS);
    m.Use(PAINT_PANEL);
    m.Hull(-1.2f, 1.2f, 0.8f, 0.4f, -1.0f, 0.9f, 0.6f, 1.6f);
    m.Use(METAL);
    m.Rod(Math::Vector(0.8f, 1.0f, 0), Math::Vector(3.1f, 1.0f, 0), 0.3f, 0.24f, ROUND_SEGMENTS);
    m.Use(METAL_DARK);
    m.Rod(Math::Vector(2.8f, 1.0f, 0), Math::Vector(3.2f, 1.0f, 0), 0.34f, 0.34f, ROUND_SEGMENTS);
    m.Use(VENT);
    m.BoxSpan(-1.25f, -1.15f, 0.6f, 1.4f, -0.5f, 0.5f);
    return m;
}

//! The organic gun's stalk up to its head at (0, 2.5, 0): a gnarled stem in a metal collar
CModelMaker OrganicStalk()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, 0), Axis::Y, 0.9f, 0.5f, ROUND_SEGMENTS);
    m.Use(ORGANIC_DARK);
    m.Rod(Math::Vector(0, 0.4f, 0), Math::Vector(0.15f, 1.5f, 0), 0.55f, 0.4f, FEW_SEGMENTS);
    m.Rod(Math::Vector(0.15f, 1.5f, 0), Math::Vector(0, 2.5f, 0), 0.4f, 0.35f, FEW_SEGMENTS);
    return m;
}

//! The organic gun's head, which swells and wobbles: a bulb with a spout along +X
CModelMaker OrganicHead()
{
    CModelMaker m;
    m.Use(ORGANIC);
    m.Ellipsoid(Math::Vector(0.1f, 0.2f, 0), Math::Vector(1.0f, 0.8f, 0.8f), 6, 12);
    m.Rod(Math::Vector(0.8f, 0.25f, 0), Math::Vector(1.9f, 0.3f, 0), 0.45f, 0.25f, FEW_SEGMENTS);
    m.Use(ORGANIC_DARK);
    m.Ellipsoid(Math::Vector(-0.2f, 0.6f, 0), Math::Vector(0.5f, 0.35f, 0.5f), 4, 8);
    return m;
}

} // namespace

void BuildBelt(CModelMaker& m, const Swatch& tread, int marker, float centreY, float length, float radius,
               float width, float outerSide, const Swatch& wheels, const Swatch& hubs)
{
    const float side = static_cast<float>(MODEL_TEXTURE_SIDE);
    const float period = static_cast<float>(Models::TRACK_STRIP_WIDTH);
    m.SetSurface(Models::RemappedMaterial(), tread.texture, marker);
    m.SetTextureWindow(tread.x / side, tread.y / side, (tread.x + period) / side, (tread.y + tread.h) / side);
    m.TrackBand(Math::Vector(0, centreY, 0), length, radius, width, 6, false);
    m.Use(RUBBER);
    m.TrackBand(Math::Vector(0, centreY, 0), length, radius * 0.88f, width * 0.98f, 6, true);
    // Road wheels inside the band and their hubs on the outer face
    const int wheelCount = std::max(2, static_cast<int>(std::round(length / (radius * 1.3f))) + 1);
    for (int i = 0; i < wheelCount; ++i)
    {
        const float x = -length / 2 + length * i / (wheelCount - 1);
        const float r = (i == 0 || i == wheelCount - 1) ? radius * 0.82f : radius * 0.7f;
        const float y = (i == 0 || i == wheelCount - 1) ? centreY : centreY - radius + r + 0.1f;
        m.Use(wheels);
        m.Cylinder(Math::Vector(x, y, -width * 0.45f), Axis::Z, r, width * 0.9f, ROUND_SEGMENTS);
        m.UseWhole(hubs);
        m.Cylinder(Math::Vector(x, y, outerSide * width * 0.45f - (outerSide < 0 ? 0.06f : 0.0f)), Axis::Z, r * 0.75f, 0.06f, ROUND_SEGMENTS);
    }
}

void CellCradle(CModelMaker& m, const Math::Vector& cell)
{
    m.Use(METAL_DARK);
    m.BoxSpan(cell.x - 1.1f, cell.x + 1.1f, cell.y - 0.2f, cell.y, -1.1f, 1.1f);
    BothSides([&](float s) { m.BoxSpan(cell.x - 1.1f, cell.x + 1.1f, cell.y, cell.y + 0.5f, s * 1.25f - 0.15f, s * 1.25f + 0.15f); });
    m.BoxSpan(cell.x - 1.3f, cell.x - 1.1f, cell.y - 0.2f, cell.y + 0.9f, -1.1f, 1.1f);
}

namespace
{

//! A belt of the tracked robots, running the whole length between their ground contacts
CModelMaker SmallBelt(int marker, float outerSide)
{
    CModelMaker m;
    const Swatch tread{Models::TRACK_TEXTURE, Models::TRACK_STRIP_START, 0, Models::TRACK_STRIP_WIDTH, 32, 0.1f};
    BuildBelt(m, tread, marker, -0.9f, 5.8f, 1.1f, 1.4f, outerSide, METAL_DARK, HUB);
    return m;
}

ModelRecipe File(const std::string& name, const CModelMaker& model)
{
    return Recipe(name, model);
}

} // namespace

std::vector<ModelRecipe> BuildRobotModels()
{
    CModelMaker legged = LeggedChassis(false);
    CModelMaker practiceLegged = LeggedChassis(true);
    StandingLegs(practiceLegged);
    return {
        File("lem1w.mod", WheeledChassis(false)),
        File("lem1wt.mod", WheeledChassis(true)),
        File("lem1t.mod", TrackedChassis()),
        File("lem1f.mod", WingedChassis(false)),
        File("lem1i.mod", legged),
        File("trainerw.mod", PracticeWheeled()),
        File("trainert.mod", PracticeTracked()),
        File("trainerf.mod", WingedChassis(true)),
        File("traineri.mod", practiceLegged),
        File("lem2w.mod", Wheel()),
        File("lem2t.mod", SmallBelt(Models::TRACK_MARK_NEG_Z, -1.0f)),
        File("lem3t.mod", SmallBelt(Models::TRACK_MARK_POS_Z, 1.0f)),
        File("lem2f.mod", Reactor()),
        File("lem2.mod", ArmSegment(5.0f, 0.6f)),
        File("lem3.mod", ArmSegment(3.5f, 0.5f)),
        File("lem4.mod", Wrist()),
        File("lem5.mod", Finger(-1.0f)),
        File("lem6.mod", Finger(1.0f)),
        File("lem4s.mod", Probe()),
        File("canon.mod", Cannon()),
        File("canoni1.mod", OrganicStalk()),
        File("canoni2.mod", OrganicHead()),
    };
}

std::vector<TextureFile> RobotTextures()
{
    return {TextureFile{ROBOT_TEXTURE, [] { return DrawSwatches(RobotSwatches(), Rgba(72, 76, 86)); }}};
}

} // namespace DataGen
