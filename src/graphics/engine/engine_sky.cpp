// Screen layers drawn in interface coordinates: the sky gradient, the background and foreground
// pictures, the planets, the over colour and the engine's mouse cursor.
#include "graphics/engine/engine.h"

#include "graphics/engine/cloud.h"
#include "graphics/engine/planet.h"

#include "app/app.h"

#include "math/const.h"

namespace Gfx
{

namespace
{

//! Vertical view angle at which the background shows its middle band (0.15 pi)
const float BACKGROUND_HORIZON_ANGLE = 0.47123894f;
//! Horizontal width of the foreground picture's scroll: 0.6 pi of turn per picture width
const float FOREGROUND_SCROLL_ANGLE = 1.8849558f;
//! Side of an icon in the cursor sheet, in icon pixels
const float MOUSE_ICON_PIXELS = 32.0f;
//! Icons per row and column of the cursor sheet
const int MOUSE_ICONS_PER_ROW = 8;
//! Half a texel of the 256-pixel cursor sheet: icons are sampled inside their edges
const float MOUSE_ICON_INSET = 1.0f / 512.0f;
//! Offset of the cursor's shadow, in interface units
const float MOUSE_SHADOW_OFFSET = 0.005f;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! A screen quad of textured vertices: corners at (x1, y1) and (x2, y2), drawn as a strip
void DrawTexturedQuad(CDevice* device, float x1, float y1, float x2, float y2, float uLow, float vLow, float uHigh,
                      float vHigh)
{
    Math::Vector normal(0.0f, 0.0f, -1.0f);
    Vertex quad[4] = {
        { Math::Vector(x1, y1, 0.0f), normal, Math::Point(uLow, vHigh) },
        { Math::Vector(x1, y2, 0.0f), normal, Math::Point(uLow, vLow) },
        { Math::Vector(x2, y1, 0.0f), normal, Math::Point(uHigh, vHigh) },
        { Math::Vector(x2, y2, 0.0f), normal, Math::Point(uHigh, vLow) },
    };
    device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
}

} // namespace

void CEngine::SetInterfaceMatrices()
{
    m_device->SetTransform(TRANSFORM_VIEW, m_matViewInterface);
    m_device->SetTransform(TRANSFORM_PROJECTION, m_matProjInterface);
    m_device->SetTransform(TRANSFORM_WORLD, m_matWorldInterface);
}

void CEngine::DrawBackground()
{
    if (m_skyMode && m_cloud->GetLevel() != 0.0f)
    {
        if (m_backgroundCloudUp != m_backgroundCloudDown)
            DrawBackgroundGradient(m_backgroundCloudUp, m_backgroundCloudDown);
    }
    else
    {
        if (m_backgroundColorUp != m_backgroundColorDown)
            DrawBackgroundGradient(m_backgroundColorUp, m_backgroundColorDown);
    }

    if (m_backForce || (m_skyMode && !m_backgroundName.empty()))
        DrawBackgroundImage();
}

void CEngine::DrawBackgroundGradient(const Color& up, const Color& down)
{
    // The upper half of the screen
    SetInterfaceMatrices();
    SetState(ENGINE_STATE_OPAQUE_COLOR);
    DrawColorRect(Math::Point(0.0f, 0.5f), Math::Point(1.0f, 1.0f), down, up);
    AddStatisticTriangle(2);
}

void CEngine::DrawColorRect(Math::Point p1, Math::Point p2, const Color& bottom, const Color& top)
{
    VertexCol rect[4] = {
        { Math::Vector(p1.x, p1.y, 0.0f), bottom },
        { Math::Vector(p1.x, p2.y, 0.0f), top },
        { Math::Vector(p2.x, p1.y, 0.0f), bottom },
        { Math::Vector(p2.x, p2.y, 0.0f), top },
    };
    m_device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, rect, 4);
}

void CEngine::DrawBackgroundImage()
{
    float uLow, vLow, uHigh, vHigh;
    if (m_backgroundFull)
    {
        uLow = vLow = 0.0f;
        uHigh = vHigh = 1.0f;
    }
    else
    {
        float a = m_eyeDirV - BACKGROUND_HORIZON_ANGLE;
        if (a > Math::PI)
            a -= 2.0f * Math::PI;
        if (a > Math::PI / 4.0f)
        {
            vLow = 0.6f;
            vHigh = 1.1f;
        }
        else if (a < -Math::PI / 4.0f)
        {
            vLow = 0.1f;
            vHigh = 0.6f;
        }
        else
        {
            vLow = (a / (Math::PI / 2.0f) + 0.5f) * 0.5f + 0.1f;
            vHigh = vLow + 0.5f;
        }
        uLow = -m_eyeDirH / Math::PI;
        uHigh = uLow + 1.0f / Math::PI;
    }

    // The padding up to a power of two is not shown.
    if (m_backgroundTex.size.x != 0 && m_backgroundTex.size.y != 0)
    {
        uHigh *= static_cast<float>(m_backgroundTex.originalSize.x) / m_backgroundTex.size.x;
        vHigh *= static_cast<float>(m_backgroundTex.originalSize.y) / m_backgroundTex.size.y;
    }

    SetInterfaceMatrices();
    SetTexture(m_backgroundTex);
    SetState(ENGINE_STATE_OPAQUE_TEX | ENGINE_STATE_WRAP);
    DrawTexturedQuad(m_device, 0.0f, 0.0f, 1.0f, 1.0f, uLow, vLow, uHigh, vHigh);
    AddStatisticTriangle(2);
}

