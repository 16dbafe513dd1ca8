// The engine's render states on the recording device: each mode's device calls, the second
// texture's settings, wraps, culling, ambient light and the cache of the last state.
#include "graphics/engine/engine.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Gfx;

namespace
{

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// A stage is printed as the colour operation with its two arguments, the alpha operation with its
// two, the two wraps and the factor colour. The tests compare whole strings, so a change in any
// part shows.
const std::string DEFAULT_STAGE = "TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS TEX_ARG_TEXTURE, "
                                  "TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS TEX_ARG_TEXTURE, "
                                  "TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0, 0, 0, 0)";

// Blended modes share this prefix and differ in the two factors. The order counts, because the
// tests compare complete call lists.
std::vector<std::string> Blended(const std::string& source, const std::string& destination)
{
    return {
        "SetRenderState(RENDER_STATE_FOG, false)",
        "SetRenderState(RENDER_STATE_DEPTH_WRITE, false)",
        "SetRenderState(RENDER_STATE_ALPHA_TEST, false)",
        "SetRenderState(RENDER_STATE_BLENDING, true)",
        "SetBlendFunc(" + source + ", " + destination + ")",
    };
}

// The same switches as for a blended mode, but with blending off, so no blend function is set.
std::vector<std::string> Opaque2D()
{
    return {
        "SetRenderState(RENDER_STATE_FOG, false)",
        "SetRenderState(RENDER_STATE_DEPTH_WRITE, false)",
        "SetRenderState(RENDER_STATE_ALPHA_TEST, false)",
        "SetRenderState(RENDER_STATE_BLENDING, false)",
    };
}

std::vector<std::string> Textured(const std::string& params)
{
    return { "SetTextureEnabled(0, true)", "SetTextureStageParams(0, " + params + ")" };
}

// The first list is taken by value, so it can be extended without touching the caller's copy.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

//! The calls after the mode: no second texture, clamped wraps, culling, the view's ambient
std::vector<std::string> Tail(const std::string& ambient = "(0.5, 0.5, 0.5, 0.5)")
{
    // These six calls end the list of a state that has none of the wrap, two-sided, fog,
    // full-light or second-texture bits. A two-sided state would drop SetCullMode and leave five.
    return {
        "SetTextureEnabled(1, false)",
        "SetTextureStageWrap(0, TEX_WRAP_MODE_CLAMP, TEX_WRAP_MODE_CLAMP)",
        "SetTextureStageWrap(1, TEX_WRAP_MODE_CLAMP, TEX_WRAP_MODE_CLAMP)",
        "SetRenderState(RENDER_STATE_CULLING, true)",
        "SetCullMode(FRONT_FACE_CW)",
        "SetGlobalAmbient(" + ambient + ")",
    };
}

// No test here calls Create: SetState is exercised directly on the engine, with the recording
// device noting what it receives.
class EngineStatesTest : public ::testing::Test
{
protected:
    // The result holds just the calls of this SetState. It is empty when the engine skips the
    // state as a repeat of the last one, so callers that expect calls must change the state or the
    // colour first.
    std::vector<std::string> Apply(int state, Color color = WHITE)
    {
        f.device.ClearCalls();
        f.engine.SetState(state, color);
        return f.device.GetCalls();
    }

    //! The call of stage 1, or "" when the state switched it off
    std::string SecondStage(int state)
    {
        // Two neighbouring rows of the table use the same state and differ only in the ground spot
        // and dirt settings. Without this reset the second would be skipped, and its missing call
        // would look like a stage switched off.
        f.engine.SetState(ENGINE_STATE_DEFAULT, Color());  // so the state is not skipped as a repeat
        std::vector<std::string> calls = Apply(state);
        for (const std::string& call : calls)
        {
            // A reverse search limited to position 0 can match only at the start, so this is a
            // plain prefix test.
            if (call.rfind("SetTextureStageParams(1, ", 0) == 0)
                return call;
        }
        return "";
    }

    RecordingEngine f;
};

} // namespace

