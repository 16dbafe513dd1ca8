// The relief of a campaign terrain from its layout: hills of noise, and over them, in order, the flat places, paths and basins of its plan.
#pragma once

#include "canvas.h"
#include "terrainformat.h"

#include <cstdint>
#include <vector>

namespace DataGen
{

//! The rolling ground under every feature, in grey steps (the scene's relief factor scales them)
struct ReliefHills
{
    float plain;      //!< height of the lowest ground between the hills
    float amplitude;  //!< how far the highest crests rise above it
    float scale;      //!< grid points per unit of the noise: the width of a hill
    bool ridged;      //!< sharp crests along the noise's middle values, for young mountains
    uint32_t seed;
};

enum class FeatureShape
{
    DISC,  //!< a round place around one point
    PATH,  //!< a band along a line of points
};

//! A place of the plan laid over the ground: inside its radius the ground is exactly its own
//! height (plus its roughness); across its edge it slopes to whatever lies around
struct ReliefFeature
{
    FeatureShape shape;
    std::vector<Point2> points;  //!< a disc's centre, or a path's line, in grid points
    float radius;                //!< a disc's radius, or half a path's width
    float edge;                  //!< width of the slope to the surrounding ground
    float startHeight;           //!< a disc's height, or a path's at its first point
    float endHeight;             //!< a path's at its last point: it climbs evenly between
    float shoreNoise = 0.0f;     //!< a disc's radius varies by up to this much around it
    float roughness = 0.0f;      //!< bumps of up to this height on its own ground
};

//! A flat place: a base, a clearing, a lowland, or a basin below the ground around
ReliefFeature Disc(Point2 centre, float radius, float edge, float height);
//! A band that climbs evenly from one height to the other along its line
ReliefFeature Path(std::vector<Point2> points, float halfWidth, float edge, float startHeight, float endHeight);

//! The plan of a terrain's relief
struct ReliefLayout
{
    int side;                             //!< grid points per side
    ReliefHills hills;                    //!< the ground the features lie on
    std::vector<ReliefFeature> features;  //!< laid in this order, a later one over the earlier
    ReliefFeature base;                   //!< the flat place for buildings, laid last
};

//! The heights of the plan
CHeightField BuildRelief(const ReliefLayout& layout);

} // namespace DataGen
