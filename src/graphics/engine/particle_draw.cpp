// The particle system's drawing: each sheet through the device, every particle by the drawing
// kind of its type (billboards, flat and fog quads, rays, spheres, cylinders, fragments), the
// trails behind particles and the pen traces on the ground.
#include "graphics/engine/particle.h"

#include "graphics/engine/pyro_kinds.h"

#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Range of the glyph-like particles of "text.png", drawn white-clear
const int TEXT_RANGE = 4;
//! Pen traces farther than this from the eye are not drawn
const float WHEEL_TRACE_DISTANCE = 300.0f;
//! Segments of one ray at most: a tiny width would make a ray of countless segments
const int RAY_MAX_SEGMENTS = 200;
//! Largest sphere mesh: 16 rings of 16 segments, two vertices per segment edge
const int SPHERE_MAX_VERTICES = 16 * 17 * 2;
//! Rings and sides of the splash ring (kind 101)
const int CYLINDER_RINGS = 6;
const int CYLINDER_SIDES = 10;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! Half width and height as drawn; false for a particle that shows nothing
bool DrawnSize(const Particle& particle, float& w, float& h)
{
    if (particle.zoom == 0.0f || particle.intensity == 0.0f)
        return false;
    w = particle.dimension.x * particle.zoom;
    h = particle.dimension.y * particle.zoom;
    return true;
}

bool IsFog(int type)
{
    return type >= 107 && type <= 116;
}

//! Orders a 4-vertex strip so that its first triangle is a front face seen from the eye, as the
//! billboards' quads are (culling drops the others)
void FaceEye(Vertex (&quad)[4], const Math::Vector& eye)
{
    Math::Vector n = Math::CrossProduct(quad[1].coord - quad[0].coord, quad[2].coord - quad[0].coord);
    if (Math::DotProduct(n, eye - quad[0].coord) < 0.0f)
    {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
}

//! The axes of a quad at pos that faces the eye: forward from the eye to pos, right level
void EyeBasis(const Math::Vector& pos, const Math::Vector& eye, Math::Vector& forward, Math::Vector& right,
              Math::Vector& up)
{
    forward = pos - eye;
    if (forward.Length() < Math::TOLERANCE)
        forward = Math::Vector(0.0f, 0.0f, 1.0f);
    forward.Normalize();
    right = Math::CrossProduct(Math::Vector(0.0f, 1.0f, 0.0f), forward);
    if (right.Length() < Math::TOLERANCE)
        right = Math::Vector(1.0f, 0.0f, 0.0f);
    right.Normalize();
    up = Math::CrossProduct(forward, right);
}

//! The u range of a trail's colour strip, in 256ths of the texture; false for a kind without one
bool TrailColumn(int type, float& u)
{
    switch (type)
    {
        case 70: u = 5.0f; return true;
        case 71: u = 9.0f; return true;
        case 69: u = 13.0f; return true;
        case 73: u = 17.0f; return true;
        case 68: case 78: case 79: u = 21.0f; return true;
        case 72: u = 29.0f; return true;
        case 74: u = 41.0f; return true;
        case 75: u = 45.0f; return true;
        case 76: u = 49.0f; return true;
        case 77: u = 53.0f; return true;
        default: return false;
    }
}

//! The pen colours' swatches in "text.png", in 512ths of the texture: left, right, top, bottom
struct PenSwatch
{
    float left, right, top, bottom;
};
const PenSwatch PEN_SWATCHES[] = {
    { 17, 31, 449, 463 },   // 140
    { 1, 15, 449, 463 },    // 141
    { 1, 15, 465, 479 },    // 142
    { 17, 31, 465, 479 },   // 143
    { 65, 79, 449, 463 },   // 144
    { 81, 95, 449, 463 },   // 145
    { 65, 79, 465, 479 },   // 146
    { 81, 95, 465, 479 },   // 147
    { 33, 47, 449, 463 },   // 148
    { 49, 63, 449, 463 },   // 149
    { 33, 47, 465, 479 },   // 150
    { 49, 63, 465, 479 },   // 151
    { 97, 111, 449, 463 },  // 152
    { 113, 127, 449, 463 }, // 153
    { 97, 111, 465, 479 },  // 154
    { 113, 127, 465, 479 }, // 155
    { 321, 351, 449, 479 }, // 156
    { 353, 383, 449, 479 }, // 157
};
static_assert(sizeof(PEN_SWATCHES) / sizeof(PEN_SWATCHES[0]) == PARTI_157 - PARTI_140 + 1, "a swatch per pen colour");

} // namespace

