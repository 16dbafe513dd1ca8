// The satellite reports' maps: each planet's terrain seen from above, for the missions' pages.
#pragma once

#include "canvas.h"

#include <memory>
#include <string>

namespace DataGen
{

class CGenerator;
struct World;

//! Pixels per side of a map: the whole terrain, a little under one pixel per grid point
constexpr int SATELLITE_MAP_SIDE = 256;

//! The map of a world: its relief shaded by a sun in the north-west and tinted from its soil's
//! dark lows to its light heights, the lake in its water's colours, a faint line every 40 grid
//! points (50 of a scene's units, so that the pages' coordinates can be read off), the ore
//! patches ringed (titanium white, uranium green) and the base's rim
CCanvas DrawSatelliteMap(const World& world);

//! The file in the icons folder of the map of the planet of this number ("satellite1.png")
std::string SatelliteMapFile(int planet);

//! The generator of the two planets' maps
std::unique_ptr<CGenerator> MakeSatelliteMapGenerator();

} // namespace DataGen
