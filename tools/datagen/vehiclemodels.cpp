// The special vehicles' models and "subm.png", "drawer.png" and "jeep.png": the heavy robots, the subber, the target bot, the drawing robot and the jeep, around the anchors of the vehicle tables.
#include "vehiclemodels.h"

#include "robotmodels.h"
#include "swatches.h"

#include "object/models/vehicle_models.h"

#include <cmath>
#include <string>

namespace DataGen
{

namespace
{

using namespace RobotPaint;

const int ROUND_SEGMENTS = 12;
const int FEW_SEGMENTS = 8;
const float PI = 3.14159265f;

// The subber's texture: its hull, and the portholes and lamps where the recolouring leaves them
const char* const SUBBER_TEXTURE = "subm.png";
const Swatch HULL{SUBBER_TEXTURE, 0, 0, 32, 32, 0.4f};
const Swatch HULL_PANEL{SUBBER_TEXTURE, 32, 0, 32, 32, 0.4f};
const Swatch HULL_DARK{SUBBER_TEXTURE, 64, 0, 32, 32, 0.3f};
const Swatch BRASS{SUBBER_TEXTURE, 96, 0, 32, 32, 0.8f};
const Swatch SUB_METAL{SUBBER_TEXTURE, 0, 32, 32, 32, 0.5f};
const Swatch SUB_RUBBER{SUBBER_TEXTURE, 32, 32, 32, 32, 0.05f};
const Swatch SUB_HUB{SUBBER_TEXTURE, 64, 32, 32, 32, 0.5f};
const Swatch PROPELLER{SUBBER_TEXTURE, 96, 32, 32, 32, 0.7f};
const Swatch PORTHOLE{SUBBER_TEXTURE, 108, 152, 20, 20, 0.9f};
const Swatch SUB_LAMP{SUBBER_TEXTURE, 108, 184, 20, 20, 0.9f};
const Swatch SUB_RED_LAMP{SUBBER_TEXTURE, 238, 180, 16, 16, 0.9f};

// The drawing robot's texture: its body, its belts' tread in the strip the belt scrolling
// reads, and the pens' colours below, where the recolouring leaves them
const char* const DRAWER_TEXTURE = Models::DRAWER_TRACK_TEXTURE;
const Swatch DRAWER_WHITE{DRAWER_TEXTURE, 0, 0, 32, 32, 0.4f};
const Swatch DRAWER_RED{DRAWER_TEXTURE, 32, 0, 32, 32, 0.4f};
const Swatch DRAWER_DOTS{DRAWER_TEXTURE, 64, 0, 32, 32, 0.4f};
const Swatch DRAWER_GREY{DRAWER_TEXTURE, 96, 0, 32, 32, 0.3f};
const Swatch DRAWER_RUBBER{DRAWER_TEXTURE, 128, 0, 32, 32, 0.05f};
const Swatch DRAWER_TREAD{DRAWER_TEXTURE, Models::TRACK_STRIP_START, 0, 32, 32, 0.1f};
const Swatch DRAWER_HUB{DRAWER_TEXTURE, 0, 32, 32, 32, 0.5f};
const Swatch DRAWER_EYE{DRAWER_TEXTURE, 32, 32, 32, 32, 0.8f};
const Swatch DRAWER_TOY{DRAWER_TEXTURE, 64, 32, 32, 32, 0.4f};
//! The pens by rank: black, yellow, orange, red, purple, blue, green, brown
const Rgba PEN_COLOURS[8] = {Rgba(30, 30, 30),  Rgba(240, 210, 30), Rgba(245, 130, 30), Rgba(215, 35, 30),
                             Rgba(140, 50, 170), Rgba(40, 90, 210),  Rgba(40, 160, 60),  Rgba(125, 78, 40)};
Swatch PenSwatch(int rank)
{
    return Swatch{DRAWER_TEXTURE, 32 * rank, 192, 32, 32, 0.5f};
}
const Swatch PEN_TIP{DRAWER_TEXTURE, 0, 224, 32, 32, 0.3f};

// The jeep's texture: gold foil, silver frame, wire wheels, seats
const char* const JEEP_TEXTURE = "jeep.png";
const Swatch FOIL{JEEP_TEXTURE, 0, 0, 32, 32, 0.9f};
const Swatch SILVER{JEEP_TEXTURE, 32, 0, 32, 32, 0.7f};
const Swatch MESH{JEEP_TEXTURE, 64, 0, 32, 32, 0.4f};
const Swatch SEAT{JEEP_TEXTURE, 96, 0, 32, 32, 0.1f};
const Swatch JEEP_DARK{JEEP_TEXTURE, 128, 0, 32, 32, 0.2f};
const Swatch JEEP_HUB{JEEP_TEXTURE, 0, 32, 32, 32, 0.6f};
const Swatch JEEP_LENS{JEEP_TEXTURE, 32, 32, 32, 32, 0.9f};

//! A pinwheel's four coloured quarters
SwatchPainter Quarters()
{
    return [](CCanvas& canvas, const Swatch& s) {
        const Rgba colours[4] = {Rgba(230, 40, 40), Rgba(245, 210, 30), Rgba(40, 150, 230), Rgba(60, 190, 70)};
        for (int q = 0; q < 4; ++q)
            canvas.FillRect(s.x + (q % 2) * s.w / 2, s.y + (q / 2) * s.h / 2, s.w / 2, s.h / 2, colours[q]);
    };
}

//! Crinkled foil: bright and dark streaks
SwatchPainter Foil(Rgba colour)
{
    return [colour](CCanvas& canvas, const Swatch& s) {
        Flat(colour)(canvas, s);
        for (int i = 0; i < 7; ++i)
        {
            const float y = s.y + (i + 0.5f) * s.h / 7;
            canvas.DrawLine(Point2{static_cast<float>(s.x), y}, Point2{static_cast<float>(s.x + s.w), y + ((i % 2) ? 4.0f : -3.0f)},
                            1.2f, (i % 3) ? Rgba(255, 240, 170, 140) : Rgba(120, 80, 10, 120));
        }
    };
}

std::vector<SwatchDrawing> SubberSwatches()
{
    const Rgba teal(36, 150, 158);
    return {
        {HULL, Flat(teal)},
        {HULL_PANEL, Panel(teal, Rgba(20, 96, 104))},
        {HULL_DARK, Flat(Rgba(24, 92, 100))},
        {BRASS, Flat(Rgba(196, 150, 60))},
        {SUB_METAL, Panel(Rgba(80, 86, 92), Rgba(50, 54, 58))},
        {SUB_RUBBER, Flat(Rgba(36, 36, 38))},
        {SUB_HUB, Hub(Rgba(36, 36, 38), Rgba(150, 156, 166), teal)},
        {PROPELLER, Hub(Rgba(60, 64, 70), Rgba(196, 150, 60), Rgba(90, 70, 30))},
        {PORTHOLE, Lamp(Rgba(120, 200, 240), Rgba(196, 150, 60))},
        {SUB_LAMP, Lamp(Rgba(255, 240, 170), Rgba(60, 60, 64))},
        {SUB_RED_LAMP, Lamp(Rgba(240, 50, 40), Rgba(60, 30, 30))},
    };
}

std::vector<SwatchDrawing> DrawerSwatches()
{
    std::vector<SwatchDrawing> drawings = {
        {DRAWER_WHITE, Flat(Rgba(238, 238, 232))},
        {DRAWER_RED, Panel(Rgba(214, 52, 46), Rgba(150, 30, 28))},
        {DRAWER_DOTS, Checker(Rgba(238, 238, 232), Rgba(214, 52, 46), 4)},
        {DRAWER_GREY, Flat(Rgba(110, 112, 120))},
        {DRAWER_RUBBER, Flat(Rgba(38, 38, 40))},
        {DRAWER_TREAD, Tread(Rgba(40, 40, 42), Rgba(84, 84, 88), Models::TRACK_STRIP_WIDTH)},
        {DRAWER_HUB, Hub(Rgba(38, 38, 40), Rgba(238, 238, 232), Rgba(214, 52, 46))},
        {DRAWER_EYE, Lamp(Rgba(60, 170, 255), Rgba(30, 30, 34))},
        {DRAWER_TOY, Quarters()},
        {PEN_TIP, Flat(Rgba(60, 60, 60))},
    };
    for (int rank = 0; rank < 8; ++rank)
        drawings.push_back({PenSwatch(rank), Flat(PEN_COLOURS[rank])});
    return drawings;
}

std::vector<SwatchDrawing> JeepSwatches()
{
    return {
        {FOIL, Foil(Rgba(214, 170, 60))},
        {SILVER, Flat(Rgba(190, 194, 200))},
        {MESH, Checker(Rgba(160, 164, 170), Rgba(70, 72, 76), 8)},
        {SEAT, Panel(Rgba(90, 104, 130), Rgba(60, 70, 90))},
        {JEEP_DARK, Flat(Rgba(56, 58, 62))},
        {JEEP_HUB, Hub(Rgba(120, 124, 130), Rgba(190, 194, 200), Rgba(80, 82, 86))},
        {JEEP_LENS, Lamp(Rgba(40, 60, 120), Rgba(20, 20, 24))},
    };
}

ModelRecipe File(const std::string& name, const CModelMaker& model)
{
    return Recipe(name, model);
}

// The heavy robots ------------------------------------------------------------------------------

const Math::Vector HEAVY_CELL(-5.8f, 4.0f, 0);

//! The heavy chassis over its two wide belts: a lower hull between them, a broad deck over them,
//! a cab with lamps and vents, the cell's cradle on a low rear deck at (-5.8, 4, 0)
CModelMaker HeavyChassis()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-5.2f, 4.8f, 1.0f, 3.2f, -1.9f, 1.9f);
    m.Use(PAINT_PANEL);
    m.Hull(-4.8f, 5.7f, 4.3f, 3.1f, -4.6f, 4.6f, 4.1f, 4.8f);
    m.Use(PAINT);
    m.Hull(5.7f, 6.5f, 4.0f, 3.1f, 5.7f, 5.9f, 3.8f, 4.3f);  // the bumper, sloping forward
    m.Use(PAINT_DARK);
    m.BoxSpan(-7.0f, -4.8f, 3.1f, 3.8f, -3.2f, 3.2f);  // the low rear deck
    m.Use(HAZARD);
    m.BoxSpan(5.9f, 6.45f, 3.15f, 3.7f, -3.9f, 3.9f);
    // The cab
    m.Use(PAINT_PANEL);
    m.Hull(-3.2f, 2.6f, 2.2f, 4.8f, -2.9f, 1.6f, 1.9f, 6.1f);
    m.Use(GLASS);
    m.Hull(1.6f, 2.62f, 1.6f, 5.0f, 1.6f, 1.7f, 1.5f, 5.95f);
    m.Use(VENT);
    BothSides([&](float s) { m.BoxSpan(-2.6f, -0.6f, 5.0f, 5.7f, s * 2.21f - 0.03f, s * 2.21f + 0.03f); });
    BothSides([&](float s) { m.Lamp(Math::Vector(6.5f, 3.7f, s * 2.9f), 0.32f, LAMP_WHITE, METAL_DARK); });
    CellCradle(m, HEAVY_CELL);
    return m;
}

