// The OpenGL device in a real context: texture uploads of every pixel layout, the stage
// combine modes, a directional light, static buffers in both modes, and the stage bookkeeping.
#include "graphics/opengl/gldevice.h"

#include "common/image.h"
#include "common/logger.h"

#include "math/geometry.h"

#include "support/gl_fixture.h"
#include "graphics/projection.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

using namespace Gfx;

namespace
{

// Probe points in the four quarters of the 800 x 600 window, y downwards
const int LEFT_X = 200, RIGHT_X = 600, TOP_Y = 150, BOTTOM_Y = 450;

// Maps the unit square onto the window, so the tests can give vertices as fractions of its width
// and height. The matrix is stored column by column, with the translation in elements 12 and 13;
// elements not set here keep their identity values.
Math::Matrix Ortho01()
{
    // x and y from 0 to 1 fill the window; z from -1 to 1
    Math::Matrix m;
    // Scale 2 and shift -1 take 0 to -1 and 1 to 1. For example x = 0.6 becomes 0.2, which is
    // pixel column 480 of 800.
    m.m[0] = 2.0f;
    m.m[5] = 2.0f;
    m.m[10] = -1.0f;
    m.m[12] = -1.0f;
    m.m[13] = -1.0f;
    return m;
}

// A window-filling quad; texture row 0 (the picture's top row) at the top of the window
void FillQuad(VertexTex2 (&quad)[4])
{
    // Each row is x, y, u, v, in strip order: top left, top right, bottom left, bottom right. As v
    // grows downwards while y grows upwards, v is 1 - y.
    const float corners[4][4] = { { 0, 1, 0, 0 }, { 1, 1, 1, 0 }, { 0, 0, 0, 1 }, { 1, 0, 1, 1 } };
    for (int i = 0; i < 4; ++i)
    {
        quad[i] = VertexTex2();
        quad[i].coord = Math::Vector(corners[i][0], corners[i][1], 0.0f);
        quad[i].normal = Math::Vector(0.0f, 0.0f, -1.0f);
        quad[i].texCoord = Math::Point(corners[i][2], corners[i][3]);
        // Both coordinate sets are equal, so a texture on stage 1 lies over the window exactly as
        // one on stage 0.
        quad[i].texCoord2 = quad[i].texCoord;
    }
}

// A picture whose surface has the given layout
void ReplaceSurface(CImage& image, int width, int height, int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    // The old surface has to be freed before its pointer is overwritten, or it would leak; the new
    // one then belongs to the image. A zero alpha mask gives a surface without alpha, and 8 bits
    // gives a paletted one.
    SDL_FreeSurface(image.GetData()->surface);
    image.GetData()->surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bits, r, g, b, a);
}