TEST_F(EngineStatesTest, EachModeMakesItsDeviceCalls)
{
    struct Row
    {
        const char* name;
        int state;
        Color color;
        std::vector<std::string> mode;
    };
    // The channels differ so that a swap or a missing complement is visible: 1 - (0.25, 0.5, 0.75,
    // 1) gives the (0.75, 0.5, 0.25, 0) expected for white clear.
    const Color tint(0.25f, 0.5f, 0.75f, 1.0f);
    // No row repeats the state of the row before it, as a repeat would yield no calls. Black clear
    // computes source + destination * (1 - source), so black texels leave the picture alone; white
    // clear computes source * destination, so white texels do. The rows with two mode bits fix
    // which one wins: black clear over white clear, and texture alpha over alpha test.
    const std::vector<Row> rows = {
        { "default", ENGINE_STATE_DEFAULT, WHITE,
          Join({ "SetRenderState(RENDER_STATE_ALPHA_TEST, false)", "SetRenderState(RENDER_STATE_BLENDING, false)",
                 "SetRenderState(RENDER_STATE_DEPTH_WRITE, true)", "SetRenderState(RENDER_STATE_FOG, true)" },
               Textured(DEFAULT_STAGE)) },
        { "black clear tints by the colour", ENGINE_STATE_TEX_BLACK_CLEAR, tint,
          Join(Blended("BLEND_FACTOR_ONE", "BLEND_FACTOR_ONE_MINUS_SRC_COLOR"),
               Textured("TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_FACTOR, TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS "
                        "TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0.25, 0.5, 0.75, 1)")) },
        { "white clear adds the colour's complement", ENGINE_STATE_TEX_WHITE_CLEAR, tint,
          Join(Blended("BLEND_FACTOR_DST_COLOR", "BLEND_FACTOR_ZERO"),
               Textured("TEX_COMBINE_ADD TEX_ARG_TEXTURE TEX_ARG_FACTOR, TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS "
                        "TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0.75, 0.5, 0.25, 0)")) },
        { "black and white clear act as black clear", ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_TEX_WHITE_CLEAR, WHITE,
          Join(Blended("BLEND_FACTOR_ONE", "BLEND_FACTOR_ONE_MINUS_SRC_COLOR"),
               Textured("TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_FACTOR, TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS "
                        "TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (1, 1, 1, 1)")) },
        { "colour black clear", ENGINE_STATE_COLOR_BLACK_CLEAR, WHITE,
          Join(Blended("BLEND_FACTOR_ONE", "BLEND_FACTOR_ONE_MINUS_SRC_COLOR"), { "SetTextureEnabled(0, false)" }) },
        { "colour white clear", ENGINE_STATE_COLOR_WHITE_CLEAR, WHITE,
          Join(Blended("BLEND_FACTOR_DST_COLOR", "BLEND_FACTOR_ZERO"), { "SetTextureEnabled(0, false)" }) },
        { "alpha over destination alpha", ENGINE_STATE_TEX_ALPHA_DEST, WHITE,
          Join(Blended("BLEND_FACTOR_SRC_ALPHA", "BLEND_FACTOR_DST_ALPHA"),
               Textured("TEX_COMBINE_REPLACE TEX_ARG_TEXTURE TEX_ARG_TEXTURE, TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS "
                        "TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0, 0, 0, 0)")) },
        { "opaque texture", ENGINE_STATE_OPAQUE_TEX, WHITE, Join(Opaque2D(), Textured(DEFAULT_STAGE)) },
        { "opaque colour", ENGINE_STATE_OPAQUE_COLOR, WHITE, Join(Opaque2D(), { "SetTextureEnabled(0, false)" }) },
        { "texture alpha", ENGINE_STATE_TEX_ALPHA, WHITE,
          Join(Blended("BLEND_FACTOR_SRC_ALPHA", "BLEND_FACTOR_ONE_MINUS_SRC_ALPHA"), Textured(DEFAULT_STAGE)) },
        { "alpha test and texture alpha act as texture alpha", ENGINE_STATE_ALPHA_TEST | ENGINE_STATE_TEX_ALPHA, WHITE,
          Join(Blended("BLEND_FACTOR_SRC_ALPHA", "BLEND_FACTOR_ONE_MINUS_SRC_ALPHA"), Textured(DEFAULT_STAGE)) },
        { "alpha test", ENGINE_STATE_ALPHA_TEST, tint,
          Join({ "SetRenderState(RENDER_STATE_BLENDING, false)", "SetRenderState(RENDER_STATE_FOG, true)",
                 "SetRenderState(RENDER_STATE_DEPTH_WRITE, true)", "SetRenderState(RENDER_STATE_ALPHA_TEST, true)",
                 "SetAlphaTestFunc(COMPARE_GREATER, 0.5)" },
               Textured("TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_PRIMARY, TEX_COMBINE_REPLACE TEX_ARG_TEXTURE "
                        "TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0.25, 0.5, 0.75, 1)")) },
    };
    // The whole list is compared, so an extra, missing or reordered call fails the row as well.
    // One tail fits every row because none of them sets a bit that changes it.
    for (const Row& row : rows)
        EXPECT_EQ(Apply(row.state, row.color), Join(row.mode, Tail())) << row.name;
}

TEST_F(EngineStatesTest, TheSameStateAndColourIsAppliedOnce)
{
    // The last state and its colour together form the key: the second call matches in both and
    // reaches the device with nothing.
    EXPECT_FALSE(Apply(ENGINE_STATE_TEX_BLACK_CLEAR, WHITE).empty());
    EXPECT_TRUE(Apply(ENGINE_STATE_TEX_BLACK_CLEAR, WHITE).empty());
    // Another colour changes the factor: applied again
    EXPECT_FALSE(Apply(ENGINE_STATE_TEX_BLACK_CLEAR, Color(0.5f, 0.5f, 0.5f, 0.5f)).empty());
    // Here the colour is the one just used and the state differs, which must be enough to apply it
    // again.
    EXPECT_FALSE(Apply(ENGINE_STATE_DEFAULT, Color(0.5f, 0.5f, 0.5f, 0.5f)).empty());
}

