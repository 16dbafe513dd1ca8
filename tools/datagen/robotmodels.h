// The small robots' models: the wheeled, tracked, winged and legged chassis, the practice bots, their wheels, belts and reactors, the tools, and the texture they share.
#pragma once

#include "modelset.h"
#include "swatches.h"

namespace DataGen
{

//! The robots' paint, metals, lamps and tyres: "roller.png", which the scenes recolour with
//! the vehicles' colour (the heavy robots use it too)
extern const char* const ROBOT_TEXTURE;

//! A swatch of the robots' texture, by column and row of its 32-pixel cells
Swatch RobotSwatch(int column, int row, float shine);

//! The robot swatches the other vehicle families paint with too
namespace RobotPaint
{
extern const Swatch PAINT;        //!< the vehicles' paint, which the scenes recolour
extern const Swatch PAINT_PANEL;  //!< the same paint with panel seams
extern const Swatch PAINT_DARK;   //!< a darker shade of it for trims
extern const Swatch HAZARD;       //!< yellow and black stripes
extern const Swatch METAL_DARK;
extern const Swatch METAL;
extern const Swatch CHROME;
extern const Swatch RUBBER;
extern const Swatch TIRE;
extern const Swatch HUB;          //!< the round face of a wheel or a road wheel
extern const Swatch GLASS;
extern const Swatch LAMP_WHITE;
extern const Swatch LAMP_RED;
extern const Swatch JET;          //!< a glowing nozzle
extern const Swatch VENT;
extern const Swatch LENS;
extern const Swatch TARGET;       //!< the target bot's bullseye, a round picture
}

//! A caterpillar belt around two wheels `length` apart, centred on the part's origin where the
//! animation tilts it: the scrolling band with the marker, its inside, the road wheels and
//! their hubs on the outer side (-Z for the -Z belt, +Z for the +Z one)
void BuildBelt(CModelMaker& m, const Swatch& tread, int marker, float centreY, float length, float radius,
               float width, float outerSide, const Swatch& wheels, const Swatch& hubs);

//! The cradle a power cell stands in at its place: a floor, two side rails and a back plate
void CellCradle(CModelMaker& m, const Math::Vector& cell);

//! Every model of the family, and its texture
std::vector<ModelRecipe> BuildRobotModels();
std::vector<TextureFile> RobotTextures();

} // namespace DataGen