// Turns byte values into the 0..1 floats of Color, so expected colours can be written with the
// same numbers as the texture pixels.
Color ByteColor(int r, int g, int b, int a = 255)
{
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Gives each test a device on the context that the base fixture sets up, with the window mapped to
// 0..1, a black cleared frame and the listed render states off. A pixel read back then holds only
// what the texture stages or the lighting under test produced.
class GLDeviceTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // device would be created even though the context had failed.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_device.Create());
        // With blending, fog, the depth and alpha tests and lighting off, nothing alters or
        // rejects a fragment after the texture stages. With culling off, the winding of a quad
        // does not matter.
        for (RenderState state : { RENDER_STATE_DEPTH_TEST, RENDER_STATE_BLENDING, RENDER_STATE_CULLING,
                                   RENDER_STATE_ALPHA_TEST, RENDER_STATE_FOG, RENDER_STATE_LIGHTING })
            m_device.SetRenderState(state, false);
        m_device.SetTransform(TRANSFORM_PROJECTION, Ortho01());
        m_device.SetTransform(TRANSFORM_VIEW, Math::Matrix());
        m_device.SetTransform(TRANSFORM_WORLD, Math::Matrix());
        m_device.SetClearColor(Color(0, 0, 0, 1));
        m_device.Clear();
    }

    void TearDown() override
    {
        // The device goes first, while the context that its OpenGL objects live in still exists.
        m_device.Destroy();
        TestGL::GLFixture::TearDown();
    }

    //! A picture of 2 x 2 pixels in the given layout: red, green over blue, grey
    Texture MakeQuadrantTexture(int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a, TexPixelFormat format)
    {
        CImage image(Math::IntPoint(2, 2));
        // The surface made by the constructor is swapped for one in the wanted layout before any
        // pixel is written, so the writes below already go through that layout.
        ReplaceSurface(image, 2, 2, bits, r, g, b, a);
        if (bits == 8)
        {
            // The palette holds exactly the four colours written below and is set before them, so
            // each pixel finds its own entry and none is approximated.
            SDL_Color palette[4] = { { 255, 0, 0, 0 }, { 0, 255, 0, 0 }, { 0, 0, 255, 0 }, { 128, 128, 128, 0 } };
            SDL_SetColors(image.GetData()->surface, palette, 0, 4);
        }
        image.SetPixelInt(Math::IntPoint(0, 0), IntColor(255, 0, 0, 255));
        image.SetPixelInt(Math::IntPoint(1, 0), IntColor(0, 255, 0, 255));
        image.SetPixelInt(Math::IntPoint(0, 1), IntColor(0, 0, 255, 255));
        image.SetPixelInt(Math::IntPoint(1, 1), IntColor(128, 128, 128, 255));
        TextureCreateParams params;
        params.format = format;
        return m_device.CreateTexture(&image, params);
    }

    //! A texture of one pixel
    Texture MakeColourTexture(int r, int g, int b)
    {
        // With a single texel the sampled colour is the same at every texture coordinate, whatever
        // the filter, so any window pixel can serve as a probe.
        CImage image(Math::IntPoint(1, 1));
        image.SetPixelInt(Math::IntPoint(0, 0), IntColor(r, g, b, 255));
        TextureCreateParams params;
        params.format = TEX_PIXELS_AUTO;
        return m_device.CreateTexture(&image, params);
    }

    void DrawQuad(const Color& color)
    {
        // The colour passed in reaches the first texture stage as the primary colour; white
        // therefore leaves a modulated texture unchanged.
        VertexTex2 quad[4];
        FillQuad(quad);
        m_device.DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, color);
    }

    // Declared before the device, so it is constructed earlier and destroyed later: a logger
    // exists for as long as the device does.
    CLogger m_logger;
    CGLDevice m_device{ GLDeviceConfig() };
};

} // namespace

// Texture uploads -------------------------------------------------------------------------

TEST_F(GLDeviceTest, EveryUploadLayoutDrawsItsColours)
{
    // The field alpha is what the created texture must report, not whether the surface has an
    // alpha mask: of these layouts only the two 24-bit ones are expected to report none.
    struct Layout { const char* name; int bits; Uint32 r, g, b, a; TexPixelFormat format; bool alpha; };
    // The masks apply to the pixel read as a number, while the names give the order in memory on a
    // little-endian machine: red mask 0x00FF0000 is the third byte, hence B,G,R,A.
    const Layout layouts[] = {
        { "class layout B,G,R,A", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, TEX_PIXELS_AUTO, true },
        { "bytes R,G,B,A", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, TEX_PIXELS_AUTO, true },
        { "bytes B,G,R", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, TEX_PIXELS_AUTO, false },
        { "bytes R,G,B", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, TEX_PIXELS_AUTO, false },
        { "alpha in the low byte", 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, TEX_PIXELS_AUTO, true },
        { "32 bits without alpha", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, TEX_PIXELS_AUTO, true },
        { "16 bits 5-6-5", 16, 0xF800, 0x07E0, 0x001F, 0, TEX_PIXELS_AUTO, true },
        { "paletted", 8, 0, 0, 0, 0, TEX_PIXELS_AUTO, true },
        { "paletted, RGBA asked for", 8, 0, 0, 0, 0, TEX_PIXELS_RGBA, true },
        { "bytes R,G,B,A given as such", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, TEX_PIXELS_RGBA, true },
    };
    m_device.SetTextureEnabled(0, true);
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        Texture texture = MakeQuadrantTexture(layout.bits, layout.r, layout.g, layout.b, layout.a, layout.format);
        ASSERT_TRUE(texture.Valid());
        EXPECT_EQ(texture.alpha, layout.alpha);
        m_device.SetTexture(0, texture);
        m_device.Clear();
        // The stage keeps its default operation, previous times texture, so a white quad shows the
        // texels as they are.
        DrawQuad(Color(1, 1, 1, 1));
        TestGL::Frame frame = TestGL::ReadFrame();
        // Each texel covers 400 x 300 pixels and the probes sit at the texel centres, where even
        // linear filtering returns the pure colour. The top row of the picture must also come out
        // at the top, so a flipped upload fails.
        EXPECT_TRUE(TestGL::PixelNear(frame, LEFT_X, TOP_Y, 255, 0, 0));
        EXPECT_TRUE(TestGL::PixelNear(frame, RIGHT_X, TOP_Y, 0, 255, 0));
        EXPECT_TRUE(TestGL::PixelNear(frame, LEFT_X, BOTTOM_Y, 0, 0, 255));
        EXPECT_TRUE(TestGL::PixelNear(frame, RIGHT_X, BOTTOM_Y, 128, 128, 128));
        m_device.DestroyTexture(texture);
    }
}

