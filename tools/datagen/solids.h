// A small library of solids (box, cylinder, cone, sphere, wedge, belt loop, lathe, shell, prism) that builds models and writes them as text models.
#pragma once

#include "graphics/engine/modelfile.h"

#include "math/matrix.h"
#include "math/point.h"
#include "math/vector.h"

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <functional>

#include <string>
#include <vector>

namespace DataGen
{

//! The axis a round solid turns about
enum class Axis
{
    X,
    Y,
    Z,
};

//! How an ellipsoid's texture wraps it and whether it has an opening
struct EllipsoidWrap
{
    float azimuth = 0.0f;  //!< u = 0 lies this far (radians) round from +x toward +z: with pi, +x is at u = 0.5
    float v0 = 0.0f;       //!< v at the top
    float v1 = 1.0f;       //!< v at the bottom; v runs with the angle from the top
    float opening = 0.0f;  //!< half-angle of a round opening facing +x (a helmet's); 0 for none
};

/**
 * Builds the triangles of a model from simple solids.
 *
 * Coordinates are the game's: x to the right, y up, z forward. Every triangle faces out of its
 * solid: the cross product (p2 - p1) x (p3 - p1) of its corners points the way its normals
 * point. Texture coordinates run 0..1 over each face of a box and around and along each round
 * solid. Every triangle takes the current surface (material and texture).
 */
class CSolidBuilder
{
public:
    //! The material and first texture of the triangles added from now on
    void SetSurface(const Gfx::Material& material, const std::string& texture);

    //! A box from its centre and its sizes along x, y and z: 12 triangles
    void Box(const Math::Vector& centre, const Math::Vector& size);
    //! A closed cylinder from the centre of its base along the axis: 4 x segments triangles
    void Cylinder(const Math::Vector& base, Axis axis, float radius, float height, int segments);
    //! A closed cone from the centre of its base to its tip along the axis: 2 x segments triangles
    void Cone(const Math::Vector& base, Axis axis, float radius, float height, int segments);
    //! A sphere of rings from pole to pole: 2 x segments x (rings - 1) triangles
    void Sphere(const Math::Vector& centre, float radius, int rings, int segments);
    //! A ramp over the box of the centre and sizes: full height at -x, nothing at +x; 8 triangles
    void Wedge(const Math::Vector& centre, const Math::Vector& size);
    //! A caterpillar belt: a band of the given width (along z) around two wheels of the radius
    //! whose centres lie `length` apart along x; outside and inside faces, 4 x (2 segments + 2) triangles
    void BeltLoop(const Math::Vector& centre, float length, float radius, float width, int segments);

    // Placed solids, texture windows and markers, for the models of fixed objects ------------

    //! The material, first texture and render-state bits (markers the engine finds triangles
    //! by, such as the energy gauge's) of the triangles added from now on
    void SetSurface(const Gfx::Material& material, const std::string& texture, int state);
    //! The texture coordinates of the solids added from now on are mapped into this rectangle
    //! of the texture (fractions, u to the right and v downward), so one picture serves several
    //! surfaces; (0, 0, 1, 1) is the whole picture
    void SetTextureWindow(float u0, float v0, float u1, float v1);
    //! The solids added from now on are placed by the matrix, after the current placement
    void PushPlacement(const Math::Matrix& placement);
    //! Back to the placement before the last PushPlacement
    void PopPlacement();

    //! A surface of revolution about the vertical through base: each profile point is (radius,
    //! height), and the surface faces the right-hand side of the way the profile runs (up the
    //! outside, down the inside), from the angle `from` to `to` about +y, measured from +x toward
    //! +z. A partial turn of a closed profile (last point equal to the first) gets flat ends,
    //! fanned from the profile's centre, so the profile must be convex for them. Faceted surfaces
    //! are shaded flat around the axis (crystals), others smoothly.
    void Lathe(const Math::Vector& base, const std::vector<Math::Point>& profile, int segments, float from = 0.0f,
               float to = 6.2831853f, bool faceted = false);
    //! A shell of revolution between the outer and the inner profile (the same number of
    //! points, running the same way, each inner point facing its outer one), from `from` to `to`;
    //! closed at both rims and, for a partial turn, at both ends
    void Shell(const Math::Vector& base, const std::vector<Math::Point>& outer, const std::vector<Math::Point>& inner,
               int segments, float from, float to);
    //! The convex polygon (x, y) extruded from z0 to z1: 2 x (corners - 2) + 2 x corners triangles
    void Prism(const std::vector<Math::Point>& polygon, float z0, float z1);
    //! A cylinder of the radius from a to b
    void Rod(const Math::Vector& a, const Math::Vector& b, float radius, int segments);
    //! A box from a to b, of the width (along the horizontal across it) and depth across it
    void Beam(const Math::Vector& a, const Math::Vector& b, float width, float depth);
    //! A rough lump: an ellipsoid of the radii whose surface rises and sinks by up to about
    //! `roughness` of them, in a pattern the seed chooses; faces shaded flat (rocks, bushes)
    void Lump(const Math::Vector& centre, const Math::Vector& radii, float roughness, uint32_t seed, int rings = 6,
              int segments = 10);
    //! A caterpillar tread as the engine's track mapping reads it: the outside of a band around
    //! two wheels as in BeltLoop, one quad (6 corners) per step in order around the loop, each
    //! sharing its leading edge with the next: 2 x (2 segments + 2) triangles
    void TrackBelt(const Math::Vector& centre, float length, float radius, float width, int segments);