// Quads -------------------------------------------------------------------------------------------

void CParticle::DrawQuad(const Particle& particle, const Math::Vector& right, const Math::Vector& up,
                         const Math::Vector& normal, const Math::Vector& center, float width, float height)
{
    float c = std::cos(particle.angle), s = std::sin(particle.angle);
    const float corners[4][2] = { { -width, height }, { width, height }, { -width, -height }, { width, -height } };
    const Math::Point uv[4] = {
        Math::Point(particle.texMin.x, particle.texMin.y), Math::Point(particle.texMax.x, particle.texMin.y),
        Math::Point(particle.texMin.x, particle.texMax.y), Math::Point(particle.texMax.x, particle.texMax.y),
    };
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
    {
        float x = corners[i][0] * c - corners[i][1] * s;
        float y = corners[i][0] * s + corners[i][1] * c;
        quad[i].coord = center + right * x + up * y;
        quad[i].normal = normal;
        quad[i].texCoord = uv[i];
    }
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
    m_engine->AddStatisticTriangle(2);
}

Math::Matrix CParticle::FacingMatrix(const Math::Vector& pos, float angle)
{
    // The plane square to the line from the eye, turned in itself by the angle.
    Math::Vector forward, right, up;
    EyeBasis(pos, m_engine->GetEyePt(), forward, right, up);

    float c = std::cos(angle), s = std::sin(angle);
    Math::Vector x = right * c + up * s;
    Math::Vector y = up * c - right * s;
    Math::Vector z = -forward;

    Math::Matrix matrix;
    const Math::Vector columns[4] = { x, y, z, pos };
    for (int col = 0; col < 4; ++col)
    {
        matrix.m[col * 4 + 0] = columns[col].x;
        matrix.m[col * 4 + 1] = columns[col].y;
        matrix.m[col * 4 + 2] = columns[col].z;
    }
    return matrix;
}

void CParticle::DrawParticleNorm(int i)
{
    const Particle& particle = m_particles[i];
    float w, h;
    if (!DrawnSize(particle, w, h))
        return;

    if (particle.sheet == PARTICLE_SHEET_INTERFACE)
    {
        Particle flat = particle;
        flat.angle = 0.0f;  // interface particles are not turned
        DrawQuad(flat, Math::Vector(1.0f, 0.0f, 0.0f), Math::Vector(0.0f, 1.0f, 0.0f),
                 Math::Vector(0.0f, 0.0f, -1.0f), Math::Vector(particle.pos.x, particle.pos.y, 0.0f), w, h);
        return;
    }

    // The quad faces the eye: its plane is square to the line from the eye.
    Math::Vector forward, right, up;
    EyeBasis(particle.pos, m_engine->GetEyePt(), forward, right, up);
    DrawQuad(particle, right, up, -forward, particle.pos, w, h);
}

void CParticle::DrawParticleFlat(int i)
{
    const Particle& particle = m_particles[i];
    float w, h;
    if (DrawnSize(particle, w, h))
        DrawHorizontalQuad(particle, w, h);
}

void CParticle::DrawHorizontalQuad(const Particle& particle, float width, float height)
{
    // Laid horizontal, facing up or down toward the eye; a little lower seen from under water.
    bool eyeBelow = m_engine->GetEyePt().y < particle.pos.y;
    Math::Vector right(1.0f, 0.0f, 0.0f);
    Math::Vector up(0.0f, 0.0f, eyeBelow ? -1.0f : 1.0f);
    Math::Vector normal(0.0f, eyeBelow ? -1.0f : 1.0f, 0.0f);
    Math::Vector center = particle.pos;
    if (m_engine->GetRankView() == 1)
        center.y -= 1.0f;
    DrawQuad(particle, right, up, normal, center, width, height);
}