//! A belt of the heavy chassis: wide, low and long, between its ground contacts at -5 and 5
CModelMaker HeavyBelt(int marker, float outerSide)
{
    CModelMaker m;
    const Swatch tread{Models::TRACK_TEXTURE, Models::TRACK_STRIP_START, 0, Models::TRACK_STRIP_WIDTH, 32, 0.1f};
    BuildBelt(m, tread, marker, -0.6f, 7.2f, 1.4f, 2.0f, outerSide, METAL_DARK, HUB);
    return m;
}

//! The thumper's frame: the guide of its hammer ahead of the bumper, the chimney that smokes
//! while it charges (-6, 5.5, 0) and the vents the sparks leave (-1, 5.8, +-3.5)
CModelMaker ThumperFrame()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    BothSides([&](float s) {
        m.BoxSpan(8.6f, 9.4f, 0.8f, 8.6f, s * 1.75f - 0.3f, s * 1.75f + 0.3f);
        m.Rod(Math::Vector(5.8f, 4.2f, s * 1.75f), Math::Vector(8.6f, 4.6f, s * 1.75f), 0.28f, 0.28f, FEW_SEGMENTS);
        m.Rod(Math::Vector(5.8f, 3.4f, s * 1.75f), Math::Vector(8.6f, 1.6f, s * 1.75f), 0.22f, 0.22f, FEW_SEGMENTS);
    });
    m.Use(HAZARD);
    m.BoxSpan(8.5f, 9.5f, 8.6f, 9.2f, -2.2f, 2.2f);
    m.Use(METAL);
    m.Cylinder(Math::Vector(-6.0f, 3.8f, 0), Axis::Y, 0.45f, 2.3f, FEW_SEGMENTS);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(-6.0f, 6.1f, 0), Axis::Y, 0.6f, 0.25f, FEW_SEGMENTS);
    m.Use(VENT);
    BothSides([&](float s) { m.BoxSpan(-1.7f, -0.3f, 4.8f, 5.6f, s * 3.5f - 0.5f, s * 3.5f + 0.5f); });
    return m;
}

