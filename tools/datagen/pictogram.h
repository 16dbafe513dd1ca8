// Simple pictograms for interface icons (arrows, check, cross, gear...), digits, and bevelled frames for nine-slice use.
#pragma once

#include "canvas.h"

namespace DataGen
{

//! A square area of a canvas an icon is drawn into
struct IconCell
{
    float x = 0.0f;     //!< left edge, in pixels
    float y = 0.0f;     //!< top edge, in pixels
    float size = 0.0f;  //!< side, in pixels
};

enum class Direction
{
    UP,
    RIGHT,
    DOWN,
    LEFT,
};

//! A bold arrow pointing in the direction
void DrawArrow(CCanvas& canvas, IconCell cell, Direction direction, Rgba color);
//! A tick: yes, done, accepted
void DrawCheck(CCanvas& canvas, IconCell cell, Rgba color);
//! A diagonal cross: no, close, cancel
void DrawCross(CCanvas& canvas, IconCell cell, Rgba color);
void DrawPlus(CCanvas& canvas, IconCell cell, Rgba color);
void DrawMinus(CCanvas& canvas, IconCell cell, Rgba color);
//! A toothed wheel with a hole: settings, machinery
void DrawGear(CCanvas& canvas, IconCell cell, Rgba color);
//! A triangle pointing right: start, play
void DrawPlay(CCanvas& canvas, IconCell cell, Rgba color);

//! Draws a number in blocky digits of 3 x 5 blocks of pixelSize pixels, one block apart, with
//! its top-left corner at (x, y); returns the width drawn, in pixels
int DrawNumber(CCanvas& canvas, int x, int y, int pixelSize, int number, Rgba color);

//! A square frame to stretch with DrawNineSlice (margin = border + 2): a rounded plate, light
//! along its top and left edges and dark along the bottom and right, as if lit from the top
//! left, around a flat face
CCanvas MakeBevelFrame(int size, int border, Rgba light, Rgba dark, Rgba face);

} // namespace DataGen
