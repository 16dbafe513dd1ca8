// Tests of the generated textures: sheet layouts that keep their areas apart, icons and cursors on the right background, shadows, pens, gauges and dirt.
#include "datagen/effects.h"
#include "datagen/icontable.h"
#include "datagen/interfacesheets.h"
#include "datagen/sheet.h"

#include "graphics/engine/particle.h"

#include "picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace
{

using namespace DataGen;

// As a darkening picture white leaves the scene as it is; black does the same for a lightening
// one.
const Rgba WHITE(255, 255, 255);
const Rgba BLACK(0, 0, 0);

// Joins the control, mouse and effect sheets into one list, so that a check can find any sheet by
// file name or walk through all of them.
std::vector<SheetLayout> AllSheetLayouts()
{
    std::vector<SheetLayout> layouts = ControlSheetLayouts();
    layouts.push_back(MouseSheetLayout());
    for (SheetLayout& layout : EffectSheetLayouts())
        layouts.push_back(std::move(layout));
    return layouts;
}

// The result refers into the list passed in, so the list must outlive it. A caller that passes a
// temporary list has to copy the layout, or use it up, within the same statement.
const SheetLayout& FindLayout(const std::vector<SheetLayout>& layouts, const std::string& fileName)
{
    for (const SheetLayout& layout : layouts)
        if (layout.fileName == fileName)
            return layout;
    // An unknown name throws, which fails the running test with the missing file's name instead of
    // returning a layout that does not belong to it.
    throw std::runtime_error("no layout " + fileName);
}

//! The darkest and the lightest brightness in the rectangle
std::pair<int, int> BrightnessRange(const CCanvas& canvas, const PixelRect& r)
{
    // The start values are the wrong way round on purpose, so the first pixel replaces both. An
    // empty rectangle would give back 255 and 0.
    int darkest = 255, lightest = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
        {
            darkest = std::min(darkest, Brightness(canvas.GetPixel(x, y)));
            lightest = std::max(lightest, Brightness(canvas.GetPixel(x, y)));
        }
    return {darkest, lightest};
}

// Pins down the rounding the later tests rest on: the lower edge goes down to a whole pixel and
// the upper edge up, so a rectangle inset by half a texel gives the full cell again.
TEST(SheetLayoutTest, TexCoordsGiveThePixelsTheGameMeans)
{
    struct Case
    {
        const char* name;
        double u1, v1, u2, v2;
        PixelRect expected;
    };
    // In the first case u runs from 0.376953125 * 256 = 96.5 to 127.5, which becomes x 96 and
    // width 32. Edges already on whole pixels stay put: 0.25 to 0.5 gives 64 to 128. In the
    // upside-down case v runs from 63.5 to 48.5 and still gives y 48 and height 16.
    const Case cases[] = {
        {"a cell inset by half a texel", 0.376953125, 0.751953125, 0.498046875, 0.873046875, {96, 192, 32, 32}},
        {"exact edges", 0.25, 0.75, 0.5, 1.0, {64, 192, 64, 64}},
        {"a rectangle given upside down", 0.470703125, 0.248046875, 0.498046875, 0.189453125, {120, 48, 8, 16}},
        {"a thin strip", 5.0 / 256, 0.251953125, 6.0 / 256, 0.373046875, {5, 64, 1, 32}},
    };
    for (const Case& c : cases)
    {
        const PixelRect r = FromTexCoords(c.u1, c.v1, c.u2, c.v2);
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.w, c.expected.w) << c.name;
        EXPECT_EQ(r.h, c.expected.h) << c.name;
    }
}

// Two users of one sheet must never paint the same pixels: the later picture would spoil the
// earlier. An area that samples another's picture must name it and lie on it.
//! A cell (column, row) of a sheet's 8 x 8 grid as the game samples it, half a texel inside
struct Sampled
{
    const char* file;  //!< the sheet
    const char* what;  //!< who reads it
    // Kept in the order the reader gives them, so v1 may be larger than v2, as for the list soft
    // edge; FromTexCoords puts them in order.
    double u1, v1, u2, v2;
    Blend blend;       //!< how the reader blends it
};

Sampled Cell(const char* file, const char* what, int column, int row, Blend blend)
{
    // Half a texel of a 256-pixel sheet. Column 3 then runs from 96.5 to 127.5 pixels, which
    // FromTexCoords turns back into 96 to 128.
    const double inset = 1.0 / 512;
    return {file, what, column / 8.0 + inset, row / 8.0 + inset, (column + 1) / 8.0 - inset, (row + 1) / 8.0 - inset,
            blend};
}

