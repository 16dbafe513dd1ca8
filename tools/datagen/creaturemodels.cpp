// The creatures' models and "ant.png", "mother.png" and "toto.png": insects whose legs bend at their parts' origins, the worm's segments, the helper robot's face and antennae.
#include "creaturemodels.h"

#include "swatches.h"

#include <cmath>
#include <string>

namespace DataGen
{

namespace
{

const int ROUND_SEGMENTS = 12;
const int THIN_SEGMENTS = 6;

// The insects' texture. Below and right of (128, 160) the recolouring leaves the pixels alone:
// the eyes, stripes, wings and fangs keep their colours whatever the scene's insect colour
const char* const INSECT_TEXTURE = "ant.png";
Swatch Insect(int column, int row, float shine)
{
    return Swatch{INSECT_TEXTURE, column * 32, row * 32, 32, 32, shine};
}
const Swatch ANT_SHELL = Insect(0, 0, 0.5f);
const Swatch ANT_DARK = Insect(1, 0, 0.4f);
const Swatch ANT_BANDS = Insect(2, 0, 0.5f);
const Swatch LEG = Insect(3, 0, 0.4f);
const Swatch SPIDER_HAIR = Insect(0, 1, 0.15f);
const Swatch SPIDER_DARK = Insect(1, 1, 0.2f);
const Swatch WASP_HAIR = Insect(2, 1, 0.2f);
const Swatch WORM_SKIN = Insect(0, 2, 0.45f);
const Swatch WORM_RINGS = Insect(1, 2, 0.45f);
const Swatch WORM_DARK = Insect(2, 2, 0.3f);
const Swatch EYE = Insect(4, 5, 0.95f);
const Swatch EYE_RED = Insect(5, 5, 0.9f);
const Swatch WASP_YELLOW = Insect(6, 5, 0.4f);
const Swatch WASP_BLACK = Insect(7, 5, 0.3f);
const Swatch WING = Insect(4, 6, 0.7f);
const Swatch FANG = Insect(5, 6, 0.6f);
const Swatch SPIDER_MARK = Insect(6, 6, 0.4f);
const Swatch WORM_MOUTH = Insect(7, 6, 0.3f);

std::vector<SwatchDrawing> InsectSwatches()
{
    return {
        {ANT_SHELL, Mottle(Rgba(130, 60, 28), Rgba(80, 34, 14), 2101)},
        {ANT_DARK, Mottle(Rgba(74, 36, 18), Rgba(40, 18, 8), 2102)},
        {ANT_BANDS, Stripes(Rgba(130, 60, 28), Rgba(88, 40, 18), 8)},
        {LEG, Mottle(Rgba(62, 34, 20), Rgba(100, 60, 36), 2103)},
        {SPIDER_HAIR, Mottle(Rgba(76, 56, 66), Rgba(30, 22, 28), 2104)},
        {SPIDER_DARK, Mottle(Rgba(42, 30, 38), Rgba(90, 70, 80), 2105)},
        {WASP_HAIR, Mottle(Rgba(92, 64, 30), Rgba(40, 28, 14), 2106)},
        {WORM_SKIN, Mottle(Rgba(186, 132, 126), Rgba(150, 96, 92), 2107)},
        {WORM_RINGS, Stripes(Rgba(186, 132, 126), Rgba(150, 98, 94), 6)},
        {WORM_DARK, Flat(Rgba(120, 70, 70))},
        {EYE, Lamp(Rgba(30, 30, 40), Rgba(10, 10, 14))},
        {EYE_RED, Lamp(Rgba(230, 30, 20), Rgba(60, 10, 10))},
        {WASP_YELLOW, Flat(Rgba(240, 196, 30))},
        {WASP_BLACK, Flat(Rgba(34, 28, 20))},
        {WING, Grille(Rgba(200, 216, 232), Rgba(150, 170, 190), 4)},
        {FANG, Flat(Rgba(232, 222, 190))},
        {SPIDER_MARK, Flat(Rgba(200, 30, 30))},
        {WORM_MOUTH, Lamp(Rgba(90, 10, 20), Rgba(232, 222, 190))},
    };
}

// The queen's texture, all of it recoloured with the scene's insect colour
const char* const QUEEN_TEXTURE = "mother.png";
Swatch Queen(int column, int row, float shine)
{
    return Swatch{QUEEN_TEXTURE, column * 32, row * 32, 32, 32, shine};
}
const Swatch QUEEN_SHELL = Queen(0, 0, 0.5f);
const Swatch QUEEN_DARK = Queen(1, 0, 0.4f);
const Swatch QUEEN_BELLY = Queen(2, 0, 0.4f);
const Swatch QUEEN_LEG = Queen(3, 0, 0.4f);
const Swatch QUEEN_EYE = Queen(0, 1, 0.9f);
const Swatch QUEEN_CLAW = Queen(1, 1, 0.6f);

std::vector<SwatchDrawing> QueenSwatches()
{
    return {
        {QUEEN_SHELL, Mottle(Rgba(120, 44, 64), Rgba(70, 20, 36), 2201)},
        {QUEEN_DARK, Mottle(Rgba(64, 22, 36), Rgba(30, 8, 16), 2202)},
        {QUEEN_BELLY, Mottle(Rgba(196, 160, 136), Rgba(150, 110, 96), 2203)},
        {QUEEN_LEG, Mottle(Rgba(84, 30, 46), Rgba(130, 60, 76), 2204)},
        {QUEEN_EYE, Lamp(Rgba(240, 200, 40), Rgba(30, 10, 10))},
        {QUEEN_CLAW, Flat(Rgba(226, 214, 180))},
    };
}

// The helper robot's texture
const char* const HELPER_TEXTURE = "toto.png";
const Swatch TOTO_WHITE{HELPER_TEXTURE, 0, 0, 32, 32, 0.6f};
const Swatch TOTO_BLUE{HELPER_TEXTURE, 32, 0, 32, 32, 0.6f};
const Swatch TOTO_METAL{HELPER_TEXTURE, 64, 0, 32, 32, 0.7f};
const Swatch TOTO_EYE{HELPER_TEXTURE, 96, 0, 32, 32, 0.9f};
const Swatch TOTO_MOUTH{HELPER_TEXTURE, 128, 0, 32, 32, 0.3f};
const Swatch TOTO_LAMP{HELPER_TEXTURE, 160, 0, 32, 32, 0.9f};

std::vector<SwatchDrawing> HelperSwatches()
{
    return {
        {TOTO_WHITE, Flat(Rgba(236, 240, 244))},
        {TOTO_BLUE, Flat(Rgba(58, 140, 222))},
        {TOTO_METAL, Flat(Rgba(120, 126, 136))},
        {TOTO_EYE, Eye(Rgba(250, 250, 250), Rgba(40, 120, 210), Rgba(10, 10, 20))},
        {TOTO_MOUTH, Flat(Rgba(50, 30, 40))},
        {TOTO_LAMP, Lamp(Rgba(255, 80, 60), Rgba(120, 30, 20))},
    };
}

ModelRecipe File(const std::string& name, const CModelMaker& model)
{
    return Recipe(name, model);
}

//! A joint's knob and a tapering segment from it to the next joint
void Segment(CModelMaker& m, const Math::Vector& from, const Math::Vector& to, float r0, float r1)
{
    m.Sphere(from, r0 * 1.25f, 4, 8);
    m.Rod(from, to, r0, r1, THIN_SEGMENTS);
}

//! An ellipsoid wrapped so that its eye picture looks along +x
void Eyeball(CModelMaker& m, const Math::Vector& centre, const Math::Vector& radii, const Swatch& eye)
{
    EllipsoidWrap front;
    front.azimuth = 3.14159265f;
    m.UseWhole(eye);
    m.Ellipsoid(centre, radii, 6, 10, front);
}

// The ant ---------------------------------------------------------------------------------------

//! The thorax at the origin: the legs' hips below it, the head ahead at x 2, the abdomen behind
CModelMaker AntThorax()
{
    CModelMaker m;
    m.Use(ANT_SHELL);
    m.Ellipsoid(Math::Vector(0, 0.05f, 0), Math::Vector(1.15f, 0.55f, 0.55f), 6, 12);
    m.Ellipsoid(Math::Vector(1.35f, -0.02f, 0), Math::Vector(0.5f, 0.42f, 0.62f), 6, 10);
    m.Use(ANT_DARK);
    m.Rod(Math::Vector(1.6f, 0.05f, 0), Math::Vector(2.2f, 0.1f, 0), 0.28f, 0.26f, THIN_SEGMENTS);
    m.Rod(Math::Vector(-0.9f, 0.05f, 0), Math::Vector(-1.3f, 0.1f, 0), 0.3f, 0.26f, THIN_SEGMENTS);
    return m;
}

CModelMaker AntHead()
{
    CModelMaker m;
    m.Use(ANT_SHELL);
    m.Ellipsoid(Math::Vector(0.55f, 0.15f, 0), Math::Vector(0.75f, 0.62f, 0.66f), 6, 12);
    BothSides([&](float s) {
        Eyeball(m, Math::Vector(0.8f, 0.38f, s * 0.5f), Math::Vector(0.24f, 0.22f, 0.18f), EYE);
        m.Use(FANG);
        m.Rod(Math::Vector(1.1f, -0.15f, s * 0.3f), Math::Vector(1.55f, -0.3f, s * 0.22f), 0.12f, 0.1f, THIN_SEGMENTS);
        m.Rod(Math::Vector(1.55f, -0.3f, s * 0.22f), Math::Vector(1.75f, -0.32f, s * 0.04f), 0.1f, 0.03f, THIN_SEGMENTS);
        m.Use(LEG);
        m.Rod(Math::Vector(0.95f, 0.55f, s * 0.22f), Math::Vector(1.15f, 1.3f, s * 0.5f), 0.06f, 0.05f, THIN_SEGMENTS);
        m.Rod(Math::Vector(1.15f, 1.3f, s * 0.5f), Math::Vector(1.9f, 1.5f, s * 0.8f), 0.05f, 0.03f, THIN_SEGMENTS);
    });
    return m;
}

//! The abdomen, which swings forward under the body to fire from its tip
CModelMaker AntAbdomen()
{
    CModelMaker m;
    m.Use(ANT_BANDS);
    m.Ellipsoid(Math::Vector(-1.5f, 0.25f, 0), Math::Vector(1.6f, 1.05f, 1.05f), 8, 14);
    m.Use(ANT_DARK);
    m.Rod(Math::Vector(-2.9f, 0.15f, 0), Math::Vector(-3.35f, 0.05f, 0), 0.3f, 0.05f, THIN_SEGMENTS);
    return m;
}

//! The three segments of the ant's leg, each from its joint at the origin along -Z: the upper
//! 1 to the knee, the middle 2, the lower to its claw (the legged robots walk on them too)
CModelMaker AntLegUpper()
{
    CModelMaker m;
    m.Use(LEG);
    Segment(m, Math::Vector(), Math::Vector(0, 0, -1.0f), 0.19f, 0.16f);
    return m;
}

CModelMaker AntLegMiddle()
{
    CModelMaker m;
    m.Use(LEG);
    Segment(m, Math::Vector(), Math::Vector(0, 0, -2.0f), 0.16f, 0.12f);
    return m;
}

CModelMaker AntLegLower()
{
    CModelMaker m;
    m.Use(LEG);
    Segment(m, Math::Vector(), Math::Vector(0, 0, -1.7f), 0.12f, 0.07f);
    m.Use(ANT_DARK);
    m.Rod(Math::Vector(0, 0, -1.7f), Math::Vector(0, -0.1f, -2.05f), 0.07f, 0.0f, THIN_SEGMENTS);
    return m;
}

// The spider --------------------------------------------------------------------------------------

//! The body at (1, 0, 0), over the hips, with its eyes in front: it swells before it bursts
CModelMaker SpiderBody()
{
    CModelMaker m;
    m.Use(SPIDER_HAIR);
    m.Ellipsoid(Math::Vector(0.05f, 0.15f, 0), Math::Vector(0.9f, 0.55f, 0.75f), 6, 12);
    for (float z : {-0.3f, -0.12f, 0.12f, 0.3f})
        Eyeball(m, Math::Vector(0.8f, 0.42f + (std::fabs(z) < 0.2f ? 0.1f : 0.0f), z), Math::Vector(0.1f, 0.1f, 0.1f), EYE_RED);
    return m;
}

//! The abdomen behind it, swaying, with its red mark
CModelMaker SpiderAbdomen()
{
    CModelMaker m;
    m.Use(SPIDER_DARK);
    m.Rod(Math::Vector(-0.6f, 0.2f, 0), Math::Vector(-1.0f, 0.35f, 0), 0.3f, 0.35f, THIN_SEGMENTS);
    m.Use(SPIDER_HAIR);
    m.Ellipsoid(Math::Vector(-2.1f, 0.65f, 0), Math::Vector(1.5f, 1.2f, 1.3f), 8, 14);
    m.Use(SPIDER_MARK);
    m.Ellipsoid(Math::Vector(-2.0f, 1.72f, 0), Math::Vector(0.8f, 0.16f, 0.45f), 4, 10);
    return m;
}

//! A segment of a leg, 2 long along -Z from its joint; the last is the thin claw
CModelMaker SpiderLeg(int segment)
{
    CModelMaker m;
    m.Use(segment == 0 ? SPIDER_HAIR : SPIDER_DARK);
    const float r0 = 0.16f - 0.025f * segment, r1 = r0 - 0.025f;
    Segment(m, Math::Vector(), Math::Vector(0, 0, segment == 3 ? -1.5f : -2.0f), r0, segment == 3 ? 0.02f : r1);
    return m;
}

//! A fang, hanging forward and down from the body
CModelMaker SpiderFang()
{
    CModelMaker m;
    m.Use(SPIDER_DARK);
    m.Rod(Math::Vector(0.4f, 0, 0), Math::Vector(0.85f, -0.2f, 0), 0.14f, 0.11f, THIN_SEGMENTS);
    m.Use(FANG);
    m.Rod(Math::Vector(0.85f, -0.2f, 0), Math::Vector(1.05f, -0.55f, 0.08f), 0.1f, 0.0f, THIN_SEGMENTS);
    return m;
}

// The wasp ----------------------------------------------------------------------------------------

//! The hairy thorax at the origin, the waist to the abdomen behind
CModelMaker WaspThorax()
{
    CModelMaker m;
    m.Use(WASP_HAIR);
    m.Ellipsoid(Math::Vector(0.1f, 0.05f, 0), Math::Vector(1.0f, 0.75f, 0.7f), 6, 12);
    m.Use(WASP_YELLOW);
    m.Rod(Math::Vector(0.95f, 0.15f, 0), Math::Vector(1.2f, 0.25f, 0), 0.5f, 0.35f, ROUND_SEGMENTS);
    m.Use(WASP_BLACK);
    m.Rod(Math::Vector(-0.8f, 0.0f, 0), Math::Vector(-1.15f, -0.05f, 0), 0.22f, 0.18f, THIN_SEGMENTS);
    return m;
}

CModelMaker WaspHead()
{
    CModelMaker m;
    m.Use(WASP_YELLOW);
    m.Ellipsoid(Math::Vector(0.35f, 0.05f, 0), Math::Vector(0.5f, 0.55f, 0.58f), 6, 12);
    BothSides([&](float s) {
        Eyeball(m, Math::Vector(0.45f, 0.18f, s * 0.38f), Math::Vector(0.3f, 0.4f, 0.24f), EYE);
        m.Use(WASP_BLACK);
        m.Rod(Math::Vector(0.7f, 0.5f, s * 0.12f), Math::Vector(1.1f, 1.1f, s * 0.3f), 0.05f, 0.04f, THIN_SEGMENTS);
        m.Rod(Math::Vector(1.1f, 1.1f, s * 0.3f), Math::Vector(1.6f, 1.0f, s * 0.45f), 0.04f, 0.03f, THIN_SEGMENTS);
        m.Use(FANG);
        m.Rod(Math::Vector(0.75f, -0.35f, s * 0.15f), Math::Vector(0.95f, -0.5f, s * 0.05f), 0.08f, 0.03f, THIN_SEGMENTS);
    });
    return m;
}

//! The abdomen, banded yellow and black from the waist to the sting
CModelMaker WaspAbdomen()
{
    CModelMaker m;
    const float x[7] = {-0.3f, -0.7f, -1.25f, -1.8f, -2.35f, -2.9f, -3.3f};
    const float r[7] = {0.3f, 0.7f, 0.85f, 0.82f, 0.7f, 0.42f, 0.12f};
    for (int i = 0; i + 1 < 7; ++i)
    {
        m.Use(i % 2 == 0 ? WASP_YELLOW : WASP_BLACK);
        m.Rod(Math::Vector(x[i], -0.05f * i, 0), Math::Vector(x[i + 1], -0.05f * (i + 1), 0), r[i], r[i + 1], ROUND_SEGMENTS);
    }
    m.Use(FANG);
    m.Rod(Math::Vector(-3.3f, -0.3f, 0), Math::Vector(-3.85f, -0.42f, 0), 0.1f, 0.0f, THIN_SEGMENTS);
    return m;
}

//! A wing lying flat toward -Z from its root, which beats about X
CModelMaker WaspWing()
{
    CModelMaker m;
    m.Use(WING);
    const Math::Vector wing[8] = {{0.35f, 0, 0},         {-0.35f, 0, 0},       {-1.8f, 0, -2.7f},       {-0.6f, 0, -2.9f},
                                  {0.35f, 0.04f, 0},     {-0.35f, 0.04f, 0},   {-1.8f, 0.04f, -2.7f},   {-0.6f, 0.04f, -2.9f}};
    m.Block(wing);
    return m;
}

// The queen ---------------------------------------------------------------------------------------

//! The queen's body: the thorax over the six hips, the neck to the head at (16, 3, 0) and the
//! great banded abdomen behind, with spines along the back
CModelMaker QueenBody()
{
    CModelMaker m;
    m.Use(QUEEN_SHELL);
    m.Ellipsoid(Math::Vector(3.0f, 1.5f, 0), Math::Vector(8.0f, 4.5f, 7.5f), 8, 16);
    m.Use(QUEEN_DARK);
    m.Rod(Math::Vector(9.5f, 2.2f, 0), Math::Vector(16.0f, 3.0f, 0), 3.2f, 2.6f, ROUND_SEGMENTS);
    const float x[7] = {-3.0f, -6.0f, -10.0f, -14.0f, -18.0f, -21.5f, -24.0f};
    const float r[7] = {4.0f, 7.0f, 8.5f, 8.2f, 7.0f, 4.5f, 1.0f};
    for (int i = 0; i + 1 < 7; ++i)
    {
        m.Use(i % 2 == 0 ? QUEEN_BELLY : QUEEN_SHELL);
        m.Rod(Math::Vector(x[i], 3.0f + 0.6f * i, 0), Math::Vector(x[i + 1], 3.0f + 0.6f * (i + 1), 0), r[i], r[i + 1], 16);
    }
    m.Use(QUEEN_DARK);
    for (float sx : {6.0f, 1.0f, -4.0f})
        m.Rod(Math::Vector(sx, 5.6f, 0), Math::Vector(sx - 1.5f, 8.5f, 0), 1.0f, 0.0f, THIN_SEGMENTS);
    for (int k = 0; k < 3; ++k)
        BothSides([&](float s) { m.Sphere(Math::Vector(-5.0f + 7.5f * k, -1.0f, s * (k == 2 ? 9.6f : 11.2f)), 1.8f, 4, 8); });
    return m;
}

CModelMaker QueenHead()
{
    CModelMaker m;
    m.Use(QUEEN_SHELL);
    m.Ellipsoid(Math::Vector(3.0f, 0.5f, 0), Math::Vector(5.0f, 3.5f, 4.6f), 8, 16);
    m.Use(QUEEN_DARK);
    m.Rod(Math::Vector(1.0f, 3.5f, 0), Math::Vector(-1.5f, 6.5f, 0), 1.4f, 0.0f, THIN_SEGMENTS);
    // The cheeks the feelers hang from, low on each side at (-4, -3.5, +-8)
    BothSides([&](float s) { m.Ellipsoid(Math::Vector(-2.5f, -2.2f, s * 6.2f), Math::Vector(2.6f, 1.9f, 2.3f), 6, 10); });
    BothSides([&](float s) {
        Eyeball(m, Math::Vector(5.6f, 2.0f, s * 3.0f), Math::Vector(1.3f, 1.1f, 1.0f), QUEEN_EYE);
        m.Use(QUEEN_DARK);
        m.Rod(Math::Vector(2.5f, 3.2f, s * 2.4f), Math::Vector(0.5f, 5.5f, s * 4.0f), 0.8f, 0.0f, THIN_SEGMENTS);
    });
    return m;
}

//! A leg segment of the queen, 8.5 long along -Z from its joint; the lower ends in a claw
CModelMaker QueenLeg(bool lower)
{
    CModelMaker m;
    m.Use(QUEEN_LEG);
    Segment(m, Math::Vector(), Math::Vector(0, 0, -8.5f), lower ? 1.0f : 1.3f, lower ? 0.4f : 1.0f);
    if (lower)
    {
        m.Use(QUEEN_CLAW);
        m.Rod(Math::Vector(0, 0, -8.5f), Math::Vector(0, -0.6f, -10.0f), 0.4f, 0.0f, THIN_SEGMENTS);
    }
    return m;
}

//! The pincers' two pieces along +X: the base from the head, the sharp tip from the base's end
CModelMaker QueenPincer(bool tip)
{
    CModelMaker m;
    m.Use(QUEEN_CLAW);
    if (tip)
        Segment(m, Math::Vector(), Math::Vector(6.5f, 0, 0), 0.8f, 0.0f);
    else
        Segment(m, Math::Vector(), Math::Vector(8.0f, 0, 0), 1.1f, 0.8f);
    return m;
}

//! A feeler beside the head, curving forward and down
CModelMaker QueenFeeler()
{
    CModelMaker m;
    m.Use(QUEEN_LEG);
    Segment(m, Math::Vector(), Math::Vector(3.5f, -1.2f, 0), 0.9f, 0.6f);
    m.Use(QUEEN_CLAW);
    m.Rod(Math::Vector(3.5f, -1.2f, 0), Math::Vector(6.5f, -1.0f, 0), 0.6f, 0.0f, THIN_SEGMENTS);
    return m;
}

// The worm ----------------------------------------------------------------------------------------

CModelMaker WormHead()
{
    CModelMaker m;
    m.Use(WORM_SKIN);
    m.Ellipsoid(Math::Vector(0.2f, 0, 0), Math::Vector(0.95f, 0.92f, 0.92f), 6, 12);
    m.UseWhole(WORM_MOUTH);
    m.Rod(Math::Vector(0.95f, 0, 0), Math::Vector(1.1f, 0, 0), 0.5f, 0.45f, ROUND_SEGMENTS);
    m.Use(WORM_DARK);
    BothSides([&](float s) { m.Sphere(Math::Vector(0.75f, 0.45f, s * 0.42f), 0.1f, 4, 6); });
    return m;
}

CModelMaker WormBody()
{
    CModelMaker m;
    m.Use(WORM_RINGS);
    m.Ellipsoid(Math::Vector(), Math::Vector(0.85f, 0.85f, 0.85f), 6, 12);
    return m;
}

CModelMaker WormTail()
{
    CModelMaker m;
    m.Use(WORM_RINGS);
    m.Ellipsoid(Math::Vector(0.1f, 0, 0), Math::Vector(0.75f, 0.72f, 0.72f), 6, 12);
    m.Use(WORM_SKIN);
    m.Rod(Math::Vector(-0.4f, 0, 0), Math::Vector(-1.3f, 0.05f, 0), 0.5f, 0.05f, ROUND_SEGMENTS);
    return m;
}

// The helper robot --------------------------------------------------------------------------------

//! The body, which the motion draws at half size: a round head whose face looks along +X, the
//! eyes (1.04 up, 0.25 to each side), the mouth and the antennae's sockets on top
CModelMaker HelperBody()
{
    CModelMaker m;
    m.Use(TOTO_WHITE);
    m.Ellipsoid(Math::Vector(0, 0.85f, 0), Math::Vector(1.0f, 1.05f, 1.0f), 10, 16);
    m.Use(TOTO_BLUE);
    m.Ellipsoid(Math::Vector(0, 0.55f, 0), Math::Vector(1.04f, 0.2f, 1.04f), 4, 16);
    BothSides([&](float s) { m.Ellipsoid(Math::Vector(0, 0.9f, s * 0.95f), Math::Vector(0.3f, 0.35f, 0.15f), 4, 10); });
    m.Use(TOTO_METAL);
    m.Rod(Math::Vector(0, -0.05f, 0), Math::Vector(0, -0.4f, 0), 0.45f, 0.32f, ROUND_SEGMENTS);
    BothSides([&](float s) { m.Sphere(Math::Vector(0, 1.85f, s * 0.3f), 0.12f, 4, 8); });
    return m;
}

CModelMaker HelperMouth()
{
    CModelMaker m;
    m.Use(TOTO_MOUTH);
    m.Ellipsoid(Math::Vector(-0.1f, 0, 0), Math::Vector(0.14f, 0.09f, 0.32f), 4, 10);
    return m;
}

CModelMaker HelperEye()
{
    CModelMaker m;
    Eyeball(m, Math::Vector(0.05f, 0, 0), Math::Vector(0.2f, 0.27f, 0.2f), TOTO_EYE);
    return m;
}

CModelMaker HelperAntenna(bool tip)
{
    CModelMaker m;
    m.Use(TOTO_METAL);
    m.Rod(Math::Vector(), Math::Vector(0, tip ? 0.5f : 0.67f, 0), 0.06f, 0.05f, THIN_SEGMENTS);
    if (tip)
    {
        m.UseWhole(TOTO_LAMP);
        m.Sphere(Math::Vector(0, 0.62f, 0), 0.15f, 4, 8);
    }
    return m;
}

} // namespace

std::vector<ModelRecipe> BuildCreatureModels()
{
    std::vector<ModelRecipe> models = {
        File("ant1.mod", AntThorax()),
        File("ant2.mod", AntHead()),
        File("ant3.mod", AntAbdomen()),
        File("ant4.mod", AntLegUpper()),
        File("ant5.mod", AntLegMiddle()),
        File("ant6.mod", AntLegLower()),
        File("spider1.mod", SpiderBody()),
        File("spider2.mod", SpiderAbdomen()),
        File("spider7.mod", SpiderFang()),
        File("bee1.mod", WaspThorax()),
        File("bee2.mod", WaspHead()),
        File("bee3.mod", WaspAbdomen()),
        File("bee7.mod", WaspWing()),
        File("mother1.mod", QueenBody()),
        File("mother2.mod", QueenHead()),
        File("mother3.mod", QueenLeg(false)),
        File("mother4.mod", QueenLeg(true)),
        File("mother5.mod", QueenPincer(false)),
        File("mother6.mod", QueenPincer(true)),
        File("mother7.mod", QueenFeeler()),
        File("worm1.mod", WormHead()),
        File("worm2.mod", WormBody()),
        File("worm3.mod", WormTail()),
        File("toto1.mod", HelperBody()),
        File("toto2.mod", HelperMouth()),
        File("toto3.mod", HelperEye()),
        File("toto4.mod", HelperAntenna(false)),
        File("toto5.mod", HelperAntenna(true)),
    };
    for (int segment = 0; segment < 4; ++segment)
        models.push_back(File("spider" + std::to_string(3 + segment) + ".mod", SpiderLeg(segment)));
    return models;
}

std::vector<TextureFile> CreatureTextures()
{
    return {
        TextureFile{INSECT_TEXTURE, [] { return DrawSwatches(InsectSwatches(), Rgba(74, 36, 18)); }},
        TextureFile{QUEEN_TEXTURE, [] { return DrawSwatches(QueenSwatches(), Rgba(64, 22, 36)); }},
        TextureFile{HELPER_TEXTURE, [] { return DrawSwatches(HelperSwatches(), Rgba(236, 240, 244)); }},
    };
}

} // namespace DataGen