void CParticle::DrawParticleFog(int i)
{
    const Particle& particle = m_particles[i];
    if (!m_engine->GetFog() || particle.intensity == 0.0f)
        return;

    // The sheet breathes with its zoom.
    int t = static_cast<int>(particle.type);
    float z = particle.zoom;
    float w = 0.0f, h = 0.0f;
    if (t == 107 || t == 109 || t == 111 || t == 113)
    {
        w = particle.dimension.x * (1.0f + std::sin(z * 2.0f) / 6.0f);
        h = particle.dimension.y * (1.0f + std::cos(z * 2.7f) / 6.0f);
    }
    else if (t == 108 || t == 110 || t == 112 || t == 114)
    {
        w = particle.dimension.x * (1.0f + std::sin(z * 3.0f) / 6.0f);
        h = particle.dimension.y * (1.0f + std::cos(z * 3.7f) / 6.0f);
    }

    DrawHorizontalQuad(particle, w, h);
}

// Rays ----------------------------------------------------------------------------------------

void CParticle::DrawParticleRay(int i)
{
    const Particle& particle = m_particles[i];
    float w, h;
    if (!DrawnSize(particle, w, h))
        return;

    Math::Vector along = particle.goal - particle.pos;
    float length = along.Length();
    if (length < Math::TOLERANCE)
        return;
    along /= length;

    // The strip lies along the ray, its width square to the ray and to the line from the eye.
    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector away = (particle.pos + particle.goal) / 2.0f - eye;
    Math::Vector across = Math::CrossProduct(away, along);
    if (across.Length() < Math::TOLERANCE)
        across = Math::CrossProduct(Math::Vector(0.0f, 1.0f, 0.0f), along);
    if (across.Length() < Math::TOLERANCE)
        across = Math::Vector(1.0f, 0.0f, 0.0f);
    across.Normalize();

    int t = static_cast<int>(particle.type);
    float segment = w * 2.0f;
    float segments = length / segment + 1.0f;
    int count = RAY_MAX_SEGMENTS;
    if (segments < static_cast<float>(RAY_MAX_SEGMENTS))
        count = static_cast<int>(segments);
    else
        segment = length / count;

    // The segment ends wander along and across the strip; kind 44 is a straight beam.
    Math::Vector ends[RAY_MAX_SEGMENTS + 1];
    for (int k = 0; k <= count; ++k)
    {
        ends[k] = particle.pos + along * (segment * k);
        if (t == 44)
            continue;
        float amount = count == 1 ? 1.0f : 2.0f;
        if (k == 0 && count != 1)
            continue;
        ends[k] += along * ((Math::Rand() - 0.5f) * amount) + across * ((Math::Rand() - 0.5f) * amount);
    }

    // Rays grow from their start and then vanish from it.
    float a = particle.age, d = particle.duration;
    int first = 0, last = count - 1;
    if (d <= 0.0f)
    {
        // A ray of no time shows whole.
    }
    else if (t == 45)
    {
        if (a < d * 0.4f)
            last = static_cast<int>(a / (d * 0.4f) * count);
        if (a >= d * 0.6f)
            first = static_cast<int>((a - d * 0.6f) / (d * 0.4f) * count);
    }
    else if (t != 44)
    {
        if (a < d * 0.5f)
            last = static_cast<int>(a / (d * 0.5f) * count);
        if (a >= d * 0.75f)
            first = static_cast<int>((a - d * 0.75f) / (d * 0.25f) * count);
    }
    last = std::min(last, count - 1);

    Math::Vector normal = -away;
    normal.Normalize();
    for (int k = std::max(first, 0); k <= last; ++k)
    {
        // One of 16 looks per segment and frame: a quarter of the row, mirrored or flipped.
        int look = RandomIndex(16);
        float u1 = particle.texMin.x + 0.25f * (look / 4), u2 = particle.texMax.x + 0.25f * (look / 4);
        float v1 = particle.texMin.y, v2 = particle.texMax.y;
        if (look % 2 == 0 && k != 0 && t != 43)
            std::swap(u1, u2);
        if (look % 4 == 2 || look % 4 == 3)
            std::swap(v1, v2);

        Vertex quad[4] = {
            { ends[k] + across * h, normal, Math::Point(u1, v1) },
            { ends[k + 1] + across * h, normal, Math::Point(u2, v1) },
            { ends[k] - across * h, normal, Math::Point(u1, v2) },
            { ends[k + 1] - across * h, normal, Math::Point(u2, v2) },
        };
        FaceEye(quad, eye);
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
        m_engine->AddStatisticTriangle(2);
    }
}

