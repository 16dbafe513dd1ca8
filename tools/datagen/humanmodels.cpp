// The astronaut's and the technician's models and "human.png", "face01.png" to "face04.png": suits, heads, glasses, limbs that bend at their parts' origins, and the tool.
#include "humanmodels.h"

#include "swatches.h"

#include "object/models/creature_models.h"

#include "math/geometry.h"

#include <cmath>
#include <string>

namespace DataGen
{

namespace
{

const int ROUND_SEGMENTS = 12;
const int THIN_SEGMENTS = 8;
const float PI = 3.14159265f;

// The suit's texture ------------------------------------------------------------------------------

const char* const HUMAN_TEXTURE = "human.png";
//! The colours the appearance recolours: the suit's (within a wide tolerance, so the suit may be
//! shaded) and the band's (matched exactly)
const Rgba SUIT_GREY(206, 206, 204);
const Rgba BAND_ORANGE(255, 132, 1);

Swatch Cell(int column, int row, float shine)
{
    return Swatch{HUMAN_TEXTURE, column * 32, row * 32, 32, 32, shine};
}
//! A small swatch in the top right corner, which the recolouring leaves alone (column 0 to 3,
//! row 0 to 3 of 16 pixels from (192, 0))
Swatch Kept(int column, int row, float shine)
{
    return Swatch{HUMAN_TEXTURE, 192 + column * 16, row * 16, 16, 16, shine};
}

const Swatch SUIT = Cell(0, 0, 0.2f);
const Swatch SUIT_SEAMS = Cell(1, 0, 0.2f);
const Swatch SUIT_QUILT = Cell(2, 0, 0.2f);
const Swatch BAND = Cell(3, 0, 0.3f);
const Swatch DARK = Cell(0, 1, 0.2f);
const Swatch RUBBER = Cell(1, 1, 0.05f);
const Swatch DARK_PANEL = Cell(2, 1, 0.3f);
const Swatch SUIT_PANEL = Cell(3, 1, 0.25f);
const Swatch CAP_BLUE = Cell(0, 2, 0.2f);
const Swatch MOUSTACHE = Cell(1, 2, 0.1f);
const Swatch TECH_SKIN = Kept(0, 0, 0.15f);
const Swatch LAMP = Kept(1, 0, 0.9f);
const Swatch TOOL_METAL = Kept(2, 0, 0.7f);
const Swatch TOOL_NOZZLE = Kept(3, 0, 0.4f);
const Swatch SCREEN = Kept(0, 1, 0.9f);
const Swatch LENS_CLEAR = Kept(1, 1, 0.9f);
const Swatch LENS_DARK = Kept(2, 1, 0.9f);
const Swatch FRAME_GOLD = Kept(3, 1, 0.8f);
const Swatch FRAME_RED = Kept(0, 2, 0.5f);
const Swatch FRAME_BLUE = Kept(1, 2, 0.5f);
const Swatch FRAME_BLACK = Kept(2, 2, 0.4f);
const Swatch TECH_EYE = Kept(3, 2, 0.8f);
const Swatch CHROME = Kept(0, 3, 0.9f);

//! The swatches of "human.png", each with what the appearance's recolouring does to it
struct HumanSwatchDrawing
{
    SwatchDrawing drawing;
    Recolour recolour;
};

std::vector<HumanSwatchDrawing> HumanSwatchDrawings()
{
    return {
        {{SUIT, Flat(SUIT_GREY)}, Recolour::SUIT},
        {{SUIT_SEAMS, Panel(SUIT_GREY, Rgba(176, 176, 174))}, Recolour::SUIT},
        {{SUIT_QUILT, Grille(SUIT_GREY, Rgba(180, 180, 178), 4)}, Recolour::SUIT},
        {{BAND, Solid(BAND_ORANGE)}, Recolour::BAND},
        {{DARK, Flat(Rgba(58, 60, 66))}, Recolour::KEPT},
        {{RUBBER, Flat(Rgba(36, 36, 38))}, Recolour::KEPT},
        {{DARK_PANEL, Panel(Rgba(70, 72, 80), Rgba(40, 42, 48))}, Recolour::KEPT},
        {{SUIT_PANEL, Panel(SUIT_GREY, Rgba(170, 170, 168))}, Recolour::SUIT},
        {{CAP_BLUE, Flat(Rgba(40, 76, 160))}, Recolour::KEPT},
        {{MOUSTACHE, Flat(Rgba(84, 56, 36))}, Recolour::KEPT},
        {{TECH_SKIN, Flat(Rgba(232, 186, 154))}, Recolour::KEPT},
        {{LAMP, Lamp(Rgba(255, 246, 200), Rgba(200, 200, 200))}, Recolour::KEPT},
        {{TOOL_METAL, Flat(Rgba(172, 178, 188))}, Recolour::KEPT},
        {{TOOL_NOZZLE, Flat(Rgba(232, 122, 30))}, Recolour::KEPT},
        {{SCREEN, Flat(Rgba(70, 224, 130))}, Recolour::KEPT},
        {{LENS_CLEAR, Glass(Rgba(170, 210, 235))}, Recolour::KEPT},
        {{LENS_DARK, Glass(Rgba(34, 44, 56))}, Recolour::KEPT},
        {{FRAME_GOLD, Flat(Rgba(214, 172, 62))}, Recolour::KEPT},
        {{FRAME_RED, Flat(Rgba(204, 40, 40))}, Recolour::KEPT},
        {{FRAME_BLUE, Flat(Rgba(40, 90, 204))}, Recolour::KEPT},
        {{FRAME_BLACK, Flat(Rgba(24, 24, 26))}, Recolour::KEPT},
        {{TECH_EYE, Eye(Rgba(245, 245, 245), Rgba(70, 110, 60), Rgba(10, 10, 10))}, Recolour::KEPT},
        {{CHROME, Flat(Rgba(204, 208, 216))}, Recolour::KEPT},
    };
}

std::vector<SwatchDrawing> HumanSwatches()
{
    std::vector<SwatchDrawing> drawings;
    for (const HumanSwatchDrawing& d : HumanSwatchDrawings())
        drawings.push_back(d.drawing);
    return drawings;
}

// The faces ---------------------------------------------------------------------------------------

//! How a face is drawn: its skin, its hair (in the face's reference colour, which the appearance
//! recolours to the player's hair), where the hair reaches and the features' colours
struct FaceLook
{
    Rgba skin;        //!< far from the hair's reference colour, so the recolouring leaves it
    Rgba hair;        //!< the reference colour of this face's hair
    float hairFront;  //!< v of the hairline above the forehead
    float hairBack;   //!< v down to which the hair covers the back of the head
    Rgba iris;        //!< eye colour
    Rgba lips;        //!< mouth colour
};

//! Faces 0 to 3 (the files face01.png to face04.png)
const FaceLook FACES[Models::HUMAN_FACE_COUNT] = {
    {Rgba(236, 196, 170), Rgba(90, 95, 85), 0.15f, 0.42f, Rgba(60, 110, 170), Rgba(196, 112, 104)},
    {Rgba(240, 202, 178), Rgba(74, 58, 46), 0.14f, 0.5f, Rgba(90, 70, 40), Rgba(200, 80, 90)},
    {Rgba(176, 118, 86), Rgba(70, 40, 8), 0.13f, 0.38f, Rgba(50, 34, 20), Rgba(150, 80, 70)},
    {Rgba(244, 206, 184), Rgba(74, 16, 0), 0.14f, 0.6f, Rgba(60, 130, 90), Rgba(210, 90, 100)},
};

//! The head's texture wrap: the front at u = 0.5, the top of the head at v 0.033 and its bottom
//! at 0.626, so that eyes (v 0.30) and mouth (v 0.44) fall where a face has them and inside the
//! rectangle the hair's recolouring leaves out (x 105 to 153, y 72 to 122)
EllipsoidWrap HeadWrap()
{
    EllipsoidWrap wrap;
    wrap.azimuth = PI;
    wrap.v0 = 0.033f;
    wrap.v1 = 0.626f;
    return wrap;
}

//! Heads, helmets and glasses are drawn this much larger about the neck than their numbers give:
//! a head to the scale of the bulky suit
const float HEAD_SCALE = 1.15f;

//! The head's scale about the neck, for the solids that make a head and what it wears
Math::Matrix HeadScale()
{
    Math::Matrix scale;
    Math::LoadScaleMatrix(scale, Math::Vector(HEAD_SCALE, HEAD_SCALE, HEAD_SCALE));
    return scale;
}

//! Where the head sits on its part's origin (the neck) and how big it is
const Math::Vector HEAD_CENTRE(0.1f, 0.9f, 0.0f);
const Math::Vector HEAD_RADII(0.7f, 0.8f, 0.66f);

//! The faces' textures: the appearance recolours the one of the player's face number plus 1
const char* const FACE_TEXTURES[Models::HUMAN_FACE_COUNT] = {"face01.png", "face02.png", "face03.png", "face04.png"};

} // namespace

Swatch FaceHair(int face)
{
    return Swatch{FACE_TEXTURES[face], 4, 204, 56, 48, 0.15f};
}

Swatch FaceSkin(int face)
{
    return Swatch{FACE_TEXTURES[face], 96, 208, 48, 40, 0.1f};
}

std::vector<std::pair<Swatch, Recolour>> HumanTextureSwatches()
{
    std::vector<std::pair<Swatch, Recolour>> swatches;
    for (const HumanSwatchDrawing& d : HumanSwatchDrawings())
        swatches.push_back({d.drawing.swatch, d.recolour});
    return swatches;
}

namespace
{

CCanvas DrawFace(int face)
{
    const FaceLook& look = FACES[face];
    CCanvas canvas(MODEL_TEXTURE_SIDE, MODEL_TEXTURE_SIDE, look.skin);
    const float side = static_cast<float>(MODEL_TEXTURE_SIDE);
    // The hair: over the top of the head, down the back, to the hairline in front; shaded by a
    // few levels that stay well within the recolouring's tolerance
    for (int y = 0; y < MODEL_TEXTURE_SIDE; ++y)
    {
        for (int x = 0; x < MODEL_TEXTURE_SIDE; ++x)
        {
            const float u = (x + 0.5f) / side, v = (y + 0.5f) / side;
            const float away = std::fabs(u - 0.5f) * 2.0f;  // 0 in front, 1 at the back
            const float line = look.hairFront + (look.hairBack - look.hairFront) * std::pow(away, 1.5f);
            const bool hair = (v < line && v < 0.7f) || (y >= 200 && x < 64);
            if (hair)
            {
                const int shade = ((x * 7 + y * 3) % 11) - 5;
                canvas.SetPixel(x, y, Rgba(static_cast<uint8_t>(look.hair.r + shade), static_cast<uint8_t>(std::max(0, look.hair.g + shade)),
                                           static_cast<uint8_t>(std::max(0, look.hair.b + shade))));
            }
        }
    }
    // Cheeks a little rosier; then the features, inside the rectangle the recolouring leaves out
    BothSides([&](float s) {
        canvas.FillCircle(Point2{128.0f + s * 17.0f, 98.0f}, 6.0f, Rgba(look.skin.r, static_cast<uint8_t>(look.skin.g * 0.93f),
                                                                       static_cast<uint8_t>(look.skin.b * 0.92f), 110));
        const Point2 eye{128.0f + s * 11.5f, 78.0f};
        canvas.FillCircle(eye, 4.2f, Rgba(248, 248, 248));
        canvas.FillCircle(eye, 2.6f, look.iris);
        canvas.FillCircle(eye, 1.3f, Rgba(12, 12, 14));
        canvas.DrawLine(Point2{eye.x - 4.5f, 73.0f}, Point2{eye.x + 4.5f, 73.0f - s * 0.5f}, 1.6f, look.hair);
    });
    canvas.DrawLine(Point2{128.0f, 82.0f}, Point2{126.5f, 94.0f}, 1.5f, Rgba(static_cast<uint8_t>(look.skin.r * 0.8f),
                                                                            static_cast<uint8_t>(look.skin.g * 0.75f),
                                                                            static_cast<uint8_t>(look.skin.b * 0.75f)));
    canvas.FillRoundedRect(120.0f, 110.0f, 16.0f, 4.0f, 2.0f, look.lips);
    return canvas;
}

// Shapes ------------------------------------------------------------------------------------------

ModelRecipe File(const std::string& name, const CModelMaker& model)
{
    return Recipe(name, model);
}

//! A limb segment from its joint at the origin to the next: a knob at the joint and a tapering rod
void Limb(CModelMaker& m, const Math::Vector& to, float r0, float r1)
{
    m.Sphere(Math::Vector(), r0 * 1.08f, 6, 10);
    m.Rod(Math::Vector(), to, r0, r1, ROUND_SEGMENTS);
}

//! The head of skin and face on its neck: the face's texture wrapped round it, a nose and ears
void Head(CModelMaker& m, int face)
{
    Gfx::Material skin;
    skin.diffuse = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    skin.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f);
    skin.specular = Gfx::Color(0.1f, 0.1f, 0.1f, 0.0f);
    m.SetSurface(skin, FACE_TEXTURES[face]);
    m.SetTextureWindow(0, 0, 1, 1);
    m.Ellipsoid(HEAD_CENTRE, HEAD_RADII, 12, 20, HeadWrap());
    m.UseWhole(FaceSkin(face));
    m.Ellipsoid(Math::Vector(0.8f, 0.8f, 0), Math::Vector(0.1f, 0.13f, 0.08f), 4, 8);
    BothSides([&](float s) { m.Ellipsoid(Math::Vector(0.05f, 0.95f, s * 0.65f), Math::Vector(0.14f, 0.2f, 0.06f), 4, 8); });
    m.Rod(Math::Vector(0, -0.3f, 0), Math::Vector(0.05f, 0.35f, 0), 0.36f, 0.34f, ROUND_SEGMENTS);  // the neck
}

//! The hair a bare head shows above its face: a cap over the crown, and the face's own style
void Hair(CModelMaker& m, int face)
{
    m.UseWhole(FaceHair(face));
    m.Ellipsoid(Math::Vector(0.0f, 1.25f, 0), Math::Vector(0.72f, 0.5f, 0.7f), 6, 14);
    switch (face)
    {
    case 1:  // a bob down to the jaw
        BothSides([&](float s) { m.Ellipsoid(Math::Vector(-0.05f, 0.85f, s * 0.5f), Math::Vector(0.55f, 0.5f, 0.22f), 6, 10); });
        m.Ellipsoid(Math::Vector(-0.4f, 0.85f, 0), Math::Vector(0.35f, 0.55f, 0.6f), 6, 10);
        break;
    case 2:  // close curls
        for (int i = 0; i < 5; ++i)
            m.Sphere(Math::Vector(-0.35f + 0.18f * i, 1.62f - 0.02f * std::abs(i - 2), 0), 0.22f, 4, 8);
        break;
    case 3:  // a ponytail down the back
        m.Sphere(Math::Vector(-0.62f, 1.2f, 0), 0.22f, 4, 8);
        m.Rod(Math::Vector(-0.7f, 1.15f, 0), Math::Vector(-0.95f, 0.2f, 0), 0.2f, 0.08f, THIN_SEGMENTS);
        break;
    default:  // short, as the cap gives it
        break;
    }
}

//! The helmet around a head: a shell open in front, its rim, and a lamp on each side
void Helmet(CModelMaker& m)
{
    EllipsoidWrap open;
    open.opening = 58.0f * PI / 180.0f;
    m.Use(SUIT_SEAMS);
    m.Ellipsoid(Math::Vector(0, 0.95f, 0), Math::Vector(1.0f, 1.05f, 0.98f), 12, 20, open);
    m.Use(BAND);
    const int steps = 16;
    const float rimX = 1.0f * std::cos(open.opening), rim = 1.0f * std::sin(open.opening);
    for (int i = 0; i < steps; ++i)
    {
        const float a0 = 2 * PI * i / steps, a1 = 2 * PI * (i + 1) / steps;
        m.Rod(Math::Vector(rimX, 0.95f + rim * 1.05f * std::cos(a0), rim * 0.98f * std::sin(a0)),
              Math::Vector(rimX, 0.95f + rim * 1.05f * std::cos(a1), rim * 0.98f * std::sin(a1)), 0.07f, 0.07f, 6);
    }
    m.Use(DARK);
    m.Rod(Math::Vector(-0.05f, -0.15f, 0), Math::Vector(-0.05f, 0.1f, 0), 0.62f, 0.7f, ROUND_SEGMENTS);
    BothSides([&](float s) { m.Lamp(Math::Vector(0.25f, 1.65f, s * 0.62f), 0.12f, LAMP, DARK); });
}

// Bodies ------------------------------------------------------------------------------------------

//! The suit from the hips (the origin, where the legs hang at z +-0.7) to the shoulders (the
//! arms at y 2.3, z +-1.2) and the collar under the head (y 2.7); `pack` for the life-support
//! pack of the helmeted option, `overalls` for the option without helmet and tool
CModelMaker Body(bool pack, bool overalls)
{
    CModelMaker m;
    m.Use(SUIT_SEAMS);
    m.Ellipsoid(Math::Vector(0, 0.15f, 0), Math::Vector(0.62f, 0.45f, 0.95f), 8, 14);
    m.Use(overalls ? SUIT : SUIT_QUILT);
    m.Ellipsoid(Math::Vector(0, 1.4f, 0), Math::Vector(0.72f, 1.05f, 1.02f), 10, 16);
    m.Use(BAND);
    m.Ellipsoid(Math::Vector(0, 0.55f, 0), Math::Vector(0.66f, 0.16f, 0.98f), 4, 16);
    BothSides([&](float s) {
        m.Use(SUIT_SEAMS);
        m.Sphere(Math::Vector(0, 2.25f, s * 1.05f), 0.42f, 6, 10);
        if (!overalls)
        {
            m.Use(BAND);
            m.Rod(Math::Vector(0.02f, 2.05f, s * 1.05f), Math::Vector(0.02f, 2.2f, s * 1.05f), 0.44f, 0.44f, ROUND_SEGMENTS);
        }
    });
    // The chest's control box
    m.Use(DARK_PANEL);
    m.BoxSpan(0.55f, 0.85f, 1.2f, 1.75f, -0.4f, 0.4f);
    m.UseWhole(SCREEN);
    m.BoxSpan(0.85f, 0.87f, 1.5f, 1.68f, -0.28f, 0.05f);
    m.UseWhole(LAMP);
    m.Sphere(Math::Vector(0.86f, 1.35f, 0.22f), 0.07f, 4, 6);
    // The collar the head turns in
    m.Use(overalls ? SUIT_SEAMS : DARK);
    m.Cylinder(Math::Vector(0, 2.35f, 0), Axis::Y, 0.58f, 0.35f, ROUND_SEGMENTS);
    if (pack)
    {
        m.Use(SUIT_PANEL);
        m.BoxSpan(-1.55f, -0.55f, 0.6f, 2.6f, -0.85f, 0.85f);
        m.Use(BAND);
        m.BoxSpan(-1.57f, -0.7f, 2.2f, 2.35f, -0.87f, 0.87f);
        m.Use(DARK);
        BothSides([&](float s) {
            m.Rod(Math::Vector(-1.0f, 2.6f, s * 0.5f), Math::Vector(-0.4f, 2.95f, s * 0.45f), 0.09f, 0.09f, 6);
            m.Cylinder(Math::Vector(-1.25f, 0.3f, s * 0.45f), Axis::Y, 0.22f, 0.35f, THIN_SEGMENTS);
        });
    }
    else if (!overalls)
    {
        m.Use(SUIT_PANEL);
        m.BoxSpan(-1.1f, -0.55f, 1.0f, 2.3f, -0.6f, 0.6f);
    }
    if (!overalls)
    {
        // The holster at the right hip where the tool hangs, behind the band
        m.Use(DARK_PANEL);
        m.BoxSpan(-1.55f, -0.5f, 0.2f, 0.75f, -1.45f, -1.05f);
    }
    return m;
}

// Heads -------------------------------------------------------------------------------------------

CModelMaker BareHead(int face)
{
    CModelMaker m;
    m.PushPlacement(HeadScale());
    Head(m, face);
    Hair(m, face);
    m.PopPlacement();
    return m;
}

CModelMaker HelmetHead(int face)
{
    CModelMaker m;
    m.PushPlacement(HeadScale());
    Head(m, face);
    Helmet(m);
    m.PopPlacement();
    return m;
}

//! The technician: a head of the suit's own skin with a moustache, under a cap with a peak
CModelMaker TechnicianHead()
{
    CModelMaker m;
    m.PushPlacement(HeadScale());
    m.Use(TECH_SKIN);
    m.Ellipsoid(HEAD_CENTRE, HEAD_RADII, 10, 16);
    m.Ellipsoid(Math::Vector(0.8f, 0.8f, 0), Math::Vector(0.12f, 0.14f, 0.09f), 4, 8);
    m.Rod(Math::Vector(0, -0.3f, 0), Math::Vector(0.05f, 0.35f, 0), 0.36f, 0.34f, ROUND_SEGMENTS);
    BothSides([&](float s) {
        m.Use(TECH_SKIN);
        m.Ellipsoid(Math::Vector(0.05f, 0.95f, s * 0.65f), Math::Vector(0.14f, 0.2f, 0.06f), 4, 8);
        EllipsoidWrap front;
        front.azimuth = PI;
        m.UseWhole(TECH_EYE);
        m.Ellipsoid(Math::Vector(0.7f, 1.02f, s * 0.2f), Math::Vector(0.1f, 0.1f, 0.1f), 4, 8, front);
    });
    m.Use(MOUSTACHE);
    m.Ellipsoid(Math::Vector(0.82f, 0.6f, 0), Math::Vector(0.08f, 0.07f, 0.26f), 4, 8);
    m.Use(CAP_BLUE);
    m.Ellipsoid(Math::Vector(0.05f, 1.3f, 0), Math::Vector(0.76f, 0.48f, 0.72f), 6, 14);
    m.Cylinder(Math::Vector(0.55f, 1.28f, -0.5f), Axis::Z, 0.35f, 1.0f, ROUND_SEGMENTS);  // the peak
    m.Use(BAND);
    m.Ellipsoid(Math::Vector(0.05f, 1.25f, 0), Math::Vector(0.77f, 0.08f, 0.73f), 4, 14);
    m.PopPlacement();
    return m;
}

// Glasses -----------------------------------------------------------------------------------------

//! A pair of glasses in front of the eyes (1.03 up, 0.2 to each side) with their temples back to
//! the ears: `round` lenses or square ones, of the radius, in the frame and lens swatches
CModelMaker Glasses(bool round, float radius, const Swatch& frame, const Swatch& lens, bool bar)
{
    CModelMaker m;
    m.PushPlacement(HeadScale());
    const float x = 0.8f, y = 1.03f;
    BothSides([&](float s) {
        const Math::Vector centre(x, y, s * 0.22f);
        m.Use(lens);
        if (round)
            m.Rod(centre - Math::Vector(0.015f, 0, 0), centre + Math::Vector(0.015f, 0, 0), radius, radius, ROUND_SEGMENTS);
        else
            m.BoxSpan(x - 0.015f, x + 0.015f, y - radius * 0.75f, y + radius * 0.75f, centre.z - radius, centre.z + radius);
        m.Use(frame);
        const int steps = round ? 12 : 4;
        for (int i = 0; i < steps; ++i)
        {
            const float a0 = 2 * PI * i / steps + (round ? 0.0f : PI / 4), a1 = 2 * PI * (i + 1) / steps + (round ? 0.0f : PI / 4);
            const float k = round ? 1.0f : 1.41f;
            const Math::Vector p0 = centre + Math::Vector(0.02f, radius * k * std::sin(a0) * (round ? 1.0f : 0.75f), radius * k * std::cos(a0));
            const Math::Vector p1 = centre + Math::Vector(0.02f, radius * k * std::sin(a1) * (round ? 1.0f : 0.75f), radius * k * std::cos(a1));
            m.Rod(p0, p1, 0.022f, 0.022f, 4);
        }
        m.Rod(Math::Vector(x, y + 0.03f, s * (0.22f + radius)), Math::Vector(0.15f, y + 0.03f, s * 0.68f), 0.022f, 0.022f, 4);
    });
    m.Use(frame);
    m.Rod(Math::Vector(x + 0.02f, y + 0.02f, -0.22f + radius), Math::Vector(x + 0.02f, y + 0.02f, 0.22f - radius), 0.025f, 0.025f, 4);
    if (bar)
        m.Rod(Math::Vector(x + 0.02f, y + radius, -0.22f), Math::Vector(x + 0.02f, y + radius, 0.22f), 0.025f, 0.025f, 4);
    m.PopPlacement();
    return m;
}

//! A visor band across both eyes, on a strap round the head
CModelMaker Visor(const Swatch& lens)
{
    CModelMaker m;
    m.PushPlacement(HeadScale());
    m.Use(lens);
    m.Hull(0.74f, 0.86f, 0.5f, 0.9f, 0.76f, 0.84f, 0.48f, 1.16f);
    m.Use(FRAME_BLACK);
    BothSides([&](float s) { m.Rod(Math::Vector(0.74f, 1.03f, s * 0.48f), Math::Vector(0.1f, 1.05f, s * 0.7f), 0.03f, 0.03f, 4); });
    m.PopPlacement();
    return m;
}

// Limbs and tool ----------------------------------------------------------------------------------

//! The upper arm from the shoulder along +X to the elbow at 1.3
CModelMaker UpperArm()
{
    CModelMaker m;
    m.Use(SUIT_SEAMS);
    Limb(m, Math::Vector(1.3f, 0, 0), 0.4f, 0.34f);
    return m;
}

//! The forearm to the wrist at 1.2, with the glove's cuff; the left one carries a wrist computer
CModelMaker Forearm(bool computer)
{
    CModelMaker m;
    m.Use(SUIT);
    Limb(m, Math::Vector(1.2f, 0, 0), 0.34f, 0.29f);
    m.Use(DARK);
    m.Rod(Math::Vector(0.85f, 0, 0), Math::Vector(1.2f, 0, 0), 0.33f, 0.33f, ROUND_SEGMENTS);
    if (computer)
    {
        m.Use(DARK_PANEL);
        m.BoxSpan(0.3f, 0.8f, 0.2f, 0.42f, -0.2f, 0.2f);
        m.UseWhole(SCREEN);
        m.BoxSpan(0.36f, 0.74f, 0.42f, 0.44f, -0.14f, 0.14f);
    }
    return m;
}

//! The gloved hand along +X from the wrist, its thumb toward +Y
CModelMaker Hand()
{
    CModelMaker m;
    m.Use(DARK);
    m.Ellipsoid(Math::Vector(0.32f, 0, 0), Math::Vector(0.36f, 0.28f, 0.17f), 6, 10);
    m.Rod(Math::Vector(0.15f, 0.18f, 0), Math::Vector(0.4f, 0.38f, 0), 0.08f, 0.07f, 6);
    return m;
}

//! The thigh from the hip down to the knee at 1.5
CModelMaker Thigh()
{
    CModelMaker m;
    m.Use(SUIT_SEAMS);
    Limb(m, Math::Vector(0, -1.5f, 0), 0.46f, 0.38f);
    return m;
}

//! The shin from the knee down to the ankle at 1.5, in the boot's top
CModelMaker Shin()
{
    CModelMaker m;
    m.Use(SUIT);
    Limb(m, Math::Vector(0, -1.5f, 0), 0.38f, 0.32f);
    m.Use(BAND);
    m.Sphere(Math::Vector(0.18f, 0, 0), 0.26f, 4, 8);  // the knee pad
    m.Use(DARK);
    m.Rod(Math::Vector(0, -0.95f, 0), Math::Vector(0, -1.5f, 0), 0.39f, 0.36f, ROUND_SEGMENTS);
    return m;
}

//! The boot from the ankle down to the sole, 0.5 below it, the toe forward
CModelMaker Foot()
{
    CModelMaker m;
    m.Use(DARK);
    m.Sphere(Math::Vector(), 0.33f, 4, 8);
    m.Hull(-0.35f, 0.85f, 0.3f, -0.42f, -0.3f, 0.45f, 0.26f, -0.05f);
    m.Use(RUBBER);
    m.BoxSpan(-0.38f, 0.9f, -0.5f, -0.42f, -0.32f, 0.32f);
    return m;
}

//! The welding tool: a grip, a body and the nozzle at (0, 0.5, 0) the sparks fly from
CModelMaker Tool()
{
    CModelMaker m;
    m.Use(DARK);
    m.Rod(Math::Vector(0, -0.45f, 0), Math::Vector(0, 0.05f, 0), 0.12f, 0.14f, THIN_SEGMENTS);
    m.Use(TOOL_METAL);
    m.Rod(Math::Vector(0, 0.05f, 0), Math::Vector(0, 0.42f, 0), 0.2f, 0.16f, THIN_SEGMENTS);
    m.Use(TOOL_NOZZLE);
    m.Rod(Math::Vector(0, 0.42f, 0), Math::Vector(0, 0.62f, 0), 0.1f, 0.05f, THIN_SEGMENTS);
    m.Use(DARK);
    m.BoxSpan(-0.25f, -0.1f, -0.3f, 0.0f, -0.05f, 0.05f);  // the trigger guard
    return m;
}

} // namespace

