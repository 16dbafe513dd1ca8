// The engine's settings and the view: eye, look-at point, view and projection matrices.
#include "graphics/engine/engine.h"

#include "graphics/engine/lightmanager.h"

#include "app/app.h"
#include "common/logger.h"
#include "sound/sound.h"

#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Near plane of the 3D projection, in world units
const float NEAR_PLANE = 0.5f;
//! Smallest depth range and half-angle sine a projection can be built from
const float MIN_PROJECTION_RANGE = 0.01f;
//! ParticleAdapt's answer at density 0: emitters practically stop
const float PARTICLE_INTERVAL_NEVER = 1000000.0f;

//! Indent widths of the program editor: a width of none would not indent, a wide one pushes
//! nested blocks out of the window
const int EDIT_INDENT_MIN = 1;
const int EDIT_INDENT_MAX = 8;

//! A unit vector square to forward, from the wanted up vector, else (0, 1, 0), else (0, 0, 1);
//! false when all three are parallel to forward
bool ViewUpVector(const Math::Vector& forward, const Math::Vector& wanted, Math::Vector& up)
{
    const Math::Vector candidates[] = { wanted, Math::Vector(0.0f, 1.0f, 0.0f), Math::Vector(0.0f, 0.0f, 1.0f) };
    for (const Math::Vector& candidate : candidates)
    {
        up = candidate - forward * Math::DotProduct(candidate, forward);
        if (up.Length() >= Math::TOLERANCE)
        {
            up.Normalize();
            return true;
        }
    }
    return false;
}

int ClampRank(int rank)
{
    return rank < 0 ? 0 : (rank > 1 ? 1 : rank);
}

} // namespace

// View -----------------------------------------------------------------------------------

void CEngine::SetViewParams(const Math::Vector& eyePt, const Math::Vector& lookatPt, const Math::Vector& upVec,
                            float /* eyeDistance */)
{
    // The camera computes these from scene data; a degenerate view keeps the last matrix.
    Math::Vector forward = lookatPt - eyePt;
    float length = forward.Length();
    if (length < Math::TOLERANCE)
    {
        GetLogger()->Error("SetViewParams: eye and look-at point are the same point; view kept\n");
        return;
    }
    forward /= length;
    Math::Vector up;
    if (!ViewUpVector(forward, upVec, up))
    {
        GetLogger()->Error("SetViewParams: no up direction for this view; view kept\n");
        return;
    }

    m_eyePt = eyePt;
    m_lookatPt = lookatPt;
    m_eyeDirH = Math::RotateAngle(eyePt.x - lookatPt.x, eyePt.z - lookatPt.z);
    m_eyeDirV = Math::RotateAngle(Math::DistanceProjected(eyePt, lookatPt), eyePt.y - lookatPt.y);

    Math::Vector right = Math::CrossProduct(up, forward);
    const Math::Vector rows[3] = { right, up, forward };
    m_matView.LoadIdentity();
    for (int row = 0; row < 3; ++row)
    {
        m_matView.m[0 * 4 + row] = rows[row].x;
        m_matView.m[1 * 4 + row] = rows[row].y;
        m_matView.m[2 * 4 + row] = rows[row].z;
        m_matView.m[3 * 4 + row] = -Math::DotProduct(rows[row], eyePt);
    }

    if (m_sound == nullptr)
        m_sound = m_app->GetSound();
    if (m_sound != nullptr)
        m_sound->SetListener(eyePt, lookatPt);
}

Math::Vector CEngine::GetEyePt()
{
    return m_eyePt;
}

Math::Vector CEngine::GetLookatPt()
{
    return m_lookatPt;
}

float CEngine::GetEyeDirH()
{
    return m_eyeDirH;
}

float CEngine::GetEyeDirV()
{
    return m_eyeDirV;
}

const Math::Matrix& CEngine::GetMatView()
{
    return m_matView;
}

