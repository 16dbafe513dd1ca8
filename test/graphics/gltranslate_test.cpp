// The device's enumerations translated to OpenGL values and back (no context needed).
#include "graphics/opengl/gltranslate.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{
// The position in the table is taken as the enum value, so a table must list the OpenGL values in
// the enum's own order, from 0 without gaps. N is deduced from the array, so the loop covers
// exactly the rows given.
template<typename E, size_t N>
void ExpectBothWays(const GLenum (&expected)[N], GLenum (*toGL)(E), E (*fromGL)(GLenum), const char* what)
{
    for (size_t i = 0; i < N; ++i)
    {
        E value = static_cast<E>(i);
        EXPECT_EQ(toGL(value), expected[i]) << what << " " << i;
        // A null fromGL means that only the forward direction is tested.
        if (fromGL != nullptr)
        {
            EXPECT_EQ(fromGL(expected[i]), value) << what << " " << i;
        }
    }
}
} // namespace

TEST(GLTranslateTest, EveryValueMapsAndMapsBack)
{
    const GLenum primitives[] = { GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP };
    // Ties the table's length to the enum, so a value added to the enum without a row here stops
    // the build. Tables without such an assertion test only the rows they list.
    static_assert(sizeof(primitives) / sizeof(GLenum) == PRIMITIVE_TYPE_COUNT, "every PrimitiveType");
    ExpectBothWays<PrimitiveType>(primitives, TranslateGfxPrimitive, nullptr, "primitive");

    // This order is not the numeric order of the OpenGL constants, where GL_NOTEQUAL comes after
    // GL_GREATER, so adding an offset to the enum value would not do as a translation.
    const GLenum compare[] = { GL_NEVER, GL_LESS, GL_EQUAL, GL_NOTEQUAL, GL_LEQUAL, GL_GREATER, GL_GEQUAL, GL_ALWAYS };
    static_assert(sizeof(compare) / sizeof(GLenum) == COMP_FUNC_COUNT, "every CompFunc");
    ExpectBothWays<CompFunc>(compare, TranslateGfxCompFunc, TranslateGLCompFunc, "compare");

    const GLenum blend[] = {
        GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
    };
    static_assert(sizeof(blend) / sizeof(GLenum) == BLEND_FUNC_COUNT, "every BlendFunc");
    ExpectBothWays<BlendFunc>(blend, TranslateGfxBlendFunc, TranslateGLBlendFunc, "blend");

    const GLenum cull[] = { GL_CCW, GL_CW };
    ExpectBothWays<CullMode>(cull, TranslateGfxCullMode, TranslateGLCullMode, "cull");
    const GLenum shade[] = { GL_FLAT, GL_SMOOTH };
    ExpectBothWays<ShadeModel>(shade, TranslateGfxShadeModel, TranslateGLShadeModel, "shade");
    const GLenum fill[] = { GL_POINT, GL_LINE, GL_FILL };
    ExpectBothWays<FillMode>(fill, TranslateGfxFillMode, TranslateGLFillMode, "fill");
    const GLenum fog[] = { GL_LINEAR, GL_EXP, GL_EXP2 };
    ExpectBothWays<FogMode>(fog, TranslateGfxFogMode, TranslateGLFogMode, "fog");

    // Clamping is to the edge texels, never the border colour
    const GLenum wrap[] = { GL_CLAMP_TO_EDGE, GL_REPEAT };
    ExpectBothWays<TexWrapMode>(wrap, TranslateGfxTexWrapMode, nullptr, "wrap");
    const GLenum minFilters[] = {
        GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
        GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR,
    };
    ExpectBothWays<TexMinFilter>(minFilters, TranslateGfxTexMinFilter, nullptr, "min filter");
    const GLenum magFilters[] = { GL_NEAREST, GL_LINEAR };
    ExpectBothWays<TexMagFilter>(magFilters, TranslateGfxTexMagFilter, nullptr, "mag filter");
    // Values 0 and 2, the default operation and modulate, both give GL_MODULATE, so this mapping
    // has no unique inverse.
    const GLenum ops[] = { GL_MODULATE, GL_REPLACE, GL_MODULATE, GL_ADD, GL_SUBTRACT };
    ExpectBothWays<TexCombineOp>(ops, TranslateGfxTexCombineOp, nullptr, "combine op");
    // The same order as the sources table in the device test's Argument function.
    const GLenum args[] = { GL_TEXTURE, GL_PREVIOUS, GL_PRIMARY_COLOR, GL_CONSTANT };
    ExpectBothWays<TexCombineArg>(args, TranslateGfxTexCombineArg, nullptr, "combine arg");
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr, so the test run itself survives the assertion.
TEST(GLTranslateDeathTest, ValuesOutsideTheTablesAreProgrammingErrors)
{
    // The count is one past the last valid value, the nearest index outside the table.
    EXPECT_DEATH(TranslateGfxBlendFunc(static_cast<BlendFunc>(BLEND_FUNC_COUNT)), "Assertion failed");
    // GL_FILL is a genuine OpenGL constant but a polygon mode, so the reverse lookup finds no
    // comparison for it.
    EXPECT_DEATH(TranslateGLCompFunc(GL_FILL), "Assertion failed");
}
