// Texture sheets of 8 x 8 cells: the areas the game samples, how each is blended, and the numbered tiles of the free cells.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace DataGen
{

//! Side of every interface and effect sheet, in pixels: the game's texture rectangles are
//! fractions of it
constexpr int SHEET_SIZE = 256;
//! Cells per side of a sheet's grid
constexpr int SHEET_GRID = 8;
//! Side of one cell, in pixels
constexpr int CELL_SIZE = SHEET_SIZE / SHEET_GRID;

//! How the game lays a picture over what is behind it, which decides the colour that shows nothing
enum class Blend
{
    OPAQUE,   //!< drawn as it is (button faces, frames, bars)
    DARKEN,   //!< multiplied with what is behind: white shows nothing, dark ink darkens
    LIGHTEN,  //!< added to what is behind: black shows nothing, light ink brightens
};

//! The colour a picture of the blend shows nothing with
Rgba BackgroundOf(Blend blend);

//! A rectangle of whole pixels of a sheet
struct PixelRect
{
    int x = 0;  //!< left column
    int y = 0;  //!< top row
    int w = 0;  //!< width in pixels
    int h = 0;  //!< height in pixels

    bool Overlaps(const PixelRect& other) const;
};

//! The pixels a texture rectangle of the game covers, given as texture coordinates of a 256-pixel
//! sheet (u to the right, v downward, usually half a texel inside the pixels they mean): the
//! corners are widened to whole pixels
PixelRect FromTexCoords(double u1, double v1, double u2, double v2);
//! Cell n of the 8 x 8 grid: column n mod 8, row n div 8, from the top left
PixelRect CellRect(int cell);

//! Draws the picture of an area on a canvas of the area's own size, filled with the background of
//! its blend: whatever it draws stays inside the area
using AreaPainter = std::function<void(CCanvas& picture)>;

//! One area of a sheet that the game samples: a picture of its own, or a part of another area's
//! picture that a second user samples too (then `paint` is empty and `reuses` names the area)
struct SheetArea
{
    std::string name;     //!< what the game draws with it
    PixelRect rect;       //!< where it lies
    Blend blend;          //!< how the game blends it (the background of its picture)
    AreaPainter paint;    //!< draws the picture; empty for an area that reuses another's
    std::string reuses;   //!< the area whose picture this one samples; empty for a painted area
};

//! A painted area
SheetArea Painted(std::string name, PixelRect rect, Blend blend, AreaPainter paint);
//! An area sampled from the picture of another one
SheetArea Reused(std::string name, PixelRect rect, Blend blend, std::string reuses);

//! The layout of one sheet: its file, its areas, and the blend of its free cells
struct SheetLayout
{
    std::string fileName;          //!< in the textures folder
    std::vector<SheetArea> areas;  //!< every area the game samples
    Blend freeCellBlend;           //!< how the game would blend a free cell if it drew one
    int firstIcon = -1;            //!< icon number of cell 0 when the sheet's cells are icons, else -1
};

//! True when no part of the cell belongs to an area: such a cell gets a numbered tile
bool IsFreeCell(const SheetLayout& layout, int cell);

//! Draws the sheet: the background of the free cells, every painted area on the background of its
//! blend, and a numbered tile (the icon number, or the cell number on sheets without icons) in
//! every free cell
CCanvas DrawSheet(const SheetLayout& layout);

//! A neat tile for a cell whose meaning nothing fixes: a thin frame and the number, in ink that
//! shows under the blend
void DrawNumberedTile(CCanvas& canvas, const PixelRect& rect, int number, Blend blend);

} // namespace DataGen