void CEngine::SetFocus(float focus)
{
    m_focus = focus;
    m_size = m_app->GetVideoConfig().size;

    float farPlane = m_deepView[0];
    float halfSin = std::sin(focus / 2.0f);
    // Both come from settings and scenes; a projection that cannot be built keeps the last one.
    if (std::fabs(farPlane - NEAR_PLANE) < MIN_PROJECTION_RANGE)
    {
        GetLogger()->Error("SetFocus: view distance %f is too close to the near plane; projection kept\n", farPlane);
        return;
    }
    if (std::fabs(halfSin) < MIN_PROJECTION_RANGE)
    {
        GetLogger()->Error("SetFocus: field of view %f is too narrow; projection kept\n", focus);
        return;
    }

    float aspect = m_size.y != 0 ? static_cast<float>(m_size.x) / static_cast<float>(m_size.y) : 1.0f;
    float f = std::cos(focus / 2.0f) / halfSin;
    m_matProj.LoadZero();
    m_matProj.m[0] = f / aspect;
    m_matProj.m[5] = f;
    m_matProj.m[10] = (farPlane + NEAR_PLANE) / (NEAR_PLANE - farPlane);
    m_matProj.m[11] = -1.0f;
    m_matProj.m[14] = 2.0f * farPlane * NEAR_PLANE / (NEAR_PLANE - farPlane);
}

float CEngine::GetFocus()
{
    return m_focus;
}

void CEngine::UpdateMatProj()
{
    m_device->SetTransform(TRANSFORM_PROJECTION, m_matProj);
}

bool CEngine::IsVisiblePoint(const Math::Vector& pos)
{
    return Math::Distance(m_eyePt, pos) <= m_deepView[0];
}

void CEngine::ApplyChange()
{
    // The distances are brought back to their unscaled values and scaled by the current
    // clipping distance, and only then is the projection built, so its far plane is the
    // new view distance. The current distance becomes the one the view distances carry, so
    // a second call changes nothing.
    for (float& deepView : m_deepView)
        deepView = deepView / m_lastClippingDistance * m_clippingDistance;
    m_lastClippingDistance = m_clippingDistance;
    SetFocus(m_focus);
}

float CEngine::ParticleAdapt(float factor)
{
    if (m_particleDensity == 0.0f)
        return PARTICLE_INTERVAL_NEVER;
    return factor / m_particleDensity;
}

// Settings per view rank ----------------------------------------------------------------------

void CEngine::SetRankView(int rank)
{
    rank = ClampRank(rank);
    if (m_lightMan != nullptr && rank != m_rankView)
        m_lightMan->AdaptLightColor(m_waterAddColor, rank == 1 ? +1.0f : -1.0f);
    m_rankView = rank;
}

int CEngine::GetRankView()
{
    return m_rankView;
}

void CEngine::SetAmbientColor(const Color& color, int rank)
{
    m_ambientColor[ClampRank(rank)] = color;
}

Color CEngine::GetAmbientColor(int rank)
{
    return m_ambientColor[ClampRank(rank)];
}

void CEngine::SetFogColor(const Color& color, int rank)
{
    m_fogColor[ClampRank(rank)] = color;
}

Color CEngine::GetFogColor(int rank)
{
    return m_fogColor[ClampRank(rank)];
}

void CEngine::SetDeepView(float length, int rank, bool ref)
{
    if (ref)
        length *= m_clippingDistance;
    m_deepView[ClampRank(rank)] = length;
}

float CEngine::GetDeepView(int rank)
{
    return m_deepView[ClampRank(rank)];
}

void CEngine::SetFogStart(float start, int rank)
{
    m_fogStart[ClampRank(rank)] = start;
}

float CEngine::GetFogStart(int rank)
{
    return m_fogStart[ClampRank(rank)];
}

// Other settings -------------------------------------------------------------------------------

void CEngine::SetWaterAddColor(const Color& color)
{
    m_waterAddColor = color;
}

Color CEngine::GetWaterAddColor()
{
    return m_waterAddColor;
}

void CEngine::SetParticleDensity(float value)
{
    m_particleDensity = Math::Clamp(value, 0.0f, 2.0f);
}

float CEngine::GetParticleDensity()
{
    return m_particleDensity;
}

