// Model textures as swatches, rectangles of one surface each (a paint, a metal, a lamp, a face), and the model builder that paints its solids with them.
#pragma once

#include "canvas.h"
#include "solids.h"

#include <functional>
#include <vector>

namespace DataGen
{

//! Side of every model texture in pixels: the recolouring of textures and the belts' strip give
//! their rectangles in 256ths
const int MODEL_TEXTURE_SIDE = 256;

//! One rectangle of a model texture, and how the surfaces painted with it reflect light
struct Swatch
{
    const char* texture = "";  //!< file name in the textures folder
    int x = 0;                 //!< left edge in pixels
    int y = 0;                 //!< top edge in pixels
    int w = 32;                //!< width in pixels
    int h = 32;                //!< height in pixels
    float shine = 0.1f;        //!< specular brightness: 0 matt .. 1 polished metal
};

//! How a swatch is drawn into its rectangle (the canvas is the whole texture)
using SwatchPainter = std::function<void(CCanvas& canvas, const Swatch& swatch)>;

//! A swatch of a texture with its drawing
struct SwatchDrawing
{
    Swatch swatch;
    SwatchPainter paint;
};

//! The texture of the drawings, over a background colour
CCanvas DrawSwatches(const std::vector<SwatchDrawing>& drawings, Rgba background);

// Common looks ---------------------------------------------------------------------------------

//! Exactly one colour, every pixel alike (for colours the recolouring matches exactly)
SwatchPainter Solid(Rgba colour);
//! An eye seen from the front in the middle of the swatch: the white, the iris and the pupil,
//! with a glint (the front of an ellipsoid wrapped with its +x at u = 0.5 looks at the viewer)
SwatchPainter Eye(Rgba white, Rgba iris, Rgba pupil);
//! One colour, a little lighter at the top and darker at the bottom so that a face reads as lit
SwatchPainter Flat(Rgba colour);
//! One colour with engraved panel seams and rivets at the corners
SwatchPainter Panel(Rgba colour, Rgba seam);
//! Diagonal stripes of two colours
SwatchPainter Stripes(Rgba a, Rgba b, int period);
//! A checker of two colours, `cells` squares a side
SwatchPainter Checker(Rgba a, Rgba b, int cells);
//! A round face (the caps of rods and cylinders map the disc onto the swatch): a rim, a face and
//! a hub with bolts
SwatchPainter Hub(Rgba rim, Rgba face, Rgba hub);
//! A lamp or lens: a glowing disc with a bright spot, on a darker ring
SwatchPainter Lamp(Rgba glow, Rgba ring);
//! Glass: a deep colour with a light sheen across it
SwatchPainter Glass(Rgba colour);
//! Slats of a vent or grille across the swatch
SwatchPainter Grille(Rgba frame, Rgba slot, int slats);
//! Ridges across v, as on a tyre's or a belt's tread, repeating every `period` pixels along u
SwatchPainter Tread(Rgba base, Rgba ridge, int period);
//! Mottled colour (chitin, skin, rock), seeded so that the texture is the same on every run
SwatchPainter Mottle(Rgba colour, Rgba spots, uint32_t seed);

/**
 * Builds a model from solids painted with swatches. The material is white, so the texture
 * gives every colour (the game recolours textures, not materials); a swatch's shine sets its
 * specular. Faces map onto the middle of their swatch, clear of its edges, so that filtering
 * never picks up the neighbouring swatch.
 */
class CModelMaker : public CSolidBuilder
{
public:
    //! The solids added from now on are painted with the swatch
    void Use(const Swatch& swatch);
    //! The solids added from now on take the whole swatch, edges included (pictures such as a
    //! face or a hub, whose edges belong to the drawing)
    void UseWhole(const Swatch& swatch);

    //! A box from its extent along the three axes
    void BoxSpan(float x0, float x1, float y0, float y1, float z0, float z1);
    //! A hull symmetric about z = 0 from a bottom rectangle (x0..x1 by -z..z, at y0) to a top one
    //! (tx0..tx1 by -tz..tz, at y1): its faces slope where the two differ
    void Hull(float x0, float x1, float z, float y0, float tx0, float tx1, float tz, float y1);
    //! A lamp in its housing, looking along +X from the point
    void Lamp(const Math::Vector& at, float radius, const Swatch& glow, const Swatch& housing);
};

//! Calls the function for the -Z side (-1) and the +Z side (+1) of a symmetric model
template <typename F>
void BothSides(F f)
{
    f(-1.0f);
    f(1.0f);
}

} // namespace DataGen
