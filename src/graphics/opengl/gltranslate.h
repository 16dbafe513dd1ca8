// Translation of the device's enumerations to OpenGL values and back.
#pragma once

#include "graphics/core/device.h"

#include <GL/glew.h>

namespace Gfx
{

GLenum TranslateGfxPrimitive(PrimitiveType type);

GLenum TranslateGfxCompFunc(CompFunc func);
CompFunc TranslateGLCompFunc(GLenum func);

GLenum TranslateGfxBlendFunc(BlendFunc func);
BlendFunc TranslateGLBlendFunc(GLenum func);

GLenum TranslateGfxCullMode(CullMode mode);
CullMode TranslateGLCullMode(GLenum mode);

GLenum TranslateGfxShadeModel(ShadeModel model);
ShadeModel TranslateGLShadeModel(GLenum model);

GLenum TranslateGfxFillMode(FillMode mode);
FillMode TranslateGLFillMode(GLenum mode);

GLenum TranslateGfxFogMode(FogMode mode);
FogMode TranslateGLFogMode(GLenum mode);

GLenum TranslateGfxTexWrapMode(TexWrapMode mode);
GLenum TranslateGfxTexMinFilter(TexMinFilter filter);
GLenum TranslateGfxTexMagFilter(TexMagFilter filter);
//! TEX_COMBINE_DEFAULT gives GL_MODULATE, what a default stage does
GLenum TranslateGfxTexCombineOp(TexCombineOp op);
GLenum TranslateGfxTexCombineArg(TexCombineArg arg);

} // namespace Gfx
