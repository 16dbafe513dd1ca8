// The recording device: the calls it keeps, the state its getters answer, its static buffers.
#include "graphics/core/recording_device.h"

#include "common/image.h"
#include "common/logger.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{
// The device is tested on its own, without an engine. Every test starts with a created device and
// an empty list of calls.
class RecordingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_device.Create());
        // Calls kept during Create would otherwise stand before those of the test.
        m_device.ClearCalls();
    }

    // Declared before the device, so it is constructed first and destroyed last.
    CLogger m_logger;
    CRecordingDevice m_device;
};
} // namespace

TEST_F(RecordingDeviceTest, KeepsCallsAsTextsInOrder)
{
    m_device.SetRenderState(RENDER_STATE_FOG, false);
    m_device.SetBlendFunc(BLEND_FACTOR_ONE, BLEND_FACTOR_ONE_MINUS_SRC_COLOR);
    TextureStageParams params;
    // Only the colour operation is set. The alpha operation and the wrap modes keep their
    // defaults, which the expected text spells out too.
    params.colorOperation = TEX_COMBINE_MODULATE;
    params.colorArg1 = TEX_ARG_TEXTURE;
    params.colorArg2 = TEX_ARG_FACTOR;
    params.factor = Color(1, 0.5f, 0, 1);
    m_device.SetTextureStageParams(0, params);
    m_device.SetGlobalAmbient(Color(1, 1, 1, 1));
    // The text names the vertex type and the count, not the contents, so the vertices need no
    // values.
    Vertex quad[4];
    m_device.DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, Color(1, 1, 1, 1));
    m_device.GetRenderState(RENDER_STATE_FOG);  // getters are not kept

    // Five entries: the two neighbouring literals of SetTextureStageParams join into one string.
    const std::vector<std::string> expected = {
        "SetRenderState(RENDER_STATE_FOG, false)",
        "SetBlendFunc(BLEND_FACTOR_ONE, BLEND_FACTOR_ONE_MINUS_SRC_COLOR)",
        "SetTextureStageParams(0, TEX_COMBINE_MODULATE TEX_ARG_TEXTURE TEX_ARG_FACTOR, "
        "TEX_COMBINE_DEFAULT TEX_ARG_PREVIOUS TEX_ARG_TEXTURE, TEX_WRAP_MODE_REPEAT TEX_WRAP_MODE_REPEAT, (1, 0.5, 0, 1))",
        "SetGlobalAmbient((1, 1, 1, 1))",
        "DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, Vertex, 4, (1, 1, 1, 1))",
    };
    EXPECT_EQ(m_device.GetCalls(), expected);
    EXPECT_EQ(m_device.CountCalls("SetRenderState"), 1);
    // The whole function name must match; a mere beginning of SetRenderState counts nothing.
    EXPECT_EQ(m_device.CountCalls("SetRender"), 0);
}

TEST_F(RecordingDeviceTest, GettersAnswerWhatWasSet)
{
    m_device.SetRenderState(RENDER_STATE_BLENDING, true);
    m_device.SetAlphaTestFunc(COMPARE_GREATER, 0.5f);
    m_device.SetTextureStageWrap(1, TEX_WRAP_MODE_CLAMP, TEX_WRAP_MODE_REPEAT);
    Math::Matrix view;
    // Element 12 is the shift along x. Multiplying two shifts of 3 adds them, hence the 6 below.
    view.m[12] = 3.0f;
    m_device.SetTransform(TRANSFORM_VIEW, view);
    m_device.MultiplyTransform(TRANSFORM_VIEW, view);

    EXPECT_TRUE(m_device.GetRenderState(RENDER_STATE_BLENDING));
    // Never set in this test: the getter answers with the device's initial state, as it does for
    // the depth bias below.
    EXPECT_TRUE(m_device.GetRenderState(RENDER_STATE_DEPTH_WRITE));
    CompFunc func;
    float ref;
    m_device.GetAlphaTestFunc(func, ref);
    EXPECT_EQ(func, COMPARE_GREATER);
    EXPECT_EQ(ref, 0.5f);
    EXPECT_EQ(m_device.GetTextureStageParams(1).wrapS, TEX_WRAP_MODE_CLAMP);
    EXPECT_EQ(m_device.GetTransform(TRANSFORM_VIEW).m[12], 6.0f);
    EXPECT_EQ(m_device.GetDepthBias(), 0.001f);
}

TEST_F(RecordingDeviceTest, TexturesGetIdsAndPaddedSizes)
{
    CImage image(Math::IntPoint(100, 60));
    TextureCreateParams params;
    params.padToNearestPowerOfTwo = true;
    Texture texture = m_device.CreateTexture(&image, params);
    EXPECT_TRUE(texture.Valid());
    // Each side is padded on its own to the next power of two: 100 to 128 and 60 to 64. The size
    // of the picture itself stays in originalSize.
    EXPECT_EQ(texture.size, Math::IntPoint(128, 64));
    EXPECT_EQ(texture.originalSize, Math::IntPoint(100, 60));

    // An image without a picture gives an invalid texture and, as the last check shows, leaves
    // none alive.
    CImage empty;
    EXPECT_FALSE(m_device.CreateTexture(&empty, params).Valid());

    m_device.SetTexture(0, texture.id);
    EXPECT_EQ(m_device.GetTexture(0).size, Math::IntPoint(128, 64));
    m_device.DestroyTexture(texture);
    // Destroying a texture also takes it off the stage it was bound to.
    EXPECT_FALSE(m_device.GetTexture(0).Valid());
    EXPECT_TRUE(m_device.GetLiveTextures().empty());
}