void CEngine::DrawPlanet()
{
    if (!m_planet->PlanetExist())
        return;
    m_device->SetRenderState(RENDER_STATE_DEPTH_WRITE, false);
    m_device->SetRenderState(RENDER_STATE_LIGHTING, false);
    m_device->SetRenderState(RENDER_STATE_FOG, false);
    SetInterfaceMatrices();
    m_planet->Draw();
}

void CEngine::DrawForegroundImage()
{
    if (m_foregroundName.empty())
        return;
    float uLow = -m_eyeDirH / FOREGROUND_SCROLL_ANGLE + Math::PI / 2.0f;
    float uHigh = uLow + 0.5f;

    SetInterfaceMatrices();
    SetTexture(m_foregroundTex);
    SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_CLAMP);
    DrawTexturedQuad(m_device, 0.0f, 0.0f, 1.0f, 1.0f, uLow, 0.2f, uHigh, 1.0f);
    AddStatisticTriangle(2);
}

void CEngine::DrawOverColor()
{
    // A layer that cannot change the picture is skipped.
    if ((m_overColor == Color(0.0f, 0.0f, 0.0f, 0.0f) && m_overMode == ENGINE_STATE_COLOR_BLACK_CLEAR) ||
        (m_overColor == Color(1.0f, 1.0f, 1.0f, 1.0f) && m_overMode == ENGINE_STATE_COLOR_WHITE_CLEAR))
        return;

    SetInterfaceMatrices();
    SetState(m_overMode);
    DrawColorRect(Math::Point(0.0f, 0.0f), Math::Point(1.0f, 1.0f), m_overColor, m_overColor);
    AddStatisticTriangle(2);
}

void CEngine::DrawMouse()
{
    MouseMode mode = m_app->GetMouseMode();
    if (mode != MOUSE_MODE_ENGINE && mode != MOUSE_MODE_BOTH)
        return;

    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Color(0.5f, 0.5f, 0.5f, 0.0f);
    m_device->SetMaterial(material);
    m_device->SetTexture(0, m_miceTexture);

    Math::Point mouse = m_app->GetMousePos();
    const EngineMouse& cursor = m_mice[m_mouseType];
    Math::Point pos(mouse.x - cursor.hotPoint.x * m_mouseSize.x / MOUSE_ICON_PIXELS,
                    mouse.y - (MOUSE_ICON_PIXELS - cursor.hotPoint.y) * m_mouseSize.y / MOUSE_ICON_PIXELS);

    SetInterfaceMatrices();
    SetState(ENGINE_STATE_COLOR_WHITE_CLEAR);
    DrawMouseSprite(Math::Point(pos.x + MOUSE_SHADOW_OFFSET, pos.y - MOUSE_SHADOW_OFFSET), m_mouseSize,
                    cursor.iconShadow);
    SetState(cursor.mode1);
    DrawMouseSprite(pos, m_mouseSize, cursor.icon1);
    SetState(cursor.mode2);
    DrawMouseSprite(pos, m_mouseSize, cursor.icon2);
}

void CEngine::DrawMouseSprite(Math::Point pos, Math::Point size, int icon)
{
    if (icon == -1)
        return;
    const float tile = 1.0f / MOUSE_ICONS_PER_ROW;
    float column = static_cast<float>(icon % MOUSE_ICONS_PER_ROW);
    float row = static_cast<float>(icon / MOUSE_ICONS_PER_ROW);
    float uLow = column * tile + MOUSE_ICON_INSET;
    float uHigh = column * tile + tile - MOUSE_ICON_INSET;
    float vLow = row * tile + MOUSE_ICON_INSET;
    float vHigh = row * tile + tile - MOUSE_ICON_INSET;

    DrawTexturedQuad(m_device, pos.x, pos.y, pos.x + size.x, pos.y + size.y, uLow, vLow, uHigh, vHigh);
    AddStatisticTriangle(2);
}

} // namespace Gfx
