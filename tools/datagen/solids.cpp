// A small library of solids (box, cylinder, cone, sphere, wedge, belt loop) that builds models and writes them as text models.
#include "solids.h"

#include "generator.h"

#include "common/assertion.h"

#include "math/geometry.h"

#include <boost/filesystem/fstream.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace DataGen
{

namespace
{

// As a float this is slightly above pi, so its sine is about -0.00000009 and not 0. A ring of
// points computed at a pole would therefore not quite meet, which is why the round solids below
// set their poles outright.
constexpr float PI = 3.14159265f;

//! Longest first texture name the game format keeps whole
constexpr size_t GAME_TEXTURE_NAME_LENGTH = 20;

// Both texture coordinate sets start out equal. Triangle later fits just the first one into the
// texture window, so the second one, used for the dirt texture, keeps the plain 0 to 1 range of
// the face.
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
    // The axes are taken in cyclic order, so a crossed with b points along the axis in all three
    // cases. For Y, a = 1 gives +z and b = 1 gives +x, and z cross x is y.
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

// The surface is builder state: it is copied into the triangles added from here on and leaves
// earlier ones as they are. Setting it also puts the state back to 0, so a state given for one
// surface does not leak into the next.
void CSolidBuilder::SetSurface(const Gfx::Material& material, const std::string& texture)
{
    MORVANE_ASSERT(texture.size() <= GAME_TEXTURE_NAME_LENGTH);
    m_material = material;
    m_texture = texture;
    m_state = 0;
}

// All the solids end up here, so placement, texture window, winding and surface are handled in
// this one place. The corners come by value because they are changed on the way. `outward` need
// not be of unit length, as just the sign of its dot product counts, but it must not be zero or
// square to the face.
void CSolidBuilder::Triangle(Gfx::VertexTex2 a, Gfx::VertexTex2 b, Gfx::VertexTex2 c, Math::Vector outward)
{
    if (!m_placements.empty())
    {
        // Normals go through the inverse transpose, so that they stay square to stretched faces.
        const Math::Matrix& placement = m_placements.back();
        // The placement must be invertible: one that flattens an axis to nothing has no inverse to
        // take the normals from.
        Math::Matrix normals = placement.Inverse();
        normals.Transpose();
        for (Gfx::VertexTex2* v : {&a, &b, &c})
        {
            v->coord = Math::Transform(placement, v->coord);
            v->normal = Math::Normalize(Math::TransformDirection(normals, v->normal));
        }
        // The outward direction is moved the same way as the normals, before the winding is
        // tested. A placement that mirrors the solid therefore still gets its corners in the right
        // order.
        outward = Math::TransformDirection(normals, outward);
    }
    for (Gfx::VertexTex2* v : {&a, &b, &c})
    {
        // The solid's own 0 to 1 coordinates are scaled into the window. With a window from 0.25
        // to 0.5 across, u = 0 becomes 0.25, u = 0.5 becomes 0.375 and u = 1 becomes 0.5.
        v->texCoord.x = m_window[0] + v->texCoord.x * (m_window[2] - m_window[0]);
        v->texCoord.y = m_window[1] + v->texCoord.y * (m_window[3] - m_window[1]);
    }
    // The length of this cross product is twice the triangle's area, measured after placement. Its
    // direction follows the order of the corners, which is what the test against `outward` relies
    // on.
    const Math::Vector face = Math::CrossProduct(b.coord - a.coord, c.coord - a.coord);
    if (face.Length() < 1e-9f)
        return;  // a degenerate triangle (at a pole or a tip) shows nothing
    // Callers may give corners in either order. Swapping two whole vertices turns the face round
    // while each position keeps its own normal and texture coordinates.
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
    t.state = m_state;
    m_triangles.push_back(t);
}

// The quad is cut along the diagonal from a to c, so the four corners must follow the outline; the
// direction round it does not matter. If two neighbouring corners coincide, one of the halves has
// no area and Triangle drops it, leaving a single triangle.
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
    // Indexed by axis like `axes`, so that the face loop can pick the half sizes with the same
    // cyclic indices as the directions.
    const float half[3] = {h.x, h.y, h.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            const Math::Vector n = axes[axis] * side;
            // The two directions across a face follow its axis cyclically: the x faces use y and
            // z, the y faces z and x, the z faces x and y. For a box of size (2, 4, 6) at the
            // origin, the +x face is centred on (1, 0, 0) and reaches 2 along y and 3 along z.
            const Math::Vector u = axes[(axis + 1) % 3];
            const Math::Vector v = axes[(axis + 2) % 3];
            const float hu = half[(axis + 1) % 3], hv = half[(axis + 2) % 3];
            const Math::Vector c = centre + n * half[axis];
            // The texture's v runs against the second direction, so the top of the picture lies on
            // the `+ v` side of the face.
            Quad(Corner(c - u * hu - v * hv, n, 0, 1), Corner(c + u * hu - v * hv, n, 1, 1),
                 Corner(c + u * hu + v * hv, n, 1, 0), Corner(c - u * hu + v * hv, n, 0, 0), n);
        }
    }
}