// Spheres and cylinders ---------------------------------------------------------------------------

void CParticle::DrawParticleSphere(int i)
{
    const Particle& particle = m_particles[i];
    if (particle.zoom == 0.0f)
        return;

    float intensity = Math::Clamp(particle.intensity, 0.0f, 1.0f);
    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_WRAP | ENGINE_STATE_TWO_SIDED,
                       Color(intensity, intensity, intensity, intensity));

    Math::Matrix scale, rotX, rotZ, translation;
    Math::LoadScaleMatrix(scale, Math::Vector(particle.zoom, particle.zoom, particle.zoom));
    Math::LoadTranslationMatrix(translation, particle.pos);
    Math::Matrix world = scale;
    if (particle.angle != 0.0f)
    {
        Math::LoadRotationXMatrix(rotX, particle.angle * 0.4f);
        Math::LoadRotationZMatrix(rotZ, particle.angle * 0.7f);
        world = rotZ * rotX * world;
    }
    world = translation * world;
    m_device->SetTransform(TRANSFORM_WORLD, world);

    bool fine = particle.type == PARTI_59 || particle.type == PARTI_61;
    int rings = fine ? 16 : 8;
    int sides = fine ? 16 : 10;

    // Every ring of the unit sphere in one strip, the texture stretched over it.
    Vertex vertices[SPHERE_MAX_VERTICES];
    int count = 0;
    for (int ring = 0; ring < rings; ++ring)
    {
        float lat0 = Math::PI * ring / rings, lat1 = Math::PI * (ring + 1) / rings;
        float v0 = particle.texMin.y + (particle.texMax.y - particle.texMin.y) * ring / rings;
        float v1 = particle.texMin.y + (particle.texMax.y - particle.texMin.y) * (ring + 1) / rings;
        for (int side = 0; side <= sides; ++side)
        {
            float lon = Math::PI * 2.0f * side / sides;
            float u = particle.texMin.x + (particle.texMax.x - particle.texMin.x) * side / sides;
            Math::Vector p0(std::sin(lat0) * std::cos(lon), std::cos(lat0), std::sin(lat0) * std::sin(lon));
            Math::Vector p1(std::sin(lat1) * std::cos(lon), std::cos(lat1), std::sin(lat1) * std::sin(lon));
            vertices[count++] = { p0, p0, Math::Point(u, v0) };
            vertices[count++] = { p1, p1, Math::Point(u, v1) };
        }
    }
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, vertices, count, WHITE);
    m_engine->AddStatisticTriangle(count);

    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR, Color(intensity, intensity, intensity, intensity));
    m_device->SetTransform(TRANSFORM_WORLD, Math::Matrix());
}

void CParticle::DrawParticleCylinder(int i)
{
    const Particle& particle = m_particles[i];
    if (particle.zoom >= 1.0f || particle.dimension.x == 0.0f)
        return;
    // Only the splash ring has a shape; the other cylinder kinds are rings of no size.
    if (particle.type != PARTI_101)
        return;

    float intensity = Math::Clamp(particle.intensity, 0.0f, 1.0f);
    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_WRAP | ENGINE_STATE_TWO_SIDED,
                       Color(intensity, intensity, intensity, intensity));

    Math::Matrix scale, translation;
    Math::LoadScaleMatrix(scale, Math::Vector(particle.dimension.x, particle.dimension.x, particle.dimension.x));
    Math::LoadTranslationMatrix(translation, particle.pos);
    m_device->SetTransform(TRANSFORM_WORLD, translation * scale);

    // The rings crowd toward the rim as the splash widens.
    float z = particle.zoom;
    float z5 = std::pow(z, 5.0f);
    float radius[CYLINDER_RINGS], height[CYLINDER_RINGS];
    for (int ring = 0; ring < CYLINDER_RINGS; ++ring)
    {
        float t = z5 + (ring / 5.0f) * (z - z5);
        radius[ring] = t * 2.0f + particle.dimension.y / particle.dimension.x;
        height[ring] = ProgressCylinder(t);
    }

    for (int ring = 0; ring + 1 < CYLINDER_RINGS; ++ring)
    {
        Vertex band[(CYLINDER_SIDES + 1) * 2];
        int count = 0;
        for (int side = 0; side <= CYLINDER_SIDES; ++side)
        {
            float angle = Math::PI * 2.0f * side / CYLINDER_SIDES;
            float u = side % 2 == 0 ? particle.texMin.x : particle.texMax.x;
            Math::Vector direction(std::cos(angle), 0.0f, std::sin(angle));
            Math::Vector inner = direction * radius[ring] + Math::Vector(0.0f, height[ring], 0.0f);
            Math::Vector outer = direction * radius[ring + 1] + Math::Vector(0.0f, height[ring + 1], 0.0f);
            band[count++] = { inner, direction, Math::Point(u, particle.texMin.y) };
            band[count++] = { outer, direction, Math::Point(u, particle.texMax.y) };
        }
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, band, count, WHITE);
        m_engine->AddStatisticTriangle(CYLINDER_SIDES * 2);
    }

    m_device->SetTransform(TRANSFORM_WORLD, Math::Matrix());
}