void CEngine::SetClippingDistance(float value)
{
    m_clippingDistance = Math::Clamp(value, 0.5f, 2.0f);
}

float CEngine::GetClippingDistance()
{
    return m_clippingDistance;
}

void CEngine::SetObjectDetail(float value)
{
    m_objectDetail = Math::Clamp(value, 0.0f, 2.0f);
}

float CEngine::GetObjectDetail()
{
    return m_objectDetail;
}

void CEngine::SetGadgetQuantity(float value)
{
    m_gadgetQuantity = Math::Clamp(value, 0.0f, 1.0f);
}

float CEngine::GetGadgetQuantity()
{
    return m_gadgetQuantity;
}

void CEngine::SetTerrainVision(float value)
{
    m_terrainVision = value;
}

void CEngine::SetSecondTexture(int texNum)
{
    m_secondTexNum = texNum;
}

int CEngine::GetSecondTexture()
{
    return m_secondTexNum;
}

void CEngine::SetEditIndentValue(int value)
{
    m_editIndentValue = std::clamp(value, EDIT_INDENT_MIN, EDIT_INDENT_MAX);
}

int CEngine::GetEditIndentValue()
{
    return m_editIndentValue;
}

void CEngine::SetTracePrecision(float factor)
{
    m_tracePrecision = factor;
}

float CEngine::GetTracePrecision()
{
    return m_tracePrecision;
}

void CEngine::SetMouseType(EngineMouseType type)
{
    // Controls and the camera pass kinds they compute; one outside the table must not index it.
    if (type < 0 || type >= ENGINE_MOUSE_COUNT)
    {
        GetLogger()->Error("SetMouseType: unknown cursor %d, the normal cursor is shown\n", static_cast<int>(type));
        type = ENGINE_MOUSE_NORM;
    }
    m_mouseType = type;
}

EngineMouseType CEngine::GetMouseType()
{
    return m_mouseType;
}

void CEngine::SetOverColor(const Color& color, int mode)
{
    m_overColor = color;
    m_overMode = mode;
}

// Switches ------------------------------------------------------------------------------------

void CEngine::SetGroundSpot(bool mode) { m_groundSpotVisible = mode; }
bool CEngine::GetGroundSpot() { return m_groundSpotVisible; }
void CEngine::SetShadow(bool mode) { m_shadowVisible = mode; }
bool CEngine::GetShadow() { return m_shadowVisible; }
void CEngine::SetDirty(bool mode) { m_dirty = mode; }
bool CEngine::GetDirty() { return m_dirty; }
void CEngine::SetFog(bool mode) { m_fog = mode; }
bool CEngine::GetFog() { return m_fog; }
void CEngine::SetDrawWorld(bool draw) { m_drawWorld = draw; }
void CEngine::SetDrawFront(bool draw) { m_drawFront = draw; }
void CEngine::SetOverFront(bool front) { m_overFront = front; }
void CEngine::SetTotoMode(bool present) { m_totoMode = present; }
bool CEngine::GetTotoMode() { return m_totoMode; }
void CEngine::SetLensMode(bool present) { m_lensMode = present; }
bool CEngine::GetLensMode() { return m_lensMode; }
void CEngine::SetWaterMode(bool present) { m_waterMode = present; }
bool CEngine::GetWaterMode() { return m_waterMode; }
void CEngine::SetSkyMode(bool present) { m_skyMode = present; }
bool CEngine::GetSkyMode() { return m_skyMode; }
void CEngine::SetBackForce(bool present) { m_backForce = present; }
bool CEngine::GetBackForce() { return m_backForce; }
void CEngine::SetPlanetMode(bool present) { m_planetMode = present; }
bool CEngine::GetPlanetMode() { return m_planetMode; }
void CEngine::SetLightMode(bool present) { m_lightMode = present; }
bool CEngine::GetLightMode() { return m_lightMode; }
void CEngine::SetEditIndentMode(bool autoIndent) { m_editIndentMode = autoIndent; }
bool CEngine::GetEditIndentMode() { return m_editIndentMode; }

} // namespace Gfx
