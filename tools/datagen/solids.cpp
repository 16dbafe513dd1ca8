// A small library of solids (box, cylinder, cone, sphere, wedge, belt loop) that builds models and writes them as text models.
#include "solids.h"

#include "generator.h"

#include "common/assertion.h"

#include <cmath>
#include <sstream>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

//! Longest first texture name the game format keeps whole
constexpr size_t GAME_TEXTURE_NAME_LENGTH = 20;

Gfx::VertexTex2 Corner(const Math::Vector& position, const Math::Vector& normal, float u, float v)
{
    Gfx::VertexTex2 vertex;
    vertex.coord = position;
    vertex.normal = normal;
    vertex.texCoord = Math::Point(u, v);
    vertex.texCoord2 = Math::Point(u, v);
    return vertex;
}

//! The point at `along` on the axis and (a, b) across it, from origin o: (a, b) are the two
//! other axes in the order that keeps the frame turning the same way for every axis
Math::Vector OnAxis(const Math::Vector& o, Axis axis, float along, float a, float b)
{
    switch (axis)
    {
    case Axis::X:
        return Math::Vector(o.x + along, o.y + a, o.z + b);
    case Axis::Y:
        return Math::Vector(o.x + b, o.y + along, o.z + a);
    case Axis::Z:
        break;
    }
    return Math::Vector(o.x + a, o.y + b, o.z + along);
}

} // namespace

void CSolidBuilder::SetSurface(const Gfx::Material& material, const std::string& texture)
{
    MORVANE_ASSERT(texture.size() <= GAME_TEXTURE_NAME_LENGTH);
    m_material = material;
    m_texture = texture;
}

void CSolidBuilder::Triangle(Gfx::VertexTex2 a, Gfx::VertexTex2 b, Gfx::VertexTex2 c, const Math::Vector& outward)
{
    const Math::Vector face = Math::CrossProduct(b.coord - a.coord, c.coord - a.coord);
    if (face.Length() < 1e-9f)
        return;  // a degenerate triangle (at a pole or a tip) shows nothing
    if (Math::DotProduct(face, outward) < 0.0f)
        std::swap(b, c);
    Gfx::ModelTriangle t;
    t.p1 = a;
    t.p2 = b;
    t.p3 = c;
    t.material = m_material;
    t.tex1Name = m_texture;
    t.variableTex2 = true;  // the engine's current dirt texture
    t.lodLevel = Gfx::LOD_CONSTANT;
    m_triangles.push_back(t);
}

void CSolidBuilder::Quad(const Gfx::VertexTex2& a, const Gfx::VertexTex2& b, const Gfx::VertexTex2& c,
                         const Gfx::VertexTex2& d, const Math::Vector& outward)
{
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

void CSolidBuilder::Box(const Math::Vector& centre, const Math::Vector& size)
{
    const Math::Vector h(size.x / 2.0f, size.y / 2.0f, size.z / 2.0f);
    // Each face: its normal and two directions across it (u, v), all as unit axes.
    const Math::Vector axes[3] = {Math::Vector(1, 0, 0), Math::Vector(0, 1, 0), Math::Vector(0, 0, 1)};
    const float half[3] = {h.x, h.y, h.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            const Math::Vector n = axes[axis] * side;
            const Math::Vector u = axes[(axis + 1) % 3];
            const Math::Vector v = axes[(axis + 2) % 3];
            const float hu = half[(axis + 1) % 3], hv = half[(axis + 2) % 3];
            const Math::Vector c = centre + n * half[axis];
            Quad(Corner(c - u * hu - v * hv, n, 0, 1), Corner(c + u * hu - v * hv, n, 1, 1),
                 Corner(c + u * hu + v * hv, n, 1, 0), Corner(c - u * hu + v * hv, n, 0, 0), n);
        }
    }
}