// Fragments, pen traces and trails ------------------------------------------------------------------

void CParticle::DrawParticleTriangle(int i)
{
    const Particle& particle = m_particles[i];
    if (particle.zoom == 0.0f)
        return;

    m_device->SetTransform(TRANSFORM_WORLD, FacingMatrix(particle.pos, particle.angle));
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLES, m_fragments[i].triangle, 3, WHITE);
    m_engine->AddStatisticTriangle(1);
    m_device->SetTransform(TRANSFORM_WORLD, Math::Matrix());
}

void CParticle::DrawParticleWheel(int i)
{
    const WheelTrace& trace = m_wheelTraces[i];
    int type = static_cast<int>(trace.type);
    if (type < PARTI_140 || type > PARTI_157)
        return;
    if (Math::DistanceProjected(m_engine->GetEyePt(), trace.pos[0]) > WHEEL_TRACE_DISTANCE)
        return;

    const PenSwatch& swatch = PEN_SWATCHES[type - PARTI_140];
    float left = swatch.left / 512.0f, right = swatch.right / 512.0f;
    float top = swatch.top / 512.0f, bottom = swatch.bottom / 512.0f;
    const Math::Vector up(0.0f, 1.0f, 0.0f);
    Vertex quad[4] = {
        { trace.pos[0], up, Math::Point(left, top) },
        { trace.pos[1], up, Math::Point(right, top) },
        { trace.pos[2], up, Math::Point(left, bottom) },
        { trace.pos[3], up, Math::Point(right, bottom) },
    };
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
    m_engine->AddStatisticTriangle(2);
}

void CParticle::TrackDraw(int i, ParticleType type)
{
    const ParticleTrack& track = m_tracks[i];
    if (track.pointCount < 2)
        return;

    // The ribbon's length: the segments behind the newest point.
    float total = 0.0f;
    int index = track.head;
    for (int k = 0; k < track.pointCount - 1; ++k)
    {
        total += track.segmentLength[index];
        index = index == 0 ? PARTICLE_TRACK_POINTS - 1 : index - 1;
    }
    // A trail that has not moved has nothing to show (and would divide by its length of 0).
    if (total <= 0.0f)
        return;

    float column = 0.0f;
    float u1 = 0.0f, u2 = 0.0f, v1 = 0.0f, v2 = 0.0f;
    if (TrailColumn(static_cast<int>(type), column))
    {
        u1 = column / 256.0f;
        u2 = (column + 1.0f) / 256.0f;
        v1 = 64.5f / 256.0f;
        v2 = 95.5f / 256.0f;
    }

    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector newest = track.points[track.head];
    Math::Vector toEye = eye - newest;
    Math::Vector across(-toEye.z, 0.0f, toEye.x);
    if (across.Length() < Math::TOLERANCE)
        across = Math::Vector(1.0f, 0.0f, 0.0f);
    across.Normalize();

    // The ribbon tapers from its head to a point at the oldest point.
    float f = track.intensity;
    index = track.head;
    for (int k = 0; k < track.pointCount - 1; ++k)
    {
        int older = index == 0 ? PARTICLE_TRACK_POINTS - 1 : index - 1;
        const Math::Vector& p1 = track.points[index];
        const Math::Vector& p2 = track.points[older];
        float f1 = f;
        f = std::max(f - track.segmentLength[index] / total, 0.0f);

        Math::Vector normal = p2 - p1;
        if (normal.Length() > 0.0f)
            normal.Normalize();
        float w1 = f1 * track.width, w2 = f * track.width;
        Vertex quad[4] = {
            { p1 + across * w1, normal, Math::Point(u1, v1) },
            { p1 - across * w1, normal, Math::Point(u1, v2) },
            { p2 + across * w2, normal, Math::Point(u2, v1) },
            { p2 - across * w2, normal, Math::Point(u2, v2) },
        };
        FaceEye(quad, eye);
        m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
        m_engine->AddStatisticTriangle(2);
        index = older;
    }
}

