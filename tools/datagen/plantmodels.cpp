// The models of the plants, trees, giant mushrooms, quartz crystals and mega stalks: shapes that grow out of the ground at their origin, sized by their spheres.
#include "fixedmodels.h"

#include <cmath>

namespace DataGen
{

namespace
{

// Builds the plant models from a few kinds of shapes and lists them by file name. A model is a
// function that takes a CSolidBuilder: it calls UseTile to set the colour and tile for what
// follows, then adds lumps, leaves, stalks and turned profiles, so UseTile must come before the
// shapes it is meant for. Helpers with parameters, such as Foliage, Tree or Quartz, hold the
// shared shapes, and small functions fix their numbers. PlantModelRecipes pairs the functions with
// names, and MakePlantModelGenerator hands that list function to the model family generator.
constexpr float PI = 3.14159265f;

// Plant colours: greens of several kinds, with a few alien hues
Gfx::Material Leafy() { return Paint(0.35f, 0.7f, 0.3f); }
Gfx::Material DeepGreen() { return Paint(0.18f, 0.5f, 0.25f); }
Gfx::Material Teal() { return Paint(0.2f, 0.65f, 0.6f); }
Gfx::Material Purple() { return Paint(0.55f, 0.3f, 0.65f); }
Gfx::Material Straw() { return Paint(0.85f, 0.75f, 0.4f); }
Gfx::Material Wood() { return Paint(0.75f, 0.6f, 0.45f); }
Gfx::Material Pink() { return Paint(0.95f, 0.45f, 0.65f); }
Gfx::Material Sun() { return Paint(1.0f, 0.85f, 0.25f); }

//! Leaves in a ring around base: `count` of them, of the length, rising at the angle (degrees
//! above the horizontal), the first at `turn` degrees
void Rosette(CSolidBuilder& b, const Math::Vector& base, int count, float length, float width, float rise,
             float turn = 0)
{
    for (int i = 0; i < count; ++i)
    {
        // Both angles become radians here. Multiplying by 360.0f first keeps the division in
        // floating point; count is never 0 at this point because the loop would not run.
        const float a = (turn + 360.0f * i / count) * PI / 180, up = rise * PI / 180;
        // A unit vector, so `length` is the leaf's true length. A leaf of 5.5 rising at 25
        // degrees, as in FernBush, reaches about 5 outward and 2.3 up; a negative rise makes it
        // fall.
        const Math::Vector out(std::cos(a) * std::cos(up), std::sin(up), std::sin(a) * std::cos(up));
        // The last vector is horizontal and at right angles to the leaf's direction, whatever the
        // rise.
        Leaf(b, base, base + out * length, width, Math::Vector(-std::sin(a), 0, std::cos(a)));
    }
}

//! A cluster of lumps around the centre, spread over the radii: a bush or a crown
void Foliage(CSolidBuilder& b, const Math::Vector& centre, const Math::Vector& spread, float lump, int count,
             uint32_t seed)
{
    // The middle lump is the largest; those around it are about three quarters of its size and
    // fill out the outline.
    b.Lump(centre, Math::Vector(lump, lump * 0.85f, lump), 0.35f, seed, 4, 7);
    for (int i = 0; i < count; ++i)
    {
        // The seed also turns the ring, so two clusters with the same count but different seeds do
        // not have their lumps in the same directions.
        const float a = i * 2 * PI / count + seed * 0.37f;
        // Neighbouring lumps alternate between a little above and a little below the centre, which
        // breaks up the ring.
        const float y = (i % 2 == 0 ? 0.2f : -0.25f) * spread.y;
        b.Lump(centre + Math::Vector(std::cos(a) * spread.x, y, std::sin(a) * spread.z),
               Math::Vector(lump * 0.75f, lump * 0.65f, lump * 0.75f), 0.35f, seed + i + 1, 4, 7);
    }
}

// Greenery ------------------------------------------------------------------------------------

//! A round leafy bush; the bushes 0 to 4 stand 2 units deep in the ground
void RoundBush(CSolidBuilder& b)
{
    UseTile(b, Leafy(), Tiles::LEAF);
    Foliage(b, Math::Vector(0, 2.8f, 0), Math::Vector(2.3f, 1.2f, 2.3f), 2.4f, 5, 70);
}

void SpikyBush(CSolidBuilder& b)
{
    UseTile(b, Teal(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 1.6f, 0), 9, 4.8f, 0.9f, 40);
    // The upper leaves are steeper, 70 degrees against 40, and fill the middle that the lower ring
    // leaves open.
    Rosette(b, Math::Vector(0, 1.8f, 0), 6, 4.2f, 0.8f, 70, 30);
}

void FernBush(CSolidBuilder& b)
{
    UseTile(b, DeepGreen(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 1.8f, 0), 8, 5.5f, 1.8f, 25);
    // Five leaves stand 72 degrees apart, so a turn of 36 shifts this ring by half a step.
    Rosette(b, Math::Vector(0, 1.8f, 0), 5, 4.0f, 1.5f, 55, 36);
}

void FloweringBush(CSolidBuilder& b)
{
    UseTile(b, Leafy(), Tiles::LEAF);
    Foliage(b, Math::Vector(0, 2.6f, 0), Math::Vector(2.1f, 1, 2.1f), 2.2f, 4, 73);
    UseTile(b, Pink(), Tiles::MOTTLE);
    for (int i = 0; i < 7; ++i)
    {
        const float a = i * 2 * PI / 7;
        // The heights step through 3.9, 4.3 and 4.7, so the blossoms do not form a level ring.
        b.Sphere(Math::Vector(2.3f * std::cos(a), 3.9f + 0.4f * (i % 3), 2.3f * std::sin(a)), 0.55f, 4, 8);
    }
}

void AlienBush(CSolidBuilder& b)
{
    UseTile(b, Purple(), Tiles::MOTTLE);
    Foliage(b, Math::Vector(0, 2.5f, 0), Math::Vector(2, 1, 2), 2.3f, 5, 74);
    UseTile(b, Pink(), Tiles::MOTTLE);
    for (int i = 0; i < 6; ++i)
    {
        const float a = i * PI / 3;
        b.Cone(Math::Vector(1.8f * std::cos(a), 3.6f, 1.8f * std::sin(a)), Axis::Y, 0.35f, 1.8f, 6);
    }
}

//! A tuft of blades
void Grass(CSolidBuilder& b, const Gfx::Material& colour, float length, int blades)
{
    UseTile(b, colour, Tiles::GRASS);
    for (int i = 0; i < blades; ++i)
    {
        // The small offsets repeat after 3 blades and the radii after 4, so a combination of the
        // two comes back only after 12 blades.
        const float a = i * 2 * PI / blades + (i % 3) * 0.4f;
        const float r = 0.3f + 0.25f * (i % 4);
        const Math::Vector base(r * std::cos(a), 0, r * std::sin(a));
        // Tips lean outward by 0.4 of the length and rise by 0.8 to 1.0 of it: for GreenGrass, 2.6
        // long, between 2.08 and 2.6.
        const Math::Vector tip = base + Math::Vector(std::cos(a) * length * 0.4f, length * (0.8f + 0.1f * (i % 3)),
                                                     std::sin(a) * length * 0.4f);
        Leaf(b, base, tip, 0.35f, Math::Vector(-std::sin(a), 0, std::cos(a)));
    }
}

void GreenGrass(CSolidBuilder& b) { Grass(b, Leafy(), 2.6f, 14); }
void DryGrass(CSolidBuilder& b) { Grass(b, Straw(), 2.2f, 12); }

void Reeds(CSolidBuilder& b)
{
    Grass(b, DeepGreen(), 3.8f, 10);
    UseTile(b, Wood(), Tiles::BARK);
    for (int i = 0; i < 3; ++i)
    {
        // 2.1 radians is close to a third of a turn, so the three reeds spread almost evenly.
        const float a = i * 2.1f;
        const Math::Vector top(0.5f * std::cos(a), 4.2f + 0.3f * i, 0.5f * std::sin(a));
        b.Rod(Math::Vector(0.3f * std::cos(a), 0, 0.3f * std::sin(a)), top, 0.06f, 5);
        Column(b, top, 0.2f, 0.8f, 8);
    }
}

//! A cactus: a ribbed column with two arms
void Cactus(CSolidBuilder& b)
{
    UseTile(b, DeepGreen(), Tiles::GRASS);
    // The profile lists radius and height from the bottom up. It starts and ends at radius 0,
    // which closes the solid at both ends.
    b.Lathe(Math::Vector(), {{0, 0}, {1.8f, 0}, {1.8f, 11}, {1.2f, 12.5f}, {0, 13}}, 10, 0, 2 * PI, true);
    for (float side : {-1.0f, 1.0f})
    {
        // The arms start at 1.5 from the axis, inside the column's radius of 1.8, so no gap shows.
        // The right one leaves at height 5, the left one at 7.
        const Math::Vector joint(1.5f * side, 5 + (side > 0 ? 0 : 2.0f), 0);
        Stalk(b, {joint, joint + Math::Vector(2.2f * side, 0.4f, 0), joint + Math::Vector(2.6f * side, 4, 0)}, 0.9f,
              0.8f, 10);
        // Has the radius with which the arm ends, 0.8, and so rounds off its tip.
        b.Sphere(joint + Math::Vector(2.6f * side, 4, 0), 0.8f, 4, 10);
    }
    UseTile(b, Pink(), Tiles::MOTTLE);
    b.Sphere(Math::Vector(0, 13, 0), 0.6f, 4, 8);
}

//! A stalk of bulbs getting smaller toward the top
void BulbStalk(CSolidBuilder& b)
{
    UseTile(b, Teal(), Tiles::MOTTLE);
    const float radii[] = {3.2f, 2.7f, 2.2f, 1.7f, 1.2f};
    float y = 1.5f;
    for (float r : radii)
    {
        // The centre is 0.6 r above y and the half height 0.8 r, while y moves on by only 1.3 r,
        // so the bulbs overlap. The first, with r = 3.2, nominally reaches 3.42 + 2.56 = 5.98; the
        // second starts at 7.28 - 2.16 = 5.12.
        b.Lump(Math::Vector(0, y + r * 0.6f, 0), Math::Vector(r, r * 0.8f, r), 0.15f, static_cast<uint32_t>(y * 10), 5, 10);
        y += r * 1.3f;
    }
}

//! A tall plant whose head stands 12 above the ground
void TallPlant(CSolidBuilder& b, int kind)
{
    // The stalk and the leaves at its foot are common to all kinds; the switch sets a new tile and
    // adds only the head. Any kind other than 0 to 3 gets the bells.
    UseTile(b, DeepGreen(), Tiles::GRASS);
    const Math::Vector head(0, 11.5f, 0);
    Stalk(b, {Math::Vector(0, 0, 0), Math::Vector(0.4f, 5, 0.2f), head}, 0.6f, 0.4f);
    Rosette(b, Math::Vector(0, 0.2f, 0), 5, 3, 1.2f, 30);  // leaves at its foot
    switch (kind)
    {
    case 0:  // a flower: a ring of petals round a heart
        UseTile(b, Sun(), Tiles::LEAF);
        Rosette(b, head, 10, 3.8f, 1.6f, 15);
        UseTile(b, Paint(0.55f, 0.3f, 0.1f), Tiles::MOTTLE);
        b.Lump(head + Math::Vector(0, 0.4f, 0), Math::Vector(1.4f, 0.7f, 1.4f), 0.2f, 80, 5, 10);
        break;
    case 1:  // a palm: fronds falling from the top
        UseTile(b, Leafy(), Tiles::LEAF);
        Rosette(b, head, 7, 6, 1.6f, -20);
        // These fronds rise while the first ring falls, so the crown is filled above as well.
        Rosette(b, head, 5, 4.5f, 1.3f, 20, 25);
        break;
    case 2:  // a glowing bulb
        UseTile(b, Paint(0.95f, 0.9f, 0.5f), Tiles::MOTTLE);
        b.Lump(head + Math::Vector(0, 2, 0), Math::Vector(3, 3.3f, 3), 0.15f, 82, 6, 12);
        break;
    case 3:  // an umbrella cap
        UseTile(b, Purple(), Tiles::MOTTLE);
        Dome(b, head + Math::Vector(0, 0.5f, 0), 4.8f, 2.2f, 16);
        break;
    default:  // hanging bells on a bent head
        UseTile(b, Pink(), Tiles::MOTTLE);
        for (int i = 0; i < 5; ++i)
        {
            const float a = i * 2 * PI / 5;
            const Math::Vector tip = head + Math::Vector(2.6f * std::cos(a), -0.5f, 2.6f * std::sin(a));
            b.Rod(head, tip, 0.15f, 5);
            // The profile is built upward from 1.6 below the rod's end: wide at the mouth, narrow
            // at the top, where it meets the rod.
            b.Lathe(tip - Math::Vector(0, 1.6f, 0), {{0, 0}, {1.0f, 0}, {0.5f, 1.6f}, {0, 1.6f}}, 10);
        }
        break;
    }
}

void GiantFlower(CSolidBuilder& b) { TallPlant(b, 0); }
void Palm(CSolidBuilder& b) { TallPlant(b, 1); }
void BulbPlant(CSolidBuilder& b) { TallPlant(b, 2); }
void UmbrellaPlant(CSolidBuilder& b) { TallPlant(b, 3); }
void BellPlant(CSolidBuilder& b) { TallPlant(b, 4); }

//! A shrub standing on the ground
void Shrub(CSolidBuilder& b)
{
    UseTile(b, DeepGreen(), Tiles::LEAF);
    Foliage(b, Math::Vector(0, 1.8f, 0), Math::Vector(2.2f, 0.9f, 2.2f), 2.0f, 6, 85);
}

void BroadLeaves(CSolidBuilder& b)
{
    UseTile(b, Leafy(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 0.3f, 0), 6, 4.5f, 2.6f, 30);
    Rosette(b, Math::Vector(0, 0.4f, 0), 4, 3.2f, 2.0f, 60, 45);
}

void Tentacles(CSolidBuilder& b)
{
    UseTile(b, Teal(), Tiles::MOTTLE);
    for (int i = 0; i < 6; ++i)
    {
        const float a = i * 2 * PI / 6;
        const Math::Vector out(std::cos(a), 0, std::sin(a));
        // The points go outward to 2.2 and then back to 1.4 at the top, which curls the tip
        // inward.
        Stalk(b, {out * 0.5f, out * 1.6f + Math::Vector(0, 1.8f, 0), out * 2.2f + Math::Vector(0, 3.6f, 0),
                  out * 1.4f + Math::Vector(0, 4.6f, 0)},
              0.45f, 0.2f, 5);
        UseTile(b, Pink(), Tiles::MOTTLE);
        b.Sphere(out * 1.4f + Math::Vector(0, 4.6f, 0), 0.35f, 4, 6);
        // Goes back to the stalk's colour, since the tile was set once before the loop and the
        // next tentacle would otherwise be pink.
        UseTile(b, Teal(), Tiles::MOTTLE);
    }
}

void FlowerPatch(CSolidBuilder& b)
{
    UseTile(b, Leafy(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 0.1f, 0), 8, 3, 1.2f, 20);
    const Gfx::Material colours[] = {Pink(), Sun(), Paint(0.6f, 0.5f, 0.95f)};
    for (int i = 0; i < 9; ++i)
    {
        // Radius and colour both follow i % 3, so the flowers form three rings of one colour each:
        // pink at 1, yellow at 1.9 and the third colour at 2.8.
        const float a = i * 2 * PI / 9, r = 1 + (i % 3) * 0.9f;
        const Math::Vector top(r * std::cos(a), 1.4f + 0.4f * (i % 2), r * std::sin(a));
        UseTile(b, DeepGreen(), Tiles::GRASS);
        // The stem's foot is at 0.6 of the flower's distance, so the stems lean outward.
        b.Rod(Math::Vector(top.x * 0.6f, 0, top.z * 0.6f), top, 0.07f, 5);
        UseTile(b, colours[i % 3], Tiles::MOTTLE);
        b.Cone(top, Axis::Y, 0.55f, 0.35f, 6);
    }
}

void GroundCover(CSolidBuilder& b)
{
    UseTile(b, DeepGreen(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 0.2f, 0), 12, 6.5f, 1.8f, 8);
    UseTile(b, Leafy(), Tiles::LEAF);
    Rosette(b, Math::Vector(0, 0.3f, 0), 8, 4, 1.5f, 25, 15);
}

// Trees -------------------------------------------------------------------------------------------

//! A trunk along the points, bark brown, with a crown of foliage at its top
void Tree(CSolidBuilder& b, const std::vector<Math::Vector>& trunk, float base, const Gfx::Material& leaves,
          float crown, uint32_t seed)
{
    UseTile(b, Wood(), Tiles::BARK);
    // The trunk needs at least one point, since its first and last are read below; the radius
    // falls to 0.45 of the base on the way up.
    Stalk(b, trunk, base, base * 0.45f, 10);
    Frustum(b, trunk.front() - Math::Vector(0, 0.2f, 0), base * 1.8f, base, 1.5f, 10);  // the foot
    UseTile(b, leaves, Tiles::LEAF);
    const Math::Vector top = trunk.back();
    // The crown's centre is 0.3 of its size above the trunk's end, less than the middle lump's
    // half height of 0.85, so the end stays hidden in leaves. For Tree0 the centre is at 28.35 and
    // the lump nominally reaches down to about 24.5.
    Foliage(b, top + Math::Vector(0, crown * 0.3f, 0), Math::Vector(crown * 0.8f, crown * 0.4f, crown * 0.8f), crown,
            5, seed);
}

void Tree0(CSolidBuilder& b)
{
    Tree(b, {{0, 0, 2}, {-1, 10, 1}, {0, 17, 0}, {1, 27, 0}}, 1.6f, Leafy(), 4.5f, 90);
}

void Tree1(CSolidBuilder& b)
{
    Tree(b, {{0, 0, 2}, {-2, 11, 1}, {-2, 19, 2}, {2, 26, 0}, {2, 34, -2}}, 1.7f, DeepGreen(), 5, 91);
}

//! A tree with flat layers of leaves, as on dry plains
void Tree2(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    const std::vector<Math::Vector> trunk = {{0, 0, 1}, {-2, 10, 1}, {-2, 19, 2}, {2, 25, 0}, {3, 32, -2}};
    Stalk(b, trunk, 1.6f, 0.8f, 10);
    // The branch starts at the trunk's own third point, (-2, 19, 2), and so grows out of it; if
    // the trunk changes, this must too.
    Stalk(b, {{-2, 19, 2}, {-6, 24, 3}}, 0.8f, 0.5f, 8);
    UseTile(b, Teal(), Tiles::LEAF);
    // The three layers follow the wood: one just above the trunk's tip, one above the branch's end
    // and one round the upper trunk.
    b.Lump(Math::Vector(3, 33, -2), Math::Vector(6.5f, 1.6f, 6), 0.3f, 92, 4, 12);
    b.Lump(Math::Vector(-6, 25, 3), Math::Vector(4, 1.2f, 4), 0.3f, 93, 4, 10);
    b.Lump(Math::Vector(2, 27, 0), Math::Vector(4.5f, 1.3f, 4.5f), 0.3f, 94, 4, 10);
}

//! A bowed tree whose branches hang down
void Tree3(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    const std::vector<Math::Vector> trunk = {{-2, 0, 2}, {-3, 9, 1}, {0, 18, 0}, {0, 27, 7}};
    Stalk(b, trunk, 1.6f, 0.7f, 10);
    UseTile(b, Leafy(), Tiles::LEAF);
    b.Lump(Math::Vector(0, 28, 7), Math::Vector(4.5f, 2.5f, 4.5f), 0.3f, 95, 5, 10);
    for (int i = 0; i < 8; ++i)  // hanging strands of leaves
    {
        const float a = i * 2 * PI / 8;
        // The strands start 3.5 from the crown's middle, within its radius of 4.5, so their upper
        // ends are hidden; they hang down to 19.5.
        const Math::Vector top(3.5f * std::cos(a), 27.5f, 7 + 3.5f * std::sin(a));
        Leaf(b, top, top + Math::Vector(std::cos(a) * 1.2f, -8, std::sin(a) * 1.2f), 1.3f,
             Math::Vector(std::cos(a), 0, std::sin(a)));
    }
}

//! A fir: a trunk under three cones of needles
void Fir(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    Frustum(b, Math::Vector(), 1.8f, 1.2f, 6, 10);
    UseTile(b, DeepGreen(), Tiles::GRASS);
    // Each cone starts below the tip of the one under it: at 13 against 3 + 13 = 16, and at 22
    // against 13 + 12 = 25, so the trunk does not show between them.
    b.Cone(Math::Vector(0, 3, 0), Axis::Y, 9.5f, 13, 14);
    b.Cone(Math::Vector(0, 13, 0), Axis::Y, 8, 12, 14);
    b.Cone(Math::Vector(0, 22, 0), Axis::Y, 6.5f, 14, 14);
}

//! The giant tree: a trunk as wide as a house, a canopy far above and two roots running out to
//! where they rise from the ground again
void GiantTree(CSolidBuilder& b)
{
    UseTile(b, Wood(), Tiles::BARK);
    b.Lathe(Math::Vector(0, 0, -10), {{0, 0}, {24, 0}, {16, 6}, {13, 20}, {11, 55}, {9, 75}, {0, 76}}, 16);
    for (const Math::Vector& end : {Math::Vector(-65, 0, 65), Math::Vector(38, 0, 21)})
    {
        // Halfway between the trunk and the root's end, raised by 9, so the root arches. For the
        // end (-65, 0, 65) this is (-32.5, 9, 27.5).
        const Math::Vector mid = (end + Math::Vector(0, 0, -10)) * 0.5f + Math::Vector(0, 9, 0);
        Stalk(b, {Math::Vector(0, 4, -10), mid, end + Math::Vector(0, 5, 0)}, 8, 6, 10);
        b.Lump(end + Math::Vector(0, 4, 0), Math::Vector(17, 9, 17), 0.25f, 96, 5, 10);
    }
    for (int i = 0; i < 5; ++i)  // branches up to the canopy
    {
        const float a = i * 2 * PI / 5;
        // Branches start on the trunk's axis at 60, inside the wood, and end at 82, within the
        // nominal height of the canopy's middle lump around 88.
        Stalk(b, {Math::Vector(0, 60, -10), Math::Vector(26 * std::cos(a), 82, -10 + 26 * std::sin(a))}, 4, 2.5f, 8);
    }
    UseTile(b, DeepGreen(), Tiles::LEAF);
    Foliage(b, Math::Vector(0, 88, -10), Math::Vector(32, 6, 32), 22, 6, 97);
}

// Mushrooms -----------------------------------------------------------------------------------------

//! A giant mushroom: a pale stem, a domed cap with gills under it and spots on top
void Mushroom(CSolidBuilder& b, float height, float cap, const Gfx::Material& colour, const Gfx::Material& spots)
{
    UseTile(b, Paint(0.9f, 0.85f, 0.75f), Tiles::MOTTLE);
    b.Lathe(Math::Vector(), {{0, 0}, {1.6f, 0}, {1.1f, 1.2f}, {0.9f, height}, {0, height}}, 12);
    UseTile(b, Paint(0.7f, 0.6f, 0.55f), Tiles::GRASS);
    // Slightly narrower than the cap, 0.95 of its radius, so the gills stay within the rim.
    HangingCone(b, Math::Vector(0, height + 0.6f, 0), cap * 0.95f, 1.0f, 16);
    UseTile(b, colour, Tiles::MOTTLE);
    Dome(b, Math::Vector(0, height + 0.5f, 0), cap, cap * 0.5f, 16);
    UseTile(b, spots, Tiles::PLAIN);
    for (int i = 0; i < 6; ++i)
    {
        const float a = i * PI / 3 + 0.2f;
        const float r = cap * (i % 2 == 0 ? 0.55f : 0.75f);
        // Puts a spot on the cap's surface, taken as a half ellipsoid of radius cap and height cap
        // / 2. For Mushroom1 at r = 0.55 * 5.2 = 2.86 this is 4.7 + 2.6 * 0.835 = 6.87. The max
        // keeps the root valid should r ever exceed cap.
        const float y = height + 0.5f + cap * 0.5f * std::sqrt(std::max(0.0f, 1 - (r / cap) * (r / cap)));
        b.Sphere(Math::Vector(r * std::cos(a), y, r * std::sin(a)), 0.45f, 3, 6);
    }
    b.Sphere(Math::Vector(0, height + 0.5f + cap * 0.5f, 0), 0.5f, 3, 6);
}

void Mushroom1(CSolidBuilder& b) { Mushroom(b, 4.2f, 5.2f, Purple(), Paint(0.95f, 0.9f, 0.6f)); }
void Mushroom2(CSolidBuilder& b) { Mushroom(b, 5.2f, 4.6f, Paint(0.85f, 0.15f, 0.12f), Paint(1, 1, 1)); }

// Quartz ------------------------------------------------------------------------------------------

//! A cluster of six-sided crystals of about the height
void Quartz(CSolidBuilder& b, float height, int count, const Gfx::Material& colour)
{
    UseTile(b, colour, Tiles::CRYSTAL);
    for (int i = 0; i < count; ++i)
    {
        // The first crystal stands in the middle, so the others share the circle: with count 4
        // they are at 120, 240 and 360 degrees. The max prevents a division by 0 for a single
        // crystal.
        const float a = i * 2 * PI / std::max(1, count - 1);
        const bool middle = i == 0;
        const float h = middle ? height : height * (0.45f + 0.1f * (i % 3));
        const float r = h * 0.2f;
        const Math::Vector foot = middle ? Math::Vector() : Math::Vector(height * 0.18f * std::cos(a), 0, height * 0.18f * std::sin(a));
        // Outer crystals tilt away from the middle by about 31 degrees, as 0.6 outward goes with 1
        // upward.
        const Math::Vector lean = middle ? Math::Vector(0, 1, 0) : Math::Normalize(Math::Vector(std::cos(a) * 0.6f, 1, std::sin(a) * 0.6f));
        // Starts half a radius back along the crystal's own direction, which sinks its foot into
        // the ground.
        b.PushPlacement(SegmentPlacement(foot - lean * (r * 0.5f), foot + lean));
        // Six sides, straight up to 0.75 of the height and then a point. The start angle changes
        // with i so that the facets of the crystals do not line up.
        b.Lathe(Math::Vector(), {{0, 0}, {r, 0}, {r, h * 0.75f}, {0, h}}, 6, 0.3f * i, 0.3f * i + 2 * PI, true);
        // Every push needs its pop, or the next crystal would be placed relative to this one.
        b.PopPlacement();
    }
}

void Quartz0(CSolidBuilder& b) { Quartz(b, 4.5f, 4, Paint(0.75f, 0.9f, 1.0f)); }
void Quartz1(CSolidBuilder& b) { Quartz(b, 8.5f, 5, Paint(0.95f, 0.75f, 0.95f)); }
void Quartz2(CSolidBuilder& b) { Quartz(b, 12.5f, 6, Paint(0.7f, 1.0f, 0.85f)); }
void Quartz3(CSolidBuilder& b) { Quartz(b, 21, 7, Paint(0.8f, 0.85f, 1.0f)); }

// Mega stalks -----------------------------------------------------------------------------------------

//! Roots rising from the feet, joining up the stalk to its tip (the object draws it twice as
//! large): the feet and joints are those its crash spheres follow
void MegaStalk(CSolidBuilder& b, const std::vector<Math::Vector>& feet, const std::vector<Math::Vector>& stalk,
               float thickness)
{
    UseTile(b, Paint(0.55f, 0.5f, 0.35f), Tiles::MOTTLE);
    for (const Math::Vector& foot : feet)
    {
        // The seed comes from the foot's position, so feet differ. A negative float cannot be
        // converted to an unsigned number, and the 200 prevents that: the lowest sum here, for the
        // foot (1, 1, -7), is 7 - 91 + 200 = 116 in x and z, and 97 for (-11, 1, -2).
        b.Lump(foot, Math::Vector(thickness * 1.2f, thickness * 0.8f, thickness * 1.2f), 0.3f,
               static_cast<uint32_t>(foot.x * 7 + foot.z * 13 + 200), 4, 8);
        // All roots end at the stalk's first point with the radius at which the stalk begins
        // there, 0.7 of the thickness, so the joint has no step. The stalk must not be empty.
        Stalk(b, {foot, stalk.front()}, thickness * 0.8f, thickness * 0.7f, 8);
    }
    Stalk(b, stalk, thickness * 0.7f, thickness * 0.3f, 8);
    UseTile(b, Paint(0.45f, 0.6f, 0.3f), Tiles::MOTTLE);
    b.Sphere(stalk.back(), thickness * 0.45f, 4, 8);
}

void MegaStalk0(CSolidBuilder& b)
{
    MegaStalk(b, {{-5, 1, 0}, {4, 1, 2}, {4, 1, -3}}, {{1, 4, -1}, {2, 5, -1}, {-2, 8, -0.5f}, {0, 10.5f, -0.5f}}, 1.6f);
    // A side arm from the first joint of the stalk above; both must keep the same point.
    Stalk(b, {{1, 4, -1}, {-4, 5, -1}}, 0.9f, 0.7f);
}

void MegaStalk1(CSolidBuilder& b)
{
    MegaStalk(b, {{-4, 1, 1}, {0, 1, 2}, {3, 1, -2}}, {{0, 3.5f, 0.5f}, {-2, 5, 1}, {2, 5, 0}, {0, 8, 1}, {0, 12.5f, 1}},
              1.5f);
}

void MegaStalk2(CSolidBuilder& b)
{
    MegaStalk(b, {{-3, 1, 0.5f}, {3, 1, -1}}, {{0, 3, 0}, {-1, 4.5f, 0}, {0, 7, -1}, {3, 7, 1}, {4, 11.5f, 1}}, 1.5f);
}

void MegaStalk3(CSolidBuilder& b)
{
    MegaStalk(b, {{-4, 1, 1}, {4, 1, -3}, {6, 1, 4}},
              {{2, 4, 1}, {4, 7, 2}, {3, 6, -1}, {-2.5f, 7, 2}, {0, 12, 0}, {1, 16.5f, 0}}, 2.2f);
}

void MegaStalk4(CSolidBuilder& b)
{
    MegaStalk(b, {{-7, 2, 3}, {5, 2, -6}, {6, 2, 6}, {-11, 1, -2}, {1, 1, -7}},
              {{0, 6, 1}, {-4, 10, 3}, {1, 11, 7}, {3, 11, -3}, {-3, 17, 1}, {-3, 23, -1}, {-5, 27.5f, -4}}, 2.8f);
}

//! The pod on the largest stalk's tip, which swells and shrinks and throws spores
void StalkPod(CSolidBuilder& b)
{
    UseTile(b, Paint(0.8f, 0.45f, 0.35f), Tiles::MOTTLE);
    b.Lump(Math::Vector(0, 1.5f, 0), Math::Vector(2.2f, 2.6f, 2.2f), 0.25f, 215, 6, 10);
    UseTile(b, Paint(0.95f, 0.85f, 0.4f), Tiles::MOTTLE);
    // The tip starts at 3.8, below the lump's nominal top of 1.5 + 2.6 = 4.1, so the two are
    // joined.
    b.Cone(Math::Vector(0, 3.8f, 0), Axis::Y, 0.9f, 1.5f, 8);
}

} // namespace

// The file names tie each shape to its model, so the number matters, not the place in the list.
// Some names differ from the function: tree4 is the fir, tree5 the giant tree, and root5 the pod,
// built around its own origin and not at the tip of root4.
std::vector<ModelRecipe> PlantModelRecipes()
{
    return {
        {"plant0.mod", RoundBush},      {"plant1.mod", SpikyBush},     {"plant2.mod", FernBush},
        {"plant3.mod", FloweringBush},  {"plant4.mod", AlienBush},     {"plant5.mod", GreenGrass},
        {"plant6.mod", DryGrass},       {"plant7.mod", Reeds},         {"plant8.mod", Cactus},
        {"plant9.mod", BulbStalk},      {"plant10.mod", GiantFlower},  {"plant11.mod", Palm},
        {"plant12.mod", BulbPlant},     {"plant13.mod", UmbrellaPlant}, {"plant14.mod", BellPlant},
        {"plant15.mod", Shrub},         {"plant16.mod", BroadLeaves},  {"plant17.mod", Tentacles},
        {"plant18.mod", FlowerPatch},   {"plant19.mod", GroundCover},  {"tree0.mod", Tree0},
        {"tree1.mod", Tree1},           {"tree2.mod", Tree2},          {"tree3.mod", Tree3},
        {"tree4.mod", Fir},             {"tree5.mod", GiantTree},      {"mush1.mod", Mushroom1},
        {"mush2.mod", Mushroom2},       {"quartz0.mod", Quartz0},      {"quartz1.mod", Quartz1},
        {"quartz2.mod", Quartz2},       {"quartz3.mod", Quartz3},      {"root0.mod", MegaStalk0},
        {"root1.mod", MegaStalk1},      {"root2.mod", MegaStalk2},     {"root3.mod", MegaStalk3},
        {"root4.mod", MegaStalk4},      {"root5.mod", StalkPod},
    };
}

std::unique_ptr<CGenerator> MakePlantModelGenerator()
{
    // Passes the function itself and not its result, so the list is not built at this point.
    return std::make_unique<CModelFamilyGenerator>("plantmodels", 2, PlantModelRecipes);
}

} // namespace DataGen