//! The thumper's hammer: a heavy head whose face is its origin, on a piston rod
CModelMaker ThumperHammer()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-1.3f, 1.3f, 0.25f, 2.1f, -1.3f, 1.3f);
    m.Use(METAL);
    m.BoxSpan(-1.4f, 1.4f, 0.0f, 0.25f, -1.4f, 1.4f);
    m.Use(HAZARD);
    m.BoxSpan(-1.32f, 1.32f, 1.5f, 1.9f, -1.32f, 1.32f);
    m.Use(CHROME);
    m.Rod(Math::Vector(0, 2.1f, 0), Math::Vector(0, 6.0f, 0), 0.35f, 0.35f, FEW_SEGMENTS);
    return m;
}

//! The phazer gun: a broad housing on its pivot and four emitters whose mouths lie at x 4
CModelMaker PhazerGun()
{
    CModelMaker m;
    m.Use(PAINT_PANEL);
    m.Hull(-1.6f, 2.6f, 1.5f, -1.4f, -1.2f, 2.2f, 1.2f, 1.4f);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 0, -1.7f), Axis::Z, 0.7f, 3.4f, ROUND_SEGMENTS);
    for (float y : {-0.75f, 0.75f})
        for (float z : {-0.75f, 0.75f})
        {
            m.Use(METAL);
            m.Rod(Math::Vector(2.4f, y, z), Math::Vector(3.9f, y, z), 0.34f, 0.3f, FEW_SEGMENTS);
            m.UseWhole(LENS);
            m.Rod(Math::Vector(3.9f, y, z), Math::Vector(4.0f, y, z), 0.3f, 0.3f, FEW_SEGMENTS);
        }
    m.Use(VENT);
    m.BoxSpan(-1.65f, -1.55f, -0.8f, 0.8f, -1.0f, 1.0f);
    return m;
}