// Sheets -----------------------------------------------------------------------------------------

void CParticle::DrawParticle(int sheet)
{
    if (sheet < 0 || sheet >= PARTICLE_SHEET_COUNT || m_device == nullptr)
        return;

    m_device->SetTransform(TRANSFORM_WORLD, Math::Matrix());

    // Fragments draw with the textures and states of the model they come from.
    if (m_liveCount[0][sheet] > 0)
    {
        for (int i = 0; i < PARTICLE_RANGE_SIZE; ++i)
        {
            const Particle& particle = m_particles[i];
            if (!particle.used || particle.sheet != sheet || particle.type == PARTI_67)
                continue;
            const EngineTriangle& fragment = m_fragments[i];
            m_engine->SetTexture(fragment.tex1Name, 0);
            m_engine->SetMaterial(fragment.material);
            m_engine->SetState(fragment.state, WHITE);
            DrawParticleTriangle(i);
        }
    }

    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Color(0.5f, 0.5f, 0.5f, 0.0f);
    material.specular = Color(0.0f, 0.0f, 0.0f, 0.0f);
    m_engine->SetMaterial(material);

    if (sheet == PARTICLE_SHEET_WORLD && m_wheelTraceCount > 0)
    {
        m_engine->SetTexture(NameParticle(TEXT_RANGE), 0);
        m_engine->SetState(ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        for (int i = 0; i < m_wheelTraceCount; ++i)
            DrawParticleWheel(i);
    }

    for (int range = PARTICLE_RANGE_COUNT - 1; range >= 1; --range)
    {
        if (m_liveCount[range][sheet] == 0)
            continue;
        int baseState = range == TEXT_RANGE ? ENGINE_STATE_TEX_WHITE_CLEAR : ENGINE_STATE_TEX_BLACK_CLEAR;
        m_engine->SetState(baseState, WHITE);

        bool textureBound = false;
        for (int i = range * PARTICLE_RANGE_SIZE; i < (range + 1) * PARTICLE_RANGE_SIZE; ++i)
        {
            const Particle& particle = m_particles[i];
            if (!particle.used || particle.sheet != sheet)
                continue;
            if (!textureBound)
            {
                m_engine->SetTexture(NameParticle(range), 0);
                textureBound = true;
            }

            if (particle.trackIndex != -1)
            {
                m_engine->SetState(baseState, WHITE);
                TrackDraw(particle.trackIndex, particle.type);
                if (!m_tracks[particle.trackIndex].drawHead)
                    continue;
            }

            float intensity = Math::Clamp(particle.intensity, 0.0f, 1.0f);
            m_engine->SetState(baseState, Color(intensity, intensity, intensity, intensity));

            int t = static_cast<int>(particle.type);
            if (particle.ray)
                DrawParticleRay(i);
            else if (t == 49 || t == 95 || t == 96 || t == 97)
                DrawParticleFlat(i);
            else if (IsFog(t))
                DrawParticleFog(i);
            else if (t >= 56 && t <= 65)
                DrawParticleSphere(i);
            else if (t >= 101 && t <= 105)
                DrawParticleCylinder(i);
            else
                DrawParticleNorm(i);
        }
    }
}

} // namespace Gfx