// Every rectangle below is read by a drawing of the game with the blend given: an area of the
// layout must hold it with that blend, and its picture must show under the blend (a lightening
// picture has light ink, a darkening one dark ink).
TEST(SheetLayoutTest, EveryRectangleTheGameReadsLiesInAnAreaOfItsBlendThatShows)
{
    const Blend O = Blend::OPAQUE, D = Blend::DARKEN, L = Blend::LIGHTEN;
    // Coordinates are written as the reader uses them, in parts of the whole sheet. The lightning
    // bolt, for instance, covers x 64 to 96 but only pixel row 33. A new reader of a sheet needs a
    // row here, or nothing in this test notices when its picture moves.
    const Sampled cases[] = {
        {"effect00.png", "lightning bolt, one row", 129.0 / 512, 33.0 / 256, 191.0 / 512, 34.0 / 256, L},
        {"effect00.png", "trail of type 70", 5.0 / 256, 0.251953125, 6.0 / 256, 0.373046875, L},
        {"effect00.png", "trails of type 77", 53.0 / 256, 0.251953125, 54.0 / 256, 0.373046875, L},
        Cell("effect00.png", "particles 3, 6", 0, 6, L),
        Cell("effect00.png", "particle 2", 7, 6, L),
        Cell("effect00.png", "particle 68", 3, 0, L),
        {"effect00.png", "particles 77, 93", 0.75, 0.25, 1.0, 0.5, L},
        {"effect01.png", "particles 111, 112", 0.0, 0.25, 0.25, 0.5, L},
        {"effect02.png", "ray 43, fourth look", 0.75, 0.0, 1.0, 0.25, L},
        {"effect02.png", "rays 44, 45", 0.0, 0.25, 0.25, 0.5, L},
        {"effect02.png", "particles 107, 108", 0.25, 0.75, 0.5, 1.0, L},
        {"text.png", "particle 33", 0.0, 19.0 / 256, 10.0 / 256, 30.0 / 256, D},
        Cell("text.png", "particle 28", 6, 6, D),
        Cell("text.png", "particle 30", 7, 7, D),
        {"text.png", "round shadow", 0.251953125, 0.751953125, 0.373046875, 0.873046875, D},
        {"text.png", "pen trace 157", 353.0 / 512, 449.0 / 512, 383.0 / 512, 479.0 / 512, D},
        {"text.png", "pen trace 156", 321.0 / 512, 449.0 / 512, 351.0 / 512, 479.0 / 512, D},
        {"text.png", "pen trace 141", 1.0 / 512, 449.0 / 512, 15.0 / 512, 463.0 / 512, D},
        {"text.png", "pen trace 155", 113.0 / 512, 465.0 / 512, 127.0 / 512, 479.0 / 512, D},
        {"text.png", "editor part 11", 11 * 0.0625 + 1.0 / 512, 0.939453125, 12 * 0.0625 - 1.0 / 512, 0.998046875, O},
        Cell("button1.png", "check mark", 0, 2, D),
        Cell("button1.png", "background 27", 3, 3, O),
        Cell("button1.png", "group 19", 7, 7, D),
        {"button1.png", "frame style 2", 0.501953125, 0.064453125, 0.873046875, 0.123046875, O},
        {"button1.png", "frame style 13", 0.751953125, 0.501953125, 0.873046875, 0.623046875, O},
        {"button2.png", "frame style 3", 0.001953125, 0.251953125, 0.248046875, 0.498046875, L},
        {"button2.png", "frame style 11", 0.251953125, 0.876953125, 0.623046875, 0.935546875, L},
        {"button2.png", "window hatching", 0.251953125, 0.814453125, 0.564453125, 0.873046875, O},
        {"button2.png", "frame style 4 vents", 0.876953125, 0.876953125, 0.970703125, 0.916015625, O},
        Cell("button2.png", "drop shadow", 6, 1, D),
        {"button2.png", "group 3", 0.470703125, 0.189453125, 0.498046875, 0.248046875, D},
        Cell("button2.png", "group 5", 7, 4, D),
        {"button2.png", "disabled right side mark", 0.595703125, 0.376953125, 0.623046875, 0.498046875, O},
        {"button2.png", "compass needle", 0.376953125, 0.126953125, 0.404296875, 0.248046875, O},
        {"button2.png", "shortcut pulse frame", 0.689453125, 0.876953125, 0.748046875, 0.935546875, D},
        {"button2.png", "mini-map yellow flag", 0.939453125, 0.939453125, 0.99609375, 0.99609375, L},
        {"button2.png", "mini-map view cone", 0.4414063, 0.9394531, 0.4921875, 0.9960938, D},
        Cell("button2.png", "slider thumb, vertical", 7, 3, O),
        Cell("button3.png", "shortcut running mark", 5, 0, D),
        {"button3.png", "group 26", 0.314453125, 0.814453125, 0.373046875, 0.873046875, O},
        Cell("button3.png", "picture of the space ship", 3, 5, L),
        {"mouse.png", "group 12, first copy", 0.001953125, 0.751953125, 0.248046875, 0.998046875, L},
        {"mouse.png", "groups 13-16, second copy", 0.751953125, 0.751953125, 0.998046875, 0.998046875, D},
        Cell("mouse.png", "cursor 0, first picture", 0, 0, D),
        Cell("mouse.png", "cursor 15, second picture", 7, 3, D),
        Cell("mouse.png", "cursor 13, shadow", 4, 5, D),
        // The controls: backgrounds, marks, arrows and title icons
        Cell("button1.png", "background 0, checked", 0, 0, O),
        Cell("button1.png", "background 1, highlighted", 1, 0, O),
        Cell("button1.png", "background 2; scroll thumb; group 7; list check box", 2, 0, O),
        Cell("button1.png", "background 3, pressed", 3, 0, O),
        Cell("button1.png", "background 7, disabled", 7, 0, O),
        Cell("button1.png", "background 17, dead", 1, 2, O),
        Cell("button1.png", "background 23, default ring", 7, 2, O),
        Cell("button1.png", "background 26, tab", 2, 3, O),
        Cell("button1.png", "list check column, unchecked", 3, 1, D),
        Cell("button1.png", "list check column, unchecked selected", 7, 6, D),
        Cell("button1.png", "group 18", 0, 6, D),
        Cell("button1.png", "group 20", 7, 1, D),
        Cell("button1.png", "icon 11, close", 3, 1, D),
        Cell("button1.png", "icon 48, arrow right", 0, 6, D),
        Cell("button1.png", "icon 49, arrow up", 1, 6, D),
        Cell("button1.png", "icon 50, arrow down", 2, 6, D),
        Cell("button1.png", "icon 51, minimize", 3, 6, D),
        Cell("button1.png", "icon 52, maximize", 4, 6, D),
        Cell("button1.png", "icon 54, normal size", 6, 6, D),
        Cell("button1.png", "icon 55, arrow left", 7, 6, D),
        Cell("button3.png", "background of an okay control", 3, 0, O),
        // The controls: frames of windows, lists, pictures, gauges and groups
        {"button1.png", "frame style 1", 0.501953125, 0.001953125, 0.873046875, 0.060546875, O},
        {"button1.png", "frame style 8", 0.001953125, 0.001953125, 0.123046875, 0.123046875, O},
        {"button1.png", "frame style 12", 0.501953125, 0.501953125, 0.623046875, 0.623046875, O},
        {"button1.png", "frame style 14", 0.626953125, 0.501953125, 0.748046875, 0.623046875, O},
        {"button1.png", "frame style 4, outer", 0.251953125, 0.001953125, 0.373046875, 0.123046875, O},
        {"button1.png", "frame style 4, inner", 0.376953125, 0.001953125, 0.498046875, 0.123046875, O},
        {"button2.png", "frame style 0", 0.251953125, 0.251953125, 0.498046875, 0.498046875, D},
        {"button2.png", "frame style 5", 0.251953125, 0.626953125, 0.623046875, 0.685546875, L},
        {"button2.png", "frame style 6", 0.251953125, 0.689453125, 0.623046875, 0.748046875, L},
        {"button2.png", "frame style 7", 0.251953125, 0.751953125, 0.623046875, 0.810546875, L},
        Cell("button2.png", "frame style 9; gauge frame; picture box ground", 1, 1, O),
        {"button2.png", "warning stripes", 0.251953125, 0.814453125, 0.623046875, 0.873046875, O},
        {"button2.png", "drop shadow", 0.751953125, 0.126953125, 0.873046875, 0.248046875, D},
        {"button2.png", "frame style 4 lamps", 0.814453125, 0.876953125, 0.873046875, 0.935546875, O},
        {"button2.png", "enabled left side mark", 0.501953125, 0.376953125, 0.529296875, 0.498046875, O},
        {"button2.png", "enabled right side mark", 0.533203125, 0.376953125, 0.560546875, 0.498046875, O},
        {"button2.png", "disabled left side mark", 0.564453125, 0.376953125, 0.591796875, 0.498046875, O},
        Cell("button2.png", "scroll and slider track", 0, 1, O),
        Cell("button2.png", "disabled track", 4, 1, O),
        {"button2.png", "scroll bar grip line", 0.408203125, 0.126953125, 0.498046875, 0.154296875, O},
        Cell("button2.png", "slider thumb, horizontal", 7, 1, O),
        Cell("button2.png", "list frame", 4, 2, O),
        {"button2.png", "list rows ground", 0.517578125, 0.267578125, 0.607421875, 0.357421875, O},
        {"button2.png", "list soft edge", 0.470703125, 0.248046875, 0.498046875, 0.189453125, D},
        Cell("button2.png", "picture frame; group 0", 5, 6, O),
        {"button2.png", "group 1", 0.408203125, 0.189453125, 0.435546875, 0.248046875, O},
        {"button2.png", "group 2", 0.439453125, 0.189453125, 0.466796875, 0.248046875, D},
        Cell("button2.png", "group 4", 6, 4, D),
        Cell("button2.png", "group 21", 5, 1, D),
        {"button2.png", "groups 6 and 17", 0.001953125, 0.294921875, 0.248046875, 0.498046875, L},
        {"button2.png", "group 22", 0.251953125, 0.876953125, 0.623046875, 0.935546875, O},
        {"button3.png", "group 23", 0.251953125, 0.751953125, 0.310546875, 0.810546875, O},
        {"button3.png", "group 24", 0.314453125, 0.751953125, 0.373046875, 0.810546875, O},
        {"button3.png", "group 25", 0.251953125, 0.814453125, 0.310546875, 0.873046875, O},
        Cell("button3.png", "group 27; picture box frame", 1, 0, O),
        Cell("button3.png", "picture box inner frame", 0, 0, O),
        Cell("button3.png", "picture box 101", 0, 4, L),
        Cell("button3.png", "picture box 115", 0, 6, L),
        Cell("button3.png", "picture boxes 100, 116-120", 3, 5, L),
        {"button3.png", "frame style 4 background", 0.001953125, 0.876953125, 0.123046875, 0.998046875, O},
        {"mouse.png", "groups 13-16, first copy", 0.501953125, 0.751953125, 0.748046875, 0.998046875, L},
        {"mouse.png", "group 12, second copy", 0.251953125, 0.751953125, 0.498046875, 0.998046875, D},
    };
    const std::vector<SheetLayout> layouts = AllSheetLayouts();
    // Drawn sheets are kept by file name, so each is drawn once however many rows read it.
    std::map<std::string, CCanvas> sheets;
    for (const Sampled& c : cases)
    {
        const SheetLayout& layout = FindLayout(layouts, c.file);
        const PixelRect r = FromTexCoords(c.u1, c.v1, c.u2, c.v2);
        // The area must contain the whole rectangle and have the same blend. Frame style 11 and
        // group 22 read the same pixels of "button2.png", one lightening and one opaque, so that
        // layout needs an area for each blend there.
        const bool holds = std::any_of(layout.areas.begin(), layout.areas.end(), [&](const SheetArea& a) {
            return a.blend == c.blend && a.rect.x <= r.x && a.rect.y <= r.y && r.x + r.w <= a.rect.x + a.rect.w &&
                   r.y + r.h <= a.rect.y + a.rect.h;
        });
        EXPECT_TRUE(holds) << c.file << ": no area of the right blend holds " << c.what;
        if (sheets.find(c.file) == sheets.end())
            sheets.emplace(c.file, DrawSheet(layout));
        // The range covers just the pixels this reader samples, so ink elsewhere in the same area
        // does not count. Opaque rectangles have no further check, because any colour shows when
        // nothing is blended.
        const auto range = BrightnessRange(sheets.at(c.file), r);
        // Soft shades and fog are faint by design; a picture that shows nothing stays near the background.
        if (c.blend == L)
        {
            // A lightening picture stands on black, so one pixel brighter than 60 is enough to
            // prove that something is drawn.
            EXPECT_GT(range.second, 60) << c.file << ": " << c.what << " has no light ink";
        }
        else if (c.blend == D)
        {
            // The mirror case: the ground is white, 255, and one pixel darker than 230 counts as
            // ink.
            EXPECT_LT(range.first, 230) << c.file << ": " << c.what << " has no dark ink";
        }
    }
}

