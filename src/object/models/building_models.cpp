// The anchors of the buildings, types 2 to 24: the parts the automations move by number, the spheres, shadows and flattened zones.
#include "object/models/building_models.h"

#include <cmath>

namespace Models
{

namespace
{

//! Crash spheres of a building, from (centre, radius) pairs
std::vector<CrashSphere> Spheres(const std::vector<std::pair<Math::Vector, float>>& spheres)
{
    return CrashSpheres(BUILDING_SOUND, BUILDING_HARDNESS, spheres);
}

ShadowCircle Shadow(float radius, float intensity)
{
    return ShadowCircle{radius, intensity, Gfx::ENGINE_SHADOW_ROUND};
}

//! The zone of the small buildings that robots park in or beside
const FlatZone SMALL_ZONE{7.0f, 9.0f, 1.0f, 0.5f};

// Buildings a robot can erect -------------------------------------------------------------------

FixedObjectModel Derrick()
{
    FixedObjectModel m = FixedObject(OBJECT_DERRICK, "derrick1.mod");
    m.parts.push_back(Part(1, "derrick2.mod", 0));  // the drill, which goes down and turns
    // Four spheres climb the axis from the ground to y 26, and a fifth stands out at x 7, beside
    // the third.
    m.crashSpheres = Spheres({{{0, 0, 0}, 6}, {{0, 10, 0}, 5}, {{0, 17, 0}, 6}, {{0, 26, 0}, 3}, {{7, 17, 0}, 3}});
    m.globalSphere = Sphere{{0, 10, 0}, 10};
    m.shadow = Shadow(10, 0.4f);
    return m;
}

FixedObjectModel BotFactory()
{
    FixedObjectModel m = FixedObject(OBJECT_BOTFACTORY, "factory1.mod");
    // Eighteen door slats, nine a side, created side by side from the bottom up; they start
    // short (0.3 along z) and open (lying flat), and the factory stretches and closes them.
    for (int k = 0; k < 9; ++k)
    {
        // Slats are 2 apart in height, from y 0 for k = 0 to y 16 for k = 8.
        const float y = 2.0f * k;
        // The pairs enter the list as parts 1, 10, 2, 11 and so on, so here a part's number is not
        // its index in the list. Slats 1 to 9 stand at z 10 and slats 10 to 18 at z -10.
        m.parts.push_back(Part(1 + k, "factory2.mod", 0, {10, y, 10}, Degrees(0, 0, 90), {1, 1, 0.3f}));
        m.parts.push_back(Part(10 + k, "factory2.mod", 0, {10, y, -10}, Degrees(0, 180, -90), {1, 1, 0.3f}));
    }
    std::vector<std::pair<Math::Vector, float>> spheres;
    // The sign s mirrors the spheres across the z = 0 plane. The +x end stays open: wall spheres
    // reach in to z 7 and -7 and roof spheres down to y 12, which leaves a mouth 14 wide and 12
    // high.
    for (float s : {-1.0f, 1.0f})
    {
        for (float y : {2.0f, 9.0f, 16.0f})  // the side walls
            for (float x : {-10.0f, -3.0f, 3.0f, 10.0f})
                spheres.push_back({{x, y, 11 * s}, 4});
        for (float x : {-10.0f, -3.0f, 3.0f, 10.0f})  // the roof
            spheres.push_back({{x, 16, 4 * s}, 4});
        // At x -10 these two rows close the wall between the side walls; there is no counterpart
        // at x 10.
        spheres.push_back({{-10, 2, 4 * s}, 4});  // the back wall
        spheres.push_back({{-10, 9, 4 * s}, 4});
    }
    spheres.push_back({{-10, 21, -4}, 3});  // the chimney
    m.crashSpheres = Spheres(spheres);
    m.globalSphere = Sphere{{0, 10, 0}, 18};
    m.shadow = Shadow(24, 0.3f);
    return m;
}

FixedObjectModel PowerStation()
{
    FixedObjectModel m = FixedObject(OBJECT_POWERSTATION, "station.mod");
    m.parts[0].copy = true;  // its energy gauge is re-mapped
    // Both spheres are centred at x -15 and the larger reaches x -10, so the origin stays clear.
    m.crashSpheres = Spheres({{{-15, 2, 0}, 5}, {{-15, 6, 0}, 4}});
    m.globalSphere = Sphere{{-15, 5, 0}, 6};
    m.zone = SMALL_ZONE;
    return m;
}

FixedObjectModel Converter()
{
    FixedObjectModel m = FixedObject(OBJECT_CONVERTER, "convert1.mod");
    // The head and the covers all hang from the base, so moving one does not carry the others
    // along.
    m.parts.push_back(Part(1, "convert2.mod", 0, {0, 14, 0}));                         // the rotor head
    m.parts.push_back(Part(2, "convert3.mod", 0, {0, 11.5f, 0}, Degrees(-63, 0, 0)));  // the covers, open
    // It shares the pivot and the tilt of part 2 and faces the other way through the half turn
    // about Y.
    m.parts.push_back(Part(3, "convert3.mod", 0, {0, 11.5f, 0}, Degrees(-63, 180, 0)));
    // The lower spheres end at x -4, and the small one round the rotor head starts at y 12.5, so
    // the ground at the origin is free beneath it.
    m.crashSpheres = Spheres({{{-10, 2, 4}, 5}, {{-10, 2, -4}, 5}, {{-10, 9, 0}, 6}, {{0, 14, 0}, 1.5f}});
    m.globalSphere = Sphere{{-3, 8, 0}, 14};
    m.zone = SMALL_ZONE;
    return m;
}

FixedObjectModel RepairCenter()
{
    FixedObjectModel m = FixedObject(OBJECT_REPAIRCENTER, "repair1.mod");
    // The pivot lies on the line of the supporting spheres, at x -11, so the roof swings about
    // that side rather than about the origin.
    m.parts.push_back(Part(1, "repair2.mod", 0, {-11, 13.5f, 0}, Degrees(0, 0, 90)));  // the roof, open
    m.crashSpheres = Spheres({{{-11, 0, 4}, 5}, {{-11, 0, 0}, 5}, {{-11, 0, -4}, 5}, {{-11, 10, 0}, 5}});
    m.globalSphere = Sphere{{-11, 13, 0}, 15};
    m.zone = SMALL_ZONE;
    return m;
}

FixedObjectModel DefenseTower()
{
    FixedObjectModel m = FixedObject(OBJECT_DEFENSETOWER, "tower.mod");
    m.parts.push_back(Part(1, "roller2c.mod", 0, {0, 20, 0}, Degrees(0, 0, 90)));  // the turret
    // The gun's parent is the turret, so it follows every turn of it, and its offset of 4.5 runs
    // along the turret's own x axis, which the quarter turn about Z sets upright.
    m.parts.push_back(Part(2, "roller3c.mod", 1, {4.5f, 0, 0}, Degrees(0, 0, 0)));  // the gun
    m.crashSpheres = Spheres({{{0, 0, 0}, 6.5f}, {{0, 8, 0}, 4}, {{0, 15, 0}, 5}, {{0, 24, 0}, 5}});
    m.globalSphere = Sphere{{0, 5, 0}, 7};
    m.shadow = Shadow(6, 1.0f);
    m.cellPosition = Math::Vector(5, 3, 0);
    m.showLimit = 200.0f;
    return m;
}

FixedObjectModel ResearchCenter()
{
    FixedObjectModel m = FixedObject(OBJECT_RESEARCHCENTER, "search1.mod");
    m.parts.push_back(Part(1, "search2.mod", 0, {0, 13, 0}));                      // the antenna mount
    // Mounted on part 1, the antenna turns with the mount and keeps its tilt of 35 degrees
    // relative to it.
    m.parts.push_back(Part(2, "search3.mod", 1, {0, 4, 0}, Degrees(0, 0, 35)));   // the antenna
    m.crashSpheres = Spheres({{{0, 0, 0}, 9}, {{0, 6, 0}, 9}, {{0, 14, 0}, 7}});
    m.globalSphere = Sphere{{0, 8, 0}, 12};
    m.shadow = Shadow(12, 1.0f);
    m.cellPosition = Math::Vector(7.5f, 3, 0);
    return m;
}

FixedObjectModel RadarStation()
{
    FixedObjectModel m = FixedObject(OBJECT_RADARSTATION, "radar1.mod");
    m.parts.push_back(Part(1, "radar2.mod", 0, {0, 5, 0}));                        // the turret
    // The dish hangs from the base and not from the turret, so the two can turn independently; the
    // nodding piece below belongs to the dish and goes round with it.
    m.parts.push_back(Part(2, "radar3.mod", 0, {0, 11, 0}, Degrees(0, -90, 0)));  // the dish
    m.parts.push_back(Part(3, "radar4.mod", 2, {0, 4.5f, 1.9f}));                 // the nodding piece
    m.crashSpheres = Spheres({{{0, 3, 0}, 6}, {{0, 11, 0}, 6}});
    m.globalSphere = Sphere{{0, 7, 0}, 7};
    m.shadow = Shadow(8, 1.0f);
    return m;
}

FixedObjectModel PowerPlant()
{
    FixedObjectModel m = FixedObject(OBJECT_POWERPLANT, "energy.mod");
    m.parts[0].copy = true;  // its energy gauge is re-mapped
    // The small third sphere lies beneath the cell position: its top is at y 2.5, just under the
    // cell's y 3.
    m.crashSpheres = Spheres({{{-2, 13, 0}, 6}, {{-7, 3, 0}, 5}, {{0, 1, 0}, 1.5f}});
    m.globalSphere = Sphere{{-7, 5, 0}, 5};
    m.shadow = Shadow(6, 0.5f);
    m.cellPosition = Math::Vector(0, 3, 0);
    return m;
}

FixedObjectModel AutoLab()
{
    FixedObjectModel m = FixedObject(OBJECT_AUTOLAB, "labo1.mod");
    m.parts.push_back(Part(1, "labo2.mod", 0, {-9, 3, 0}, Degrees(0, 0, 90)));  // the lid, open
    // Lid, rotor and arms form a chain, so swinging the lid carries the rest. The rotor's position
    // is given in the lid's frame, not the building's.
    m.parts.push_back(Part(2, "labo3.mod", 1, {9, -1, 0}));                     // the rotor
    m.parts.push_back(Part(3, "labo4.mod", 2, {0, 0, 0}, Degrees(0, 0, 80)));  // the three arms
    // The arms share one pivot and one tilt of 80 degrees and differ by a third of a turn about Y.
    m.parts.push_back(Part(4, "labo4.mod", 2, {0, 0, 0}, Degrees(0, 120, 80)));
    m.parts.push_back(Part(5, "labo4.mod", 2, {0, 0, 0}, Degrees(0, -120, 80)));
    m.crashSpheres = Spheres({{{0, 1, 0}, 1.5f}, {{0, 11, 0}, 4}, {{-10, 10, 0}, 4}, {{-12, 3, 3}, 4},
                              {{-12, 3, -3}, 4}});
    m.globalSphere = Sphere{{-10, 5, 0}, 7};
    m.shadow = Shadow(7, 0.5f);
    m.cellPosition = Math::Vector(0, 3, 0);
    return m;
}

FixedObjectModel NuclearPlant()
{
    FixedObjectModel m = FixedObject(OBJECT_NUCLEARPLANT, "nuclear1.mod");
    m.parts.push_back(Part(1, "nuclear2.mod", 0, {20, 10, 0}, Degrees(0, 0, 135)));  // the lid, open
    // The two large spheres make up the body; the small one at x 22 lies under the cell position,
    // its top at y 2.5 against the cell's y 3.
    m.crashSpheres = Spheres({{{0, 0, 0}, 19}, {{0, 24, 0}, 15}, {{22, 1, 0}, 1.5f}});
    m.globalSphere = Sphere{{0, 17, 0}, 26};
    m.shadow = Shadow(21, 1.0f);
    m.cellPosition = Math::Vector(22, 3, 0);
    return m;
}

FixedObjectModel ExchangePost()
{
    FixedObjectModel m = FixedObject(OBJECT_EXCHANGEPOST, "info1.mod");
    m.parts.push_back(Part(1, "info2.mod", 0, {0, 5, 0}));  // the turning head
    // Each pass adds an arm with an even number and its flap with the next odd one: 2 and 3, then
    // 4 and 5, then 6 and 7. The flap names its arm as parent, so both formulas must change
    // together.
    for (int k = 0; k < 3; ++k)
    {
        m.parts.push_back(Part(2 + 2 * k, "info3.mod", 1, {0, 4.5f, 0}, Degrees(0, 120.0f * k, 0)));  // an arm
        m.parts.push_back(Part(3 + 2 * k, "radar4.mod", 2 + 2 * k, {0, 0, -4}));                    // its flap
    }
    m.crashSpheres = Spheres({{{0, 3, 0}, 6}, {{0, 11, 0}, 6}});
    m.globalSphere = Sphere{{0, 5, 0}, 6};
    m.shadow = Shadow(8, 1.0f);
    return m;
}

// The legs lean inward, from 13 at the feet to 11 at height 15. Between the foot spheres there is
// a gap 20 wide, and the lower mast sphere ends at y 17, so the middle is open underneath.
FixedObjectModel PowerCaptor()
{
    FixedObjectModel m = FixedObject(OBJECT_POWERCAPTOR, "para.mod");
    // Four feet with a sphere above each, then the mast
    m.crashSpheres = Spheres({{{13, 3, 13}, 3}, {{11, 15, 11}, 2}, {{-13, 3, 13}, 3}, {{-11, 15, 11}, 2},
                              {{13, 3, -13}, 3}, {{11, 15, -11}, 2}, {{-13, 3, -13}, 3}, {{-11, 15, -11}, 2},
                              {{0, 26, 0}, 9}, {{0, 54, 0}, 14}});
    m.globalSphere = Sphere{{0, 10, 0}, 20};
    m.shadow = Shadow(21, 1.0f);
    m.zone = FlatZone{16, 18, 1, 0.5f};
    m.showLimit = 200.0f;
    return m;
}

FixedObjectModel Destroyer()
{
    FixedObjectModel m = FixedObject(OBJECT_DESTROYER, "destroy1.mod");
    m.parts.push_back(Part(1, "destroy2.mod", 0));  // the plate, which presses down
    // The spheres stand at the two z ends and reach in to 9.5 and -9.5, which leaves a lane 19
    // wide under the plate.
    m.crashSpheres = Spheres({{{-3.5f, 0, -13.5f}, 4}, {{3.5f, 0, -13.5f}, 4}, {{-3.5f, 0, 13.5f}, 4},
                              {{3.5f, 0, 13.5f}, 4}});
    m.shadow = Shadow(19, 1.0f);
    m.zone = SMALL_ZONE;
    return m;
}

// Buildings that only missions place ------------------------------------------------------------

FixedObjectModel Portico()
{
    FixedObjectModel m = FixedObject(OBJECT_PORTICO, "portico1.mod");
    // Both arm chains, 2 to 4 and 5 to 7, hang from this part, so raising or lowering it takes
    // them along.
    m.parts.push_back(Part(1, "portico2.mod", 0, {0, 67, 0}));  // the lift
    m.parts.push_back(Part(2, "portico3.mod", 1, {0, 0, -33}, Degrees(0, 45, 0)));  // the arms of one side
    // Angles are relative to the parent and add up along the chain: 45, then -15, then -70 degrees
    // at the last segment.
    m.parts.push_back(Part(3, "portico4.mod", 2, {50, 0, 0}, Degrees(0, -60, 0)));
    m.parts.push_back(Part(4, "portico5.mod", 3, {35, 0, 0}, Degrees(0, -55, 0)));
    // The second chain repeats the first with z and the Y angles negated; a change to one side
    // needs the same change here to keep the arms symmetrical.
    m.parts.push_back(Part(5, "portico3.mod", 1, {0, 0, 33}, Degrees(0, -45, 0)));  // and of the other
    m.parts.push_back(Part(6, "portico4.mod", 5, {50, 0, 0}, Degrees(0, 60, 0)));
    m.parts.push_back(Part(7, "portico5.mod", 6, {35, 0, 0}, Degrees(0, 55, 0)));
    m.parts.push_back(Part(8, "portico6.mod", 0, {-35, 50, -35}, Degrees(0, -90, 0), Zoom(2)));  // the antennas
    // The offset is in the antenna's own units, which is why it matches the radar station's
    // nodding piece although this antenna is drawn at twice the size.
    m.parts.push_back(Part(9, "portico7.mod", 8, {0, 4.5f, 1.9f}));
    m.parts.push_back(Part(10, "portico6.mod", 0, {-35, 50, 35}, Degrees(0, -90, 0), Zoom(2)));
    m.parts.push_back(Part(11, "portico7.mod", 10, {0, 4.5f, 1.9f}));
    m.crashSpheres = Spheres({{{0, 28, 0}, 45.5f}, {{27, 10, -42}, 15}, {{0, 10, -42}, 15}, {{-27, 10, -42}, 15},
                              {{27, 10, 42}, 15}, {{0, 10, 42}, 15}, {{-27, 10, 42}, 15}, {{-32, 45, -32}, 10},
                              {{-32, 45, 32}, 10}, {{32, 45, -32}, 10}, {{32, 45, 32}, 10}});
    m.globalSphere = Sphere{{0, 35, 0}, 50};
    m.shadow = Shadow(50, 1.0f);
    return m;
}

FixedObjectModel SpaceShip()
{
    FixedObjectModel m = FixedObject(OBJECT_SPACESHIP, "base1.mod");
    // Eight doors, each with two sliding panels, closed (upright); then the central column
    for (int i = 0; i < 8; ++i)
    {
        // The position goes round with a negative angle while the door itself turns by the
        // positive one, so that it keeps facing outward: door i = 2 stands at (0, 30, -27.8) and
        // is turned by 90 degrees.
        const float a = Deg(-45.0f * i);
        m.parts.push_back(Part(1 + i, "base2.mod", 0, {27.8f * std::cos(a), 30, 27.8f * std::sin(a)},
                               Degrees(0, 45.0f * i, 90)));
        // Doors take numbers 1 to 8, their first panels 10 to 17 and the mirrored ones 18 to 25.
        // Each panel is a child of its door and moves with it.
        m.parts.push_back(Part(10 + i, "base4.mod", 1 + i, {23.5f, 0, 7}));
        ModelPart mirrored = Part(18 + i, "base4.mod", 1 + i, {23.5f, 0, -7});
        mirrored.mirrored = true;
        m.parts.push_back(mirrored);
    }
    // The column fills the number left free between doors and panels, though it comes last in the
    // list.
    m.parts.push_back(Part(9, "base3.mod", 0));
    std::vector<std::pair<Math::Vector, float>> spheres;
    // This gives seven spheres, at y 33, 39 and so on to 69. The step and the ends are whole
    // numbers, exact in a float, so the last one is not lost to rounding.
    for (float y = 33; y <= 69; y += 6)  // the column
        spheres.push_back({{0, y, 0}, 2.5f});
    spheres.push_back({{0, 82, 0}, 8});
    // Eight centres about 18 from the axis: 18 along x and z, and 13 on both for the diagonals,
    // which comes to 18.4.
    for (const Math::Vector& c : {Math::Vector(18, 94, 0), Math::Vector(-18, 94, 0), Math::Vector(0, 94, 18),
                                  Math::Vector(0, 94, -18), Math::Vector(13, 94, 13), Math::Vector(-13, 94, 13),
                                  Math::Vector(13, 94, -13), Math::Vector(-13, 94, -13)})
        spheres.push_back({c, 10});  // the ring of the hull
    spheres.push_back({{0, 104, 0}, 14});
    m.crashSpheres = Spheres(spheres);
    m.globalSphere = Sphere{{0, 45, 0}, 10};
    m.shadow = Shadow(60, 1.0f);
    m.showLimit = 200.0f;
    m.zone = FlatZone{28.6f, 73.4f, 30, 0.4f};
    return m;
}

FixedObjectModel AlienNest()
{
    FixedObjectModel m = FixedObject(OBJECT_ALIENNEST, "nest.mod");
    m.shadow = Shadow(4, 1.0f);
    m.zone = FlatZone{3, 5, 1, 0.5f};
    return m;
}

// Serves both the start and the goal area, which differ in type and model alone; no crash spheres
// are added here.
FixedObjectModel Area(ObjectType type, const char* model)
{
    FixedObjectModel m = FixedObject(type, model);
    m.zone = SMALL_ZONE;
    return m;
}

FixedObjectModel Target1()
{
    // The first twelve spheres circle the point (0, 50, 0) at a distance of 14. With their radius
    // of 3 they leave a round opening of radius 11 to pass through along z.
    FixedObjectModel m = FixedObject(OBJECT_TARGET1, "target1.mod");
    m.parts[0].zoom = Zoom(1.5f);
    // A ring of spheres, then the post
    m.crashSpheres = Spheres({{{0, 64, 0}, 3}, {{-7, 62, 0}, 3}, {{7, 62, 0}, 3}, {{-12, 57, 0}, 3},
                              {{12, 57, 0}, 3}, {{-14, 50, 0}, 3}, {{14, 50, 0}, 3}, {{-12, 43, 0}, 3},
                              {{12, 43, 0}, 3}, {{-7, 38, 0}, 3}, {{7, 38, 0}, 3}, {{0, 36, 0}, 3},
                              {{0, 30, 0}, 2}, {{0, 24, 0}, 3}, {{0, 16, 0}, 4}, {{0, 4, 0}, 8}});
    m.shadow = Shadow(15, 1.0f);
    return m;
}

FixedObjectModel Target2()
{
    FixedObjectModel m = FixedObject(OBJECT_TARGET2, "target2.mod");
    m.lift = 75.0f;  // it floats in the air
    return m;
}

FixedObjectModel Vault()
{
    FixedObjectModel m = FixedObject(OBJECT_VAULT, "safe1.mod");
    // The two halves of the dome, hinged at their foot on the rim (-x, +x), so that they open
    // outward as they turn about Z
    m.parts.push_back(Part(1, "safe2.mod", 0, {-13.125f, 1.05f, 0}, {}, Zoom(1.05f)));
    // The hinge offsets carry the same scale as the halves: 13.125 is 12.5 times 1.05, and the
    // height 1.05 is 1 times 1.05. Changing the zoom alone would shift the halves off the rim.
    m.parts.push_back(Part(2, "safe3.mod", 0, {13.125f, 1.05f, 0}, {}, Zoom(1.05f)));
    m.crashSpheres = Spheres({{{0, 1, 0}, 13}});
    m.globalSphere = Sphere{{0, 1, 0}, 13};
    m.shadow = Shadow(23, 1.0f);
    m.zone = FlatZone{18, 20, 1, 0.5f};
    return m;
}

FixedObjectModel Houston()
{
    FixedObjectModel m = FixedObject(OBJECT_HOUSTON, "huston1.mod");
    m.parts.push_back(Part(1, "huston2.mod", 0, {0, 39, 30}, Degrees(0, -90, 0), Zoom(3)));  // the antenna
    m.parts.push_back(Part(2, "huston3.mod", 1, {0, 4.5f, 1.9f}));
    std::vector<std::pair<Math::Vector, float>> spheres;
    // Neighbours are at most 27 apart and have a radius of 16, so they overlap along z; across the
    // middle the two rows meet as well, each reaching 1 past x = 0.
    for (float x : {15.0f, -15.0f})  // along both sides
        for (float z : {-53.0f, -26.0f, 0.0f, 26.0f, 53.0f})
            spheres.push_back({{x, 6, z}, 16});
    // These two stand one above the other on the antenna's axis, at z 30.
    spheres.push_back({{0, 27, 30}, 12});
    spheres.push_back({{0, 45, 30}, 14});
    for (const Math::Vector& c : {Math::Vector(26, 4, -61), Math::Vector(-26, 4, -61), Math::Vector(26, 4, 61),
                                  Math::Vector(-26, 4, 61)})
        spheres.push_back({c, 5});  // the corners
    m.crashSpheres = Spheres(spheres);
    return m;
}

std::vector<FixedObjectModel> MakeBuildingModels()
{
    // The order follows the type numbers, 2 to 24, and not the order of the functions above: 23
    // entries, with the nest in the middle and the destroyer last. A new type must go in at its
    // own place.
    return {Portico(),
            SpaceShip(),
            Derrick(),
            BotFactory(),
            PowerStation(),
            Converter(),
            RepairCenter(),
            DefenseTower(),
            AlienNest(),
            ResearchCenter(),
            RadarStation(),
            PowerPlant(),
            AutoLab(),
            NuclearPlant(),
            Area(OBJECT_STARTAREA, "start.mod"),
            Area(OBJECT_GOALAREA, "end.mod"),
            ExchangePost(),
            PowerCaptor(),
            Target1(),
            Target2(),
            Vault(),
            Houston(),
            Destroyer()};
}

} // namespace

const std::vector<FixedObjectModel>& BuildingModels()
{
    // The table is built once, on the first call, and lives until the program ends, so references
    // to its records stay valid. It is const: whoever needs a changed record must work on a copy.
    static const std::vector<FixedObjectModel> models = MakeBuildingModels();
    return models;
}

} // namespace Models