//! The recycler's hopper on the deck, with the shoulders of its two arms at z +-5
CModelMaker RecyclerHopper()
{
    CModelMaker m;
    m.Use(PAINT_PANEL);
    m.Hull(-2.4f, 2.2f, 3.4f, 0.0f, -2.0f, 1.8f, 3.8f, 1.9f);
    m.Use(HAZARD);
    m.BoxSpan(-2.0f, 1.8f, 1.9f, 2.1f, -3.8f, 3.8f);
    m.Use(METAL_DARK);
    m.BoxSpan(-1.6f, 1.4f, 2.0f, 2.2f, -3.0f, 3.0f);  // the mouth the wreck goes into
    m.Use(METAL);
    m.Rod(Math::Vector(0.1f, 0, -5.4f), Math::Vector(0.1f, 0, 5.4f), 0.4f, 0.4f, ROUND_SEGMENTS);
    m.Use(METAL_DARK);
    BothSides([&](float s) { m.Cylinder(Math::Vector(0.1f, 0, s * 5.0f - 0.5f), Axis::Z, 0.65f, 1.0f, ROUND_SEGMENTS); });
    return m;
}

//! The recycler's upper arm: 5 long along +X from its shoulder
CModelMaker RecyclerUpperArm()
{
    CModelMaker m;
    m.Use(PAINT);
    m.BoxSpan(0.3f, 4.7f, -0.4f, 0.4f, -0.35f, 0.35f);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(5.0f, 0, -0.9f), Axis::Z, 0.45f, 1.3f, ROUND_SEGMENTS);
    m.Use(CHROME);
    m.Rod(Math::Vector(0.6f, 0.55f, 0), Math::Vector(4.2f, 0.5f, 0), 0.13f, 0.13f, 6);
    return m;
}

//! The recycler's lower arm: 5 long, its tip bent inward toward the other arm's (the ray
//! between the two tips crosses the wreck)
CModelMaker RecyclerLowerArm()
{
    CModelMaker m;
    m.Use(PAINT_DARK);
    m.Rod(Math::Vector(0, 0, 0), Math::Vector(3.2f, -0.1f, 0.3f), 0.35f, 0.3f, FEW_SEGMENTS);
    m.Rod(Math::Vector(3.2f, -0.1f, 0.3f), Math::Vector(4.7f, -0.2f, 1.5f), 0.3f, 0.22f, FEW_SEGMENTS);
    m.UseWhole(LAMP_RED);
    m.Sphere(Math::Vector(4.85f, -0.2f, 1.6f), 0.3f, 4, 8);
    return m;
}

//! The shielder's body work: the socket of the mast ahead of the bumper, the generator behind
CModelMaker ShielderBase()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(7.0f, 1.2f, 0), Axis::Y, 1.0f, 4.1f, ROUND_SEGMENTS);
    m.BoxSpan(5.6f, 6.3f, 2.6f, 4.6f, -0.7f, 0.7f);
    m.Use(HAZARD);
    m.Cylinder(Math::Vector(7.0f, 5.3f, 0), Axis::Y, 1.1f, 0.3f, ROUND_SEGMENTS);
    m.Use(PAINT_DARK);
    m.Cylinder(Math::Vector(-3.6f, 4.8f, -1.3f), Axis::Z, 1.1f, 2.6f, ROUND_SEGMENTS);
    m.Use(CHROME);
    for (float z : {-0.9f, 0.0f, 0.9f})
        m.Cylinder(Math::Vector(-3.6f, 4.8f, z - 0.15f), Axis::Z, 1.2f, 0.3f, ROUND_SEGMENTS);
    return m;
}

//! The mast's lower tube, which rises from its socket by 3
CModelMaker ShielderLowerMast()
{
    CModelMaker m;
    m.Use(METAL);
    m.Cylinder(Math::Vector(0, -3.0f, 0), Axis::Y, 0.65f, 4.3f, ROUND_SEGMENTS);
    m.Use(PAINT_DARK);
    m.Cylinder(Math::Vector(0, 1.1f, 0), Axis::Y, 0.8f, 0.3f, ROUND_SEGMENTS);
    return m;
}

//! The mast's upper tube and the emitter at its top, the shield's centre when it is up
CModelMaker ShielderUpperMast()
{
    CModelMaker m;
    m.Use(CHROME);
    m.Cylinder(Math::Vector(0, -3.5f, 0), Axis::Y, 0.42f, 6.3f, ROUND_SEGMENTS);
    m.Use(PAINT);
    m.Rod(Math::Vector(0, 2.6f, 0), Math::Vector(0, 2.0f, 0), 1.3f, 0.3f, ROUND_SEGMENTS);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0, 2.6f, 0), Axis::Y, 1.3f, 0.15f, ROUND_SEGMENTS);
    m.UseWhole(LENS);
    m.Sphere(Math::Vector(0, 3.3f, 0), 0.75f, 6, 12);
    return m;
}

// The subber --------------------------------------------------------------------------------------