TEST_F(RecordingDeviceTest, StaticBuffersKeepTheirVertices)
{
    VertexTex2 triangle[3];
    triangle[1].coord = Math::Vector(1, 2, 3);
    unsigned int id = m_device.CreateStaticBuffer(PRIMITIVE_TRIANGLES, triangle, 3);
    // Zero is not handed out as the id of a buffer.
    EXPECT_NE(id, 0u);
    ASSERT_NE(m_device.GetStaticBuffer(id), nullptr);
    EXPECT_EQ(m_device.GetStaticBuffer(id)->verticesTex2.at(1).coord.z, 3.0f);

    Vertex line[2];
    // An update may change the primitive and the vertex type. The vertices of the old type are
    // dropped, so only one of the two lists is filled.
    m_device.UpdateStaticBuffer(id, PRIMITIVE_LINES, line, 2);
    EXPECT_EQ(m_device.GetStaticBuffer(id)->type, PRIMITIVE_LINES);
    EXPECT_TRUE(m_device.GetStaticBuffer(id)->verticesTex2.empty());
    EXPECT_EQ(m_device.GetStaticBuffer(id)->vertices.size(), 2u);

    m_device.UpdateStaticBuffer(id + 100, PRIMITIVE_LINES, line, 2);  // unknown: ignored
    m_device.DestroyStaticBuffer(id + 100);
    m_device.DestroyStaticBuffer(id);
    EXPECT_EQ(m_device.GetStaticBufferCount(), 0);
}

TEST_F(RecordingDeviceTest, WithoutRecordsOnlyTheStateAndTheIdsAreKept)
{
    // From here on calls, primitives, pixels and vertices are not stored, but state and ids must
    // still work for the code that uses the device.
    m_device.SetKeepRecords(false);
    m_device.SetRenderState(RENDER_STATE_FOG, true);
    CImage image(Math::IntPoint(4, 4));
    Texture texture = m_device.CreateTexture(&image, TextureCreateParams());
    VertexTex2 triangle[3];
    unsigned int id = m_device.CreateStaticBuffer(PRIMITIVE_TRIANGLES, triangle, 3);
    m_device.DrawPrimitive(PRIMITIVE_TRIANGLES, triangle, 3, Color(1, 1, 1, 1));

    EXPECT_TRUE(m_device.GetCalls().empty());
    EXPECT_TRUE(m_device.GetDrawnPrimitives().empty());
    EXPECT_TRUE(m_device.GetRenderState(RENDER_STATE_FOG));
    EXPECT_EQ(m_device.GetLiveTextures().count(texture.id), 1u);
    EXPECT_EQ(m_device.GetTexturePixels(texture.id), nullptr);
    // The buffer is still known by its id, only without its vertices.
    ASSERT_NE(m_device.GetStaticBuffer(id), nullptr);
    EXPECT_TRUE(m_device.GetStaticBuffer(id)->verticesTex2.empty());
    m_device.DestroyStaticBuffer(id);
    EXPECT_EQ(m_device.GetStaticBufferCount(), 0);
}

TEST_F(RecordingDeviceTest, SphereVisibilityUsesTheStoredMatrices)
{
    // With identity matrices the frustum is the cube -1..1 of the flipped eye space
    EXPECT_EQ(m_device.ComputeSphereVisibility(Math::Vector(0, 0, 0), 0.5f), FRUSTUM_SIDE_ALL);
    // The result has a bit for each side the sphere is not beyond. This one spans x from 4.5 to
    // 5.5, past the limit of 1, so just the right bit is missing.
    EXPECT_EQ(m_device.ComputeSphereVisibility(Math::Vector(5, 0, 0), 0.5f), FRUSTUM_SIDE_ALL & ~FRUSTUM_SIDE_RIGHT);
    Math::Matrix world;
    // The world matrix is applied to the centre first: 5 - 5 = 0 puts the sphere back in the
    // middle.
    world.m[12] = -5.0f;
    m_device.SetTransform(TRANSFORM_WORLD, world);
    EXPECT_EQ(m_device.ComputeSphereVisibility(Math::Vector(5, 0, 0), 0.5f), FRUSTUM_SIDE_ALL);
}

TEST_F(RecordingDeviceTest, IndicesOutsideTheTablesAreProgrammingErrors)
{
    // The count itself is the first index past the end. EXPECT_DEATH runs the call in a child
    // process, so the test goes on to the next check.
    EXPECT_DEATH(m_device.SetLight(m_device.GetMaxLightCount(), Light()), "Assertion failed");
    EXPECT_DEATH(m_device.SetTextureEnabled(-1, true), "Assertion failed");
}