// The particle drawing reads each kind's rectangle, inset half a texel, from the sheet of its
// range: black-clear (lightening) for the effect sheets, white-clear (darkening) for "text.png".
TEST(SheetLayoutTest, EveryParticleKindReadsATileOfItsSheetThatShows)
{
    const std::vector<SheetLayout> layouts = AllSheetLayouts();
    std::map<std::string, CCanvas> sheets;
    const double inset = 1.0 / 512;
    // Walks the numbers instead of a list of kinds, so a kind given a range later is checked
    // without a change here, as long as its number is at most 124.
    for (int t = 1; t <= 124; ++t)
    {
        const auto type = static_cast<Gfx::ParticleType>(t);
        // For these four the range is set by hand and GetParticleRange is not asked.
        const bool ray = t >= 43 && t <= 46;  // made by their own creator, in range 3
        const int range = ray ? 3 : Gfx::GetParticleRange(type);
        // A kind without a range of 1 or more has no sheet to look in, so it is passed over before
        // its rectangle is asked for.
        if (range < 1)
            continue;
        Math::Point min, max;
        // The rectangle comes back through min and max. Without one there is nothing to sample, so
        // the test stops here instead of going on with meaningless corners.
        ASSERT_TRUE(Gfx::GetParticleTexture(type, min, max)) << "particle " << t << " has no rectangle";
        const std::string file = Gfx::NameParticle(range);
        // Range 4 is the one range held to the darkening blend; the sheets of the other ranges are
        // held to lightening.
        const Blend blend = range == 4 ? Blend::DARKEN : Blend::LIGHTEN;
        const SheetLayout& layout = FindLayout(layouts, file);
        // Both corners move inwards by half a texel, and FromTexCoords rounds them out again, so a
        // tile with whole-pixel edges is checked in full.
        const PixelRect r = FromTexCoords(min.x + inset, min.y + inset, max.x - inset, max.y - inset);
        const bool holds = std::any_of(layout.areas.begin(), layout.areas.end(), [&](const SheetArea& a) {
            return a.blend == blend && a.rect.x <= r.x && a.rect.y <= r.y && r.x + r.w <= a.rect.x + a.rect.w &&
                   r.y + r.h <= a.rect.y + a.rect.h;
        });
        EXPECT_TRUE(holds) << file << ": no area of the right blend holds particle " << t;
        if (sheets.find(file) == sheets.end())
            sheets.emplace(file, DrawSheet(layout));
        const auto range2 = BrightnessRange(sheets.at(file), r);
        if (blend == Blend::LIGHTEN)
            EXPECT_GT(range2.second, 60) << file << ": particle " << t << " has no light ink";
        else
            EXPECT_LT(range2.first, 230) << file << ": particle " << t << " has no dark ink";
    }
}

