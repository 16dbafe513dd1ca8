// The skies of a flight through space: the pictures the space ship shows behind it between two planets.
#pragma once

#include "canvas.h"
#include "generator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace DataGen
{

//! What a sky of space shows. Its picture has a world sky's size and is shown the same way
//! (a third of its width across the screen, panning with the view): a flight's camera turns
//! half round as the ship passes, so the whole width goes by.
struct SpaceLook
{
    uint32_t seed;
    Rgba deep;           //!< the dark between the stars
    int stars;           //!< stars scattered over the whole picture
    float cloudLine;     //!< the row (a fraction of the height) the nebula's band follows
    float cloudWidth;    //!< how far it reaches above and below its line, a fraction of the height
    Rgba cloud;          //!< the nebula's thin outer light
    Rgba heart;          //!< its denser heart
    float cloudLight;    //!< how bright it is at most, 0..1
    float cloudFloor;    //!< the share of that light the band keeps between its clouds, 0..1
    float lanes;         //!< how dark the lanes of dust across it are, 0..1
    int bandStars;       //!< more stars crowded along the band (a galaxy's plane); 0 none
    Point2 sun;          //!< a near star's place in pixels
    float sunRadius;     //!< its disc in pixels; 0 for none
    Rgba sunLight;       //!< its colour and that of its halo
};

//! A transit picture: its file name (the one the space ship asks for) and its look
struct SpacePicture
{
    const char* fileName;
    SpaceLook look;
};

//! The pictures of the flights the space ship knows (its start runs 11, 12 and 13)
const std::vector<SpacePicture>& SpacePictures();

//! A sky of space that wraps sideways without a seam and fades to plain stars at its top and
//! bottom rows, which the engine shows one under the other when the view looks far down
CCanvas DrawSpace(const SpaceLook& look);

std::unique_ptr<CGenerator> MakeSpaceSkyGenerator();

} // namespace DataGen
