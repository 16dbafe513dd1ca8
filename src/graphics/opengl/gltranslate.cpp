// Translation tables between the device's enumerations and OpenGL; each table is indexed by
// the enumeration's value (ORDER of the enumeration in device.h and texture.h).
#include "graphics/opengl/gltranslate.h"

#include "common/assertion.h"

#include <cstddef>

namespace Gfx
{

namespace
{

// Converts the device's enumeration values to OpenGL constants and, for render states that are
// read back, OpenGL constants to enumeration values. Each public function hands its own table to
// one of two templates: ToGL indexes the table by the enumeration's value, FromGL searches it for
// the constant and returns the index. Nothing here calls the library or keeps state. The static
// asserts compare row counts only, so two rows in the wrong order still compile and silently
// translate to the wrong constant.
const GLenum PRIMITIVES[] = { GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP };
static_assert(sizeof(PRIMITIVES) / sizeof(PRIMITIVES[0]) == PRIMITIVE_TYPE_COUNT, "one row per PrimitiveType");

// The order differs from OpenGL's own numbering, so adding the value to GL_NEVER is no substitute
// for the table: value 3 is GL_NOTEQUAL here, while GL_NEVER + 3 is GL_LEQUAL.
const GLenum COMP_FUNCS[] = { GL_NEVER, GL_LESS, GL_EQUAL, GL_NOTEQUAL, GL_LEQUAL, GL_GREATER, GL_GEQUAL, GL_ALWAYS };
static_assert(sizeof(COMP_FUNCS) / sizeof(COMP_FUNCS[0]) == COMP_FUNC_COUNT, "one row per CompFunc");

const GLenum BLEND_FUNCS[] = {
    GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
};
static_assert(sizeof(BLEND_FUNCS) / sizeof(BLEND_FUNCS[0]) == BLEND_FUNC_COUNT, "one row per BlendFunc");

// These are winding orders, which glFrontFace takes; glCullFace expects a face such as GL_BACK and
// rejects them.
const GLenum CULL_MODES[] = { GL_CCW, GL_CW };
static_assert(sizeof(CULL_MODES) / sizeof(CULL_MODES[0]) == CULL_MODE_COUNT, "one row per CullMode");

const GLenum SHADE_MODELS[] = { GL_FLAT, GL_SMOOTH };
static_assert(sizeof(SHADE_MODELS) / sizeof(SHADE_MODELS[0]) == SHADE_MODEL_COUNT, "one row per ShadeModel");

// Polygon modes use the singular GL_POINT and GL_LINE; GL_POINTS and GL_LINES are primitive types
// with other values.
const GLenum FILL_MODES[] = { GL_POINT, GL_LINE, GL_FILL };
static_assert(sizeof(FILL_MODES) / sizeof(FILL_MODES[0]) == FILL_MODE_COUNT, "one row per FillMode");

const GLenum FOG_MODES[] = { GL_LINEAR, GL_EXP, GL_EXP2 };
static_assert(sizeof(FOG_MODES) / sizeof(FOG_MODES[0]) == FOG_MODE_COUNT, "one row per FogMode");

// Clamping goes to the edge texels: plain GL_CLAMP blends the border colour into filtered,
// clamped textures, which shows as dark seams.
const GLenum WRAP_MODES[] = { GL_CLAMP_TO_EDGE, GL_REPEAT };
static_assert(sizeof(WRAP_MODES) / sizeof(WRAP_MODES[0]) == TEX_WRAP_MODE_COUNT, "one row per TexWrapMode");

const GLenum MIN_FILTERS[] = {
    GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
    GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR,
};
static_assert(sizeof(MIN_FILTERS) / sizeof(MIN_FILTERS[0]) == TEX_MIN_FILTER_COUNT, "one row per TexMinFilter");

const GLenum MAG_FILTERS[] = { GL_NEAREST, GL_LINEAR };
static_assert(sizeof(MAG_FILTERS) / sizeof(MAG_FILTERS[0]) == TEX_MAG_FILTER_COUNT, "one row per TexMagFilter");

// GL_MODULATE stands at both 0 and 2, so this table cannot be searched backwards without losing
// value 2: FromGL would answer 0 for it.
const GLenum COMBINE_OPS[] = { GL_MODULATE, GL_REPLACE, GL_MODULATE, GL_ADD, GL_SUBTRACT };
static_assert(sizeof(COMBINE_OPS) / sizeof(COMBINE_OPS[0]) == TEX_COMBINE_OP_COUNT, "one row per TexCombineOp");

const GLenum COMBINE_ARGS[] = { GL_TEXTURE, GL_PREVIOUS, GL_PRIMARY_COLOR, GL_CONSTANT };
static_assert(sizeof(COMBINE_ARGS) / sizeof(COMBINE_ARGS[0]) == TEX_COMBINE_ARG_COUNT, "one row per TexCombineArg");

// N is deduced from the array argument, so the bound checked is that table's own length. The
// enumerations convert implicitly to the int parameter.
template<size_t N>
GLenum ToGL(const GLenum (&table)[N], int value)
{
    MORVANE_ASSERT(value >= 0 && static_cast<size_t>(value) < N);
    return table[value];
}

// T appears only in the return type, so callers name it explicitly. The first matching row wins,
// which makes the round trip exact only for tables without repeated constants.
template<typename T, size_t N>
T FromGL(const GLenum (&table)[N], GLenum value)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (table[i] == value)
            return static_cast<T>(i);
    }
    // Reached when OpenGL's value has no row in the table. Should execution continue past the
    // assertion, the caller gets the enumeration's value 0.
    MORVANE_ASSERT(false);
    return static_cast<T>(0);
}

} // namespace