    // Solids of the robots and creatures ------------------------------------------------------

    //! A sphere of rings stretched to the three radii: 2 x segments x (rings - 1) triangles, fewer
    //! with an opening
    void Ellipsoid(const Math::Vector& centre, const Math::Vector& radii, int rings, int segments,
                   const EllipsoidWrap& wrap = EllipsoidWrap());
    //! A closed round rod from one point to another, of radius r0 there and r1 here (a radius of 0
    //! makes a cone and leaves that end open): up to 4 x segments triangles
    void Rod(const Math::Vector& from, const Math::Vector& to, float r0, float r1, int segments);
    //! A closed solid of six four-cornered faces: corners 0 to 3 around its bottom, then 4 to 7
    //! above them in the same order; every face a plane. 12 triangles
    void Block(const Math::Vector (&corners)[8]);
    //! The band of a caterpillar belt as TrackBelt lays it, with no step longer than one unit and
    //! u running along it by the unit from each step's whole units, as the engine's scroll lays it
    //! out at the start; faces out, or in with `inside`
    void TrackBand(const Math::Vector& centre, float length, float radius, float width, int segments, bool inside);

    const std::vector<Gfx::ModelTriangle>& GetTriangles() const { return m_triangles; }

    //! The model in the text format ("# Morvane text model")
    std::string WriteTextModel() const;

private:
    //! Adds a triangle whose corners face `outward`, swapping two corners when they do not
    void Triangle(Gfx::VertexTex2 a, Gfx::VertexTex2 b, Gfx::VertexTex2 c, Math::Vector outward);
    //! Two triangles over the quadrilateral a b c d (in order around it)
    void Quad(const Gfx::VertexTex2& a, const Gfx::VertexTex2& b, const Gfx::VertexTex2& c, const Gfx::VertexTex2& d,
              const Math::Vector& outward);

    //! One four-cornered step between each point of a closed path in the x-y plane and the next,
    //! across z0 to z1 (v 0 to 1), facing the way of its normals (`facing` 1) or against them (-1);
    //! `along` gives u at a step's two ends from the travel before it and its length
    void BeltBand(const std::vector<Math::Vector>& points, const std::vector<Math::Vector>& normals, float z0, float z1,
                  float facing, const std::function<void(float travel, float step, float& u0, float& u1)>& along);
    //! The end of a partial lathe at `angle`, fanned from the profile's centre
    void LatheEnd(const Math::Vector& base, const std::vector<Math::Point>& profile, float angle, bool first);

    Gfx::Material m_material;                  //!< current surface's material
    std::string m_texture;                     //!< current surface's texture
    int m_state = 0;                           //!< current surface's render-state bits
    float m_window[4] = {0.0f, 0.0f, 1.0f, 1.0f};  //!< texture rectangle: u0, v0, u1, v1
    std::vector<Math::Matrix> m_placements;    //!< placements in force, the innermost last
    std::vector<Gfx::ModelTriangle> m_triangles;  //!< the model so far
};

//! The placement at a whose y axis, of unit length, points toward b,
//! its z axis as near `across` as can be (any direction when `across` is zero or along the way)
Math::Matrix SegmentPlacement(const Math::Vector& a, const Math::Vector& b, const Math::Vector& across = Math::Vector());

//! A material of the diffuse colour, with the ambient half of it and a faint specular
Gfx::Material Paint(float r, float g, float b);

//! Reads a text model and writes it in the game format, as the model converter does; throws
//! GeneratorError when the text is not a model or a texture name does not fit the game format
std::string ConvertTextModel(const std::string& text);

//! Writes the solids as a model file of the game format, through the text format and the
//! model converter's path, so that every model of the data set is also what its text would
//! give; throws GeneratorError when the file cannot be written
void WriteModelFile(const CSolidBuilder& solids, const boost::filesystem::path& path);

} // namespace DataGen
