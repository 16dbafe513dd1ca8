// Capital letters of our own for the menu pictures' titles and logos: geometric strokes of round-ended lines, drawn as a mask that a picture paints through.
#pragma once

#include "canvas.h"

#include <functional>
#include <string>

namespace DataGen
{

//! How a line of capitals is drawn, in pixels of the picture
struct LetteringStyle
{
    float height;    //!< of a capital
    float stroke;    //!< width of its lines
    float tracking;  //!< space between letters (a blank is a letter's width)
    float squeeze;   //!< across as a share of down, for pictures stretched over a wider screen
};

//! How wide the text is drawn; its letters are the capitals A E K L M N O R S T U V and blanks
float LetteringWidth(const std::string& text, const LetteringStyle& style);

//! The text as a mask of the given size: white, its alpha the letters' coverage; the line's
//! top-left corner at the point. Its lines are `widen` pixels wider on each side, for a glow.
CCanvas LetteringMask(int width, int height, const std::string& text, Point2 topLeft, const LetteringStyle& style,
                      float widen = 0.0f);

//! Composites the colour that `paint` gives each pixel over the canvas, through the mask's alpha
void PaintThrough(CCanvas& canvas, const CCanvas& mask, const std::function<Rgba(int x, int y)>& paint);

//! The text centred on the column, its top on the row, painted through its mask by `paint`,
//! with a glow of the colour (transparent: none) this many pixels around the letters
void DrawTitle(CCanvas& canvas, const std::string& text, float centreX, float top, const LetteringStyle& style,
               const std::function<Rgba(int x, int y)>& paint, Rgba glow, float glowWidth);

} // namespace DataGen
