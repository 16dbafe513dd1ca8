// Engine render states: one integer of bits and a tint turned into the device's states.
#include "graphics/engine/engine.h"

namespace Gfx
{

namespace
{

//! Texture alpha at or below which ENGINE_STATE_ALPHA_TEST drops a pixel
const float ALPHA_TEST_REFERENCE = 0.5f;

//! Fog, depth writing and the alpha test off, blending on: every blended mode starts so
void BlendedMode(CDevice* device, BlendFunc source, BlendFunc destination)
{
    // Device states persist between calls, so each one is set explicitly rather than assumed from
    // the previous mode.
    device->SetRenderState(RENDER_STATE_FOG, false);
    device->SetRenderState(RENDER_STATE_DEPTH_WRITE, false);
    device->SetRenderState(RENDER_STATE_ALPHA_TEST, false);
    device->SetRenderState(RENDER_STATE_BLENDING, true);
    device->SetBlendFunc(source, destination);
}

//! Fog, depth writing, the alpha test and blending off: opaque 2D drawing
void OpaqueMode(CDevice* device)
{
    device->SetRenderState(RENDER_STATE_FOG, false);
    device->SetRenderState(RENDER_STATE_DEPTH_WRITE, false);
    device->SetRenderState(RENDER_STATE_ALPHA_TEST, false);
    device->SetRenderState(RENDER_STATE_BLENDING, false);
}

//! Stage 0 textures with its parameters
void Textured(CDevice* device, const TextureStageParams& params)
{
    device->SetTextureEnabled(0, true);
    device->SetTextureStageParams(0, params);
}

//! Stage parameters whose colour is combined from two arguments
TextureStageParams ColorCombine(TexCombineOp operation, TexCombineArg arg1, TexCombineArg arg2, Color factor)
{
    // The alpha fields keep their defaults; a mode that needs other alpha handling sets them on
    // the returned value.
    TextureStageParams params;
    params.colorOperation = operation;
    params.colorArg1 = arg1;
    params.colorArg2 = arg2;
    params.factor = factor;
    return params;
}

} // namespace

void CEngine::SetState(int state, const Color& color)
{
    // Only the bits and the tint are compared. A change of m_dirty, m_groundSpotVisible,
    // m_interfaceMode or the ambient colour does not by itself cause the states to be sent again.
    if (state == m_lastState && color == m_lastColor)
        return;
    m_lastState = state;
    m_lastColor = color;

    // The first mode bit in this order wins.
    if (state & ENGINE_STATE_TEX_BLACK_CLEAR)
    {
        // The result is source + destination * (1 - source), so black leaves the picture unchanged
        // and white gives white. A source of 0.25 over 0.5 gives 0.625.
        BlendedMode(m_device, BLEND_FACTOR_ONE, BLEND_FACTOR_ONE_MINUS_SRC_COLOR);
        Textured(m_device, ColorCombine(TEX_COMBINE_MODULATE, TEX_ARG_TEXTURE, TEX_ARG_FACTOR, color));
    }
    else if (state & ENGINE_STATE_TEX_WHITE_CLEAR)
    {
        BlendedMode(m_device, BLEND_FACTOR_DST_COLOR, BLEND_FACTOR_ZERO);
        // The blend multiplies the picture by the source, so white changes nothing. Adding the
        // inverted tint weakens the darkening: a tint of 0.75 adds 0.25, a texel of 0.5 becomes
        // 0.75, and a picture value of 0.8 drops to 0.6 instead of 0.4.
        Color factor(1.0f - color.r, 1.0f - color.g, 1.0f - color.b, 1.0f - color.a);
        Textured(m_device, ColorCombine(TEX_COMBINE_ADD, TEX_ARG_TEXTURE, TEX_ARG_FACTOR, factor));
    }
    else if (state & ENGINE_STATE_COLOR_BLACK_CLEAR)
    {
        BlendedMode(m_device, BLEND_FACTOR_ONE, BLEND_FACTOR_ONE_MINUS_SRC_COLOR);
        m_device->SetTextureEnabled(0, false);
    }
    else if (state & ENGINE_STATE_COLOR_WHITE_CLEAR)
    {
        BlendedMode(m_device, BLEND_FACTOR_DST_COLOR, BLEND_FACTOR_ZERO);
        m_device->SetTextureEnabled(0, false);
    }
    else if (state & ENGINE_STATE_TEX_ALPHA_DEST)
    {
        BlendedMode(m_device, BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_DST_ALPHA);
        // Replace takes the texture's colour alone, so neither the vertex colour nor the tint
        // affects it.
        Textured(m_device, ColorCombine(TEX_COMBINE_REPLACE, TEX_ARG_TEXTURE, TEX_ARG_TEXTURE, Color()));
    }
    else if (state & ENGINE_STATE_OPAQUE_TEX)
    {
        OpaqueMode(m_device);
        Textured(m_device, TextureStageParams());
    }
    else if (state & ENGINE_STATE_OPAQUE_COLOR)
    {
        OpaqueMode(m_device);
        m_device->SetTextureEnabled(0, false);
    }
    else if (state & ENGINE_STATE_TEX_ALPHA)
    {
        BlendedMode(m_device, BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
        Textured(m_device, TextureStageParams());
    }
    else if (state & ENGINE_STATE_ALPHA_TEST)
    {
        m_device->SetRenderState(RENDER_STATE_BLENDING, false);
        m_device->SetRenderState(RENDER_STATE_FOG, true);
        m_device->SetRenderState(RENDER_STATE_DEPTH_WRITE, true);
        m_device->SetRenderState(RENDER_STATE_ALPHA_TEST, true);
        m_device->SetAlphaTestFunc(COMPARE_GREATER, ALPHA_TEST_REFERENCE);
        TextureStageParams params = ColorCombine(TEX_COMBINE_MODULATE, TEX_ARG_TEXTURE, TEX_ARG_PRIMARY, color);
        // Alpha comes from the texture alone, so a material's or vertex's alpha cannot change
        // which pixels pass the test.
        params.alphaOperation = TEX_COMBINE_REPLACE;
        params.alphaArg1 = TEX_ARG_TEXTURE;
        Textured(m_device, params);
    }
    else
    {
        // With no mode bit set, drawing is opaque, with depth writing and fog on.
        m_device->SetRenderState(RENDER_STATE_ALPHA_TEST, false);
        m_device->SetRenderState(RENDER_STATE_BLENDING, false);
        m_device->SetRenderState(RENDER_STATE_DEPTH_WRITE, true);
        m_device->SetRenderState(RENDER_STATE_FOG, true);
        Textured(m_device, TextureStageParams());
    }

    // This has to follow the mode branches, because the blended and opaque 2D modes switch fog
    // off.
    if (state & ENGINE_STATE_FOG)
        m_device->SetRenderState(RENDER_STATE_FOG, true);

    // The second texture: ground spots follow their own setting, dirt the dirt setting.
    bool secondSetting = (state & ENGINE_STATE_SECOND_SPOT) ? m_groundSpotVisible : m_dirty;
    // Without a second-texture bit, or with the matching setting off, stage 1 is disabled
    // explicitly so that it does not carry over from an earlier draw.
    if ((state & (ENGINE_STATE_SECOND_MODULATE | ENGINE_STATE_SECOND_ADD)) && secondSetting)
    {
        // Modulate wins if both bits are set. The second texture is combined with the result of
        // stage 0.
        TexCombineOp operation = (state & ENGINE_STATE_SECOND_MODULATE) ? TEX_COMBINE_MODULATE : TEX_COMBINE_ADD;
        m_device->SetTextureEnabled(1, true);
        m_device->SetTextureStageParams(1, ColorCombine(operation, TEX_ARG_TEXTURE, TEX_ARG_PREVIOUS, Color()));
    }
    else
    {
        m_device->SetTextureEnabled(1, false);
    }

    // Clamping is what applies when the wrap bit is absent; both stages get the same mode in both
    // directions.
    TexWrapMode wrap = (state & ENGINE_STATE_WRAP) ? TEX_WRAP_MODE_REPEAT : TEX_WRAP_MODE_CLAMP;
    m_device->SetTextureStageWrap(0, wrap, wrap);
    m_device->SetTextureStageWrap(1, wrap, wrap);

    if (state & ENGINE_STATE_TWO_SIDED)
    {
        m_device->SetRenderState(RENDER_STATE_CULLING, false);
    }
    else
    {
        m_device->SetRenderState(RENDER_STATE_CULLING, true);
        m_device->SetCullMode(FRONT_FACE_CW);
    }

    // Full light replaces the ambient colour of the current view with white.
    if (state & ENGINE_STATE_FULL_LIGHT)
        m_device->SetGlobalAmbient(Color(1.0f, 1.0f, 1.0f, 1.0f));
    else
        m_device->SetGlobalAmbient(m_ambientColor[m_rankView]);

    // Lighting is only ever switched off here; outside interface mode it keeps the value it had.
    if (m_interfaceMode)
        m_device->SetRenderState(RENDER_STATE_LIGHTING, false);
}

void CEngine::SetMaterial(const Material& material)
{
    // The material is remembered but not compared, so every call reaches the device.
    m_lastMaterial = material;
    m_device->SetMaterial(material);
}

void CEngine::SetTexture(const Texture& texture, int stage)
{
    // This only binds the texture; whether the stage is enabled is decided by SetState.
    m_device->SetTexture(stage, texture);
}

} // namespace Gfx
