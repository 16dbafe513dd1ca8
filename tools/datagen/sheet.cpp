// Texture sheets of 8 x 8 cells: the areas the game samples, how each is blended, and the numbered tiles of the free cells.
#include "sheet.h"

#include "pictogram.h"

#include "common/assertion.h"

#include <cmath>

namespace DataGen
{

namespace
{

//! A numbered tile's digits, in blocks of this many pixels: two digits and more fit a 32-pixel cell
constexpr int TILE_DIGIT_BLOCK = 2;
//! Height of the blocky digits: 5 blocks
constexpr int TILE_DIGIT_HEIGHT = 5 * TILE_DIGIT_BLOCK;

//! The ink of a numbered tile under each blend: it must show where the rest shows nothing
Rgba TileInk(Blend blend)
{
    switch (blend)
    {
    case Blend::DARKEN:
        return Rgba(110, 110, 130);
    case Blend::LIGHTEN:
        return Rgba(150, 150, 170);
    case Blend::OPAQUE:
        break;
    }
    return Rgba(60, 60, 80);
}

} // namespace

Rgba BackgroundOf(Blend blend)
{
    switch (blend)
    {
    case Blend::DARKEN:
        return Rgba(255, 255, 255);
    case Blend::LIGHTEN:
        return Rgba(0, 0, 0);
    case Blend::OPAQUE:
        break;
    }
    return Rgba(200, 200, 205);
}

bool PixelRect::Overlaps(const PixelRect& other) const
{
    return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
}

PixelRect FromTexCoords(double u1, double v1, double u2, double v2)
{
    // The game insets most rectangles by half a texel; widening to whole pixels gives back the
    // pixels it means. A rectangle drawn upside down gives its corners in the other order.
    const double left = std::floor(std::min(u1, u2) * SHEET_SIZE + 1e-6);
    const double top = std::floor(std::min(v1, v2) * SHEET_SIZE + 1e-6);
    const double right = std::ceil(std::max(u1, u2) * SHEET_SIZE - 1e-6);
    const double bottom = std::ceil(std::max(v1, v2) * SHEET_SIZE - 1e-6);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

PixelRect CellRect(int cell)
{
    MORVANE_ASSERT(cell >= 0 && cell < SHEET_GRID * SHEET_GRID);
    return {(cell % SHEET_GRID) * CELL_SIZE, (cell / SHEET_GRID) * CELL_SIZE, CELL_SIZE, CELL_SIZE};
}

SheetArea Painted(std::string name, PixelRect rect, Blend blend, AreaPainter paint)
{
    return SheetArea{std::move(name), rect, blend, std::move(paint), std::string()};
}

SheetArea Reused(std::string name, PixelRect rect, Blend blend, std::string reuses)
{
    return SheetArea{std::move(name), rect, blend, AreaPainter(), std::move(reuses)};
}

bool IsFreeCell(const SheetLayout& layout, int cell)
{
    const PixelRect rect = CellRect(cell);
    for (const SheetArea& area : layout.areas)
        if (area.rect.Overlaps(rect))
            return false;
    return true;
}

void DrawNumberedTile(CCanvas& canvas, const PixelRect& rect, int number, Blend blend)
{
    const Rgba ink = TileInk(blend);
    canvas.FillRect(rect.x, rect.y, rect.w, rect.h, BackgroundOf(blend));
    canvas.OutlineRect(rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4, 1, ink);
    // Measure first by drawing out of sight, then centre the number.
    CCanvas scratch(1, 1);
    const int width = DrawNumber(scratch, 2, 2, TILE_DIGIT_BLOCK, number, ink);
    DrawNumber(canvas, rect.x + (rect.w - width) / 2, rect.y + (rect.h - TILE_DIGIT_HEIGHT) / 2, TILE_DIGIT_BLOCK,
               number, ink);
}

CCanvas DrawSheet(const SheetLayout& layout)
{
    CCanvas sheet(SHEET_SIZE, SHEET_SIZE, BackgroundOf(layout.freeCellBlend));
    for (const SheetArea& area : layout.areas)
    {
        if (!area.paint)
            continue;
        const PixelRect& r = area.rect;
        CCanvas picture(r.w, r.h, BackgroundOf(area.blend));
        area.paint(picture);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                sheet.SetPixel(r.x + x, r.y + y, picture.GetPixel(x, y));
    }
    for (int cell = 0; cell < SHEET_GRID * SHEET_GRID; ++cell)
    {
        if (!IsFreeCell(layout, cell))
            continue;
        const int number = layout.firstIcon >= 0 ? layout.firstIcon + cell : cell;
        DrawNumberedTile(sheet, CellRect(cell), number, layout.freeCellBlend);
    }
    return sheet;
}

} // namespace DataGen
