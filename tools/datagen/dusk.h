// The pieces of the menu pictures' landscapes, drawn for the screen they are stretched over: star fields, glowing planets, ridges and the expedition's base in silhouette.
#pragma once

#include "canvas.h"
#include "noise.h"

#include <cstdint>

namespace DataGen
{

//! Side of the full-screen pictures: the engine stretches them whole over the window
constexpr int BACKGROUND_SIDE = 1024;
//! Stretched over a 4:3 screen, a pixel across shows 4/3 as long as a pixel down: round things
//! are drawn this much narrower than high, so that they show round
constexpr float SCREEN_SQUEEZE = 0.75f;

//! A disc that shows round on the screen, of the radius measured down the picture
void FillRound(CCanvas& canvas, Point2 centre, float radius, Rgba color);
//! A ring that shows round on the screen
void OutlineRound(CCanvas& canvas, Point2 centre, float radius, float thickness, Rgba color);
//! A soft glow around a point: faint rounds growing outward to the radius
void DrawGlow(CCanvas& canvas, Point2 centre, float radius, Rgba color, int steps);

//! Stars above the row `depth`, denser and brighter high up
void DrawStars(CCanvas& canvas, uint32_t seed, int count, float depth);

//! A ridge across the whole picture, filled below its line: the line lies `base` rows down,
//! up to `amplitude` higher where the noise is high; `scale` pixels make one unit of the noise
void FillRidge(CCanvas& canvas, const CTileNoise& noise, float base, float amplitude, float scale, Rgba color);

//! The expedition's base in silhouette standing on the row groundY around column x: two domes,
//! a hall and a mast with its light, lit windows; size 1 is the menu page's
void DrawBase(CCanvas& canvas, float x, float groundY, float size, Rgba silhouette, Rgba light);

} // namespace DataGen