// Each segment adds a side quad and one triangle for each cap, so 8 segments make 32 triangles.
// The cap normals are fixed to the axis direction and its opposite, which needs a positive height.
void CSolidBuilder::Cylinder(const Math::Vector& base, Axis axis, float radius, float height, int segments)
{
    // With two segments the normals at the two ends of a side face would be opposite and add up to
    // nothing, leaving Triangle no outward direction to wind by.
    MORVANE_ASSERT(segments >= 3);
    const Math::Vector up = Math::Normalize(OnAxis(Math::Vector(), axis, 1.0f, 0.0f, 0.0f));
    const Math::Vector top = OnAxis(base, axis, height, 0.0f, 0.0f);
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * PI * i / segments, a1 = 2.0f * PI * (i + 1) / segments;
        // The last segment ends at u = 1 and not back at 0. The seam thus has two sets of vertices
        // in one place, and the picture does not run backwards across the last face.
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const Math::Vector n0 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a0), std::sin(a0));
        const Math::Vector n1 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a1), std::sin(a1));
        const Math::Vector b0 = base + n0 * radius, b1 = base + n1 * radius;
        const Math::Vector t0 = top + n0 * radius, t1 = top + n1 * radius;
        // The sum of the two edge normals points out through the middle of the flat face. The
        // vertices keep their separate normals, so that neighbouring faces share the shading at
        // their common edge.
        Quad(Corner(b0, n0, u0, 1), Corner(b1, n1, u1, 1), Corner(t1, n1, u1, 0), Corner(t0, n0, u0, 0), n0 + n1);
        // The caps show a round cut-out of the texture: its centre at (0.5, 0.5), and the rim on a
        // circle of radius 0.5 around it.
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
    // For radius 1 and height 2 this is 0.5. The side runs 1 inward for 2 upward, and the normal
    // (1 outward, 0.5 upward) is square to it: -1 * 1 + 2 * 0.5 = 0. The height must not be zero.
    const float slope = radius / height;  // how far the side's normal leans along the axis
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * PI * i / segments, a1 = 2.0f * PI * (i + 1) / segments;
        const Math::Vector r0 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a0), std::sin(a0));
        const Math::Vector r1 = OnAxis(Math::Vector(), axis, 0.0f, std::cos(a1), std::sin(a1));
        const Math::Vector n0 = Math::Normalize(r0 + up * slope), n1 = Math::Normalize(r1 + up * slope);
        const Math::Vector b0 = base + r0 * radius, b1 = base + r1 * radius;
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        // The tip has no single normal of its own, so each segment gets its own tip vertex, with
        // the normal and the u halfway between those of its two base corners.
        Triangle(Corner(b0, n0, u0, 1), Corner(b1, n1, u1, 1), Corner(tip, Math::Normalize(n0 + n1), (u0 + u1) / 2, 0),
                 n0 + n1);
        Triangle(Corner(base, -up, 0.5f, 0.5f), Corner(b0, -up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                 Corner(b1, -up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), -up);
    }
}

// Rings count from the top pole (v = 0) down to the bottom one (v = 1). The first and last ring
// give one triangle per segment and the others two, so 8 rings of 12 segments make 12 * 14 = 168
// triangles.
void CSolidBuilder::Sphere(const Math::Vector& centre, float radius, int rings, int segments)
{
    // A single ring would reach from pole to pole, and all its faces would have no area.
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
            // Both halves share the edge from p00 to p11. In the first ring p00 and p01 coincide,
            // so this half vanishes; in the last ring p10 and p11 coincide, and the other half
            // does.
            Triangle(Corner(p00, n00, u0, v0), Corner(p11, n11, u1, v1), Corner(p01, n01, u1, v0), out);
        }
    }
}

