// The skies of the campaign's worlds: the background pictures that pan with the view, and the planet discs that hang in them.
#pragma once

#include "canvas.h"

#include <cstdint>

namespace DataGen
{

//! Size of a sky picture. The engine shows a third of its width across the screen and half its
//! height, wraps it sideways twice a turn and lifts it with the view: the top tenth shows
//! only below the bottom, wrapped, so it holds the haze there.
constexpr int SKY_WIDTH = 2048;
constexpr int SKY_HEIGHT = 1024;
//! Rows of a sky picture as fractions of its height: the zenith the view can see, the
//! horizon's band, and where the haze below it is complete
constexpr float SKY_ZENITH = 0.1f;
constexpr float SKY_HORIZON = 0.45f;
constexpr float SKY_HAZE = 0.52f;

//! What a sky shows
struct SkyLook
{
    uint32_t seed;
    Rgba zenith;       //!< the highest sky the view reaches
    Rgba horizon;      //!< the bright band over the ground
    Rgba haze;         //!< below it, toward the ground: the colour the scene's fog takes
    int stars;         //!< stars in the upper sky; 0 for a sky too bright for them
    Rgba wisps;        //!< high thin clouds
    uint8_t wispAlpha; //!< their opacity at most; 0 for none
    Rgba aurora;       //!< a curtain of light over the horizon
    uint8_t auroraAlpha;
};

//! A sky that wraps sideways without a seam
CCanvas DrawSky(const SkyLook& look);

//! Side of a planet disc's picture: the engine samples 256-texel pictures half a texel inside
constexpr int PLANET_SIDE = 256;

enum class PlanetSurface
{
    BANDS,       //!< a gas-wrapped world in bands of cloud
    CONTINENTS,  //!< a rocky world of darker lands, a polar cap and clouds
    CRATERS,     //!< an airless moon
};

//! A planet seen from another: a lit disc, transparent around it (the engine draws pictures
//! whose names hold "planet" with an alpha test)
struct PlanetLook
{
    uint32_t seed;
    PlanetSurface surface;
    Rgba dark;    //!< its lower ground or darker bands
    Rgba light;   //!< its brighter ones
    Rgba detail;  //!< clouds, caps or crater rims
    bool ring;    //!< a ring around it, seen nearly edge on
};

CCanvas DrawPlanet(const PlanetLook& look);

} // namespace DataGen