GLenum TranslateGfxPrimitive(PrimitiveType type) { return ToGL(PRIMITIVES, type); }

GLenum TranslateGfxCompFunc(CompFunc func) { return ToGL(COMP_FUNCS, func); }
CompFunc TranslateGLCompFunc(GLenum func) { return FromGL<CompFunc>(COMP_FUNCS, func); }

GLenum TranslateGfxBlendFunc(BlendFunc func) { return ToGL(BLEND_FUNCS, func); }
BlendFunc TranslateGLBlendFunc(GLenum func) { return FromGL<BlendFunc>(BLEND_FUNCS, func); }

GLenum TranslateGfxCullMode(CullMode mode) { return ToGL(CULL_MODES, mode); }
CullMode TranslateGLCullMode(GLenum mode) { return FromGL<CullMode>(CULL_MODES, mode); }

GLenum TranslateGfxShadeModel(ShadeModel model) { return ToGL(SHADE_MODELS, model); }
ShadeModel TranslateGLShadeModel(GLenum model) { return FromGL<ShadeModel>(SHADE_MODELS, model); }

GLenum TranslateGfxFillMode(FillMode mode) { return ToGL(FILL_MODES, mode); }
FillMode TranslateGLFillMode(GLenum mode) { return FromGL<FillMode>(FILL_MODES, mode); }

GLenum TranslateGfxFogMode(FogMode mode) { return ToGL(FOG_MODES, mode); }
FogMode TranslateGLFogMode(GLenum mode) { return FromGL<FogMode>(FOG_MODES, mode); }

GLenum TranslateGfxTexWrapMode(TexWrapMode mode) { return ToGL(WRAP_MODES, mode); }
GLenum TranslateGfxTexMinFilter(TexMinFilter filter) { return ToGL(MIN_FILTERS, filter); }
GLenum TranslateGfxTexMagFilter(TexMagFilter filter) { return ToGL(MAG_FILTERS, filter); }
GLenum TranslateGfxTexCombineOp(TexCombineOp op) { return ToGL(COMBINE_OPS, op); }
GLenum TranslateGfxTexCombineArg(TexCombineArg arg) { return ToGL(COMBINE_ARGS, arg); }

} // namespace Gfx
