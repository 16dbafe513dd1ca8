// The mission controller: how a scene looks on the player's settings: textures recoloured with
// the player's appearance and the scene's colour pairs, and decoration thinned out to the
// chosen gadget quantity.
#include "level/robotmain.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "object/models/creature_models.h"
#include "screen/maindialog.h"

#include <algorithm>

namespace
{

//! The colours each pair starts from, as the textures are painted (256ths)
const Gfx::Color VEHICLE_REF(10.0f / 256.0f, 166.0f / 256.0f, 254.0f / 256.0f, 0.0f);
const Gfx::Color INSECT_REF(135.0f / 256.0f, 170.0f / 256.0f, 13.0f / 256.0f, 0.0f);
const Gfx::Color GREENERY_REF(135.0f / 256.0f, 170.0f / 256.0f, 13.0f / 256.0f, 0.0f);
const Gfx::Color WATER_REF(25.0f / 256.0f, 255.0f / 256.0f, 240.0f / 256.0f, 0.0f);

//! The astronaut's suit and its band as painted
const Gfx::Color SUIT_REF(0.8046875f, 0.8046875f, 0.796875f, 0.0f);
const Gfx::Color BAND_REF(0.99609375f, 0.515625f, 0.00390625f, 0.0f);

//! The hair of each face as painted, and how far from it a pixel still counts as hair
const struct
{
    Gfx::Color ref;
    float tolerance;
} FACE_HAIR[] = {
    { Gfx::Color(0.3515625f, 0.37109375f, 0.33203125f, 0.0f), 0.15f },
    { Gfx::Color(0.2890625f, 0.2265625f, 0.1796875f, 0.0f), 0.2f },
    { Gfx::Color(0.2734375f, 0.15625f, 0.03125f, 0.0f), 0.3f },
    { Gfx::Color(0.2890625f, 0.0625f, 0.0f, 0.0f), 0.2f },
};
static_assert(sizeof(FACE_HAIR) / sizeof(FACE_HAIR[0]) == Models::HUMAN_FACE_COUNT, "the hair of every face");

//! A tolerance that switches the second pair off
const float NO_PAIR = -1.0f;
//! No second pair: the same colour on both sides changes nothing
const Gfx::Color NONE;

//! The whole picture, and the end of a list of excluded rectangles
const Math::Point WHOLE_FROM(0.0f, 0.0f);
const Math::Point WHOLE_TO(1.0f, 1.0f);
const Math::Point END(0.0f, 0.0f);

//! The robots' and buildings' textures that take the vehicle colour all over
const char* const VEHICLE_TEXTURES[] = {
    "base1.png", "convert.png", "derrick.png", "factory.png", "lemt.png", "roller.png", "search.png",
};

//! Which of ten decorative objects are kept at each gadget quantity (up to the threshold)
const struct
{
    float upTo;
    bool keep[10];
} GADGET_TABLE[] = {
    { 0.15f, { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { 0.25f, { 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 } },
    { 0.35f, { 0, 1, 0, 1, 0, 1, 0, 0, 0, 0 } },
    { 0.45f, { 0, 1, 0, 1, 0, 1, 0, 1, 0, 0 } },
    { 0.55f, { 0, 1, 0, 1, 0, 1, 0, 1, 0, 1 } },
    { 0.65f, { 0, 1, 0, 1, 1, 1, 0, 1, 0, 1 } },
    { 0.75f, { 0, 1, 0, 1, 1, 1, 0, 1, 1, 1 } },
    { 0.85f, { 0, 1, 1, 1, 1, 1, 0, 1, 1, 1 } },
};
const bool GADGET_ABOVE[10] = { 0, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

} // namespace

// The scene's colour pairs ------------------------------------------------------------------------

void CRobotMain::ResetColorPairs()
{
    const Gfx::Color refs[COLOR_PAIR_COUNT] = { VEHICLE_REF, INSECT_REF, GREENERY_REF, WATER_REF };
    for (int i = 0; i < COLOR_PAIR_COUNT; ++i)
        m_colorPairs[i] = ColorPair{ refs[i], refs[i] };
    m_colorShiftWater = 0.0f;
}

void CRobotMain::SetNewColor(ColorPairKind kind, Gfx::Color color)
{
    m_colorPairs[kind].to = color;
}

Gfx::Color CRobotMain::GetRefColor(ColorPairKind kind)
{
    return m_colorPairs[kind].ref;
}

Gfx::Color CRobotMain::GetNewColor(ColorPairKind kind)
{
    return m_colorPairs[kind].to;
}

void CRobotMain::SetWaterColorShift(float shift)
{
    m_colorShiftWater = shift;
}

void CRobotMain::ChangeColor()
{
    // One pair of colours changes, over the whole picture (ts, ti) but the excluded rectangles.
    auto recolour = [this](const char* texture, const ColorPair& pair, float tolerance, Math::Point* exclude,
                           bool hsv, Math::Point ts = WHOLE_FROM, Math::Point ti = WHOLE_TO, float shift = 0.0f) {
        m_engine->ChangeTextureColor(texture, pair.ref, pair.to, NONE, NONE, tolerance, NO_PAIR, ts, ti, exclude,
                                     shift, hsv);
    };

    // The suit and its band; the astronaut's badge and the gloves keep their colours.
    Math::Point humanExclude[] = { Math::Point(0.75f, 0.0f), Math::Point(1.0f, 0.25f),
                                   Math::Point(0.8125f, 0.875f), Math::Point(1.0f, 1.0f), END, END };
    m_engine->ChangeTextureColor("human.png", SUIT_REF, m_dialog->GetGamerColorCombi(), BAND_REF,
                                 m_dialog->GetGamerColorBand(), 0.3f, 0.01f, WHOLE_FROM, WHOLE_TO, humanExclude, 0.0f,
                                 false);

    // The hair; the eyes and mouth keep theirs. A face outside the four is held to them.
    const int face = std::clamp(m_dialog->GetGamerFace(), 0, Models::HUMAN_FACE_COUNT - 1);
    Math::Point faceExclude[] = { Math::Point(0.41015625f, 0.28313252f), Math::Point(0.59765625f, 0.4759036f), END,
                                  END };
    const ColorPair hair{ FACE_HAIR[face].ref, m_dialog->GetGamerColorHair() };
    recolour(StrUtils::Format("face%.2d.png", face + 1).c_str(), hair, FACE_HAIR[face].tolerance, faceExclude,
             false);

    const ColorPair& vehicle = m_colorPairs[COLOR_PAIR_VEHICLE];
    for (const char* texture : VEHICLE_TEXTURES)
        recolour(texture, vehicle, 0.1f, nullptr, true);
    Math::Point drawerExclude[] = { Math::Point(0.0f, 0.625f), Math::Point(1.0f, 1.0f), END, END };
    recolour("drawer.png", vehicle, 0.1f, drawerExclude, true);
    Math::Point subberExclude[] = { Math::Point(0.92578125f, 0.6875f), Math::Point(1.0f, 0.859375f),
                                    Math::Point(0.4140625f, 0.5859375f), Math::Point(0.5078125f, 0.8359375f),
                                    END, END };
    recolour("subm.png", vehicle, 0.1f, subberExclude, true);

    const ColorPair& insect = m_colorPairs[COLOR_PAIR_INSECT];
    Math::Point antExclude[] = { Math::Point(0.5f, 0.625f), Math::Point(1.0f, 1.0f), END, END };
    recolour("ant.png", insect, 0.5f, antExclude, false);
    recolour("mother.png", insect, 0.5f, nullptr, false);

    recolour("plant.png", m_colorPairs[COLOR_PAIR_GREENERY], 0.5f, nullptr, false);

    // Only the water's parts of the effect sheets change.
    const ColorPair& water = m_colorPairs[COLOR_PAIR_WATER];
    recolour("effect00.png", water, 0.2f, nullptr, true, Math::Point(0.5f, 0.5f), Math::Point(0.875f, 0.75f),
             m_colorShiftWater);
    recolour("effect02.png", water, 0.2f, nullptr, true, Math::Point(0.0f, 0.75f), Math::Point(0.25f, 1.0f),
             m_colorShiftWater);
}

// Decoration ---------------------------------------------------------------------------------------

bool CRobotMain::TestGadgetQuantity(int rank)
{
    const float quantity = m_engine->GetGadgetQuantity();
    if (quantity == 0.0f)
        return false;
    if (quantity == 1.0f)
        return true;

    // Ten in a row share the table's row: a lower quantity keeps fewer of each ten.
    const int column = ((rank % 10) + 10) % 10;
    for (const auto& row : GADGET_TABLE)
    {
        if (quantity <= row.upTo)
            return row.keep[column];
    }
    return GADGET_ABOVE[column];
}
