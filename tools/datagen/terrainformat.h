// The formats of a terrain's pictures: heights as greys, resource codes as exact colours, ground textures named by number.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataGen
{

//! Side of a ground texture: it covers one tile and repeats without seams
constexpr int GROUND_TEXTURE_SIZE = 256;

//! The name of ground texture n of a set: the base, n in three digits, ".png", as the terrain
//! makes it from the base name of its texture table
std::string GroundFileName(const std::string& base, int number);

//! The resource codes a terrain reads from its resource picture (0 is none)
enum ResourceCode
{
    RESOURCE_TITANIUM = 1,
    RESOURCE_URANIUM = 2,
    RESOURCE_ENERGY = 3,
    RESOURCE_KEY_A = 4,
    RESOURCE_KEY_D = 7,  //!< the last code: keys A to D are 4 to 7
};

//! The exact colours of resource codes 1 to 7 (titanium, uranium, energy, keys A to D)
Rgba ResourceColor(int code);

//! A patch of one resource: a disc of whole pixels, never blended (blended edges would be other
//! colours)
struct ResourcePatch
{
    int code;    //!< RESOURCE_TITANIUM .. RESOURCE_KEY_D
    int x;       //!< centre column
    int y;       //!< centre row
    int radius;  //!< in pixels
};

//! The resource picture of a terrain of side x side grid points: the patches in their exact
//! colours on black
CCanvas DrawResources(int side, const std::vector<ResourcePatch>& patches);

//! The heights of a terrain's grid points, in grey steps (the scene's relief factor scales
//! them), one per pixel of its relief picture; row 0 is the terrain's north edge
class CHeightField
{
public:
    CHeightField(int side, float height);

    int GetSide() const { return m_side; }
    float At(int x, int y) const;
    void Set(int x, int y, float height);

    //! The relief picture: white is the lowest, each grey step darker one step higher
    CCanvas ToRelief() const;
    //! The height as the relief picture keeps it: rounded to a whole step within 0 to 255
    static int Stored(float height);

private:
    int m_side;                  //!< grid points per side
    std::vector<float> m_height; //!< row by row
};

//! A seamless ground texture of smooth value noise between two colours: its coarsest octave
//! repeats once across the texture
CCanvas DrawNoiseGround(uint32_t seed, Rgba dark, Rgba light);

} // namespace DataGen