void CSolidBuilder::Cylinder(const Math::Vector& base, Axis axis, float radius, float height, int segments)
{
    MORVANE_ASSERT(segments >= 3);
    const Math::Vector up = Math::Normalize(OnAxis(Math::Vector(), axis, 1.0f, 0.0f, 0.0f));
    const Math::Vector top = OnAxis(base, axis, height, 0.0f, 0.0f);
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * PI * i / segments, a1 = 2.0f * PI * (i + 1) / segments;
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const Math::Vector n0 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a0), std::sin(a0));
        const Math::Vector n1 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a1), std::sin(a1));
        const Math::Vector b0 = base + n0 * radius, b1 = base + n1 * radius;
        const Math::Vector t0 = top + n0 * radius, t1 = top + n1 * radius;
        Quad(Corner(b0, n0, u0, 1), Corner(b1, n1, u1, 1), Corner(t1, n1, u1, 0), Corner(t0, n0, u0, 0), n0 + n1);
        Triangle(Corner(base, -up, 0.5f, 0.5f), Corner(b0, -up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                 Corner(b1, -up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), -up);
        Triangle(Corner(top, up, 0.5f, 0.5f), Corner(t0, up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                 Corner(t1, up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), up);
    }
}

void CSolidBuilder::Cone(const Math::Vector& base, Axis axis, float radius, float height, int segments)
{
    MORVANE_ASSERT(segments >= 3);
    const Math::Vector up = Math::Normalize(OnAxis(Math::Vector(), axis, 1.0f, 0.0f, 0.0f));
    const Math::Vector tip = OnAxis(base, axis, height, 0.0f, 0.0f);
    const float slope = radius / height;  // how far the side's normal leans along the axis
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * PI * i / segments, a1 = 2.0f * PI * (i + 1) / segments;
        const Math::Vector r0 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a0), std::sin(a0));
        const Math::Vector r1 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a1), std::sin(a1));
        const Math::Vector n0 = Math::Normalize(r0 + up * slope), n1 = Math::Normalize(r1 + up * slope);
        const Math::Vector b0 = base + r0 * radius, b1 = base + r1 * radius;
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        Triangle(Corner(b0, n0, u0, 1), Corner(b1, n1, u1, 1), Corner(tip, Math::Normalize(n0 + n1), (u0 + u1) / 2, 0),
                 n0 + n1);
        Triangle(Corner(base, -up, 0.5f, 0.5f), Corner(b0, -up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                 Corner(b1, -up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), -up);
    }
}

void CSolidBuilder::Sphere(const Math::Vector& centre, float radius, int rings, int segments)
{
    MORVANE_ASSERT(rings >= 2 && segments >= 3);
    auto point = [&](int ring, int segment, Math::Vector& normal) {
        const float polar = PI * ring / rings, azimuth = 2.0f * PI * segment / segments;
        // The poles are exact, so that the triangles that meet there with no area are left out.
        if (ring == 0 || ring == rings)
            normal = Math::Vector(0.0f, ring == 0 ? 1.0f : -1.0f, 0.0f);
        else
            normal = Math::Vector(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
        return centre + normal * radius;
    };
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            Math::Vector n00, n01, n10, n11;
            const Math::Vector p00 = point(ring, segment, n00), p01 = point(ring, segment + 1, n01);
            const Math::Vector p10 = point(ring + 1, segment, n10), p11 = point(ring + 1, segment + 1, n11);
            const float u0 = static_cast<float>(segment) / segments, u1 = static_cast<float>(segment + 1) / segments;
            const float v0 = static_cast<float>(ring) / rings, v1 = static_cast<float>(ring + 1) / rings;
            const Math::Vector out = n00 + n01 + n10 + n11;
            // At the poles one of the two triangles of a quad has no area and is left out.
            Triangle(Corner(p00, n00, u0, v0), Corner(p10, n10, u0, v1), Corner(p11, n11, u1, v1), out);
            Triangle(Corner(p00, n00, u0, v0), Corner(p11, n11, u1, v1), Corner(p01, n01, u1, v0), out);
        }
    }
}