//! The subber's hull between its belts: a rounded body with portholes, a tower, twin thrusters
//! at the back, the posts its gripper slides on at the front, the cell's cradle at (-5, 3, 0)
CModelMaker SubberHull()
{
    CModelMaker m;
    m.Use(HULL_PANEL);
    m.Ellipsoid(Math::Vector(0, 3.1f, 0), Math::Vector(4.6f, 1.75f, 2.25f), 8, 18);
    m.Use(SUB_METAL);
    m.BoxSpan(-3.5f, 3.5f, 0.9f, 2.0f, -2.0f, 2.0f);
    BothSides([&](float s) {
        for (float x : {-3.0f, 0.0f, 3.0f})
            m.Rod(Math::Vector(x, 1.0f, s * 1.9f), Math::Vector(x, 1.0f, s * 2.9f), 0.22f, 0.22f, FEW_SEGMENTS);
    });
    m.Use(HULL);
    m.Hull(-1.8f, 0.8f, 0.8f, 4.4f, -1.6f, 0.4f, 0.6f, 5.8f);  // the tower
    m.Use(BRASS);
    m.Rod(Math::Vector(-0.4f, 5.8f, 0), Math::Vector(-0.4f, 6.9f, 0), 0.12f, 0.12f, 6);
    m.Rod(Math::Vector(-0.45f, 6.9f, 0), Math::Vector(0.3f, 6.9f, 0), 0.14f, 0.14f, 6);
    m.UseWhole(PORTHOLE);
    BothSides([&](float s) {
        for (float x : {-2.0f, 0.0f, 2.0f})
            m.Rod(Math::Vector(x, 3.3f, s * 2.0f), Math::Vector(x, 3.3f, s * 2.18f), 0.42f, 0.42f, ROUND_SEGMENTS);
    });
    m.UseWhole(SUB_LAMP);
    m.Sphere(Math::Vector(4.45f, 3.6f, 0), 0.35f, 4, 8);
    m.UseWhole(SUB_RED_LAMP);
    m.Sphere(Math::Vector(-1.0f, 6.0f, 0), 0.2f, 4, 8);
    // The thrusters and their propellers at the back, over the cell
    BothSides([&](float s) {
        m.Use(HULL_DARK);
        m.Rod(Math::Vector(-3.6f, 4.1f, s * 1.5f), Math::Vector(-5.4f, 4.1f, s * 1.5f), 0.55f, 0.65f, ROUND_SEGMENTS);
        m.UseWhole(PROPELLER);
        m.Rod(Math::Vector(-5.4f, 4.1f, s * 1.5f), Math::Vector(-5.5f, 4.1f, s * 1.5f), 0.6f, 0.6f, ROUND_SEGMENTS);
    });
    // The gripper's guide posts
    m.Use(HULL_DARK);
    BothSides([&](float s) { m.BoxSpan(3.95f, 4.25f, 1.6f, 4.3f, s * 1.8f - 0.15f, s * 1.8f + 0.15f); });
    m.Use(SUB_METAL);
    m.BoxSpan(-6.1f, -3.9f, 2.8f, 3.0f, -1.1f, 1.1f);
    BothSides([&](float s) { m.BoxSpan(-6.1f, -3.9f, 3.0f, 3.5f, s * 1.25f - 0.15f, s * 1.25f + 0.15f); });
    return m;
}

//! A belt of the subber: narrow and round, one unit up, between its ground contacts at -4 and 4
CModelMaker SubberBelt(int marker, float outerSide)
{
    CModelMaker m;
    const Swatch tread{Models::TRACK_TEXTURE, Models::TRACK_STRIP_START, 0, Models::TRACK_STRIP_WIDTH, 32, 0.1f};
    BuildBelt(m, tread, marker, 0.0f, 6.0f, 1.0f, 1.2f, outerSide, SUB_METAL, SUB_HUB);
    return m;
}

//! The subber's gripper, lowered and raised along its posts: a cross-head whose jaws slide
//! along Z from +-1.5
CModelMaker SubberGripper()
{
    CModelMaker m;
    m.Use(HULL_DARK);
    m.BoxSpan(-0.25f, 0.55f, -0.3f, 0.45f, -2.0f, 2.0f);
    m.Use(SUB_METAL);
    m.BoxSpan(0.55f, 0.8f, -0.1f, 0.3f, -1.9f, 1.9f);
    m.Use(BRASS);
    m.Rod(Math::Vector(0.7f, 0.1f, -1.95f), Math::Vector(0.7f, 0.1f, 1.95f), 0.1f, 0.1f, 6);
    return m;
}

//! A jaw of the gripper: a plate reaching forward and down, its grip facing +Z (the other jaw
//! is its mirror image)
CModelMaker SubberJaw()
{
    CModelMaker m;
    m.Use(HULL_DARK);
    m.BoxSpan(0.0f, 0.6f, -0.3f, 0.4f, -0.25f, 0.25f);
    m.Use(HULL);
    m.BoxSpan(0.4f, 2.4f, -1.4f, 0.2f, 0.12f, 0.3f);
    m.Use(SUB_RUBBER);
    m.BoxSpan(0.8f, 2.2f, -1.3f, -0.3f, 0.3f, 0.4f);
    return m;
}

