// The interface's texture sheets: the control sheets "button1.png" to "button3.png", "text.png", "mouse.png" and "map.png".
#pragma once

#include "sheet.h"

#include <vector>

namespace DataGen
{

//! The layouts of "button1.png", "button2.png", "button3.png" and "text.png", in the order of
//! their icon numbers (sheet n holds icons 64 n to 64 n + 63)
std::vector<SheetLayout> ControlSheetLayouts();

//! One engine cursor: its two pictures, each drawn with its own blend, its shadow and its hot spot
struct Cursor
{
    int type;          //!< the cursor number the interface asks for
    const char* what;  //!< what the pointer means there
    int icon1;         //!< cell drawn first
    int icon2;         //!< cell drawn second
    int shadow;        //!< cell of the shadow, -1 for none
    Blend blend1;      //!< blend of the first picture
    Blend blend2;      //!< blend of the second picture
    int hotX;          //!< hot spot in pixels of the 32-pixel cell, from its left
    int hotY;          //!< hot spot in pixels, from its top
};

//! The cursors that have pictures (cursor 5 draws nothing), in cursor order
const std::vector<Cursor>& GetCursors();

//! The layout of "mouse.png": the cursors and the pictures of the crosshair and corner marks
SheetLayout MouseSheetLayout();

//! "map.png": the mini-map's picture until the mini-map draws the terrain of the scene
CCanvas DrawMapPicture();

} // namespace DataGen