std::vector<ModelRecipe> BuildHumanModels()
{
    std::vector<ModelRecipe> models = {
        File("human1c.mod", Body(true, false)),
        File("human1h.mod", Body(false, false)),
        File("human1v.mod", Body(false, true)),
        File("human2t.mod", TechnicianHead()),
        File("human3.mod", UpperArm()),
        File("human4r.mod", Forearm(false)),
        File("human4l.mod", Forearm(true)),
        File("human5.mod", Hand()),
        File("human6.mod", Thigh()),
        File("human7.mod", Shin()),
        File("human8.mod", Foot()),
        File("human9.mod", Tool()),
    };
    for (int face = 0; face < Models::HUMAN_FACE_COUNT; ++face)
    {
        models.push_back(File("human2c" + std::to_string(face + 1) + ".mod", HelmetHead(face)));
        models.push_back(File("human2h" + std::to_string(face + 1) + ".mod", BareHead(face)));
    }
    // Glasses 1 to 5 are those the appearance page offers; 6 to 9 the others a profile may name
    const CModelMaker glasses[Models::HUMAN_GLASSES_MAX] = {
        Glasses(true, 0.13f, FRAME_BLACK, LENS_CLEAR, false),  Glasses(false, 0.14f, FRAME_BLUE, LENS_CLEAR, false),
        Glasses(true, 0.15f, FRAME_GOLD, LENS_DARK, true),     Glasses(false, 0.16f, FRAME_RED, LENS_DARK, false),
        Visor(LENS_DARK),                                      Glasses(true, 0.18f, FRAME_RED, LENS_CLEAR, false),
        Glasses(false, 0.12f, FRAME_GOLD, LENS_CLEAR, true),   Visor(LENS_CLEAR),
        Glasses(true, 0.11f, FRAME_BLUE, LENS_DARK, false),
    };
    for (int number = 1; number <= Models::HUMAN_GLASSES_MAX; ++number)
        models.push_back(File("human2g" + std::to_string(number) + ".mod", glasses[number - 1]));
    return models;
}

std::vector<TextureFile> HumanTextures()
{
    std::vector<TextureFile> textures = {TextureFile{HUMAN_TEXTURE, [] { return DrawSwatches(HumanSwatches(), SUIT_GREY); }}};
    for (int face = 0; face < Models::HUMAN_FACE_COUNT; ++face)
        textures.push_back(TextureFile{FACE_TEXTURES[face], [face] { return DrawFace(face); }});
    return textures;
}

} // namespace DataGen