// An area either has a paint function or names in reuses the area whose picture it reads. The
// first pass over a layout collects the painted ones, the second looks up the others, so the order
// of areas in a layout does not matter.
TEST(SheetLayoutTest, PaintedAreasStayApartAndReusedOnesLieOnWhatTheyName)
{
    for (const SheetLayout& layout : AllSheetLayouts())
    {
        std::map<std::string, PixelRect> painted;
        std::set<std::string> names;
        for (const SheetArea& area : layout.areas)
        {
            const PixelRect& r = area.rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= SHEET_SIZE && r.y + r.h <= SHEET_SIZE)
                << layout.fileName << ": " << area.name;
            // Names must be unique within one sheet because the map below is keyed by them: a
            // second painted area of the same name would replace the first and hide it from the
            // overlap check.
            EXPECT_TRUE(names.insert(area.name).second) << layout.fileName << ": two areas named " << area.name;
            if (area.paint)
                painted[area.name] = r;
        }
        // Starting b just after a compares each pair once and never an area with itself.
        for (auto a = painted.begin(); a != painted.end(); ++a)
            for (auto b = std::next(a); b != painted.end(); ++b)
                EXPECT_FALSE(a->second.Overlaps(b->second)) << layout.fileName << ": " << a->first << " and " << b->first;
        for (const SheetArea& area : layout.areas)
        {
            if (area.paint)
                continue;
            // Only painted areas are in the map, so an area cannot reuse one that itself reuses
            // another.
            const auto host = painted.find(area.reuses);
            // Stops the test when the name is not found, since the next line reads the found
            // rectangle.
            ASSERT_NE(host, painted.end()) << layout.fileName << ": " << area.name << " reuses " << area.reuses;
            EXPECT_TRUE(area.rect.Overlaps(host->second)) << layout.fileName << ": " << area.name;
        }
    }
}