void CSolidBuilder::Wedge(const Math::Vector& centre, const Math::Vector& size)
{
    const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2;
    const float y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
    const float z0 = centre.z - size.z / 2, z1 = centre.z + size.z / 2;
    const Math::Vector down(0, -1, 0), back(-1, 0, 0), left(0, 0, -1), right(0, 0, 1);
    const Math::Vector slope = Math::Normalize(Math::Vector(size.y, size.x, 0));
    // Bottom, the high back face, the slope and the two triangular sides.
    Quad(Corner({x0, y0, z0}, down, 0, 0), Corner({x1, y0, z0}, down, 1, 0), Corner({x1, y0, z1}, down, 1, 1),
         Corner({x0, y0, z1}, down, 0, 1), down);
    Quad(Corner({x0, y0, z0}, back, 0, 1), Corner({x0, y1, z0}, back, 0, 0), Corner({x0, y1, z1}, back, 1, 0),
         Corner({x0, y0, z1}, back, 1, 1), back);
    Quad(Corner({x0, y1, z0}, slope, 0, 0), Corner({x1, y0, z0}, slope, 0, 1), Corner({x1, y0, z1}, slope, 1, 1),
         Corner({x0, y1, z1}, slope, 1, 0), slope);
    Triangle(Corner({x0, y0, z0}, left, 0, 1), Corner({x1, y0, z0}, left, 1, 1), Corner({x0, y1, z0}, left, 0, 0), left);
    Triangle(Corner({x0, y0, z1}, right, 0, 1), Corner({x1, y0, z1}, right, 1, 1), Corner({x0, y1, z1}, right, 0, 0),
             right);
}

void CSolidBuilder::BeltLoop(const Math::Vector& centre, float length, float radius, float width, int segments)
{
    MORVANE_ASSERT(segments >= 2);
    // The path around both wheels in the x-y plane, as points with their outward directions: the
    // front wheel's half turn, the bottom run, the rear wheel's half turn, the top run.
    std::vector<Math::Vector> points, normals;
    for (int end = 0; end < 2; ++end)
    {
        const float cx = end == 0 ? length / 2 : -length / 2;
        for (int i = 0; i <= segments; ++i)
        {
            const float a = (end == 0 ? PI / 2 : -PI / 2) - PI * i / segments;
            const Math::Vector n(std::cos(a), std::sin(a), 0.0f);
            points.push_back(Math::Vector(centre.x + cx, centre.y, centre.z) + n * radius);
            normals.push_back(n);
        }
    }
    const float z0 = centre.z - width / 2, z1 = centre.z + width / 2;
    const float thickness = radius * 0.15f;  // the inner face lies this far inside the outer one
    const size_t count = points.size();
    float travel = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const size_t j = (i + 1) % count;
        const float step = (points[j] - points[i]).Length();
        const float v0 = travel / (2 * PI * radius + 2 * length), v1 = (travel + step) / (2 * PI * radius + 2 * length);
        travel += step;
        const Math::Vector ni = normals[i], nj = normals[j];
        const auto at = [](const Math::Vector& p, float z) { return Math::Vector(p.x, p.y, z); };
        Quad(Corner(at(points[i], z0), ni, 0, v0), Corner(at(points[j], z0), nj, 0, v1),
             Corner(at(points[j], z1), nj, 1, v1), Corner(at(points[i], z1), ni, 1, v0), ni + nj);
        const Math::Vector ii = points[i] - ni * thickness, ij = points[j] - nj * thickness;
        Quad(Corner(at(ii, z0), -ni, 0, v0), Corner(at(ij, z0), -nj, 0, v1), Corner(at(ij, z1), -nj, 1, v1),
             Corner(at(ii, z1), -ni, 1, v0), -(ni + nj));
    }
}

std::string CSolidBuilder::WriteTextModel() const
{
    Gfx::CModelFile model;
    model.GetTriangles() = m_triangles;
    std::ostringstream text;
    if (!model.WriteTextModel(text))
        throw GeneratorError("cannot write an empty model");
    return text.str();
}

std::string ConvertTextModel(const std::string& text)
{
    Gfx::CModelFile model;
    std::istringstream input(text);
    if (!model.ReadTextModel(input))
        throw GeneratorError("not a text model");
    for (const Gfx::ModelTriangle& t : model.GetTriangles())
        if (t.tex1Name.size() > GAME_TEXTURE_NAME_LENGTH)
            throw GeneratorError("texture name '" + t.tex1Name + "' is longer than the game format keeps");
    std::ostringstream output(std::ios::binary);
    if (!model.WriteModel(output))
        throw GeneratorError("cannot write the model");
    return output.str();
}

} // namespace DataGen