// The full height stands at the -x side and falls to nothing at the +x side, so a different
// direction of descent needs a placement.
void CSolidBuilder::Wedge(const Math::Vector& centre, const Math::Vector& size)
{
    const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2;
    const float y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
    const float z0 = centre.z - size.z / 2, z1 = centre.z + size.z / 2;
    const Math::Vector down(0, -1, 0), back(-1, 0, 0), left(0, 0, -1), right(0, 0, 1);
    // Square to the slope, which runs (size.x, -size.y): the dot product is size.y * size.x -
    // size.x * size.y = 0. A wedge 4 long and 2 high gets a normal along (2, 4).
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

namespace
{

//! The path of a belt around two wheels in the x-y plane, as points with their outward
//! directions: the front wheel's half turn, the bottom run, the rear wheel's half turn, the top run
void BeltPath(const Math::Vector& centre, float length, float radius, int segments, std::vector<Math::Vector>& points,
              std::vector<Math::Vector>& normals)
{
    // The straight runs have no points of their own: they are the steps from the last point of one
    // half turn to the first of the other, and callers close the loop by wrapping the index. There
    // are segments + 1 points per wheel, so 8 segments give 18. Points are appended, so the
    // vectors must come in empty.
    for (int end = 0; end < 2; ++end)
    {
        const float cx = end == 0 ? length / 2 : -length / 2;
        for (int i = 0; i <= segments; ++i)
        {
            // The front wheel turns from the top (90 degrees) past +x to the bottom (-90); the
            // rear one goes on from there past -x to the top (-270). The path keeps one direction
            // of turn throughout.
            const float a = (end == 0 ? PI / 2 : -PI / 2) - PI * i / segments;
            const Math::Vector n(std::cos(a), std::sin(a), 0.0f);
            points.push_back(Math::Vector(centre.x + cx, centre.y, centre.z) + n * radius);
            normals.push_back(n);
        }
    }
}

} // namespace

void CSolidBuilder::BeltLoop(const Math::Vector& centre, float length, float radius, float width, int segments)
{
    // One segment per half turn would join the top of a wheel straight to its bottom, where the
    // two normals cancel out.
    MORVANE_ASSERT(segments >= 2);
    std::vector<Math::Vector> points, normals;
    BeltPath(centre, length, radius, segments, points, normals);
    const float z0 = centre.z - width / 2, z1 = centre.z + width / 2;
    const float thickness = radius * 0.15f;  // the inner face lies this far inside the outer one
    const size_t count = points.size();
    float travel = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const size_t j = (i + 1) % count;
        const float step = (points[j] - points[i]).Length();
        // The divisor is the length of the round belt, while `travel` adds up straight chords, so
        // v ends a little below 1. With radius 1, length 4 and 2 segments the chords add up to
        // about 13.66 of 14.28, and v ends near 0.96.
        const float v0 = travel / (2 * PI * radius + 2 * length), v1 = (travel + step) / (2 * PI * radius + 2 * length);
        travel += step;
        const Math::Vector ni = normals[i], nj = normals[j];
        const auto at = [](const Math::Vector& p, float z) { return Math::Vector(p.x, p.y, z); };
        Quad(Corner(at(points[i], z0), ni, 0, v0), Corner(at(points[j], z0), nj, 0, v1),
             Corner(at(points[j], z1), nj, 1, v1), Corner(at(points[i], z1), ni, 1, v0), ni + nj);
        // The inner face is the outer path moved in along its normals. It reuses v0 and v1 of the
        // outer step, so the texture on both faces stays in line although the inner way is
        // shorter.
        const Math::Vector ii = points[i] - ni * thickness, ij = points[j] - nj * thickness;
        Quad(Corner(at(ii, z0), -ni, 0, v0), Corner(at(ij, z0), -nj, 0, v1), Corner(at(ij, z1), -nj, 1, v1),
             Corner(at(ii, z1), -ni, 1, v0), -(ni + nj));
    }
}

// Placed solids, texture windows and markers, for the models of fixed objects ----------------

void CSolidBuilder::SetSurface(const Gfx::Material& material, const std::string& texture, int state)
{
    // This has to come before the state is set, because the shorter overload puts the state back
    // to 0.
    SetSurface(material, texture);
    m_state = state;
}

// The window stays in force for the triangles added after it, until it is set again. An upper
// value below the lower one mirrors the picture, since Triangle scales by their difference.
void CSolidBuilder::SetTextureWindow(float u0, float v0, float u1, float v1)
{
    m_window[0] = u0;
    m_window[1] = v0;
    m_window[2] = u1;
    m_window[3] = v1;
}

void CSolidBuilder::PushPlacement(const Math::Matrix& placement)
{
    // The stack holds combined matrices and not single steps. Triangle therefore applies just the
    // last one, and popping brings back the enclosing placement without undoing anything.
    m_placements.push_back(m_placements.empty() ? placement : m_placements.back() * placement);
}

void CSolidBuilder::PopPlacement()
{
    MORVANE_ASSERT(!m_placements.empty());
    m_placements.pop_back();
}

namespace
{

//! The point of a lathe at radius and height, turned by angle about +y from +x toward +z
Math::Vector Around(const Math::Vector& base, float radius, float height, float angle)
{
    return base + Math::Vector(radius * std::cos(angle), height, radius * std::sin(angle));
}

//! The right-hand normal (radial, vertical) of the profile step from p to q
Math::Point ProfileNormal(const Math::Point& p, const Math::Point& q)
{
    // A step straight up, (0, 1), gives (1, 0), away from the axis; a step outward, (1, 0), gives
    // (0, -1), downward. The order of the profile's points thus decides which side is the outside.
    // A repeated point gives a zero normal, but its faces have no area and are dropped.
    const float dr = q.x - p.x, dy = q.y - p.y;
    const float length = std::sqrt(dr * dr + dy * dy);
    return length > 0.0f ? Math::Point(dy / length, -dr / length) : Math::Point(0.0f, 0.0f);
}

Math::Vector TurnNormal(const Math::Point& n, float angle)
{
    return Math::Vector(n.x * std::cos(angle), n.y, n.x * std::sin(angle));
}

} // namespace

