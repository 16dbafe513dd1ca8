// The player's appearance: colour table, defaults, and the appearance file's two lines.
#include "screen/gamerperso.h"

#include "common/stringutils.h"
#include "level/linereader.h"
#include "level/sceneline.h"
#include "object/models/creature_models.h"

#include <algorithm>
#include <cmath>

namespace Ui
{

// Turns the appearance record into text and back, and fills it with a default look. Numbers read
// from a file pass through the clamps and ColorWithin before they reach the record, while
// FormatGamerPerso writes the record as it stands. The writer and the reader share the keys
// "Head", "Body", "face", "glasses", "hair", "combi" and "band", so a key changed in one must
// change in the other. The functions keep no state between calls.
const int perso_color[PERSO_COLOR_ROWS][3] = {
    // hair
    { 193, 221, 226 }, { 255, 255, 181 }, { 204, 155, 84 }, { 165, 48, 10 }, { 140, 75, 84 },
    { 83, 64, 51 }, { 90, 95, 85 }, { 85, 48, 9 }, { 60, 0, 23 }, { 0, 0, 0 },
    // suit
    { 203, 206, 204 }, { 0, 205, 203 }, { 108, 176, 0 }, { 207, 207, 32 }, { 170, 141, 0 },
    { 108, 84, 0 }, { 0, 84, 136 }, { 56, 61, 146 }, { 56, 56, 56 }, { 0, 0, 0 },
    // band
    { 255, 255, 255 }, { 255, 255, 0 }, { 255, 132, 1 }, { 255, 0, 255 }, { 255, 0, 0 },
    { 0, 255, 0 }, { 0, 255, 255 }, { 0, 0, 255 }, { 70, 51, 84 }, { 0, 0, 0 },
};

namespace
{

//! How close two colours are taken as the same swatch, per component
const float SAME_COLOR = 0.01f;
//! Bytes of an appearance line read at most; its two lines are shorter
const int PERSO_LINE_LENGTH = 100;

//! The defaults of each face: its glasses and hair (divided by 256, as they always were)
const struct
{
    int glasses;
    int hair[3];
} FACE_DEFAULTS[] = {
    { 0, { 90, 95, 85 } },
    { 0, { 83, 64, 51 } },
    { 1, { 85, 48, 9 } },
    { 4, { 255, 255, 181 } },
};
// DefaultPerso indexes the table with a face clamped to this count, so a new face model needs its
// row here.
static_assert(sizeof(FACE_DEFAULTS) / sizeof(FACE_DEFAULTS[0]) == Models::HUMAN_FACE_COUNT, "defaults for every face");
const int SUIT_DEFAULT[3] = { 206, 206, 204 };
const int BAND_DEFAULT[3] = { 255, 132, 1 };
const float DEFAULT_SCALE = 256.0f;

Gfx::Color Scaled(const int rgb[3], float scale)
{
    return Gfx::Color(rgb[0] / scale, rgb[1] / scale, rgb[2] / scale, 0.0f);
}

float Component(float value)
{
    // The finite test comes first because std::clamp passes NaN through; an infinity becomes 0
    // too, not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

Gfx::Color ColorWithin(const Gfx::Color& color)
{
    return Gfx::Color(Component(color.r), Component(color.g), Component(color.b), Component(color.a));
}

} // namespace

bool EqColor(const Gfx::Color& a, const Gfx::Color& b)
{
    // The suit default's red, 206 / 256 = 0.805, matches the swatch's 203 / 255 = 0.796: they
    // differ by 0.009. A NaN component matches nothing.
    return std::fabs(a.r - b.r) < SAME_COLOR && std::fabs(a.g - b.g) < SAME_COLOR &&
           std::fabs(a.b - b.b) < SAME_COLOR;
}

int ClampPersoFace(int face)
{
    return std::clamp(face, 0, Models::HUMAN_FACE_COUNT - 1);
}

int ClampPersoGlasses(int glasses)
{
    // The maximum is itself a valid number, unlike the face count, since 0 stands for no glasses.
    return std::clamp(glasses, 0, Models::HUMAN_GLASSES_MAX);
}

void DefaultPerso(GamerPerso& perso)
{
    // The clamped face is stored back and must come before the table lookups below, which it keeps
    // in range.
    perso.face = ClampPersoFace(perso.face);
    perso.glasses = FACE_DEFAULTS[perso.face].glasses;
    perso.colorHair = Scaled(FACE_DEFAULTS[perso.face].hair, DEFAULT_SCALE);
    perso.colorCombi = Scaled(SUIT_DEFAULT, DEFAULT_SCALE);
    perso.colorBand = Scaled(BAND_DEFAULT, DEFAULT_SCALE);
}

std::string FormatGamerPerso(const GamerPerso& perso)
{
    const Gfx::Color& h = perso.colorHair;
    const Gfx::Color& c = perso.colorCombi;
    const Gfx::Color& b = perso.colorBand;
    // Two decimals still find the swatch after reading: 132 / 256 is written as 0.52, and 132 /
    // 255 is 0.518.
    return StrUtils::Format("Head face=%d glasses=%d hair=%.2f;%.2f;%.2f;%.2f\n", perso.face, perso.glasses, h.r,
                            h.g, h.b, h.a) +
           StrUtils::Format("Body combi=%.2f;%.2f;%.2f;%.2f band=%.2f;%.2f;%.2f;%.2f\n", c.r, c.g, c.b, c.a, b.r,
                            b.g, b.b, b.a);
}

// The lines may come in either order, and a repeated one overwrites the earlier. Without a "Body"
// line the caller's suit and band colours stay, so the record should hold a usable look
// beforehand. The file is left open.
void ReadGamerPersoFile(std::FILE* file, GamerPerso& perso)
{
    const Gfx::Color none(0.0f, 0.0f, 0.0f, 0.0f);
    char line[PERSO_LINE_LENGTH];
    while (ReadTextLine(file, line, sizeof(line)))
    {
        if (Cmd(line, "Head"))
        {
            perso.face = ClampPersoFace(OpInt(line, "face", 0));
            perso.glasses = ClampPersoGlasses(OpInt(line, "glasses", 0));
            perso.colorHair = ColorWithin(OpColor(line, "hair", none));
        }
        if (Cmd(line, "Body"))
        {
            perso.colorCombi = ColorWithin(OpColor(line, "combi", none));
            perso.colorBand = ColorWithin(OpColor(line, "band", none));
        }
    }
}

} // namespace Ui