TEST(IconTableTest, IconsAreUniqueAndDrawnOnTheBackgroundTheirBlendHides)
{
    // The order of this list matters: an icon's number divided by the icons per sheet picks the
    // sheet, and the remainder picks the cell on it.
    const std::vector<SheetLayout> layouts = ControlSheetLayouts();
    std::vector<CCanvas> sheets;
    for (const SheetLayout& layout : layouts)
        sheets.push_back(DrawSheet(layout));
    std::set<int> seen;
    for (const IconMeaning& icon : GetIconMeanings())
    {
        // Stops the test on a number outside the four sheets, because the number is used below as
        // an index without a further check.
        ASSERT_TRUE(icon.icon >= 0 && icon.icon < 4 * ICONS_PER_SHEET) << icon.icon;
        EXPECT_TRUE(seen.insert(icon.icon).second) << "icon " << icon.icon << " twice";
        // An opaque icon would cover its button with the cell's ground, so an icon has to darken
        // or lighten.
        EXPECT_NE(icon.blend, Blend::OPAQUE) << icon.icon;
        const CCanvas& sheet = sheets[icon.icon / ICONS_PER_SHEET];
        const PixelRect cell = CellRect(icon.icon % ICONS_PER_SHEET);
        // The game samples the cell inset by half a texel: its border must show nothing.
        const Rgba background = BackgroundOf(icon.blend);
        // Walks the top row and the left column together with one counter, which relies on the
        // cell being as high as it is wide.
        for (int k = 0; k < cell.w; ++k)
        {
            EXPECT_EQ(sheet.GetPixel(cell.x + k, cell.y), background) << "icon " << icon.icon;
            EXPECT_EQ(sheet.GetPixel(cell.x, cell.y + k), background) << "icon " << icon.icon;
        }
        // The limits are stricter than for the sheet areas: an icon needs a pixel below 100 on
        // white or above 150 on black, so a faint shade does not pass.
        const auto range = BrightnessRange(sheet, cell);
        if (icon.blend == Blend::DARKEN)
            EXPECT_LT(range.first, 100) << "icon " << icon.icon << " has no dark ink";
        else
            EXPECT_GT(range.second, 150) << "icon " << icon.icon << " has no light ink";
    }
}