// Sweeps a profile of (radius, height) points from one angle to the other, one band of quads per
// profile step. A profile listed upward faces away from the axis. Points at radius 0 are allowed:
// the half of the quad that shrinks to nothing there is left out by Triangle.
void CSolidBuilder::Lathe(const Math::Vector& base, const std::vector<Math::Point>& profile, int segments, float from,
                          float to, bool faceted)
{
    MORVANE_ASSERT(segments >= 3 && profile.size() >= 2);
    float length = 0.0f;  // of the profile, for the texture's v
    for (size_t j = 0; j + 1 < profile.size(); ++j)
        length += (profile[j + 1] - profile[j]).Length();
    float along = 0.0f;
    for (size_t j = 0; j + 1 < profile.size(); ++j)
    {
        const Math::Point& p = profile[j];
        const Math::Point& q = profile[j + 1];
        const float step = (q - p).Length();
        // v grows with the distance along the profile and not with the number of points, so short
        // and long steps show the texture at the same scale.
        const float v0 = length > 0.0f ? along / length : 0.0f, v1 = length > 0.0f ? (along + step) / length : 1.0f;
        along += step;
        const Math::Point n = ProfileNormal(p, q);
        for (int i = 0; i < segments; ++i)
        {
            const float a0 = from + (to - from) * i / segments, a1 = from + (to - from) * (i + 1) / segments;
            const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
            // Faceted, both edges take the normal of the angle halfway between them and the face
            // looks flat; otherwise each edge has its own, shared in value with the next segment,
            // and the turn looks round.
            const Math::Vector n0 = TurnNormal(n, faceted ? (a0 + a1) / 2 : a0);
            const Math::Vector n1 = TurnNormal(n, faceted ? (a0 + a1) / 2 : a1);
            const Gfx::VertexTex2 c00 = Corner(Around(base, p.x, p.y, a0), n0, u0, v0);
            const Gfx::VertexTex2 c01 = Corner(Around(base, p.x, p.y, a1), n1, u1, v0);
            const Gfx::VertexTex2 c11 = Corner(Around(base, q.x, q.y, a1), n1, u1, v1);
            const Gfx::VertexTex2 c10 = Corner(Around(base, q.x, q.y, a0), n0, u0, v1);
            Quad(c00, c01, c11, c10, n0 + n1);
        }
    }
    // Just a profile that returns to its first point encloses an area that can be capped. A full
    // turn has no open ends, and the small tolerance keeps rounding in the angles from adding caps
    // inside it.
    const bool closed = (profile.front() - profile.back()).Length() < 1e-6f;
    if (closed && std::fabs(to - from) < 2.0f * PI - 1e-4f)
    {
        LatheEnd(base, profile, from, true);
        LatheEnd(base, profile, to, false);
    }
}

void CSolidBuilder::LatheEnd(const Math::Vector& base, const std::vector<Math::Point>& profile, float angle, bool first)
{
    // The end looks back along the turn at the first angle and ahead at the last.
    const float side = first ? -1.0f : 1.0f;
    // This is the direction in which a point moves as the angle grows, reversed for the first end.
    // At angle 0 the first end faces -z and a last end +z. It holds for turns from a smaller to a
    // larger angle.
    const Math::Vector normal(-std::sin(angle) * side, 0.0f, std::cos(angle) * side);
    Math::Point centre(0.0f, 0.0f);
    for (size_t j = 0; j + 1 < profile.size(); ++j)
        centre = centre + profile[j];
    // The closing point repeats the first and is left out of both the sum and the count: a square
    // profile has five points, and four are averaged. The triangles fan out from this centre, so
    // the whole outline must be visible from it.
    centre = centre * (1.0f / (profile.size() - 1));
    const Gfx::VertexTex2 middle = Corner(Around(base, centre.x, centre.y, angle), normal, 0.5f, 0.5f);
    for (size_t j = 0; j + 1 < profile.size(); ++j)
    {
        Triangle(middle, Corner(Around(base, profile[j].x, profile[j].y, angle), normal, 0.0f, 0.0f),
                 Corner(Around(base, profile[j + 1].x, profile[j + 1].y, angle), normal, 1.0f, 1.0f), normal);
    }
}

// Builds a wall between two profiles as four lathes, plus two ends when the turn is not full. Both
// profiles must run the same way, upward for an outer side that faces away from the axis, and
// points of equal index must lie across the wall from each other, because the ends join them in
// pairs.
void CSolidBuilder::Shell(const Math::Vector& base, const std::vector<Math::Point>& outer,
                          const std::vector<Math::Point>& inner, int segments, float from, float to)
{
    MORVANE_ASSERT(outer.size() == inner.size() && outer.size() >= 2);
    // Up the outside, across the far rim, back down the inside and across the near rim: each
    // faces the right-hand side of its way, out of the shell
    Lathe(base, outer, segments, from, to);
    Lathe(base, {outer.back(), inner.back()}, segments, from, to);
    // Reversing the inner profile turns its right-hand side toward the axis, so the inside of the
    // wall faces inward.
    Lathe(base, std::vector<Math::Point>(inner.rbegin(), inner.rend()), segments, from, to);
    Lathe(base, {inner.front(), outer.front()}, segments, from, to);
    if (std::fabs(to - from) >= 2.0f * PI - 1e-4f)
        return;
    for (float angle : {from, to})
    {
        // The exact comparison works because the loop runs over copies of `from` and `to`
        // themselves.
        const float side = angle == from ? -1.0f : 1.0f;
        const Math::Vector normal(-std::sin(angle) * side, 0.0f, std::cos(angle) * side);
        for (size_t j = 0; j + 1 < outer.size(); ++j)
        {
            Quad(Corner(Around(base, outer[j].x, outer[j].y, angle), normal, 0, 0),
                 Corner(Around(base, outer[j + 1].x, outer[j + 1].y, angle), normal, 1, 0),
                 Corner(Around(base, inner[j + 1].x, inner[j + 1].y, angle), normal, 1, 1),
                 Corner(Around(base, inner[j].x, inner[j].y, angle), normal, 0, 1), normal);
        }
    }
}