TEST_F(EngineStatesTest, TheSecondTextureFollowsItsOwnSetting)
{
    // Stage 1 combines its own texture with the result of stage 0, which is TEX_ARG_PREVIOUS.
    const std::string modulate = "SetTextureStageParams(1, TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_PREVIOUS, "
                                 "TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS TEX_ARG_TEXTURE, "
                                 "TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0, 0, 0, 0))";
    const std::string add = "SetTextureStageParams(1, TEX_COMBINE_ADD TEX_ARG_TEXTURE TEX_ARG_PREVIOUS, "
                            "TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS TEX_ARG_TEXTURE, "
                            "TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (0, 0, 0, 0))";
    struct Row
    {
        const char* name;
        bool groundSpot, dirty;
        int state;
        std::string expected;
    };
    // The spot bit selects which setting counts: with it the ground spot setting decides, without
    // it the dirt setting. So ADD with dirt off gives nothing, while ADD and SPOT with dirt off
    // but the spot on gives the add stage. The spot bit alone is not enough, since modulate or add
    // must say how to combine.
    const Row rows[] = {
        { "dirt modulates", true, true, ENGINE_STATE_SECOND_MODULATE, modulate },
        { "dirt adds", true, true, ENGINE_STATE_SECOND_ADD, add },
        { "both bits: modulate", true, true, ENGINE_STATE_SECOND_MODULATE | ENGINE_STATE_SECOND_ADD, modulate },
        { "dirt off", true, false, ENGINE_STATE_SECOND_ADD, "" },
        { "spot shown with dirt off", true, false, ENGINE_STATE_SECOND_ADD | ENGINE_STATE_SECOND_SPOT, add },
        { "spot hidden with dirt on", false, true, ENGINE_STATE_SECOND_ADD | ENGINE_STATE_SECOND_SPOT, "" },
        { "a colour mode still sets stage 1", true, true, ENGINE_STATE_OPAQUE_COLOR | ENGINE_STATE_SECOND_MODULATE,
          modulate },
        { "no second bit", true, true, ENGINE_STATE_SECOND_SPOT, "" },
    };
    for (const Row& row : rows)
    {
        // Both settings are made before the state is applied, because they are read while SetState
        // chooses the stage.
        f.engine.SetGroundSpot(row.groundSpot);
        f.engine.SetDirty(row.dirty);
        EXPECT_EQ(SecondStage(row.state), row.expected) << row.name;
        // The parameters and the switch are separate device calls, so the stage must also be on
        // exactly when parameters are expected.
        EXPECT_EQ(f.device.GetTextureEnabled(1), !row.expected.empty()) << row.name;
    }
}

TEST_F(EngineStatesTest, WrapFogCullingAndAmbient)
{
    // The colour is stored for rank 1 and the view is then moved to that rank; the last check
    // finds it only if both agree.
    f.engine.SetAmbientColor(Color(0.1f, 0.2f, 0.3f, 0.4f), 1);
    f.engine.SetRankView(1);

    std::vector<std::string> calls = Apply(ENGINE_STATE_OPAQUE_TEX | ENGINE_STATE_WRAP | ENGINE_STATE_FOG |
                                           ENGINE_STATE_TWO_SIDED | ENGINE_STATE_FULL_LIGHT);
    // The opaque texture mode makes six calls of its own, the first of which turns fog off. The
    // fog bit then turns it on again, so its call must come later to win. Culling is off and needs
    // no SetCullMode, which leaves six calls here: fog plus five.
    std::vector<std::string> tail(calls.end() - 6, calls.end());
    // Full light replaces the rank's ambient colour by white.
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "SetRenderState(RENDER_STATE_FOG, true)",
                        "SetTextureEnabled(1, false)",
                        "SetTextureStageWrap(0, TEX_WRAP_MODE_REPEAT, TEX_WRAP_MODE_REPEAT)",
                        "SetTextureStageWrap(1, TEX_WRAP_MODE_REPEAT, TEX_WRAP_MODE_REPEAT)",
                        "SetRenderState(RENDER_STATE_CULLING, false)",
                        "SetGlobalAmbient((1, 1, 1, 1))",
                    }));

    // Without full light: the ambient colour of the view rank in use
    calls = Apply(ENGINE_STATE_OPAQUE_TEX);
    // The ambient colour is the last call of a state, so back() is enough to find it.
    EXPECT_EQ(calls.back(), "SetGlobalAmbient((0.1, 0.2, 0.3, 0.4))");
}
