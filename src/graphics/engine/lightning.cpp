// Lightning bolts.
#include "graphics/engine/lightning.h"

#include "graphics/engine/engine.h"

#include "math/geometry.h"

namespace Gfx
{

namespace
{

//! Phase in which a bolt flashes
const int PHASE_FLASH = 1;
//! Rise of the first step of a bolt, and how much each further step rises more
const float STEP_HEIGHT = 8.0f;
const float STEP_GROWTH = 0.2f;
//! The strip of "effect00.png" a bolt is drawn with
const float TEX_U_LOW = 129.0f / 512.0f;
const float TEX_U_HIGH = 191.0f / 512.0f;
const float TEX_V_LOW = 33.0f / 256.0f;
const float TEX_V_HIGH = 34.0f / 256.0f;

} // namespace

CLightning::CLightning(CEngine* engine) : m_engine(engine)
{
    for (int i = 0; i < LIGHTNING_POINT_COUNT; ++i)
        m_width[i] = 1.0f;
}

CLightning::~CLightning() = default;

void CLightning::Draw()
{
    // Strikes are started by the storm of a scene, which comes with the mission controller;
    // until one flashes there is nothing to draw.
    if (!m_lightningExist || m_phase != PHASE_FLASH)
        return;

    CDevice* device = m_engine->GetDevice();
    device->SetTransform(TRANSFORM_WORLD, Math::Matrix());
    m_engine->SetTexture("effect00.png", 0);
    m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR, Color(1.0f, 1.0f, 1.0f, 1.0f));

    // The bolt always faces the camera: its width runs square to the line from the eye.
    Math::Vector eye = m_engine->GetEyePt();
    Math::Vector normal = m_pos - eye;
    normal.Normalize();
    Math::Vector across(-(eye.z - m_pos.z), 0.0f, eye.x - m_pos.x);
    across.Normalize();

    Math::Vector points[LIGHTNING_POINT_COUNT];
    float height = 0.0f;
    for (int i = 0; i < LIGHTNING_POINT_COUNT; ++i)
    {
        if (i > 0)
            height += STEP_HEIGHT + STEP_GROWTH * (i - 1);
        points[i] = m_pos + Math::Vector(m_shift[i].x, height, m_shift[i].y);
    }

    for (int i = 0; i + 1 < LIGHTNING_POINT_COUNT; ++i)
    {
        Vertex quad[4] = {
            { points[i] - across * m_width[i], normal, Math::Point(TEX_U_LOW, TEX_V_LOW) },
            { points[i] + across * m_width[i], normal, Math::Point(TEX_U_HIGH, TEX_V_LOW) },
            { points[i + 1] - across * m_width[i + 1], normal, Math::Point(TEX_U_LOW, TEX_V_HIGH) },
            { points[i + 1] + across * m_width[i + 1], normal, Math::Point(TEX_U_HIGH, TEX_V_HIGH) },
        };
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, Color(1.0f, 1.0f, 1.0f, 1.0f));
        m_engine->AddStatisticTriangle(2);
    }
}

} // namespace Gfx