// The polygon lies in the x-y plane and is stretched from z0 to z1. The faces at the two depths
// are fixed to look along -z and +z, so z0 must be the smaller. The corners may go round either
// way.
void CSolidBuilder::Prism(const std::vector<Math::Point>& polygon, float z0, float z1)
{
    MORVANE_ASSERT(polygon.size() >= 3);
    Math::Point centre(0.0f, 0.0f);
    float minX = polygon[0].x, maxX = polygon[0].x, minY = polygon[0].y, maxY = polygon[0].y;
    for (const Math::Point& p : polygon)
    {
        centre = centre + p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    centre = centre * (1.0f / polygon.size());
    // The faces are fanned from the first corner, which covers a convex polygon only
    float turning = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Math::Point& p = polygon[i];
        const Math::Point& q = polygon[(i + 1) % polygon.size()];
        const Math::Point& r = polygon[(i + 2) % polygon.size()];
        // The sign tells which way the outline bends at q, and a convex outline bends one way
        // throughout. Corners on a straight line give 0: they pass the check and do not replace
        // the remembered direction.
        const float cross = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        MORVANE_ASSERT(cross * turning >= 0.0f);
        if (cross != 0.0f)
            turning = cross;
    }
    // The lower limit keeps the texture coordinates from being divided by zero.
    const float w = std::max(maxX - minX, 1e-6f), h = std::max(maxY - minY, 1e-6f);
    const Math::Vector back(0, 0, -1), front(0, 0, 1);
    // The picture is stretched over the polygon's bounding box with its top at the largest y: for
    // corners between x = 0 and 4, x = 1 gives u = 0.25. Both faces use the same mapping, so the
    // picture appears mirrored from behind.
    auto faceCorner = [&](const Math::Point& p, float z, const Math::Vector& n) {
        return Corner(Math::Vector(p.x, p.y, z), n, (p.x - minX) / w, (maxY - p.y) / h);
    };
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
    {
        Triangle(faceCorner(polygon[0], z0, back), faceCorner(polygon[i], z0, back), faceCorner(polygon[i + 1], z0, back),
                 back);
        Triangle(faceCorner(polygon[0], z1, front), faceCorner(polygon[i], z1, front),
                 faceCorner(polygon[i + 1], z1, front), front);
    }
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Math::Point& p = polygon[i];
        const Math::Point& q = polygon[(i + 1) % polygon.size()];
        Math::Vector n(q.y - p.y, p.x - q.x, 0.0f);
        const Math::Point mid = (p + q) * 0.5f;
        // The average of the corners lies inside a convex polygon, so a normal that points toward
        // it is turned round. This is what makes the sides independent of the direction of the
        // outline.
        if (n.x * (mid.x - centre.x) + n.y * (mid.y - centre.y) < 0.0f)
            n = -n;
        n = Math::Normalize(n);
        Quad(Corner(Math::Vector(p.x, p.y, z0), n, 0, 1), Corner(Math::Vector(q.x, q.y, z0), n, 1, 1),
             Corner(Math::Vector(q.x, q.y, z1), n, 1, 0), Corner(Math::Vector(p.x, p.y, z1), n, 0, 0), n);
    }
}

// Gives the placement that puts the local origin at a and the local y axis along the way to b,
// without any stretching, so lengths along y stay true. a and b must be apart, as their difference
// gives the direction.
Math::Matrix SegmentPlacement(const Math::Vector& a, const Math::Vector& b, const Math::Vector& across)
{
    const Math::Vector y = Math::Normalize(b - a);
    // The other axes come from any direction not parallel to y
    Math::Vector helper = Math::CrossProduct(y, across);
    if (helper.Length() < 1e-4f)
        helper = Math::CrossProduct(y, std::fabs(y.y) < 0.9f ? Math::Vector(0, 1, 0) : Math::Vector(1, 0, 0));
    const Math::Vector x = Math::Normalize(helper);
    // This comes out as the part of `across` that is square to the segment, so the local z side
    // faces that way. For a segment along +y and `across` = +z, the local axes equal the world's.
    const Math::Vector z = Math::CrossProduct(x, y);
    Math::Matrix m;
    // Each group of three is the image of one local axis, followed by the origin at 12 to 14; the
    // entries between keep the values of a newly made matrix.
    m.m[0] = x.x; m.m[1] = x.y; m.m[2] = x.z;
    m.m[4] = y.x; m.m[5] = y.y; m.m[6] = y.z;
    m.m[8] = z.x; m.m[9] = z.y; m.m[10] = z.z;
    m.m[12] = a.x; m.m[13] = a.y; m.m[14] = a.z;
    return m;
}