TEST_F(GLDeviceTest, PaddedTexturesKeepTheirOriginalSize)
{
    CImage image(Math::IntPoint(100, 60));
    TextureCreateParams params;
    params.format = TEX_PIXELS_AUTO;
    params.padToNearestPowerOfTwo = true;
    Texture texture = m_device.CreateTexture(&image, params);
    // The sides are padded from 100 to 128 and from 60 to 64. The texture keeps both sizes, since
    // only the 100 x 60 part holds the picture.
    EXPECT_EQ(texture.size, Math::IntPoint(128, 64));
    EXPECT_EQ(texture.originalSize, Math::IntPoint(100, 60));

    CImage empty;
    // A default-constructed image has no picture to upload; the device must answer with an invalid
    // texture rather than fail in some other way.
    EXPECT_FALSE(m_device.CreateTexture(&empty, params).Valid());
}

TEST_F(GLDeviceTest, CreatingATextureLeavesStageZeroAsItWas)
{
    // An upload has to bind the new texture, and a binding is state of the OpenGL unit. This
    // texture is bound first so that a creation which forgets to restore the binding shows up.
    Texture bound = MakeColourTexture(10, 20, 30);
    m_device.SetTexture(0, bound);
    // Stage 0 must start disabled, otherwise the check that texturing is still off at the end
    // would prove nothing.
    ASSERT_FALSE(m_device.GetTextureEnabled(0));

    Texture other = MakeColourTexture(40, 50, 60);
    // Binding and enable queries answer for the active unit, so unit 0 is selected explicitly,
    // whichever unit the device left active.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    GLint binding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    EXPECT_EQ(static_cast<unsigned int>(binding), bound.id);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Were both ids equal, the binding check above could not tell a restored texture from the new
    // one.
    EXPECT_NE(other.id, bound.id);
}

TEST_F(GLDeviceTest, StageParametersWaitForATexture)
{
    // In OpenGL the wrap mode belongs to the texture object, not to the unit. Set while stage 1
    // has no texture, it has to be remembered by the device and applied when SetTexture binds one.
    m_device.SetTextureStageWrap(1, TEX_WRAP_MODE_CLAMP, TEX_WRAP_MODE_REPEAT);
    Texture texture = MakeColourTexture(1, 2, 3);
    m_device.SetTexture(1, texture);

    glActiveTextureARB(GL_TEXTURE1_ARB);
    GLint wrapS = 0, wrapT = 0;
    // Reads the parameters of whatever is bound to unit 1, so it shows both that SetTexture bound
    // the texture and that it applied the stored modes. The two axes differ in order to catch a
    // swap.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);  // never the border colour
    EXPECT_EQ(wrapT, GL_REPEAT);

    // Destroying the texture unbinds it from the stage that holds it
    m_device.DestroyTexture(texture);
    EXPECT_FALSE(m_device.GetTexture(1).Valid());
    // The variable is reused here for the binding; 0 means that no named texture is bound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &wrapS);
    EXPECT_EQ(wrapS, 0);
}