// The target bot ----------------------------------------------------------------------------------

//! The target bot: a low wheeled body carrying a big bullseye on a post, facing front and back
CModelMaker TargetBot()
{
    CModelMaker m;
    m.Use(METAL_DARK);
    m.BoxSpan(-3.4f, 4.0f, 0.8f, 1.9f, -2.1f, 2.1f);
    BothSides([&](float s) {
        for (float x : {-2.0f, 3.0f})
            m.Rod(Math::Vector(x, 1.0f, s * 1.9f), Math::Vector(x, 1.0f, s * 2.95f), 0.26f, 0.26f, FEW_SEGMENTS);
    });
    m.Use(PAINT_PANEL);
    m.Hull(-3.4f, 4.0f, 2.2f, 1.9f, -3.2f, 3.6f, 2.0f, 2.8f);
    m.Use(HAZARD);
    m.BoxSpan(3.7f, 4.1f, 1.4f, 2.2f, -2.15f, 2.15f);
    BothSides([&](float s) {
        for (float x : {-2.0f, 3.0f})
        {
            m.Use(PAINT);
            m.BoxSpan(x - 1.3f, x + 1.3f, 2.15f, 2.4f, s > 0 ? 2.1f : -3.8f, s > 0 ? 3.8f : -2.1f);
        }
    });
    m.Use(METAL);
    m.Rod(Math::Vector(0.3f, 2.8f, 0), Math::Vector(0.3f, 4.2f, 0), 0.3f, 0.3f, FEW_SEGMENTS);
    m.UseWhole(TARGET);
    m.Cylinder(Math::Vector(0.1f, 6.2f, 0), Axis::X, 2.3f, 0.4f, 20);
    m.Use(METAL_DARK);
    m.Cylinder(Math::Vector(0.15f, 6.2f, 0), Axis::X, 2.45f, 0.3f, 20);
    BothSides([&](float s) { m.Lamp(Math::Vector(4.05f, 2.0f, s * 1.3f), 0.25f, LAMP_RED, METAL_DARK); });
    return m;
}

// The drawing robot -------------------------------------------------------------------------------

//! Radius of the circle the pens stand on around the carousel's axis
const float PEN_RADIUS = 1.15f;

//! The drawing robot: a rounded white and red body with big eyes, and the bracket that holds
//! its pen carousel at (-3, 3, 0) behind it
CModelMaker DrawerBody()
{
    CModelMaker m;
    m.Use(DRAWER_GREY);
    m.BoxSpan(-1.6f, 3.4f, 0.8f, 1.8f, -2.0f, 2.0f);
    m.Use(DRAWER_WHITE);
    m.Ellipsoid(Math::Vector(1.0f, 2.8f, 0), Math::Vector(2.8f, 1.6f, 2.2f), 8, 16);
    m.Use(DRAWER_RED);
    m.Ellipsoid(Math::Vector(1.0f, 3.7f, 0), Math::Vector(2.2f, 1.1f, 1.7f), 6, 14);
    m.Use(DRAWER_DOTS);
    BothSides([&](float s) { m.BoxSpan(-1.4f, 3.2f, 1.7f, 2.1f, s > 0 ? 2.1f : -3.9f, s > 0 ? 3.9f : -2.1f); });
    m.UseWhole(DRAWER_EYE);
    BothSides([&](float s) { m.Sphere(Math::Vector(3.5f, 3.3f, s * 0.8f), 0.45f, 6, 10); });
    // The brackets to the carousel, either side of the pen that is lowered in front of its axle,
    // and the post of the toy
    m.Use(DRAWER_GREY);
    BothSides([&](float s) { m.BoxSpan(-3.0f, -1.2f, 2.2f, 2.6f, s * 0.85f - 0.2f, s * 0.85f + 0.2f); });
    m.Cylinder(Math::Vector(-3.0f, 2.2f, -1.05f), Axis::Z, 0.25f, 2.1f, FEW_SEGMENTS);
    m.Rod(Math::Vector(3.0f, 4.5f, 0), Math::Vector(3.0f, 5.7f, 0), 0.12f, 0.12f, 6);
    return m;
}

CModelMaker DrawerBelt(int marker, float outerSide)
{
    CModelMaker m;
    BuildBelt(m, DRAWER_TREAD, marker, 0.0f, 5.2f, 1.0f, 1.2f, outerSide, DRAWER_GREY, DRAWER_HUB);
    return m;
}

//! The carousel: a drum turning about its vertical axis, with eight sockets the pens go through
CModelMaker DrawerCarousel()
{
    CModelMaker m;
    m.Use(DRAWER_RED);
    m.Cylinder(Math::Vector(0, 0, 0), Axis::Y, 1.6f, 0.5f, 16);
    m.Use(DRAWER_GREY);
    m.Cylinder(Math::Vector(0, -0.4f, 0), Axis::Y, 0.3f, 0.4f, 8);
    m.Cylinder(Math::Vector(0, 0.5f, 0), Axis::Y, 0.35f, 3.2f, 8);
    m.Use(DRAWER_WHITE);
    m.Cylinder(Math::Vector(0, 3.7f, 0), Axis::Y, 1.45f, 0.25f, 16);
    return m;
}