void CSolidBuilder::Lump(const Math::Vector& centre, const Math::Vector& radii, float roughness, uint32_t seed,
                         int rings, int segments)
{
    MORVANE_ASSERT(rings >= 2 && segments >= 3);
    // A few waves over the sphere, with phases from the seed, move each point in or out
    float phase[6];
    // The shifts and exclusive ors below turn 0 into 0 again, so a zero seed would leave all
    // phases at 0. It shares the lump of seed 1 instead; the same seed gives the same lump.
    uint32_t state = seed != 0 ? seed : 1u;
    for (float& p : phase)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The remainder runs from 0 to 6282, which makes phases from 0 to 6.282, nearly a whole
        // turn.
        p = static_cast<float>(state % 6283u) / 1000.0f;
    }
    auto point = [&](int ring, int segment) {
        // The remainder makes the last segment end on exactly the points the first one starts
        // from, so no crack opens along the seam.
        const float polar = PI * ring / rings, azimuth = 2.0f * PI * (segment % segments) / segments;
        // The poles are exact, so that the faces that meet there with no area are left out
        const float across = ring == 0 || ring == rings ? 0.0f : std::sin(polar);
        const float up = ring == 0 ? 1.0f : ring == rings ? -1.0f : std::cos(polar);
        const Math::Vector n(across * std::cos(azimuth), up, across * std::sin(azimuth));
        const float bump = std::sin(3 * n.x + phase[0]) * std::sin(2 * n.y + phase[1]) +
                           0.6f * std::sin(5 * n.z + phase[2]) * std::cos(4 * n.x + phase[3]) +
                           0.3f * std::sin(7 * n.y + phase[4] + 3 * n.z + phase[5]);
        // The waves add up to at most 1 + 0.6 + 0.3 = 1.9 either way, so the factor stays within
        // 0.95 * roughness of 1: a roughness of 0.2 gives 0.81 to 1.19. Above about 1.05 it could
        // turn negative and push a point through the centre.
        const float k = 1.0f + roughness * bump * 0.5f;
        return centre + Math::Vector(n.x * radii.x * k, n.y * radii.y * k, n.z * radii.z * k);
    };
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            const Math::Vector p00 = point(ring, segment), p01 = point(ring, segment + 1);
            const Math::Vector p10 = point(ring + 1, segment), p11 = point(ring + 1, segment + 1);
            // Each face shaded flat: a lump reads as a rough surface
            const Math::Vector out = (p00 + p01 + p10 + p11) * 0.25f - centre;
            Math::Vector n = Math::CrossProduct(p10 - p00, p11 - p00);
            // In the last ring p10 and p11 are the same point, so the first half has no area and
            // the normal is taken from the other one.
            if (n.Length() < 1e-9f)
                n = Math::CrossProduct(p11 - p00, p01 - p00);
            n = Math::Normalize(Math::DotProduct(n, out) < 0 ? -n : n);
            const float u0 = static_cast<float>(segment) / segments, u1 = static_cast<float>(segment + 1) / segments;
            const float v0 = static_cast<float>(ring) / rings, v1 = static_cast<float>(ring + 1) / rings;
            Quad(Corner(p00, n, u0, v0), Corner(p10, n, u0, v1), Corner(p11, n, u1, v1), Corner(p01, n, u1, v0), out);
        }
    }
}

// Lays one face along a closed path. `along` receives the distance covered so far and the length
// of the step, and sets the texture's u at both ends of the step, which lets the callers differ in
// nothing but that rule. `facing` turns the normals, and with them the winding, without moving the
// points.
void CSolidBuilder::BeltBand(const std::vector<Math::Vector>& points, const std::vector<Math::Vector>& normals, float z0,
                             float z1, float facing, const std::function<void(float, float, float&, float&)>& along)
{
    float travel = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const size_t j = (i + 1) % points.size();
        const float step = (points[j] - points[i]).Length();
        float u0 = 0.0f, u1 = 0.0f;
        along(travel, step, u0, u1);
        travel += step;
        const Math::Vector ni = normals[i] * facing, nj = normals[j] * facing;
        const auto at = [](const Math::Vector& p, float z) { return Math::Vector(p.x, p.y, z); };
        // Three corners of each quad's two triangles lie on its trailing edge, three on its leading one
        Quad(Corner(at(points[i], z0), ni, u0, 0), Corner(at(points[j], z0), nj, u1, 0), Corner(at(points[j], z1), nj, u1, 1),
             Corner(at(points[i], z1), ni, u0, 1), ni + nj);
    }
}

void CSolidBuilder::TrackBelt(const Math::Vector& centre, float length, float radius, float width, int segments)
{
    MORVANE_ASSERT(segments >= 2);
    std::vector<Math::Vector> points, normals;
    BeltPath(centre, length, radius, segments, points, normals);
    const float perimeter = 2 * PI * radius + 2 * length;
    // u rises from 0 once around the belt, as a share of the round belt's length, and v goes
    // across its width.
    BeltBand(points, normals, centre.z - width / 2, centre.z + width / 2, 1.0f, [perimeter](float travel, float step, float& u0, float& u1) {
        u0 = travel / perimeter;
        u1 = (travel + step) / perimeter;
    });
}

void CSolidBuilder::Rod(const Math::Vector& a, const Math::Vector& b, float radius, int segments)
{
    // In this frame the rod is a plain cylinder on the y axis starting at the origin. The frame is
    // pushed on top of any placement in force, so a and b are given in the enclosing frame.
    PushPlacement(SegmentPlacement(a, b));
    Cylinder(Math::Vector(0, 0, 0), Axis::Y, radius, (b - a).Length(), segments);
    PopPlacement();
}

void CSolidBuilder::Beam(const Math::Vector& a, const Math::Vector& b, float width, float depth)
{
    const float length = (b - a).Length();
    PushPlacement(SegmentPlacement(a, b));
    // A box is placed by its centre, hence the half length along y. The width lies along the
    // frame's x and the depth along its z.
    Box(Math::Vector(0, length / 2, 0), Math::Vector(width, length, depth));
    PopPlacement();
}

// Solids of the robots and creatures -------------------------------------------------------------