// Combine modes ---------------------------------------------------------------------------

namespace
{

// What one stage computes from its arguments, channel by channel
struct StageInputs { Color texture, previous, primary, factor; };

// The argument's enum value indexes the table, so the order texture, previous, primary, factor
// must match TexCombineArg.
float Argument(const StageInputs& in, TexCombineArg arg, int channel)
{
    const Color* sources[] = { &in.texture, &in.previous, &in.primary, &in.factor };
    return sources[arg]->Array()[channel];
}

// A reference model of one stage, worked out on the CPU. Chaining two calls, with the first result
// as the second's previous, models both stages.
Color Combine(const StageInputs& in, TexCombineOp op, TexCombineArg arg1, TexCombineArg arg2)
{
    Color out;
    for (int c = 0; c < 4; ++c)
    {
        float a = Argument(in, arg1, c), b = Argument(in, arg2, c), v = 0;
        switch (op)
        {
            // The default operation ignores arg1 and arg2 and always multiplies the incoming
            // colour by the texture.
            case TEX_COMBINE_DEFAULT: v = in.previous.Array()[c] * in.texture.Array()[c]; break;
            case TEX_COMBINE_REPLACE: v = a; break;
            case TEX_COMBINE_MODULATE: v = a * b; break;
            case TEX_COMBINE_ADD: v = a + b; break;
            case TEX_COMBINE_SUBTRACT: v = a - b; break;
        }
        // Stage results are clamped to 0..1 before they go on. In the cases below, 204 + 128 ends
        // as 255 and 51 - 102 ends as 0.
        out.Array()[c] = std::min(1.0f, std::max(0.0f, v));
    }
    return out;
}

} // namespace

TEST_F(GLDeviceTest, StageCombineModesFollowTheirFormula)
{
    // These must stay equal to the bytes given to MakeColourTexture below, since the expected
    // colour is computed from these and the drawn one from the textures.
    const Color texture0 = ByteColor(204, 102, 51), texture1 = ByteColor(64, 128, 192);
    const Color primary = ByteColor(128, 128, 255), factor = ByteColor(51, 153, 102);
    Texture t0 = MakeColourTexture(204, 102, 51);
    Texture t1 = MakeColourTexture(64, 128, 192);

    // The stage is the one whose operation is under test; for a case on stage 1, stage 0 runs with
    // its default parameters.
    struct Case { int stage; TexCombineOp op; TexCombineArg arg1, arg2; };
    const Case cases[] = {
        { 0, TEX_COMBINE_DEFAULT, TEX_ARG_PREVIOUS, TEX_ARG_TEXTURE },
        { 0, TEX_COMBINE_REPLACE, TEX_ARG_TEXTURE, TEX_ARG_TEXTURE },
        { 0, TEX_COMBINE_REPLACE, TEX_ARG_FACTOR, TEX_ARG_TEXTURE },
        { 0, TEX_COMBINE_MODULATE, TEX_ARG_TEXTURE, TEX_ARG_FACTOR },
        { 0, TEX_COMBINE_ADD, TEX_ARG_TEXTURE, TEX_ARG_PRIMARY },
        { 0, TEX_COMBINE_SUBTRACT, TEX_ARG_TEXTURE, TEX_ARG_FACTOR },
        { 1, TEX_COMBINE_MODULATE, TEX_ARG_TEXTURE, TEX_ARG_PREVIOUS },
        { 1, TEX_COMBINE_ADD, TEX_ARG_TEXTURE, TEX_ARG_PREVIOUS },
        { 1, TEX_COMBINE_REPLACE, TEX_ARG_PRIMARY, TEX_ARG_TEXTURE },
        { 1, TEX_COMBINE_SUBTRACT, TEX_ARG_PREVIOUS, TEX_ARG_FACTOR },
    };

    m_device.SetTexture(0, t0);
    m_device.SetTexture(1, t1);
    m_device.SetTextureEnabled(0, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " op " << c.op << " args " << c.arg1 << ", " << c.arg2);
        TextureStageParams params;
        params.colorOperation = c.op;
        params.colorArg1 = c.arg1;
        params.colorArg2 = c.arg2;
        params.factor = factor;
        // For a case on stage 1, stage 0 goes back to defaults and feeds it texture0 times
        // primary. For a case on stage 0, stage 1 is given the same parameters but is disabled
        // below, so they have no effect.
        m_device.SetTextureStageParams(0, c.stage == 0 ? params : TextureStageParams());
        m_device.SetTextureStageParams(1, params);
        m_device.SetTextureEnabled(1, c.stage == 1);

        // The first stage has no stage before it, so its previous colour is the primary colour.
        StageInputs stage0{ texture0, primary, primary, factor };
        Color expected = Combine(stage0, c.stage == 0 ? c.op : TEX_COMBINE_DEFAULT, c.arg1, c.arg2);
        // For modulate on stage 1, red is 204/255 * 128/255 = 0.402 after stage 0, then times
        // 64/255 = 0.101, which is expected as byte 26.
        if (c.stage == 1)
            expected = Combine(StageInputs{ texture1, expected, primary, factor }, c.op, c.arg1, c.arg2);

        m_device.Clear();
        DrawQuad(primary);
        TestGL::Frame frame = TestGL::ReadFrame();
        // Adding 0.5 rounds to the nearest byte; the tolerance of 3 absorbs the rounding that the
        // pipeline may do at each stage.
        EXPECT_TRUE(TestGL::PixelNear(frame, 400, 300, static_cast<int>(expected.r * 255 + 0.5f),
                                      static_cast<int>(expected.g * 255 + 0.5f),
                                      static_cast<int>(expected.b * 255 + 0.5f), 3));
    }
}

