// The anchors of the robots and vehicles: one record per type, built from the chassis, tool, running-gear and special-part tables.
#include "object/models/vehicle_models.h"

#include "graphics/engine/render_state.h"

#include <algorithm>
#include <cstdio>

namespace Models
{

// The two kinds of cell differ here only in their model; the spheres, shadow and light below have
// no variant for either kind.
const char* const CARRIED_CELL_MODEL = "power.mod";
const char* const CARRIED_NUCLEAR_CELL_MODEL = "atomic.mod";
// Sound 53 and hardness 0.45 equal VEHICLE_SOUND and VEHICLE_HARDNESS further down, but are
// written out separately, so a change to one pair does not reach the other.
const CrashSphere CARRIED_CELL_CRASH_SPHERE{Math::Vector(0.0f, 1.0f, 0.0f), 1.0f, static_cast<Sound>(53), 0.45f};
const Sphere CARRIED_CELL_GLOBAL_SPHERE{Math::Vector(0.0f, 1.0f, 0.0f), 1.5f};
const ShadowCircle CARRIED_CELL_SHADOW{1.5f, 1.0f, Gfx::ENGINE_SHADOW_ROUND};
const FollowingLight CARRIED_CELL_EFFECT_LIGHT{20.0f, Gfx::Color(1.0f, 1.0f, 0.0f, 0.0f)};

// One state for each belt, so the two sides can be told apart: -Z is the side of part 6 and +Z
// that of part 7 in Tracks().
const int TRACK_MARK_NEG_Z = Gfx::ENGINE_STATE_MARK1;
const int TRACK_MARK_POS_Z = Gfx::ENGINE_STATE_MARK2;
const char* const DRAWER_TRACK_TEXTURE = "drawer.png";
const char* const TRACK_TEXTURE = "lemt.png";

namespace
{

//! Every vehicle's collision sphere plays this sound and has this hardness
const int VEHICLE_SOUND = 53;
// Applied through VehicleCrash(), so a change here affects all vehicles at once.
const float VEHICLE_HARDNESS = 0.45f;

using Parts = std::vector<VehiclePart>;

//! Every type the vehicle motion builds, in type order
const ObjectType VEHICLE_TYPES[] = {
    OBJECT_PRACTICEBOT, OBJECT_TRACKEDPRACTICEBOT, OBJECT_WINGEDPRACTICEBOT, OBJECT_LEGGEDPRACTICEBOT,
    OBJECT_WHEELEDGRABBER, OBJECT_TRACKEDGRABBER, OBJECT_WINGEDGRABBER, OBJECT_LEGGEDGRABBER,
    OBJECT_WHEELEDSHOOTER, OBJECT_TRACKEDSHOOTER, OBJECT_WINGEDSHOOTER, OBJECT_LEGGEDSHOOTER,
    OBJECT_WHEELEDORGASHOOTER, OBJECT_TRACKEDORGASHOOTER, OBJECT_WINGEDORGASHOOTER, OBJECT_LEGGEDORGASHOOTER,
    OBJECT_WHEELEDSNIFFER, OBJECT_TRACKEDSNIFFER, OBJECT_WINGEDSNIFFER, OBJECT_LEGGEDSNIFFER,
    OBJECT_THUMPER, OBJECT_PHAZERSHOOTER, OBJECT_RECYCLER, OBJECT_SHIELDER,
    OBJECT_SUBBER, OBJECT_TARGETBOT, OBJECT_SCRIBBLER, OBJECT_APOLLOJEEP,
};

//! A part whose angles are given in degrees, as the vehicle tables give them
VehiclePart P(int part, const std::string& model, int parent, const Math::Vector& position,
              const Math::Vector& degrees = Math::Vector(), PartCondition condition = PartCondition::ALWAYS)
{
    // Converts the angles to the radians a ModelPart holds. The tables of this file must go
    // through P() for that; calling Part() directly with degrees would give wrong poses.
    return VehiclePart{Part(part, model, parent, position, Degrees(degrees.x, degrees.y, degrees.z)), condition};
}

VehiclePart Mirrored(VehiclePart part)
{
    // Works on its own copy of the argument, so the caller's part stays as it was and calls can be
    // nested around P().
    part.part.mirrored = true;
    return part;
}

VehiclePart Copy(VehiclePart part)
{
    // Like Mirrored(), changes and returns a copy. Tracks() needs the flag, because belts that
    // share one model would also share its texture position.
    part.part.copy = true;
    return part;
}

void Append(Parts& parts, const Parts& more)
{
    // The second list must not be the first one itself, since insert() may not read from the
    // vector it is growing.
    parts.insert(parts.end(), more.begin(), more.end());
}

// Chassis -----------------------------------------------------------------------------------------

bool IsWheeledFamily(ObjectType type)
{
    // The practice robot and the target robot also have wheels but are not included, so
    // RunningGear() and Character() test for them by name.
    return type == OBJECT_WHEELEDGRABBER || type == OBJECT_WHEELEDSHOOTER || type == OBJECT_WHEELEDORGASHOOTER ||
           type == OBJECT_WHEELEDSNIFFER;
}

int Drive(ObjectType type)  //!< 0 wheels, 1 tracks, 2 wings, 3 legs: the last digit of the robots 100 to 143
{
    // Type 112 gives 2, wings. The digit has this meaning only for the small robots, so callers
    // check the range of the type first.
    return type % 10;
}

int Tool(ObjectType type)  //!< 10 grabber, 20 shooter, 30 orga shooter, 40 sniffer, 0 practice
{
    // The integer division drops the drive digit before the 100 is taken off: 112 becomes 110,
    // then 10, the grabber. The division has to come first for this to work.
    return type / 10 * 10 - 100;
}

Parts Chassis(ObjectType type)
{
    // Two entries for part 0 with opposite conditions: VehicleParts() keeps exactly one of them.
    // Code that reads the parts list directly sees both, so it must not take the entry count for
    // the part count.
    if (IsWheeledFamily(type))
        return {P(0, "lem1w.mod", -1, Math::Vector(), Math::Vector(), PartCondition::NOT_TRAINER),
                P(0, "lem1wt.mod", -1, Math::Vector(), Math::Vector(), PartCondition::TRAINER)};
    // Both tables are indexed by Drive(), so their order has to stay wheels, tracks, wings, legs.
    static const char* const drives[4] = {"lem1w.mod", "lem1t.mod", "lem1f.mod", "lem1i.mod"};
    static const char* const practice[4] = {"trainerw.mod", "trainert.mod", "trainerf.mod", "traineri.mod"};
    if (type >= OBJECT_PRACTICEBOT && type <= OBJECT_LEGGEDPRACTICEBOT)
        return {P(0, practice[Drive(type)], -1, Math::Vector())};
    if (type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDSNIFFER)
        return {P(0, drives[Drive(type)], -1, Math::Vector())};
    // The four heavy robots share one chassis and differ only in their special parts.
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
        return {P(0, "roller1.mod", -1, Math::Vector())};
    switch (type)
    {
    case OBJECT_SUBBER: return {P(0, "subm1.mod", -1, Math::Vector())};
    case OBJECT_TARGETBOT: return {P(0, "target.mod", -1, Math::Vector())};
    case OBJECT_SCRIBBLER: return {P(0, "drawer1.mod", -1, Math::Vector())};
    case OBJECT_APOLLOJEEP: return {P(0, "apolloj1.mod", -1, Math::Vector())};
    // Every type in VEHICLE_TYPES is matched above. A new type needs a chassis here, because the
    // tables hang their parts on part 0.
    default: return {};
    }
}

// Tools -------------------------------------------------------------------------------------------

//! The arm's shoulder on top of the chassis, where every tool of the small robots stands
const Math::Vector TOOL_MOUNT(0.0f, 5.3f, 0.0f);

Parts ToolParts(ObjectType type)
{
    // Tool() is only meaningful in this range. Without the check, other vehicles would reach the
    // default case and be given a sniffer's arm.
    if (type < OBJECT_WHEELEDGRABBER || type > OBJECT_LEGGEDSNIFFER)
        return {};
    switch (Tool(type))
    {
    case 10:  // the grabber: three arm segments turned about Z, and the claw's two fingers
        // Each segment hangs on the one before, so the turns about Z add up: 110 for the first,
        // then 110 - 130 = -20 for the second. Both fingers hang on part 3 at the same point,
        // opened 18 degrees to either side. Cargo() also refers to part 3, so the numbering must
        // not change alone.
        return {P(1, "lem2.mod", 0, TOOL_MOUNT, Math::Vector(0, 0, 110)),
                P(2, "lem3.mod", 1, Math::Vector(5.0f, 0, 0), Math::Vector(0, 0, -130)),
                P(3, "lem4.mod", 2, Math::Vector(3.5f, 0, 0), Math::Vector(90, 0, -50)),
                P(4, "lem5.mod", 3, Math::Vector(1.5f, 0, 0), Math::Vector(0, 0, -18)),
                P(5, "lem6.mod", 3, Math::Vector(1.5f, 0, 0), Math::Vector(0, 0, 18))};
    case 20:
        return {P(1, "canon.mod", 0, TOOL_MOUNT)};
    case 30:
        // The second piece hangs on the first, 2.5 above it, and so follows it when the cannon
        // turns.
        return {P(1, "canoni1.mod", 0, TOOL_MOUNT), P(2, "canoni2.mod", 1, Math::Vector(0, 2.5f, 0))};
    default:  // the sniffer: the grabber's two arm segments and its probe
        // Here the second turn cancels the first, 110 - 110 = 0, so the second segment lies level,
        // and the probe then points 65 degrees down from it.
        return {P(1, "lem2.mod", 0, TOOL_MOUNT, Math::Vector(0, 0, 110)),
                P(2, "lem3.mod", 1, Math::Vector(5.0f, 0, 0), Math::Vector(0, 0, -110)),
                P(3, "lem4s.mod", 2, Math::Vector(3.5f, 0, 0), Math::Vector(0, 0, -65))};
    }
}

// Running gear ------------------------------------------------------------------------------------

//! Four wheels at the rear and front X, one unit up, three to each side; the +Z wheels are the
//! same model turned round, so that both sides show their hub outward and roll forward together
Parts Wheels(const std::string& model, float rearX, float frontX, float y, float side)
{
    // Even part numbers are on the -Z side and odd ones on +Z; 6 and 7 are at the rear, 8 and 9 at
    // the front. The loose wheels of the wrecks in the scenery tables follow the same numbers.
    return {P(6, model, 0, Math::Vector(rearX, y, -side)), P(7, model, 0, Math::Vector(rearX, y, side), Math::Vector(0, 180, 0)),
            P(8, model, 0, Math::Vector(frontX, y, -side)), P(9, model, 0, Math::Vector(frontX, y, side), Math::Vector(0, 180, 0))};
}

//! The two belts, private copies since each object scrolls its own texture
Parts Tracks(const std::string& negZ, const std::string& posZ, float y)
{
    // Each side has its own model here, so neither belt is turned or mirrored. Part 6 is the -Z
    // belt and part 7 the +Z belt for every tracked vehicle.
    return {Copy(P(6, negZ, 0, Math::Vector(0, y, -3.0f))), Copy(P(7, posZ, 0, Math::Vector(0, y, 3.0f)))};
}

Parts Reactors()
{
    // One reactor in front on the centre line and two behind it, 1.5 to either side. Their turns
    // of 0, 120 and -120 degrees point them a third of a turn apart.
    return {P(6, "lem2f.mod", 0, Math::Vector(1.7f, 3.0f, 0)),
            P(7, "lem2f.mod", 0, Math::Vector(-1.8f, 3.0f, -1.5f), Math::Vector(0, 120, 0)),
            P(8, "lem2f.mod", 0, Math::Vector(-1.8f, 3.0f, 1.5f), Math::Vector(0, -120, 0))};
}

//! Three legs a side of three segments, the ant's leg models; the +Z legs are their mirror images
Parts Legs()
{
    // The hips are given for the -Z side, and the middle one stands out 0.2 further than the
    // others. The +Z side gets its values by changing the sign of Z.
    const Math::Vector hips[3] = {Math::Vector(-1.5f, 1.2f, -0.7f), Math::Vector(0, 1.2f, -0.9f),
                                  Math::Vector(1.5f, 1.2f, -0.7f)};
    Parts negZ, posZ;
    for (int k = 0; k < 3; ++k)
    {
        for (int side = 0; side < 2; ++side)
        {
            // Leg k on the -Z side starts at 6 + 3k and on the +Z side at 15 + 3k. For k = 2 these
            // are parts 12 to 14 and 21 to 23, so the legs take up 6 to 23 without overlapping.
            const int first = (side == 0 ? 6 : 15) + 3 * k;
            const float z = side == 0 ? 1.0f : -1.0f;  // the +Z chain has every Z negated
            Parts& legs = side == 0 ? negZ : posZ;
            // Each offset is relative to the segment before. Before any joint turns, the first -Z
            // leg has its joints at Z -0.7, -1.7 and -3.7, and its +Z partner at 0.7, 1.7 and 3.7.
            const Math::Vector offsets[3] = {Math::Vector(hips[k].x, hips[k].y, hips[k].z * z),
                                             Math::Vector(0, 0, -1.0f * z), Math::Vector(0, 0, -2.0f * z)};
            for (int segment = 0; segment < 3; ++segment)
            {
                char model[16];
                // Segments 0, 1 and 2 use ant4.mod, ant5.mod and ant6.mod. Each name needs 9 bytes
                // with its terminator and fits the buffer.
                std::snprintf(model, sizeof(model), "ant%d.mod", 4 + segment);
                // The first segment hangs on the chassis and each later one on the part numbered
                // just before it, so the numbers within a leg must be consecutive.
                VehiclePart leg = P(first + segment, model, segment == 0 ? 0 : first + segment - 1, offsets[segment]);
                legs.push_back(side == 0 ? leg : Mirrored(leg));
            }
        }
    }
    // The loop alternates between the sides, so they are collected separately and joined here; the
    // result runs from part 6 to 23 in order, with every parent before its children.
    Append(negZ, posZ);
    return negZ;
}

Parts RunningGear(ObjectType type)
{
    if (type == OBJECT_PRACTICEBOT || IsWheeledFamily(type))
        return Wheels("lem2w.mod", -3.0f, 2.0f, 1.0f, 3.0f);
    // The same 5 units between the axles as above, moved forward by 1. Character() reflects this
    // by exchanging the front and rear distances.
    if (type == OBJECT_TARGETBOT)
        return Wheels("lem2w.mod", -2.0f, 3.0f, 1.0f, 3.0f);
    if (type == OBJECT_WINGEDPRACTICEBOT)
        return Reactors();
    if (type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDSNIFFER)
    {
        // The wheeled types have already returned, so only 1, 2 and 3 arrive here and the default
        // case means legs.
        switch (Drive(type))
        {
        case 1: return Tracks("lem2t.mod", "lem3t.mod", 2.0f);
        case 2: return Reactors();
        default: return Legs();
        }
    }
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
        return Tracks("roller2.mod", "roller3.mod", 2.0f);
    if (type == OBJECT_SUBBER)
        return Tracks("subm4.mod", "subm5.mod", 1.0f);
    if (type == OBJECT_SCRIBBLER)
        return Tracks("drawer2.mod", "drawer3.mod", 1.0f);
    // Reached by the tracked and legged practice robots, which get no separate running gear, and
    // by the jeep, whose wheels come from JeepParts().
    return {};
}

// Special parts -----------------------------------------------------------------------------------

Parts DrawingRobotParts()
{
    // Part 1 is the carousel and parent of the pens, so turning it moves all eight. Pen i is part
    // 10 + i and its file has the same number: pen 2 is part 12, drawer12.mod, turned by 90
    // degrees.
    Parts parts = {P(1, "drawer4.mod", 0, Math::Vector(-3.0f, 3.0f, 0)),
                   P(2, "drawer5.mod", 0, Math::Vector(3.0f, 5.7f, 0), Math::Vector(0, 90, 0), PartCondition::TOY)};
    // Eight pens on the carousel, pen k turned by 45 k degrees: the pen in use is the one the
    // carousel's turn brings to its front
    for (int i = 0; i < 8; ++i)
        parts.push_back(P(10 + i, "drawer" + std::to_string(10 + i) + ".mod", 1, Math::Vector(), Math::Vector(0, 45.0f * i, 0)));
    return parts;
}

Parts JeepParts()
{
    // The same four corners are used twice, for parts 6 to 9 and again for 10 to 13. The second
    // set has one model for the rear corners and another for the front ones.
    const float x = 5.75f, y = 1.65f, z = 5.0f;
    return {P(1, "apolloj2.mod", 0, Math::Vector(5.5f, 8.8f, 2.0f), Math::Vector(0, -120, 45)),
            P(2, "apolloj3.mod", 0, Math::Vector(5.5f, 2.8f, -2.0f), Math::Vector(0, 30, 0)),
            P(6, "apolloj4.mod", 0, Math::Vector(-x, y, -z)),
            P(7, "apolloj4.mod", 0, Math::Vector(-x, y, z)),
            P(8, "apolloj4.mod", 0, Math::Vector(x, y, -z)),
            P(9, "apolloj4.mod", 0, Math::Vector(x, y, z)),
            P(10, "apolloj6.mod", 0, Math::Vector(-x, y, -z)),
            P(11, "apolloj6.mod", 0, Math::Vector(-x, y, z)),
            P(12, "apolloj5.mod", 0, Math::Vector(x, y, -z)),
            P(13, "apolloj5.mod", 0, Math::Vector(x, y, z))};
}

Parts SpecialParts(ObjectType type)
{
    switch (type)
    {
    case OBJECT_THUMPER:
        return {P(1, "roller2t.mod", 0, Math::Vector()), P(2, "roller3t.mod", 0, Math::Vector(9.0f, 4.0f, 0))};
    case OBJECT_PHAZERSHOOTER:
        // Both pieces hang on the chassis, so turning part 1 away from its 22.5 degrees does not
        // move part 2.
        return {P(1, "roller2c.mod", 0, Math::Vector(3.0f, 4.6f, 0), Math::Vector(0, 0, 22.5f)),
                P(2, "roller3p.mod", 0, Math::Vector(7.0f, 6.5f, 0))};
    case OBJECT_RECYCLER:
        // Two arms on the common part 1: 2 carries 3, and 4 carries 5. The second arm has the same
        // turns about Z, but its Z positions change sign and its models are mirrored. Along each
        // arm the turns add up to 126 - 144 = -18 degrees.
        return {P(1, "recover1.mod", 0, Math::Vector(2.0f, 5.0f, 0)),
                P(2, "recover2.mod", 1, Math::Vector(0.1f, 0, -5.0f), Math::Vector(0, 0, 126)),
                P(3, "recover3.mod", 2, Math::Vector(5.0f, 0, -0.5f), Math::Vector(0, 0, -144)),
                Mirrored(P(4, "recover2.mod", 1, Math::Vector(0.1f, 0, 5.0f), Math::Vector(0, 0, 126))),
                Mirrored(P(5, "recover3.mod", 4, Math::Vector(5.0f, 0, 0.5f), Math::Vector(0, 0, -144)))};
    case OBJECT_SHIELDER:
        // A chain in which each part hangs on the one before. Part 3 therefore stands 4.5 + 1 =
        // 5.5 above the chassis origin and moves with both parts below it.
        return {P(1, "roller2s.mod", 0, Math::Vector()), P(2, "roller3s.mod", 1, Math::Vector(7.0f, 4.5f, 0)),
                P(3, "roller4s.mod", 2, Math::Vector(0, 1.0f, 0))};
    case OBJECT_SUBBER:
        // The two grips hang on part 1, mirrored across Z 0. Cargo() attaches the load to the
        // first of them, part 2.
        return {P(1, "subm2.mod", 0, Math::Vector(4.2f, 3.0f, 0)), P(2, "subm3.mod", 1, Math::Vector(0.5f, 0, -1.5f)),
                Mirrored(P(3, "subm3.mod", 1, Math::Vector(0.5f, 0, 1.5f)))};
    case OBJECT_SCRIBBLER:
        return DrawingRobotParts();
    case OBJECT_PRACTICEBOT:
        // The same part number and model as on the drawing robot, at another place, and likewise
        // made only under the TOY condition.
        return {P(2, "drawer5.mod", 0, Math::Vector(0.2f, 4.1f, 0), Math::Vector(0, 90, 0), PartCondition::TOY)};
    case OBJECT_APOLLOJEEP:
        return JeepParts();
    default:
        return {};
    }
}

// Spheres, shadows and ground contacts ------------------------------------------------------------

CrashSphere VehicleCrash(const Math::Vector& centre, float radius)
{
    return CrashSphere{centre, radius, static_cast<Sound>(VEHICLE_SOUND), VEHICLE_HARDNESS};
}

void SetSpheres(VehicleModel& model)
{
    // Reads the type from the record, so BuildVehicle() has to set it before this call.
    const ObjectType type = model.type;
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
    {
        model.crashSphere = VehicleCrash(Math::Vector(0, 4.0f, 0), 6.5f);
        model.globalSphere = Sphere{Math::Vector(0, 3.0f, 0), 7.0f};
    }
    else if (type == OBJECT_SUBBER)
    {
        model.crashSphere = VehicleCrash(Math::Vector(0, 3.0f, 0), 4.5f);
        model.globalSphere = Sphere{Math::Vector(0, 3.0f, 0), 6.0f};
    }
    else if (type == OBJECT_SCRIBBLER)
    {
        model.crashSphere = VehicleCrash(Math::Vector(0, 3.0f, 0), 5.0f);
        model.globalSphere = Sphere{Math::Vector(0, 3.0f, 0), 7.0f};
    }
    else if (type == OBJECT_APOLLOJEEP)
    {
        // The jeep's sphere is centred on its origin and no global sphere is set, which leaves
        // that field at its default.
        model.crashSphere = VehicleCrash(Math::Vector(), 8.0f);
    }
    else
    {
        // All remaining vehicles: the small robots, the practice robots and the target robot.
        model.crashSphere = VehicleCrash(Math::Vector(0, 3.0f, 0), 4.5f);
        model.globalSphere = Sphere{Math::Vector(0, 4.0f, 0), 6.0f};
    }
}

ShadowCircle Shadow(ObjectType type)
{
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
        return ShadowCircle{6.0f, 1.0f};
    // The range test comes before Drive(), whose digit means nothing outside it. The tracked
    // practice robot is not in this range and gets the 4.0 at the end.
    if ((type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDSNIFFER && Drive(type) == 1) || type == OBJECT_SUBBER)
        return ShadowCircle{5.0f, 1.0f};
    if (type == OBJECT_SCRIBBLER)
        return ShadowCircle{4.5f, 1.0f};
    if (type == OBJECT_APOLLOJEEP)
        return ShadowCircle{7.0f, 0.8f};
    return ShadowCircle{4.0f, 1.0f};
}

bool IsWinged(ObjectType type)
{
    // Decides both the light under the vehicle and its contact distances. The winged practice
    // robot is named separately because it lies outside the range of the tool robots.
    return type == OBJECT_WINGEDPRACTICEBOT ||
           (type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDSNIFFER && Drive(type) == 2);
}

CharacterValues Contacts(float front, float rear, float side, const Math::Vector& cell)
{
    // The vehicles are symmetrical about their length, so one side distance serves for left and
    // right.
    CharacterValues values;
    values.frontDistance = front;
    values.rearDistance = rear;
    values.leftDistance = side;
    values.rightDistance = side;
    values.cellPosition = cell;
    return values;
}

std::optional<CharacterValues> Character(ObjectType type)
{
    const Math::Vector smallCell(-3.2f, 3.0f, 0);
    // These two have no contact values at all; a caller must check the optional before using it.
    if (type == OBJECT_TRACKEDPRACTICEBOT || type == OBJECT_LEGGEDPRACTICEBOT)
        return std::nullopt;
    // Each distance reaches one unit beyond the wheels: they stand at X 2 and -3 and 3 to each
    // side, which gives 3, 4 and 4.
    if (type == OBJECT_PRACTICEBOT || IsWheeledFamily(type))
        return Contacts(3.0f, 4.0f, 4.0f, smallCell);
    if (type == OBJECT_TARGETBOT)
        return Contacts(4.0f, 3.0f, 4.0f, smallCell);
    // Has to come before the range test below, which also covers the winged robots and would give
    // them the values for legs.
    if (IsWinged(type))
        return Contacts(5.0f, 4.0f, 4.5f, smallCell);
    // Wheels and wings have been dealt with, so a drive other than 1 means legs here.
    if (type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDSNIFFER)
        return Drive(type) == 1 ? Contacts(4.0f, 4.0f, 4.8f, smallCell) : Contacts(4.0f, 4.0f, 5.0f, smallCell);
    if (type >= OBJECT_THUMPER && type <= OBJECT_SHIELDER)
        return Contacts(5.0f, 5.0f, 6.0f, Math::Vector(-5.8f, 4.0f, 0));
    if (type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER)
        return Contacts(4.0f, 4.0f, 4.0f, Math::Vector(-5.0f, 3.0f, 0));
    return Contacts(6.0f, 6.0f, 5.0f, Math::Vector());  // the jeep, which never carries a cell
}

std::optional<CarryPoint> Cargo(ObjectType type)
{
    // Part 3 is the hand that carries the fingers, so the load follows the whole arm. All four
    // grabbers build it with the same number in ToolParts().
    if (type >= OBJECT_WHEELEDGRABBER && type <= OBJECT_LEGGEDGRABBER)
        return CarryPoint{3, Math::Vector(4.7f, 0, 0), Math::Vector(0, 0, Math::PI / 2.0f)};
    // Part 2 is the grip at Z -1.5; the offset of 1.0 brings the load back towards the middle
    // between the grips.
    if (type == OBJECT_SUBBER)
        return CarryPoint{2, Math::Vector(1.1f, -1.0f, 1.0f), Math::Vector()};
    return std::nullopt;
}

VehicleModel BuildVehicle(ObjectType type)
{
    // Puts one record together from the tables above. The chassis goes first and each table lists
    // a parent before its children, so parts can be created in list order. The tables share a
    // number range, with tools at 1 to 5 and running gear from 6, so a type must not take the same
    // number from two of them unless the conditions exclude each other.
    VehicleModel model;
    model.type = type;
    model.parts = Chassis(type);
    Append(model.parts, ToolParts(type));
    Append(model.parts, RunningGear(type));
    Append(model.parts, SpecialParts(type));
    SetSpheres(model);
    model.shadow = Shadow(type);
    // Only the winged vehicles get this light; for the others the field keeps its default.
    if (IsWinged(type))
        model.shadowLight = FollowingLight{50.0f, Gfx::Color(0.0f, 0.4f, 0.8f, 0.0f)};
    model.character = Character(type);
    // The drawing robot has a cell position in its contact values all the same, so this flag is
    // what tells whether a cell is carried.
    model.carriesCell = type != OBJECT_SCRIBBLER && type != OBJECT_APOLLOJEEP;
    model.cargo = Cargo(type);
    return model;
}

} // namespace

const std::vector<VehicleModel>& VehicleModels()
{
    // The function is called in place and its result stored once, on first use. The list never
    // changes afterwards, so the addresses of its records stay valid.
    static const std::vector<VehicleModel> models = [] {
        std::vector<VehicleModel> all;
        for (ObjectType type : VEHICLE_TYPES)
            all.push_back(BuildVehicle(type));
        return all;
    }();
    return models;
}

const VehicleModel* FindVehicleModel(ObjectType type)
{
    const std::vector<VehicleModel>& models = VehicleModels();
    // A linear search through the short list. The returned pointer refers to the shared record and
    // must not be deleted; it is null for a type that is not in VEHICLE_TYPES.
    auto it = std::find_if(models.begin(), models.end(), [type](const VehicleModel& m) { return m.type == type; });
    return it == models.end() ? nullptr : &*it;
}

std::vector<ModelPart> VehicleParts(const VehicleModel& model, bool trainer, bool toy)
{
    std::vector<ModelPart> parts;
    for (const VehiclePart& part : model.parts)
    {
        // For a wheeled grabber with trainer set, the lem1wt.mod entry passes and lem1w.mod does
        // not, so there is a single part 0. A new PartCondition value needs its own test here, or
        // its parts are never made.
        const bool made = part.condition == PartCondition::ALWAYS || (part.condition == PartCondition::TRAINER && trainer) ||
                          (part.condition == PartCondition::NOT_TRAINER && !trainer) ||
                          (part.condition == PartCondition::TOY && toy);
        if (made)
            parts.push_back(part.part);
    }
    return parts;
}

} // namespace Models