void CSolidBuilder::Ellipsoid(const Math::Vector& centre, const Math::Vector& radii, int rings, int segments,
                              const EllipsoidWrap& wrap)
{
    // The same grid as Sphere, with separate radii, a turned seam, a chosen range of v and an
    // optional opening around +x.
    MORVANE_ASSERT(rings >= 2 && segments >= 3);
    // The unit sphere's points stretched by the radii; its normals by their inverses
    auto unitPoint = [&](int ring, int segment) {
        const float polar = PI * ring / rings, azimuth = wrap.azimuth + 2.0f * PI * segment / segments;
        if (ring == 0 || ring == rings)
            return Math::Vector(0.0f, ring == 0 ? 1.0f : -1.0f, 0.0f);
        return Math::Vector(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
    };
    auto corner = [&](int ring, int segment, float u, float v) {
        const Math::Vector unit = unitPoint(ring, segment);
        // Dividing by the radii keeps the normal square to the stretched surface. With radii (2,
        // 1, 1), the unit point (0.71, 0.71, 0) gets a normal along (0.35, 0.71), leaning toward
        // the flatter side. None of the radii may be zero.
        const Math::Vector normal = Math::Normalize(Math::Vector(unit.x / radii.x, unit.y / radii.y, unit.z / radii.z));
        return Corner(centre + Math::Vector(unit.x * radii.x, unit.y * radii.y, unit.z * radii.z), normal, u, v);
    };
    // The opening is the angle between +x and its edge. At 60 degrees the cosine is 0.5, so a face
    // whose middle lies 45 degrees off +x (0.71) is left out, and one at 70 degrees (0.34) stays.
    const float openingCos = std::cos(wrap.opening);
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            // Measured on the unit sphere, before the radii stretch it. Whole faces are kept or
            // left out by their middle, so the edge of the opening follows the grid and gets
            // smoother with more rings and segments.
            const Math::Vector middle = unitPoint(ring, segment) + unitPoint(ring + 1, segment + 1) +
                                        unitPoint(ring, segment + 1) + unitPoint(ring + 1, segment);
            if (wrap.opening > 0.0f && Math::Normalize(middle).x > openingCos)
                continue;  // inside the opening
            const float u0 = static_cast<float>(segment) / segments, u1 = static_cast<float>(segment + 1) / segments;
            const float v0 = wrap.v0 + (wrap.v1 - wrap.v0) * ring / rings;
            const float v1 = wrap.v0 + (wrap.v1 - wrap.v0) * (ring + 1) / rings;
            const Gfx::VertexTex2 c00 = corner(ring, segment, u0, v0), c01 = corner(ring, segment + 1, u1, v0);
            const Gfx::VertexTex2 c10 = corner(ring + 1, segment, u0, v1), c11 = corner(ring + 1, segment + 1, u1, v1);
            const Math::Vector out = c00.normal + c01.normal + c10.normal + c11.normal;
            Triangle(c00, c10, c11, out);
            Triangle(c00, c11, c01, out);
        }
    }
}

void CSolidBuilder::Rod(const Math::Vector& from, const Math::Vector& to, float r0, float r1, int segments)
{
    MORVANE_ASSERT(segments >= 3);
    const Math::Vector axis = to - from;
    const float length = axis.Length();
    // A rod without length has no direction, and the divisions by the length below would fail, so
    // nothing is added.
    if (length < 1e-6f)
        return;
    const Math::Vector up = axis * (1.0f / length);
    // Two directions across the rod: any vector not along it, made square to it
    const Math::Vector helper = std::fabs(up.y) < 0.9f ? Math::Vector(0, 1, 0) : Math::Vector(1, 0, 0);
    const Math::Vector across1 = Math::Normalize(Math::CrossProduct(up, helper));
    const Math::Vector across2 = Math::CrossProduct(across1, up);
    // From radius 2 to 1 over a length of 2 this is 0.5: the side runs 1 inward for 2 along,
    // square to a normal of 1 outward and 0.5 along. Equal radii give 0, a plain cylinder's side.
    const float slope = (r0 - r1) / length;  // how far the side's normal leans toward `to`
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = 2.0f * PI * i / segments, a1 = 2.0f * PI * (i + 1) / segments;
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        const Math::Vector d0 = across1 * std::cos(a0) + across2 * std::sin(a0);
        const Math::Vector d1 = across1 * std::cos(a1) + across2 * std::sin(a1);
        const Math::Vector n0 = Math::Normalize(d0 + up * slope), n1 = Math::Normalize(d1 + up * slope);
        Quad(Corner(from + d0 * r0, n0, u0, 1), Corner(from + d1 * r0, n1, u1, 1), Corner(to + d1 * r1, n1, u1, 0),
             Corner(to + d0 * r1, n0, u0, 0), n0 + n1);
        // An end of radius 0 is a point and needs no cap; the side quads shrink to triangles
        // there.
        if (r0 > 0.0f)
            Triangle(Corner(from, -up, 0.5f, 0.5f), Corner(from + d0 * r0, -up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                     Corner(from + d1 * r0, -up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), -up);
        if (r1 > 0.0f)
            Triangle(Corner(to, up, 0.5f, 0.5f), Corner(to + d0 * r1, up, 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
                     Corner(to + d1 * r1, up, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)), up);
    }
}