// Lighting --------------------------------------------------------------------------------

TEST_F(GLDeviceTest, DirectionalLightLightsUpwardFacesWhateverTheViewWhenSet)
{
    // The light is set under one view and the frame drawn under another
    Math::Matrix otherView;
    // OpenGL transforms a light's direction by the modelview matrix in force when the light is
    // given. Setting the light under this unrelated view makes the test fail if the device does
    // not give it again after the view changes.
    Math::LoadRotationXMatrix(otherView, 1.0f);
    m_device.SetTransform(TRANSFORM_VIEW, otherView);
    Light light;
    light.type = LIGHT_DIRECTIONAL;
    // The direction is the way the light travels: straight down, so faces whose normal points up
    // are lit.
    light.direction = Math::Vector(0, -1, 0);
    // With no ambient or specular part, and a black global ambient below, diffuse light is the
    // only source of brightness.
    light.ambient = Color(0, 0, 0, 0);
    light.diffuse = Color(1, 1, 1, 1);
    light.specular = Color(0, 0, 0, 0);
    m_device.SetLight(0, light);
    m_device.SetLightEnabled(0, true);

    // A camera 10 units above the ground looking straight down, +z of the world upwards on screen
    const float rows[4][4] = { { 1, 0, 0, 0 }, { 0, 0, 1, 0 }, { 0, -1, 0, 10 }, { 0, 0, 0, 1 } };
    // The rows give view x = x, view y = z and view z = 10 - y, so the ground at y = 0 lies at
    // depth 10, between the near plane at 1 and the far plane at 100.
    m_device.SetTransform(TRANSFORM_VIEW, Math::Matrix(rows));
    m_device.SetTransform(TRANSFORM_PROJECTION, TestGfx::Perspective(Math::PI / 2.0f, 800.0f / 600.0f, 1.0f, 100.0f));
    Material material;
    // The light meets the lit quad head on, so the result is 1.0 * 0.5, or byte 128.
    material.diffuse = Color(0.5f, 0.5f, 0.5f, 1.0f);
    m_device.SetMaterial(material);
    m_device.SetGlobalAmbient(Color(0, 0, 0, 1));
    m_device.SetRenderState(RENDER_STATE_LIGHTING, true);
    m_device.Clear();

    // Two ground quads, left one facing up, right one facing down
    for (float side : { -1.0f, 1.0f })
    {
        Vertex quad[4];
        const float xs[4] = { 1, 8, 1, 8 }, zs[4] = { -5, -5, 5, 5 };
        for (int i = 0; i < 4; ++i)
        {
            // The side mirrors x, which also reverses the winding of one quad; both are still
            // drawn because SetUp turned culling off.
            quad[i].coord = Math::Vector(side * xs[i], 0, zs[i]);
            // For side -1 the normal is (0, 1, 0), up towards the light; for side 1 it is (0, -1,
            // 0), away from it.
            quad[i].normal = Math::Vector(0, -side, 0);
        }
        m_device.DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, Color(1, 1, 1, 1));
    }
    TestGL::Frame frame = TestGL::ReadFrame();
    EXPECT_TRUE(TestGL::PixelNear(frame, 220, 300, 128, 128, 128, 3));  // lit: half of the diffuse light
    EXPECT_TRUE(TestGL::PixelNear(frame, 580, 300, 0, 0, 0, 3));        // facing away: no light
}

