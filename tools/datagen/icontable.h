// What each interface icon means, where the game uses it, and the picture that shows it.
#pragma once

#include "pictures.h"
#include "sheet.h"

#include <vector>

namespace DataGen
{

//! Icons 0-63 are cells of "button1.png", 64-127 of "button2.png", 128-191 of "button3.png" and
//! 192-255 of "text.png": icon n is cell n mod 64 of sheet n div 64
constexpr int ICONS_PER_SHEET = SHEET_GRID * SHEET_GRID;

//! One icon whose meaning the game fixes
struct IconMeaning
{
    int icon;             //!< icon number, 0..255
    Picture picture;      //!< what the cell shows
    Blend blend;          //!< how the game lays it over the control (buttons darken, object pictures lighten)
    const char* meaning;  //!< what it stands for
    const char* usedBy;   //!< the controls that show it
};

//! Every icon of the interface with a fixed meaning, by icon number; the other cells of the sheets
//! are backgrounds and frames (see the sheet layouts) or numbered tiles
const std::vector<IconMeaning>& GetIconMeanings();

//! The icons of one sheet (0 "button1.png" .. 3 "text.png") as areas of its layout
std::vector<SheetArea> IconAreas(int sheet);

} // namespace DataGen