TEST(IconTableTest, FreeCellsShowTheirIconNumberAndBackgroundsAreOpaqueFaces)
{
    // Copied, not referred to, because the list of layouts is a temporary that is gone after this
    // statement.
    const SheetLayout button1 = FindLayout(ControlSheetLayouts(), "button1.png");
    // Cell 24 is column 0, row 3, with its corner at pixel (0, 96). The ink check below looks at x
    // 4 to 27 and y 104 to 119, clear of the cell's edges. If the cell is ever given a picture,
    // another free one must take its place here.
    EXPECT_TRUE(IsFreeCell(button1, 24));
    EXPECT_FALSE(IsFreeCell(button1, 21));  // icon 21, run
    const CCanvas sheet = DrawSheet(button1);
    // A numbered tile inks its middle; a button face is not white anywhere near its middle.
    EXPECT_LT(BrightnessRange(sheet, PixelRect{24 % 8 * 32 + 4, 24 / 8 * 32 + 8, 24, 16}).first, 150);
    // These are cell numbers, counted row by row: 27 is column 3, row 3.
    for (int background : {0, 1, 2, 3, 7, 17, 23, 26, 27})
    {
        const PixelRect r = CellRect(background);
        // The middle 16 x 16 pixels are tested by their lightest one, so a single pixel of 250 or
        // more fails the face.
        EXPECT_LT(BrightnessRange(sheet, PixelRect{r.x + 8, r.y + 8, 16, 16}).second, 250) << "background " << background;
    }
}