// Static buffers -----------------------------------------------------------------------------

namespace
{
// A lit, textured scene drawn from static buffers, its frame read back through the device
std::vector<uint8_t> DrawStaticScene(CGLDevice& device, const Texture& texture)
{
    VertexTex2 quad[4];
    FillQuad(quad);
    // As a triangle list these three vertices cover only the upper left half of the window.
    VertexTex2 corner[3] = { quad[0], quad[1], quad[2] };
    // A small triangle in the lower right quarter, x 0.6 to 0.9 and y 0.1 to 0.4, so it does not
    // touch the blue quarter probed by the caller.
    VertexCol coloured[3] = {
        { Math::Vector(0.6f, 0.1f, 0), Color(1, 0, 0, 1) },
        { Math::Vector(0.9f, 0.1f, 0), Color(0, 1, 0, 1) },
        { Math::Vector(0.75f, 0.4f, 0), Color(0, 0, 1, 1) },
    };

    // The first buffer starts as a corner and is replaced by the whole quad
    unsigned int textured = device.CreateStaticBuffer(PRIMITIVE_TRIANGLES, corner, 3);
    // The update changes the primitive type and the vertex count as well as the data, under the
    // same id.
    device.UpdateStaticBuffer(textured, PRIMITIVE_TRIANGLE_STRIP, quad, 4);
    unsigned int colouredId = device.CreateStaticBuffer(PRIMITIVE_TRIANGLES, coloured, 3);
    EXPECT_NE(textured, 0u);
    EXPECT_NE(colouredId, textured);

    device.Clear();
    device.SetTexture(0, texture);
    device.SetTextureEnabled(0, true);
    device.DrawStaticBuffer(textured);
    // This vertex type is given only a position and a colour, so texturing goes off before it is
    // drawn, or the bound texture would tint the triangle.
    device.SetTextureEnabled(0, false);
    device.DrawStaticBuffer(colouredId);
    std::vector<uint8_t> frame = device.GetFrameBufferPixels();

    device.DestroyStaticBuffer(textured);
    device.DestroyStaticBuffer(colouredId);
    return frame;
}
} // namespace

TEST_F(GLDeviceTest, BufferObjectsAndDisplayListsDrawTheSameFrame)
{
    Texture texture = MakeQuadrantTexture(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, TEX_PIXELS_AUTO);
    // Each call creates, draws and destroys its buffers within one mode, so no id is carried over
    // when the mode changes.
    m_device.SetUseVbo(true);
    std::vector<uint8_t> withBuffers = DrawStaticScene(m_device, texture);
    m_device.SetUseVbo(false);
    std::vector<uint8_t> withLists = DrawStaticScene(m_device, texture);

    ASSERT_EQ(withBuffers.size(), 800u * 600u * 4u);
    EXPECT_TRUE(withBuffers == withLists) << "the two modes drew different frames";
    // Something was drawn: the read-back is bottom row first, so row 150 from the bottom is the lower half
    const size_t lowerLeft = (150u * 800u + 200u) * 4u;
    // The index is (150 * 800 + 200) * 4 = 480800, and with four bytes a pixel in the order
    // R,G,B,A the blue byte is at +2.
    EXPECT_EQ(withBuffers[lowerLeft + 2], 255);  // blue quarter
    EXPECT_EQ(withBuffers[lowerLeft + 3], 255);  // alpha forced
}