// Corners 0 to 3 go round one face and 4 to 7 round the opposite one, with corner n + 4 joined to
// corner n. Corners may coincide to make wedges and similar shapes, but the solid should be
// convex, since the outside is judged from its middle.
void CSolidBuilder::Block(const Math::Vector (&corners)[8])
{
    Math::Vector middle;
    for (const Math::Vector& corner : corners)
        middle += corner * 0.125f;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& face : faces)
    {
        const Math::Vector& a = corners[face[0]];
        const Math::Vector& b = corners[face[1]];
        const Math::Vector& c = corners[face[2]];
        const Math::Vector& d = corners[face[3]];
        // The cross product of the diagonals still gives a normal when two neighbouring corners
        // coincide. If corners 4 and 5 fall on 0 and 1, the face {0, 1, 5, 4} folds to an edge,
        // its diagonals are parallel and the product is zero.
        Math::Vector normal = Math::CrossProduct(c - a, d - b);
        if (normal.Length() < 1e-9f)
            continue;  // a face folded to nothing (a wedge's edge)
        normal = Math::Normalize(normal);
        // The normal is turned to point from the middle of the block through the middle of the
        // face, so the corner list may have either handedness.
        if (Math::DotProduct(normal, (a + b + c + d) * 0.25f - middle) < 0.0f)
            normal = -normal;
        Quad(Corner(a, normal, 0, 1), Corner(b, normal, 1, 1), Corner(c, normal, 1, 0), Corner(d, normal, 0, 0), normal);
    }
}

void CSolidBuilder::TrackBand(const Math::Vector& centre, float length, float radius, float width, int segments,
                              bool inside)
{
    MORVANE_ASSERT(segments >= 2);
    std::vector<Math::Vector> path, pathNormals;
    BeltPath(centre, length, radius, segments, path, pathNormals);
    // Steps longer than a unit (the runs between the wheels) are cut, so that the texture the
    // engine lays along one step never runs past two periods of its strip
    std::vector<Math::Vector> points, normals;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const size_t j = (i + 1) % path.size();
        // A step of length 4 is cut into 4 pieces and one of 2.5 into 3. The small allowance keeps
        // a length that rounding left just above a whole number from getting an extra piece, and a
        // step of no length still counts as one.
        const int pieces = std::max(1, static_cast<int>(std::ceil((path[j] - path[i]).Length() - 1e-4f)));
        for (int k = 0; k < pieces; ++k)
        {
            // t stops short of 1, because the end of this step is added as the start of the next
            // one.
            const float t = static_cast<float>(k) / pieces;
            points.push_back(path[i] + (path[j] - path[i]) * t);
            normals.push_back(Math::Normalize(pathNormals[i] * (1.0f - t) + pathNormals[j] * t));
        }
    }
    // As the engine lays it out: both ends of a step measured from the whole units before it
    BeltBand(points, normals, centre.z - width / 2, centre.z + width / 2, inside ? -1.0f : 1.0f,
             [](float travel, float step, float& u0, float& u1) {
                 // With 2.7 covered and a step of 0.6 the whole part is 2, so u goes from 0.7 to
                 // 1.3. Taking the whole part from the start alone keeps u rising within a step;
                 // from both ends it would fall from 0.7 to 0.3.
                 const float base = std::floor(travel);
                 u0 = travel - base;
                 u1 = travel + step - base;
             });
}

// The triangles are copied into a model made for this call, so the builder keeps them and can take
// more solids and be written again.
std::string CSolidBuilder::WriteTextModel() const
{
    Gfx::CModelFile model;
    model.GetTriangles() = m_triangles;
    std::ostringstream text;
    if (!model.WriteTextModel(text))
        throw GeneratorError("cannot write an empty model");
    return text.str();
}

// Ambient is half the diffuse colour, so Paint(0.8, 0.4, 0.2) has an ambient of (0.4, 0.2, 0.1);
// the weak grey highlight is the same for all paints.
Gfx::Material Paint(float r, float g, float b)
{
    Gfx::Material material;
    material.diffuse = Gfx::Color(r, g, b, 0.0f);
    material.ambient = Gfx::Color(r * 0.5f, g * 0.5f, b * 0.5f, 0.0f);
    material.specular = Gfx::Color(0.2f, 0.2f, 0.2f, 0.0f);
    return material;
}

std::string ConvertTextModel(const std::string& text)
{
    Gfx::CModelFile model;
    std::istringstream input(text);
    if (!model.ReadTextModel(input))
        throw GeneratorError("not a text model");
    // SetSurface checks names given to a builder, but the text here may come from elsewhere, so
    // they are checked again before conversion to the game format.
    for (const Gfx::ModelTriangle& t : model.GetTriangles())
        if (t.tex1Name.size() > GAME_TEXTURE_NAME_LENGTH)
            throw GeneratorError("texture name '" + t.tex1Name + "' is longer than the game format keeps");
    std::ostringstream output(std::ios::binary);
    if (!model.WriteModel(output))
        throw GeneratorError("cannot write the model");
    // The string holds binary data that may contain zero bytes, so callers must go by its size and
    // not treat it as text.
    return output.str();
}

void WriteModelFile(const CSolidBuilder& solids, const boost::filesystem::path& path)
{
    // The conversion comes before the file is opened, because opening empties it: a model that
    // fails to convert throws here and leaves an existing file as it was.
    const std::string bytes = ConvertTextModel(solids.WriteTextModel());
    boost::filesystem::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed opening is noticed here too, since writing to a stream that did not open leaves it
    // in a failed state.
    if (!stream)
        throw GeneratorError("cannot write " + path.string());
}

} // namespace DataGen