TEST(CursorTest, EachPairDrawsOnItsBlendsBackgroundAndCoversItsHotSpot)
{
    const SheetLayout layout = MouseSheetLayout();
    const CCanvas sheet = DrawSheet(layout);
    std::set<int> types;
    for (const Cursor& c : GetCursors())
    {
        EXPECT_TRUE(types.insert(c.type).second) << c.type;
        // One picture makes the dark part of the pointer and the other the light part, so it can
        // be seen over both bright and dark scenes; two of the same blend could not do that.
        EXPECT_NE(c.blend1, c.blend2) << "cursor " << c.type << " needs one darkening and one lightening picture";
        // The two pictures and the shadow go through the same checks. The shadow has no blend of
        // its own in the table and is taken as darkening.
        const struct
        {
            int cell;
            Blend blend;
        } pictures[] = {{c.icon1, c.blend1}, {c.icon2, c.blend2}, {c.shadow, Blend::DARKEN}};
        for (const auto& picture : pictures)
        {
            // A negative cell number stands for a picture the cursor does not have.
            if (picture.cell < 0)
                continue;
            const PixelRect r = CellRect(picture.cell);
            const Rgba background = BackgroundOf(picture.blend);
            // The cell's last corner must stay plain, which also shows that the cell was drawn for
            // the right blend: white ground for darkening, black for lightening.
            EXPECT_EQ(sheet.GetPixel(r.x + 31, r.y + 31), background) << "cursor " << c.type;
            // Something is drawn within two pixels of the hot spot, where the pointer acts.
            bool inked = false;
            // Looks at the 5 x 5 pixels around the hot spot; one that differs from the ground is
            // enough.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    inked = inked || sheet.GetPixel(r.x + c.hotX + dx, r.y + c.hotY + dy) != background;
            EXPECT_TRUE(inked) << "cursor " << c.type << " cell " << picture.cell;
        }
    }
    EXPECT_EQ(types.count(5), 0u);  // cursor 5 draws nothing
    // As repeated types fail above, this also fixes the length of the cursor table. A new cursor
    // needs this number raised.
    EXPECT_EQ(types.size(), 16u);
}

//! One channel laid over what is behind, as the engine blends it: multiplied (darkening) or added
//! with the complement of what is behind (lightening)
int Lay(int behind, int picture, Blend blend)
{
    // Over 128, a darkening 255 gives 128 and 0 gives 0, while a lightening 0 gives 128 and 255
    // gives 255. A lightening 100 gives 100 + 128 * 155 / 255 = 177, since the division drops the
    // fraction.
    return blend == Blend::DARKEN ? behind * picture / 255 : picture + behind * (255 - picture) / 255;
}

// Lays both pictures over grey 128, pixel by pixel, and looks at the extremes of the result. Grey
// is neither light nor dark enough to pass, so both the body and the edge must come from the
// pictures.
TEST(CursorTest, BothPicturesTogetherShowALightPointerWithADarkEdge)
{
    const CCanvas sheet = DrawSheet(MouseSheetLayout());
    for (const Cursor& c : GetCursors())
    {
        // The order counts where both pictures have ink: darkening with 0 and then lightening with
        // 255 ends at 255, the other way round at 0. Only the red channel is followed.
        const PixelRect first = CellRect(c.icon1), second = CellRect(c.icon2);
        int lightest = 0, darkest = 255;
        for (int y = 0; y < CELL_SIZE; ++y)
            for (int x = 0; x < CELL_SIZE; ++x)
            {
                // Over a mid-grey scene, in the engine's order.
                const int shown = Lay(Lay(128, sheet.GetPixel(first.x + x, first.y + y).r, c.blend1),
                                      sheet.GetPixel(second.x + x, second.y + y).r, c.blend2);
                lightest = std::max(lightest, shown);
                darkest = std::min(darkest, shown);
            }
        EXPECT_GT(lightest, 220) << "cursor " << c.type << " has no light body";
        EXPECT_LT(darkest, 40) << "cursor " << c.type << " has no dark edge";
    }
}

