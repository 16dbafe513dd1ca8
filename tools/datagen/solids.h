// A small library of solids (box, cylinder, cone, sphere, wedge, belt loop) that builds models and writes them as text models.
#pragma once

#include "graphics/engine/modelfile.h"

#include "math/vector.h"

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

    const std::vector<Gfx::ModelTriangle>& GetTriangles() const { return m_triangles; }

    //! The model in the text format ("# Morvane text model")
    std::string WriteTextModel() const;

private:
    //! Adds a triangle whose corners face `outward`, swapping two corners when they do not
    void Triangle(Gfx::VertexTex2 a, Gfx::VertexTex2 b, Gfx::VertexTex2 c, const Math::Vector& outward);
    //! Two triangles over the quadrilateral a b c d (in order around it)
    void Quad(const Gfx::VertexTex2& a, const Gfx::VertexTex2& b, const Gfx::VertexTex2& c, const Gfx::VertexTex2& d,
              const Math::Vector& outward);

    Gfx::Material m_material;                  //!< current surface's material
    std::string m_texture;                     //!< current surface's texture
    std::vector<Gfx::ModelTriangle> m_triangles;  //!< the model so far
};

//! Reads a text model and writes it in the game format, as the model converter does; throws
//! GeneratorError when the text is not a model or a texture name does not fit the game format
std::string ConvertTextModel(const std::string& text);

} // namespace DataGen