//! A pen in its socket on the carousel: the tip that touches the ground when lowered by 3.2
CModelMaker DrawerPen(int rank)
{
    CModelMaker m;
    m.Use(PEN_TIP);
    m.Rod(Math::Vector(PEN_RADIUS, 0.7f, 0), Math::Vector(PEN_RADIUS, 0.2f, 0), 0.18f, 0.0f, 8);
    m.Use(PenSwatch(rank));
    m.Cylinder(Math::Vector(PEN_RADIUS, 0.7f, 0), Axis::Y, 0.2f, 2.6f, 8);
    m.Cylinder(Math::Vector(PEN_RADIUS, 3.3f, 0), Axis::Y, 0.24f, 0.5f, 8);
    return m;
}

//! The toy that spins on top: a pinwheel of four coloured blades on a hub
CModelMaker SpinningToy()
{
    CModelMaker m;
    m.Use(DRAWER_GREY);
    m.Cylinder(Math::Vector(0, 0, 0), Axis::Y, 0.2f, 0.5f, 8);
    m.UseWhole(DRAWER_TOY);
    for (int i = 0; i < 4; ++i)
    {
        const float a = PI / 2 * i;
        const Math::Vector d(std::cos(a), 0, std::sin(a)), across(-std::sin(a), 0, std::cos(a));
        const Math::Vector c = Math::Vector(0, 0.55f, 0);
        const Math::Vector blade[8] = {c + across * 0.1f,           c + d * 1.4f + across * 0.1f,
                                       c + d * 1.4f + across * 0.5f, c + d * 0.3f + across * 0.35f,
                                       c + across * 0.1f + Math::Vector(0, 0.06f, 0),
                                       c + d * 1.4f + across * 0.1f + Math::Vector(0, 0.2f, 0),
                                       c + d * 1.4f + across * 0.5f + Math::Vector(0, 0.2f, 0),
                                       c + d * 0.3f + across * 0.35f + Math::Vector(0, 0.06f, 0)};
        m.Block(blade);
    }
    m.Use(DRAWER_RED);
    m.Sphere(Math::Vector(0, 0.62f, 0), 0.22f, 4, 8);
    return m;
}

// The landing-relic jeep --------------------------------------------------------------------------

//! The jeep's open frame: a deck over its four wheels at x +-5.75, z +-5, two seats, the console,
//! the mast of its dish (at (5.5, 8.8, 2)) and a pallet of boxes at the back
CModelMaker JeepFrame()
{
    CModelMaker m;
    m.Use(SILVER);
    m.BoxSpan(-6.6f, 6.6f, 2.3f, 2.7f, -3.6f, 3.6f);
    BothSides([&](float s) {
        for (float x : {-5.75f, 5.75f})
        {
            m.Rod(Math::Vector(x, 1.65f, s * 4.85f), Math::Vector(x, 2.4f, s * 2.2f), 0.16f, 0.16f, 6);
            m.Rod(Math::Vector(x, 1.65f, s * 4.5f), Math::Vector(x * 0.7f, 2.4f, s * 3.0f), 0.12f, 0.12f, 6);
        }
    });
    m.Use(FOIL);
    m.BoxSpan(-3.6f, 3.4f, 1.4f, 2.3f, -2.6f, 2.6f);
    m.Use(SEAT);
    BothSides([&](float s) {
        m.BoxSpan(-1.4f, 0.6f, 2.7f, 3.1f, s * 1.6f - 0.9f, s * 1.6f + 0.9f);
        m.BoxSpan(-1.6f, -1.2f, 2.7f, 4.8f, s * 1.6f - 0.9f, s * 1.6f + 0.9f);
    });
    m.Use(JEEP_DARK);
    m.BoxSpan(3.2f, 4.4f, 2.7f, 4.6f, -1.0f, 1.0f);
    m.Use(SILVER);
    m.Rod(Math::Vector(5.5f, 2.7f, 2.0f), Math::Vector(5.5f, 8.8f, 2.0f), 0.12f, 0.12f, 6);
    m.Use(FOIL);
    m.BoxSpan(-6.4f, -3.8f, 2.7f, 4.0f, -2.8f, 2.8f);
    m.Use(JEEP_DARK);
    m.BoxSpan(-6.2f, -4.8f, 4.0f, 4.8f, -2.0f, 0.4f);
    return m;
}

//! A wire wheel of radius 1.65 about its axle along Z
CModelMaker JeepWheel()
{
    CModelMaker m;
    m.Use(MESH);
    m.Cylinder(Math::Vector(0, 0, -0.55f), Axis::Z, 1.65f, 1.1f, 18);
    m.UseWhole(JEEP_HUB);
    BothSides([&](float s) { m.Cylinder(Math::Vector(0, 0, s * 0.56f - (s < 0 ? 0.05f : 0.0f)), Axis::Z, 1.5f, 0.05f, 18); });
    return m;
}