TEST(TextSheetTest, ShadowsFadeToWhiteAndPensAreTheirColours)
{
    const CCanvas text = DrawSheet(FindLayout(ControlSheetLayouts(), "text.png"));
    // The two rectangles are neighbouring 32-pixel cells at (64, 192) and (96, 192).
    for (const PixelRect& shadow : {FromTexCoords(0.251953125, 0.751953125, 0.373046875, 0.873046875),
                                    FromTexCoords(0.376953125, 0.751953125, 0.498046875, 0.873046875)})
    {
        EXPECT_LT(Brightness(text.GetPixel(shadow.x + 16, shadow.y + 16)), 100);
        // The corner and the middle of the right edge must be exactly white: any tint left there
        // would show as a straight border around the shadow on the ground.
        EXPECT_EQ(text.GetPixel(shadow.x, shadow.y), WHITE);
        EXPECT_EQ(text.GetPixel(shadow.x + 31, shadow.y + 16), WHITE);
    }
    // Pen traces sample the middle of their squares, given in 1/512 of the texture.
    struct Pen
    {
        int type;
        int u, v;
        Rgba color;
    };
    // Pen 141 samples 1 to 15 across and 449 to 463 down, so its middle is (8, 456).
    const Pen pens[] = {
        {140, 24, 456, WHITE}, {141, 8, 456, Rgba(20, 20, 20)}, {144, 72, 456, Rgba(230, 30, 30)},
        {154, 104, 472, Rgba(0, 90, 255)},
    };
    // Halving turns 1/512 units into pixels of the 256-pixel sheet: pen 154 at (104, 472) is read
    // at pixel (52, 236).
    for (const Pen& pen : pens)
        EXPECT_EQ(text.GetPixel(pen.u / 2, pen.v / 2), pen.color) << "pen trace " << pen.type;
    // The editor's caret is the first 16-pixel cell of the bottom row, drawn opaque.
    EXPECT_EQ(text.GetPixel(8, 248), BLACK);
}

TEST(GaugeTest, TheWindowSlidesFromTheEmptyLookToTheFullOne)
{
    const CCanvas button2 = DrawSheet(FindLayout(ControlSheetLayouts(), "button2.png"));
    // A vertical gauge of icon 3 reads u 48..64 and v from 0.5 + 0.25 level to 0.75 + 0.25 level.
    const int emptyV = static_cast<int>(0.6 * SHEET_SIZE), fullV = static_cast<int>(0.9 * SHEET_SIZE);
    // Column 56 is the middle of the strip from 48 to 64. Row 153 lies in the window of level 0,
    // rows 128 to 192, and row 230 in that of level 1, rows 192 to 256. The full look must be
    // brighter by more than 60.
    EXPECT_GT(Brightness(button2.GetPixel(56, fullV)), Brightness(button2.GetPixel(56, emptyV)) + 60);
    // A horizontal gauge of icon 1 reads v 144..160 and u from 0.25 + 0.25 (1 - level).
    EXPECT_GT(Brightness(button2.GetPixel(static_cast<int>(0.3 * SHEET_SIZE), 152)),
              Brightness(button2.GetPixel(static_cast<int>(0.7 * SHEET_SIZE), 152)) + 60);
}

TEST(DirtTest, MultiplyingDirtIsWhiteWhereCleanAndAddingDirtBlack)
{
    // Dirt number 0 stands for no dirt at all, so multiplying by it must change nothing: every
    // pixel is pure white.
    const CCanvas neutral = DrawDirt(0);
    EXPECT_EQ(BrightnessRange(neutral, PixelRect{0, 0, DIRT_SIZE, DIRT_SIZE}), std::make_pair(255, 255));
    long scorch = 0, dust = 0;
    for (int number = 1; number < DIRT_COUNT; ++number)
    {
        const CCanvas dirt = DrawDirt(number);
        // Numbers up to 10 are multiplied and need a pure white pixel somewhere; higher ones are
        // added and need a black one. Brightness gives 255 only when all three channels are 255,
        // as 764 / 3 is already 254.
        const auto range = BrightnessRange(dirt, PixelRect{0, 0, DIRT_SIZE, DIRT_SIZE});
        if (number <= 10)
            EXPECT_EQ(range.second, 255) << DirtFileName(number);
        else
            EXPECT_EQ(range.first, 0) << DirtFileName(number);
        // A plain white or black picture would pass the check above, so the spread between darkest
        // and lightest must also exceed 60.
        EXPECT_GT(range.second - range.first, 60) << DirtFileName(number) << " leaves no marks";
        // Checked in both directions, since the seam test looks at rows as well as columns unless
        // told otherwise.
        ExpectSeamless(dirt, DirtFileName(number));
        // All dirt pictures are checked at the same size, so their sums rank them by average
        // brightness without a division.
        long sum = 0;
        for (int y = 0; y < DIRT_SIZE; ++y)
            for (int x = 0; x < DIRT_SIZE; ++x)
                sum += Brightness(dirt.GetPixel(x, y));
        if (number == 4)
            scorch = sum;
        if (number == 1)
            dust = sum;
    }
    EXPECT_LT(scorch, dust);  // the scorch of burning objects is the darkest
}

} // namespace