TEST_F(GLDeviceTest, UnknownStaticBuffersAreIgnored)
{
    // The number 12345 is never handed out by CreateStaticBuffer here, so each call has to find
    // nothing and do nothing, in both modes.
    Vertex line[2];
    m_device.SetUseVbo(true);
    m_device.UpdateStaticBuffer(12345, PRIMITIVE_LINES, line, 2);
    m_device.DrawStaticBuffer(12345);
    m_device.DestroyStaticBuffer(12345);
    m_device.SetUseVbo(false);
    m_device.UpdateStaticBuffer(12345, PRIMITIVE_LINES, line, 2);
    // OpenGL lets a display list be compiled under any unused number, so an update that did not
    // check its id would quietly create this list.
    EXPECT_FALSE(glIsList(12345));
    // An OpenGL error stays recorded until it is read, so this one check at the end covers the
    // calls in both modes.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Life cycle --------------------------------------------------------------------------------

TEST_F(GLDeviceTest, ConfigChangeKeepsTheFirstExtensionDecisions)
{
    bool useVbo = m_device.GetUseVbo();
    GLDeviceConfig config;
    // The new configuration asks for the opposite of the mode in use, so an unchanged answer shows
    // that the request was not taken up.
    config.vboMode = useVbo ? VBO_MODE_DISABLE : VBO_MODE_ENABLE;
    m_device.ConfigChanged(config);
    EXPECT_EQ(m_device.GetUseVbo(), useVbo);
    EXPECT_FALSE(m_device.GetRenderState(RENDER_STATE_LIGHTING));
    // The combine tests above rely on stage 1, so at least two stages are needed.
    EXPECT_EQ(m_device.GetMaxTextureStageCount() >= 2, true);
    EXPECT_FLOAT_EQ(m_device.GetDepthBias(), 0.001f);
}

TEST_F(GLDeviceTest, GettersReadTheLibraryBack)
{
    // The blend, depth, alpha and fog settings chosen here differ from OpenGL's initial ones, so a
    // setter that did nothing cannot pass by luck.
    m_device.SetBlendFunc(BLEND_FACTOR_SRC_ALPHA, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    m_device.SetDepthTestFunc(COMPARE_LESS_EQUAL);
    m_device.SetAlphaTestFunc(COMPARE_GREATER, 0.5f);
    m_device.SetCullMode(FRONT_FACE_CW);
    m_device.SetFogParams(FOG_MODE_LINEAR, Color(0.5f, 0.25f, 0, 1), 10, 20, 0.5f);
    // While depth writing is off, glClear leaves the depth buffer alone. That is why Clear has to
    // switch it on, as the end of this test checks.
    m_device.SetRenderState(RENDER_STATE_DEPTH_WRITE, false);

    BlendFunc src, dst;
    m_device.GetBlendFunc(src, dst);
    EXPECT_EQ(src, BLEND_FACTOR_SRC_ALPHA);
    EXPECT_EQ(dst, BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(m_device.GetDepthTestFunc(), COMPARE_LESS_EQUAL);
    CompFunc func;
    float ref;
    m_device.GetAlphaTestFunc(func, ref);
    EXPECT_EQ(func, COMPARE_GREATER);
    EXPECT_FLOAT_EQ(ref, 0.5f);
    EXPECT_EQ(m_device.GetCullMode(), FRONT_FACE_CW);
    FogMode mode;
    Color color;
    float start, end, density;
    m_device.GetFogParams(mode, color, start, end, density);
    EXPECT_EQ(mode, FOG_MODE_LINEAR);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_FLOAT_EQ(end, 20.0f);
    EXPECT_FALSE(m_device.GetRenderState(RENDER_STATE_DEPTH_WRITE));
    m_device.Clear();  // switches depth writing on again
    EXPECT_TRUE(m_device.GetRenderState(RENDER_STATE_DEPTH_WRITE));
}