//! A fender over a wheel of the -Z side, turning with its steering: an arch over the top of the
//! wheel on a bracket to the frame; `lamp` for the front ones
CModelMaker JeepFender(bool lamp)
{
    CModelMaker m;
    m.Use(SILVER);
    const int steps = 5;
    for (int i = 0; i < steps; ++i)
    {
        const float a0 = PI * (0.15f + 0.7f * i / steps), a1 = PI * (0.15f + 0.7f * (i + 1) / steps);
        const float r0 = 1.9f, r1 = 2.05f;
        const Math::Vector arch[8] = {{r0 * std::cos(a0), r0 * std::sin(a0), -0.7f}, {r0 * std::cos(a1), r0 * std::sin(a1), -0.7f},
                                      {r0 * std::cos(a1), r0 * std::sin(a1), 0.7f},  {r0 * std::cos(a0), r0 * std::sin(a0), 0.7f},
                                      {r1 * std::cos(a0), r1 * std::sin(a0), -0.7f}, {r1 * std::cos(a1), r1 * std::sin(a1), -0.7f},
                                      {r1 * std::cos(a1), r1 * std::sin(a1), 0.7f},  {r1 * std::cos(a0), r1 * std::sin(a0), 0.7f}};
        m.Block(arch);
    }
    m.Use(JEEP_DARK);
    m.BoxSpan(-0.2f, 0.2f, 1.9f, 2.1f, 0.7f, 1.4f);
    if (lamp)
        m.Lamp(Math::Vector(1.6f, 1.3f, 0), 0.2f, JEEP_LENS, JEEP_DARK);
    return m;
}

//! The camera: a box with a lens looking along +X on a short post
CModelMaker JeepCamera()
{
    CModelMaker m;
    m.Use(SILVER);
    m.Rod(Math::Vector(0, 0, 0), Math::Vector(0, 0.8f, 0), 0.1f, 0.1f, 6);
    m.Use(FOIL);
    m.BoxSpan(-0.5f, 0.5f, 0.8f, 1.5f, -0.4f, 0.4f);
    m.UseWhole(JEEP_LENS);
    m.Rod(Math::Vector(0.5f, 1.15f, 0), Math::Vector(0.75f, 1.15f, 0), 0.22f, 0.18f, 10);
    return m;
}

} // namespace

std::vector<ModelRecipe> BuildVehicleModels()
{
    std::vector<ModelRecipe> models = {
        File("roller1.mod", HeavyChassis()),
        File("roller2.mod", HeavyBelt(Models::TRACK_MARK_NEG_Z, -1.0f)),
        File("roller3.mod", HeavyBelt(Models::TRACK_MARK_POS_Z, 1.0f)),
        File("roller2t.mod", ThumperFrame()),
        File("roller3t.mod", ThumperHammer()),
        File("roller3p.mod", PhazerGun()),
        File("recover1.mod", RecyclerHopper()),
        File("recover2.mod", RecyclerUpperArm()),
        File("recover3.mod", RecyclerLowerArm()),
        File("roller2s.mod", ShielderBase()),
        File("roller3s.mod", ShielderLowerMast()),
        File("roller4s.mod", ShielderUpperMast()),
        File("subm1.mod", SubberHull()),
        File("subm2.mod", SubberGripper()),
        File("subm3.mod", SubberJaw()),
        File("subm4.mod", SubberBelt(Models::TRACK_MARK_NEG_Z, -1.0f)),
        File("subm5.mod", SubberBelt(Models::TRACK_MARK_POS_Z, 1.0f)),
        File("target.mod", TargetBot()),
        File("drawer1.mod", DrawerBody()),
        File("drawer2.mod", DrawerBelt(Models::TRACK_MARK_NEG_Z, -1.0f)),
        File("drawer3.mod", DrawerBelt(Models::TRACK_MARK_POS_Z, 1.0f)),
        File("drawer4.mod", DrawerCarousel()),
        File("drawer5.mod", SpinningToy()),
        File("apolloj1.mod", JeepFrame()),
        File("apolloj3.mod", JeepCamera()),
        File("apolloj4.mod", JeepWheel()),
        File("apolloj5.mod", JeepFender(true)),
        File("apolloj6.mod", JeepFender(false)),
    };
    for (int rank = 0; rank < 8; ++rank)
        models.push_back(File("drawer" + std::to_string(10 + rank) + ".mod", DrawerPen(rank)));
    return models;
}

std::vector<TextureFile> VehicleTextures()
{
    return {
        TextureFile{SUBBER_TEXTURE, [] { return DrawSwatches(SubberSwatches(), Rgba(24, 92, 100)); }},
        TextureFile{DRAWER_TEXTURE, [] { return DrawSwatches(DrawerSwatches(), Rgba(110, 112, 120)); }},
        TextureFile{JEEP_TEXTURE, [] { return DrawSwatches(JeepSwatches(), Rgba(190, 194, 200)); }},
    };
}

} // namespace DataGen
